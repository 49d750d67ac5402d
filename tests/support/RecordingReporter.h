// An ErrorReporter for unit tests: keeps the first report and its context
// and counts every report.
#pragma once

#include <string>
#include <string_view>

#include "base/ErrorReporter.h"

namespace veltro {

class RecordingReporter : public ErrorReporter {
 public:
  // Without a current token to quote, a plain report has an empty context.
  void reportError(std::string_view message) override { record(message, ""); }
  void reportErrorAbout(std::string_view name, std::string_view message) override {
    record(message, name);
  }
  bool errorReported() const override { return reports_ > 0; }

  const std::string& firstMessage() const { return firstMessage_; }
  const std::string& firstContext() const { return firstContext_; }
  int reportCount() const { return reports_; }

  void clear() {
    firstMessage_.clear();
    firstContext_.clear();
    reports_ = 0;
  }

 private:
  void record(std::string_view message, std::string_view context) {
    if (reports_++ == 0) {
      firstMessage_ = message;
      firstContext_ = context;
    }
  }

  std::string firstMessage_;
  std::string firstContext_;
  int reports_ = 0;
};

}  // namespace veltro
