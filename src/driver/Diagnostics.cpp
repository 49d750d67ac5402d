/*
 * Keeps the first error of a compilation and turns away later ones, while warnings and notes
 * collect in one list in the order reported. Errors, and warnings raised to errors, all pass
 * through record, which stores text, line and column, writes the error file and may show a message
 * box. Line and column come from the shared position and token stream at the moment of the call,
 * so a problem has to be reported while its token is still the current or previous one. attach
 * starts a new compilation by clearing what the last one recorded.
 */
#include "driver/Diagnostics.h"

#include "base/Text.h"
#include "base/Version.h"
#include "lexer/ComposeMessage.h"
#include "lexer/TokenStream.h"

namespace veltro {

Diagnostics::Diagnostics(const SourcePosition& position, const WarningSwitches& warnings,
                         const TokenStream& tokens, Platform& platform)
    : position_(position), warnings_(warnings), tokens_(tokens), platform_(platform) {}

// The writer is only pointed to, so it must outlive the reports; with a null one errors are still
// recorded but no file text is written. The debug and editor modes are left as they were set.
void Diagnostics::attach(TextWriter* errorFile, std::string sourceName) {
  errorFile_ = errorFile;
  sourceName_ = std::move(sourceName);
  firstErrorText_.clear();
  firstErrorLine_ = 0;
  firstErrorColumn_ = 0;
  entries_.clear();
  errorRecorded_ = false;
}

void Diagnostics::reportError(std::string_view message) {
  if (errorRecorded_) return;
  const Token& token = tokens_.current();
  record(ComposeMessage(message, token.text, token.prevText, tokens_.currentChar()), columnOf(message));
}

// Here the given name takes the place of the current token's text, both in the composed message
// and in the search for the column.
void Diagnostics::reportErrorAbout(std::string_view name, std::string_view message) {
  if (errorRecorded_) return;
  const Token& token = tokens_.current();
  record(ComposeMessage(message, name, token.prevText, tokens_.currentChar()), columnOfName(name));
}

void Diagnostics::addNote(std::string_view text, int line, int column) {
  // Once an error is recorded, errors and warnings are both refused, so notes are all that can
  // still be added and they stay directly behind their error.
  if (!errorRecorded_) return;
  entries_.push_back({DiagnosticSeverity::Note, line, line > 0 ? column : 0, std::string(text)});
}

void Diagnostics::reportWarning(std::string_view text, int column) {
  if (!keepsWarnings()) return;
  const int line = position_.lineNumber;
  if (line <= 0) {
    // Without a column from the caller, the warning points at the current token, or at the first
    // non-blank character when that token is empty.
    column = 0;
  } else if (column <= 0) {
    column = tokens_.current().text.empty() ? firstNonBlankColumn() : tokens_.current().startPos;
  }
  if (warnings_.asErrors) {
    // This records the warning as the compilation's error, with its text unchanged, and so ends
    // the collecting of further warnings.
    record(std::string(text), column);
    return;
  }
  // A statement read twice in the pass warns once.
  for (auto entry = entries_.rbegin(); entry != entries_.rend() && entry->line == line; ++entry) {
    // The backward walk stops at the first entry of another line, so only the latest run of
    // entries for this line is compared.
    if (entry->column == column && entry->text == text) return;
  }
  entries_.push_back({DiagnosticSeverity::Warning, line, column, std::string(text)});
}

void Diagnostics::reportCommandLineWarning(std::string_view text) {
  // keepsWarnings is not asked here because it also demands the second pass, and a command line
  // warning does not depend on the pass.
  if (errorRecorded_ || warnings_.none) return;
  if (warnings_.asErrors) {
    record(std::string(text), 0);
  } else {
    entries_.push_back({DiagnosticSeverity::Warning, 0, 0, std::string(text)});
  }
  // Both branches above have just appended an entry, so the last one is the one to mark.
  entries_.back().aboutCommandLine = true;
}

// The column of the text a message quotes: the current character for "#",
// the previous token for "<", else the current token; the first non-blank
// character of the line when there is nothing to quote.
int Diagnostics::columnOf(std::string_view message) const {
  if (position_.lineNumber <= 0) return 0;
  const Token& token = tokens_.current();
  // An empty message gets a marker that matches neither case and so falls through to the current
  // token.
  const char marker = message.empty() ? '\0' : message.back();
  if (marker == '#') return tokens_.scanner().atEnd() ? firstNonBlankColumn() : tokens_.scanner().curPos();
  if (marker == '<') return token.prevText.empty() ? firstNonBlankColumn() : token.prevStartPos;
  return token.text.empty() ? firstNonBlankColumn() : token.startPos;
}

namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The 0-based index of `name` standing as a whole word in `line`, ignoring
// case; npos when it is not there.
std::size_t FindWord(std::string_view line, std::string_view name) {
  if (name.empty() || name.size() > line.size()) return std::string_view::npos;
  for (std::size_t at = 0; at + name.size() <= line.size(); ++at) {
    std::size_t i = 0;
    while (i < name.size() && Folded(line[at + i]) == Folded(name[i])) ++i;
    if (i < name.size()) continue;
    // A boundary is checked only where the name itself begins or ends with a name character.
    // "LOOP" is not found in "LOOP2", but ":LOOP" is found in "MAIN:LOOP" because its colon
    // already separates it.
    const bool startsWord = at == 0 || !IsNameChar(line[at - 1]) || !IsNameChar(name.front());
    const std::size_t end = at + name.size();
    const bool endsWord = end == line.size() || !IsNameChar(line[end]) || !IsNameChar(name.back());
    if (startsWord && endsWord) return at;
  }
  return std::string_view::npos;
}

}  // namespace

