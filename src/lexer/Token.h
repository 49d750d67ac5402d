// The current token of the token stream, shared by every reader of a line.
//
// Its texts are views: of the source line where the token reads as written
// there, else of a buffer of the token stream. A view stays valid while the
// next token is scanned, so the previous token's text is still there, and
// ends with the token after that or with a new line.
#pragma once

#include <cstdint>
#include <string_view>

namespace veltro {

enum class TokenKind { EndOfLine = 0, Name = 1, Number = 3, RealNumber = 4, String = 5, Symbol = 7 };

struct Token {
  TokenKind kind = TokenKind::EndOfLine;
  std::string_view text;   // as scanned
  std::string_view upper;  // upper case; for a String: '"' + upper-cased content
  std::int32_t value = 0;  // Number: its value; String: its length; "$(": 1
  int startPos = 0;        // 1-based column of the first character
  std::string_view prevText;
  int prevStartPos = 0;
};

// Marks string values and delimits string literals.
inline constexpr char QuoteChar = '"';

}  // namespace veltro
