// The character cursor over one source line: the current character, its
// classes and its column. It never moves past the end of the line or past a
// comment character, except where a literal explicitly steps over one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lexer/CharClasses.h"

namespace veltro {

class Scanner {
 public:
  // The text must stay alive and unchanged while it is scanned; being a
  // std::string, it ends in a NUL, which runs of spaces stop at.
  void startLine(const std::string& text) {
    line_ = text;
    nextPos_ = 1;
    class_ = CharClass::Blank;
    nextChar();
  }

  void nextChar() {
    curPos_ = nextPos_;
    if (class_ == CharClass::EndOfLine) return;
    if (static_cast<std::size_t>(nextPos_) > line_.size()) {
      hasChar_ = false;
      ch_ = '\0';
      class_ = CharClass::EndOfLine;
      bits_ = CharClass::EndOfLine;
      return;
    }
    ch_ = line_[nextPos_ - 1];
    hasChar_ = true;
    const CharInfo& info = ClassOf(ch_);
    class_ = info.primary;
    bits_ = info.bits;
    ++nextPos_;
  }

  // Reads on even though the current character is a comment character (the
  // quotes of H'1F' style literals).
  void stepOverCommentChar() {
    class_ = CharClass::Blank;
    nextChar();
  }

  // Makes the character at the 0-based index current (past the end: none).
  void jumpTo(std::size_t index) {
    class_ = CharClass::Blank;
    nextPos_ = static_cast<int>(index) + 1;
    nextChar();
  }

  bool atEnd() const { return !hasChar_; }
  char ch() const { return ch_; }
  std::uint16_t chClass() const { return class_; }
  bool has(std::uint16_t bit) const { return (bits_ & bit) != 0; }
  bool is(char c) const { return hasChar_ && ch_ == c; }
  bool isOneOf(std::string_view chars) const {
    return hasChar_ && chars.find(ch_) != std::string_view::npos;
  }
  // The character after the current one, '\0' when there is none.
  char peekNext() const {
    return static_cast<std::size_t>(nextPos_) <= line_.size() ? line_[nextPos_ - 1] : '\0';
  }

  int curPos() const { return curPos_; }
  std::string_view line() const { return line_; }

  // The 0-based index of the first character after the current one, a
  // blank, that is not a blank (the length of the line if none is).
  std::size_t endOfBlanks() const {
    std::size_t index = static_cast<std::size_t>(curPos_);  // the character after the current one
    // Runs of spaces, the usual blanks, are passed without the class table.
    while (line_.data()[index] == ' ') ++index;
    while (index < line_.size() && ClassOf(line_[index]).primary == CharClass::Blank) ++index;
    return index;
  }

  void appendChar(std::string& text) {
    text.push_back(ch_);
    nextChar();
  }
  // As appendChar, but the digit-group separators "." and "_" are dropped.
  void appendDigit(std::string& text) {
    if (ch_ != '.' && ch_ != '_') text.push_back(ch_);
    nextChar();
  }
  // appendDigit while the current character has the class bit: the run is
  // found in the line and the cursor moved past it once.
  void appendDigits(std::uint16_t bit, std::string& text) {
    if (!has(bit)) return;
    std::size_t index = static_cast<std::size_t>(curPos_) - 1;
    while (index < line_.size() && (ClassOf(line_[index]).bits & bit) != 0) {
      const char c = line_[index++];
      if (c != '.' && c != '_') text.push_back(c);
    }
    jumpTo(index);
  }

 private:
  std::string_view line_;
  char ch_ = '\0';
  bool hasChar_ = false;
  std::uint16_t class_ = CharClass::EndOfLine;
  std::uint16_t bits_ = CharClass::EndOfLine;
  int curPos_ = 1;
  int nextPos_ = 1;
};

}  // namespace veltro
