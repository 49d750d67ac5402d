// Records the first error of a compilation in the error file, composes its
// text from the short message and the token where the problem was found, and
// stops the compilation after the current line.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/ErrorReporter.h"
#include "base/FileSystem.h"
#include "base/Platform.h"
#include "driver/DiagnosticEntry.h"
#include "lexer/SourcePosition.h"

namespace veltro {

class TokenStream;

class Diagnostics : public ErrorReporter {
 public:
  // `warnings` says what becomes of a warning; it may change during the
  // compilation (OPTION WERROR).
  Diagnostics(const SourcePosition& position, const WarningSwitches& warnings, const TokenStream& tokens,
              Platform& platform);

  // "/DEBUG": every recorded error is also shown in a message box.
  void setDebugMode(bool debug) { debugMode_ = debug; }
  // "/IDE:VELTRO": the error file in the editor's format.
  void setIdeMode(bool ide) { ideMode_ = ide; }

  // The error file of this compilation and the source name it reports; no
  // error is recorded yet.
  void attach(TextWriter* errorFile, std::string sourceName);

  void reportError(std::string_view message) override;
  void reportErrorAbout(std::string_view name, std::string_view message) override;
  bool errorReported() const override { return errorRecorded_; }
  void addNote(std::string_view text, int line, int column) override;
  void reportWarning(std::string_view text, int column) override;
  bool keepsWarnings() const override { return position_.pass == 2 && !errorRecorded_ && !warnings_.none; }
  // A warning about the command line: "veltro: warning: TEXT".
  void reportCommandLineWarning(std::string_view text);

  // The composed text, line and column of the recorded error.
  const std::string& firstErrorText() const { return firstErrorText_; }
  int firstErrorLine() const { return firstErrorLine_; }
  int firstErrorColumn() const { return firstErrorColumn_; }

  // The error, its notes and the warnings, in the order they were reported.
  const DiagnosticList& entries() const { return entries_; }
  // Hands the entries over at the end of a compilation.
  DiagnosticList takeEntries() { return std::move(entries_); }

 private:
  void record(const std::string& composed, int column);
  int columnOf(std::string_view message) const;
  int columnOfName(std::string_view name) const;
  int firstNonBlankColumn() const;
  void writeNormalReport(const std::string& composed);
  void writeIdeReport(const std::string& composed);
  void writeIdentity();
  void writeLine(std::string_view text);
  void showDebugMessage(const std::string& composed);

  const SourcePosition& position_;
  const WarningSwitches& warnings_;
  const TokenStream& tokens_;
  Platform& platform_;
  TextWriter* errorFile_ = nullptr;
  std::string sourceName_;
  std::string firstErrorText_;
  int firstErrorLine_ = 0;
  int firstErrorColumn_ = 0;
  DiagnosticList entries_;
  bool errorRecorded_ = false;
  bool debugMode_ = false;
  bool ideMode_ = false;
};

}  // namespace veltro
