// An ErrorReporter for the lexer and expression tests: composes every report
// against the token stream it is attached to, as the real diagnostics do,
// and keeps all of them in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorReporter.h"
#include "lexer/ComposeMessage.h"
#include "lexer/TokenStream.h"

namespace veltro {

class FakeReporter : public ErrorReporter {
 public:
  void attach(const TokenStream& tokens) { tokens_ = &tokens; }

  void reportError(std::string_view message) override {
    record(message, tokens_ ? std::string_view(tokens_->current().text) : std::string_view());
  }
  void reportErrorAbout(std::string_view name, std::string_view message) override {
    record(message, name);
  }
  bool errorReported() const override { return !messages.empty(); }

  std::string first() const { return messages.empty() ? std::string() : messages.front(); }
  void clear() { messages.clear(); }

  std::vector<std::string> messages;

 private:
  void record(std::string_view message, std::string_view currentText) {
    if (!tokens_) {
      messages.push_back(ComposeMessage(message, currentText, "", ""));
      return;
    }
    messages.push_back(ComposeMessage(message, currentText, tokens_->current().prevText,
                                      tokens_->currentChar()));
  }

  const TokenStream* tokens_ = nullptr;
};

}  // namespace veltro
