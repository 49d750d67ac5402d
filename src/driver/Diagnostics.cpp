#include "driver/Diagnostics.h"

#include "lexer/ComposeMessage.h"
#include "lexer/TokenStream.h"
#include "base/Text.h"
#include "base/Version.h"

namespace veltro {

Diagnostics::Diagnostics(CompileState& state, const TokenStream& tokens, Platform& platform)
    : state_(state), tokens_(tokens), platform_(platform) {}

void Diagnostics::attach(TextWriter* errorFile, std::string sourceName) {
  errorFile_ = errorFile;
  sourceName_ = std::move(sourceName);
  firstErrorText_.clear();
  firstErrorLine_ = 0;
}

void Diagnostics::reportError(std::string_view message) {
  if (state_.errorFlag) return;
  const Token& token = tokens_.current();
  record(ComposeMessage(message, token.text, token.prevText, tokens_.currentChar()));
}

void Diagnostics::reportErrorAbout(std::string_view name, std::string_view message) {
  if (state_.errorFlag) return;
  const Token& token = tokens_.current();
  record(ComposeMessage(message, name, token.prevText, tokens_.currentChar()));
}

void Diagnostics::record(const std::string& composed) {
  firstErrorText_ = composed;
  firstErrorLine_ = state_.lineNumber;
  if (state_.ideMode) {
    writeIdeReport(composed);
  } else {
    writeNormalReport(composed);
  }
  state_.errorFlag = true;
  if (state_.debugMode) showDebugMessage(composed);
}

void Diagnostics::writeLine(std::string_view text) {
  if (errorFile_ == nullptr) return;
  errorFile_->write(text);
  errorFile_->write(CRLF);
}

static std::string WithoutFinalSlash(std::string directory) {
  if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory;
}

void Diagnostics::writeNormalReport(const std::string& composed) {
  writeLine(tokens_.lineText());
  writeLine(sourceName_);
  writeLine(DecimalText(state_.lineNumber));
  writeLine("1");
  writeLine(composed);
  writeIdentity();
}

// The lines that name the program and the run, common to both formats.
void Diagnostics::writeIdentity() {
  const ProcessFacts& process = platform_.process();
  writeLine(kAppTitle);
  writeLine(VersionText());
  writeLine(BuildLabel());
  writeLine(WithoutFinalSlash(process.programDirectory));
  writeLine(process.programName);
  writeLine(process.commandLine);
}

void Diagnostics::writeIdeReport(const std::string& composed) {
  const int reportedLine = state_.lineNumber - 1;
  const std::string number = reportedLine < 0 ? DecimalText(reportedLine) : " " + DecimalText(reportedLine);
  writeLine(tokens_.lineText());
  writeLine("line #" + number + ", char # 1 Error: " + composed);
  writeIdentity();
}

void Diagnostics::showDebugMessage(const std::string& composed) {
  std::string shown = composed;
  if (state_.lineNumber > 0) {
    shown = FormatDecimal(state_.statementNumber, 5) + " : " + tokens_.lineText() + "\n\n" + composed;
  }
  platform_.showMessage(shown, MessageKind::Warning, "");
}

}  // namespace veltro
