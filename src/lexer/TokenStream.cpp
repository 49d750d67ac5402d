#include "lexer/TokenStream.h"

#include <array>

namespace veltro {

namespace {

// The characters that may follow the first one of a two-character symbol.
constexpr std::string_view SymbolContinuations(char first) {
  switch (first) {
    case ':': return "=";
    case '<': return ">=<-#";
    case '>': return "=>|<#";
    case '=': return "=<>";
    case '!': return "=&^|";
    case '|': return "|/!<";
    case '^': return "^/!";
    case '*': return "*/";
    case '/': return "/=&^|*";
    case '+': return "+";
    case '-': return "->";
    case '~': return "~>";
    case '{': return "{";
    case '}': return "}";
    case '#': return "#><";
    case '.': return ".";
    case '&': return "&/!";
    default: return "";
  }
}

// For each first character, the set of characters that may follow it, one
// bit per character code, so extending a symbol is a single lookup.
using CharacterSet = std::array<std::uint64_t, 4>;

constexpr std::array<CharacterSet, 256> BuildContinuations() {
  std::array<CharacterSet, 256> table{};
  for (int first = 0; first < 256; ++first) {
    for (const char next : SymbolContinuations(static_cast<char>(first))) {
      const auto code = static_cast<unsigned char>(next);
      table[first][code / 64] |= std::uint64_t{1} << (code % 64);
    }
  }
  return table;
}
constexpr std::array<CharacterSet, 256> kContinuations = BuildContinuations();

bool Continues(char first, char next) {
  const auto code = static_cast<unsigned char>(next);
  return (kContinuations[static_cast<unsigned char>(first)][code / 64] >> (code % 64) & 1u) != 0;
}

constexpr std::size_t kTextReserve = 32;

constexpr std::array<char, 256> BuildUpperCase() {
  std::array<char, 256> table{};
  for (int code = 0; code < 256; ++code) {
    table[code] = static_cast<char>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
  }
  return table;
}
constexpr std::array<char, 256> kUpperCase = BuildUpperCase();

}  // namespace

TokenStream::TokenStream(ErrorReporter& errors)
    : errors_(errors), numbers_(scanner_, token_, errors) {
  // Buffers beyond the small-string size make the swap in nextToken a swap
  // of pointers.
  token_.text.reserve(kTextReserve);
  token_.prevText.reserve(kTextReserve);
}

void TokenStream::initCharClasses() {
  // The class table is fixed at compile time; only the comment state restarts.
  commentState_ = 0;
  lineStartCommentState_ = 0;
}

void TokenStream::setLine(std::string_view line) {
  line_.assign(line);
  lineStartCommentState_ = commentState_;
  scanner_.startLine(line_);
}

void TokenStream::beginLineTokens() {
  commentState_ = lineStartCommentState_;
  token_.kind = TokenKind::EndOfLine;
  token_.text.clear();
  token_.upper.clear();
  token_.value = 0;
  token_.startPos = 0;
  scanner_.startLine(line_);
  advance();
}

void TokenStream::advance() {
  do {
    nextToken();
    trackBlockComment();
  } while (commentState_ != 0 && !atEnd());
}

void TokenStream::trackBlockComment() {
  const bool symbol = token_.kind == TokenKind::Symbol;
  if (commentState_ == 2) {
    if (symbol && token_.upper == commentEnd_) commentState_ = 1;
    return;
  }
  if (symbol && (token_.upper[0] == '{' || token_.upper[0] == '/')) {
    const std::string_view opener = token_.upper;
    if (opener == "{" || opener == "{{" || opener == "/*") {
      commentState_ = 2;
      commentEnd_ = opener == "{" ? "}" : opener == "{{" ? "}}" : "*/";
      return;
    }
  }
  if (commentState_ > 0) --commentState_;
}

void TokenStream::nextToken() {
  token_.prevText.swap(token_.text);
  token_.prevStartPos = token_.startPos;
  const int entryPos = scanner_.curPos();

  scanner_.skipBlanks();
  const std::uint16_t firstClass = scanner_.chClass();
  token_.startPos = scanner_.curPos();
  token_.value = 0;

  if (firstClass == CharClass::EndOfLine) {
    token_.kind = TokenKind::EndOfLine;
    token_.text.clear();
    token_.startPos = entryPos;
  } else if (firstClass == CharClass::Letter ||
             (firstClass == CharClass::RadixLetter && scanner_.peekNext() != '\'')) {
    scanName();
  } else {
    token_.kind = TokenKind::Symbol;
    token_.text.clear();
    token_.text.push_back(scanner_.ch());
    scanner_.nextChar();
    scanToken(firstClass);
  }
  makeUpper();
}

void TokenStream::scanToken(std::uint16_t firstClass) {
  // Names, the most common tokens, are scanned before the first character
  // is taken (see nextToken).
  switch (firstClass) {
    case CharClass::RadixLetter: numbers_.scanQuotedRadix(); break;
    case CharClass::Zero:
      if (scanner_.has(CharClass::RadixLetter)) {
        numbers_.scanPrefixed();
      } else {
        numbers_.scanDecimalOrReal();
      }
      break;
    case CharClass::Digit: numbers_.scanDecimalOrReal(); break;
    case CharClass::Quote: scanString(); break;
    case CharClass::Dollar:
      if (scanner_.is('(')) {
        // "$(" opens a parenthesis, marked by the value 1.
        scanner_.nextChar();
        token_.text.back() = '(';
        token_.value = 1;
      } else if (scanner_.has(CharClass::HexDigit)) {
        numbers_.scanDollarHex();
      }
      break;
    case CharClass::Percent: numbers_.scanPercent(); break;
    case CharClass::Ampersand:
      if (scanner_.has(CharClass::RadixLetter)) {
        numbers_.scanPrefixed();
      } else {
        extendSymbol('&');
      }
      break;
    default: extendSymbol(token_.text[0]); break;
  }
}

// Letters, digits and "_", then at most one type suffix ("&&" and "##" count
// as one). The name is one run of the line, taken in one piece.
void TokenStream::scanName() {
  token_.kind = TokenKind::Name;
  const std::string_view line = scanner_.line();
  const std::size_t start = static_cast<std::size_t>(token_.startPos) - 1;
  std::size_t length = scanner_.takeWhile(CharClass::Letter).size();
  if (scanner_.has(CharClass::TypeSuffix)) {
    const char suffix = scanner_.ch();
    scanner_.nextChar();
    ++length;
    if ((suffix == '&' || suffix == '#') && scanner_.is(suffix)) {
      scanner_.nextChar();
      ++length;
    }
  }
  token_.text.clear();
  token_.text.append(line.data() + start, length);
}

// Reads the raw line, so "'" and ";" inside a string do not end the line;
// two quote characters in a row stand for one.
void TokenStream::scanString() {
  token_.kind = TokenKind::String;
  token_.text.clear();
  const std::string_view line = scanner_.line();
  std::size_t from = static_cast<std::size_t>(token_.startPos);  // just after the quote
  for (;;) {
    const std::size_t close = line.find(QuoteChar, from);
    if (close == std::string_view::npos) {
      token_.text.append(line.substr(from));
      scanner_.jumpTo(line.size());
      errors_.reportError("Unterminated string.");
      break;
    }
    token_.text.append(line.substr(from, close - from));
    if (close + 1 < line.size() && line[close + 1] == QuoteChar) {
      token_.text.push_back(QuoteChar);
      from = close + 2;
      continue;
    }
    scanner_.jumpTo(close + 1);
    break;
  }
  token_.value = static_cast<std::int32_t>(token_.text.size());
}

void TokenStream::extendSymbol(char first) {
  if (scanner_.chClass() == CharClass::EndOfLine) return;
  if (Continues(first, scanner_.ch())) scanner_.appendChar(token_.text);
}

void TokenStream::makeUpper() {
  std::string& upper = token_.upper;
  std::size_t from = 0;
  if (token_.kind == TokenKind::String) {
    upper.clear();
    upper.push_back(QuoteChar);
    upper.append(token_.text);
    from = 1;
  } else {
    upper = token_.text;
  }
  char* const text = upper.data();
  for (std::size_t i = from, size = upper.size(); i < size; ++i) {
    text[i] = kUpperCase[static_cast<unsigned char>(text[i])];
  }
}

void TokenStream::expect(std::string_view upper) {
  if (!is(upper)) {
    std::string message(upper);
    message.push_back('*');
    errors_.reportError(message);
  }
  advance();
}

void TokenStream::readName() {
  nextToken();
  if (token_.kind != TokenKind::Number) return;
  while (scanner_.has(CharClass::Letter)) scanner_.appendChar(token_.text);
  token_.kind = TokenKind::Name;
  makeUpper();
}

std::string TokenStream::currentChar() const {
  return scanner_.atEnd() ? std::string() : std::string(1, scanner_.ch());
}

}  // namespace veltro
