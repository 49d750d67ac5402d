// The character cursor over one source line: the current character, its
// classes and its column. It never moves past the end of the line or past a
// comment character, except where a literal explicitly steps over one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "lexer/CharClasses.h"

namespace veltro {

// The cursor is only an index into the line; the character and its classes
// are looked up when asked for, so moving it costs one store.
class Scanner {
 public:
  // The text must stay alive and unchanged while it is scanned, and be
  // followed by a NUL, which runs of spaces stop at and which has no class
  // bit.
  void startLine(std::string_view text) {
    text_ = text.data();
    size_ = text.size();
    index_ = 0;
  }

  void nextChar() {
    if (chClass() != CharClass::EndOfLine) ++index_;
  }

  // Reads on even though the current character is a comment character (the
  // quotes of H'1F' style literals).
  void stepOverCommentChar() {
    if (index_ < size_) ++index_;
  }

  // Makes the character at the 0-based index current (at the length of the
  // line: none).
  void jumpTo(std::size_t index) { index_ = index; }

  bool atEnd() const { return index_ >= size_; }
  // '\0' at the end of the line.
  char ch() const { return text_[index_]; }
  std::uint16_t chClass() const { return classAt(index_); }
  // False at the end of the line, where the NUL has no class bit (the
  // EndOfLine bit is never asked for).
  bool has(std::uint16_t bit) const { return (ClassOf(ch()).bits & bit) != 0; }
  bool is(char c) const { return !atEnd() && ch() == c; }
  bool isOneOf(std::string_view chars) const { return !atEnd() && chars.find(ch()) != std::string_view::npos; }
  // The character after the current one, '\0' when there is none.
  char peekNext() const { return index_ < size_ ? text_[index_ + 1] : '\0'; }

  // The 1-based column of the current character (the length of the line
  // plus one at its end).
  int curPos() const { return static_cast<int>(index_) + 1; }
  std::size_t index() const { return index_; }
  std::string_view line() const { return {text_, size_}; }

  // The first character from the current one on that is not a blank: its
  // 0-based index (the length of the line if there is none) and its class.
  struct NonBlank {
    std::size_t index;
    std::uint16_t primary;
  };
  NonBlank firstNonBlank() const {
    std::size_t index = index_;
    // Runs of spaces, the usual blanks, are passed without the class table.
    while (text_[index] == ' ') ++index;
    for (;;) {
      const std::uint16_t primary = ClassOf(text_[index]).primary;
      if (primary != CharClass::Blank) return {index, primary};
      // The NUL after the line is a blank too: the end shows here.
      if (index >= size_) return {index, CharClass::EndOfLine};
      ++index;
    }
  }
  // The usual indentation, eight spaces, is passed at once; firstNonBlank
  // would pass it one space at a time.
  void passIndentation() {
    if (size_ >= 8 && std::memcmp(text_, "        ", 8) == 0) index_ = 8;
  }
  // The primary class of the character at the 0-based index, EndOfLine at
  // the end of the line.
  std::uint16_t classAt(std::size_t index) const {
    return index < size_ ? ClassOf(text_[index]).primary : CharClass::EndOfLine;
  }

  void appendChar(std::string& text) {
    text.push_back(ch());
    nextChar();
  }
  // As appendChar, but the digit-group separators "." and "_" are dropped.
  void appendDigit(std::string& text) {
    const char c = ch();
    if (c != '.' && c != '_') text.push_back(c);
    nextChar();
  }
  // appendDigit while the current character has the class bit: the run is
  // found in the line and the cursor moved past it once.
  void appendDigits(std::uint16_t bit, std::string& text) {
    std::size_t index = index_;
    while ((ClassOf(text_[index]).bits & bit) != 0) {
      const char c = text_[index++];
      if (c != '.' && c != '_') text.push_back(c);
    }
    index_ = index;
  }

 private:
  const char* text_ = "";
  std::size_t size_ = 0;
  std::size_t index_ = 0;
};

}  // namespace veltro