// A report about a name points at that name where the line shows it: the
// current or previous token, else the name found in the line (a local or
// module name is found by its last part), else the line's first character.
int Diagnostics::columnOfName(std::string_view name) const {
  if (position_.lineNumber <= 0) return 0;
  const Token& token = tokens_.current();
  const auto same = [name](std::string_view text) {
    if (text.size() != name.size() || text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (Folded(text[i]) != Folded(name[i])) return false;
    }
    return true;
  };
  if (same(token.text)) return token.startPos;
  if (same(token.prevText)) return token.prevStartPos;
  const std::string_view line = tokens_.lineText();
  std::size_t at = FindWord(line, name);
  if (at == std::string_view::npos) {
    const std::size_t cut = name.find_last_of(" :");
    if (cut != std::string_view::npos) {
      // A colon stays with the last part and a space is dropped: "MAIN :LOOP" is searched as
      // ":LOOP", "MAIN LOOP" as "LOOP".
      std::string_view lastPart = name.substr(name[cut] == ':' ? cut : cut + 1);
      at = FindWord(line, lastPart);
    }
  }
  // FindWord counts from 0, columns from 1.
  return at == std::string_view::npos ? firstNonBlankColumn() : static_cast<int>(at) + 1;
}

int Diagnostics::firstNonBlankColumn() const {
  const std::string_view line = tokens_.lineText();
  const std::size_t at = line.find_first_not_of(" \t");
  // A blank line still gives column 1, since 0 is kept for reports without a line.
  return at == std::string_view::npos ? 1 : static_cast<int>(at) + 1;
}

void Diagnostics::record(const std::string& composed, int column) {
  firstErrorText_ = composed;
  firstErrorLine_ = position_.lineNumber;
  firstErrorColumn_ = column;
  entries_.push_back({DiagnosticSeverity::Error, position_.lineNumber, column, composed});
  if (ideMode_) {
    writeIdeReport(composed);
  } else {
    writeNormalReport(composed);
  }
  errorRecorded_ = true;
  if (debugMode_) showDebugMessage(composed);
}

void Diagnostics::writeLine(std::string_view text) {
  if (errorFile_ == nullptr) return;
  errorFile_->write(text);
  errorFile_->write(CRLF);
}

static std::string WithoutFinalSlash(std::string directory) {
  // The size test keeps the root directory "/" from becoming empty.
  if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory;
}

void Diagnostics::writeNormalReport(const std::string& composed) {
  writeLine(tokens_.lineText());
  writeLine(sourceName_);
  writeLine(DecimalText(position_.lineNumber));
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
  const int reportedLine = position_.lineNumber - 1;
  const std::string number = reportedLine < 0 ? DecimalText(reportedLine) : " " + DecimalText(reportedLine);
  writeLine(tokens_.lineText());
  writeLine("line #" + number + ", char # 1 Error: " + composed);
  writeIdentity();
}

void Diagnostics::showDebugMessage(const std::string& composed) {
  std::string shown = composed;
  // A report without a line shows the message alone; otherwise the statement number, not the line
  // number, stands before the source text.
  if (position_.lineNumber > 0) {
    shown = FormatDecimal(position_.statementNumber, 5) + " : ";
    shown += tokens_.lineText();
    shown += "\n\n" + composed;
  }
  platform_.showMessage(shown, MessageKind::Warning, "");
}

}  // namespace veltro
