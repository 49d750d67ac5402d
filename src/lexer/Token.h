// The current token of the token stream, shared by every reader of a line.
#pragma once

#include <cstdint>
#include <string>

namespace veltro {

enum class TokenKind { EndOfLine = 0, Name = 1, Number = 3, RealNumber = 4, String = 5, Symbol = 7 };

struct Token {
  TokenKind kind = TokenKind::EndOfLine;
  std::string text;      // as scanned
  std::string upper;     // upper case; for a String: '"' + upper-cased content
  std::int32_t value = 0;  // Number: its value; String: its length; "$(": 1
  int startPos = 0;        // 1-based column of the first character
  std::string prevText;
  int prevStartPos = 0;
};

// Marks string values and delimits string literals.
inline constexpr char QuoteChar = '"';

}  // namespace veltro
