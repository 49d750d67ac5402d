// Records the first error of a compilation in the error file, composes its
// text from the short message and the token where the problem was found, and
// stops the compilation after the current line.
#pragma once

#include <memory>
#include <string>

#include "driver/CompileState.h"
#include "base/ErrorReporter.h"
#include "base/FileSystem.h"
#include "base/Platform.h"

namespace veltro {

class TokenStream;

class Diagnostics : public ErrorReporter {
 public:
  Diagnostics(CompileState& state, const TokenStream& tokens, Platform& platform);

  // The error file of this compilation and the source name it reports.
  void attach(TextWriter* errorFile, std::string sourceName);

  void reportError(std::string_view message) override;
  void reportErrorAbout(std::string_view name, std::string_view message) override;
  bool errorReported() const override { return state_.errorFlag; }

  // The composed text and line of the recorded error.
  const std::string& firstErrorText() const { return firstErrorText_; }
  int firstErrorLine() const { return firstErrorLine_; }

 private:
  void record(const std::string& composed);
  void writeNormalReport(const std::string& composed);
  void writeIdeReport(const std::string& composed);
  void writeIdentity();
  void writeLine(std::string_view text);
  void showDebugMessage(const std::string& composed);

  CompileState& state_;
  const TokenStream& tokens_;
  Platform& platform_;
  TextWriter* errorFile_ = nullptr;
  std::string sourceName_;
  std::string firstErrorText_;
  int firstErrorLine_ = 0;
};

}  // namespace veltro
