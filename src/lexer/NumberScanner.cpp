#include "lexer/NumberScanner.h"

namespace veltro {

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

int BitsPerDigit(int radix) {
  switch (radix) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return 4;
  }
}

}  // namespace

ConvertedNumber ConvertDigits(std::string_view digits, int radix) {
  ConvertedNumber result;
  if (radix == 10) {
    constexpr std::uint64_t kLargest = 2147483647;
    std::uint64_t value = 0;
    for (char c : digits) {
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      if (value > kLargest) {
        result.tooBig = true;
        return result;
      }
    }
    result.value = static_cast<std::int32_t>(value);
    return result;
  }
  const int bits = BitsPerDigit(radix);
  std::uint32_t value = 0;
  for (char c : digits) {
    // Any of the top bits set would be shifted out.
    if ((value >> (32 - bits)) != 0) result.tooBig = true;
    value = (value << bits) | static_cast<std::uint32_t>(DigitValue(c));
  }
  result.value = static_cast<std::int32_t>(value);
  return result;
}

// The digits a radix letter selects. A bit of 0 means the quaternary digits
// 0 to 3, which have no class bit.
struct NumberScanner::RadixDigits {
  int radix;
  std::uint16_t bit;
  std::string_view missingMessage;
};

NumberScanner::RadixDigits NumberScanner::ForRadixLetter(char letter) {
  switch (letter | 0x20) {
    case 'b': return {2, CharClass::BinaryDigit, "Binary digit*#"};
    case 'd': return {10, CharClass::Digit, "Decimal digit*#"};
    case 'o': return {8, CharClass::OctalDigit, "Octal digit*#"};
    case 'q': return {4, 0, "Quaternary digit*#"};
    default: return {16, CharClass::HexDigit, "Hexadecimal digit*#"};
  }
}

// A report made while scanning shows the digits read so far.
void NumberScanner::report(std::string_view message) {
  token_.text = text_;
  errors_.reportError(message);
}

bool NumberScanner::accepts(const RadixDigits& digits) const {
  return digits.bit != 0 ? scanner_.has(digits.bit) : scanner_.isOneOf("0123");
}

bool NumberScanner::checkFirstDigit(const RadixDigits& digits) {
  if (accepts(digits)) return true;
  report(digits.missingMessage);
  return false;
}

void NumberScanner::scanDigits(const RadixDigits& digits) {
  if (digits.bit != 0) {
    scanner_.appendDigits(digits.bit, text_);
    return;
  }
  while (accepts(digits)) scanner_.appendDigit(text_);
}

void NumberScanner::convert(std::size_t prefixLength, int radix) {
  token_.kind = TokenKind::Number;
  const std::string_view digits = std::string_view(text_).substr(prefixLength);
  if (digits.empty()) {
    token_.value = 0;
    report("Invalid number");
    return;
  }
  const ConvertedNumber number = ConvertDigits(digits, radix);
  token_.value = number.value;
  if (number.tooBig) report("Number too big");
}

namespace {

// A notation scanPlain reads: where its digits start and the most of them
// that cannot overflow.
struct PlainNotation {
  std::size_t firstDigit;  // after the "$" or "%"
  std::size_t maxDigits;
};

constexpr PlainNotation PlainNotationOf(std::uint32_t radix) {
  switch (radix) {
    case 2: return {1, 32};
    case 16: return {1, 8};
    default: return {0, 9};
  }
}

}  // namespace

bool NumberScanner::scanPlain(std::uint16_t firstClass) {
  switch (firstClass) {
    case CharClass::Zero:
      if ((ClassOf(scanner_.peekNext()).bits & CharClass::RadixLetter) != 0) return false;  // "0x1F"
      [[fallthrough]];
    case CharClass::Digit: return readPlain<10>();
    case CharClass::Dollar: return readPlain<16>();
    case CharClass::Percent: return readPlain<2>();
    default: return false;
  }
}

template <std::uint32_t Radix>
bool NumberScanner::readPlain() {
  constexpr PlainNotation notation = PlainNotationOf(Radix);
  const char* const text = scanner_.line().data();  // a NUL follows the line
  const std::size_t start = scanner_.index();
  const std::size_t from = start + notation.firstDigit;
  // The digits are converted as they are passed; the value counts only
  // where they are few enough.
  std::uint32_t value = 0;
  std::size_t end = from;
  for (std::uint32_t digit; (digit = DigitValueOf(text[end])) < Radix; ++end) value = value * Radix + digit;
  // A separator ("." is a binary digit's only) goes on with the digits: the
  // text is built without it.
  if (text[end] == '_' || (Radix == 2 && text[end] == '.')) return false;
  const std::size_t count = end - from;
  if (count == 0 || count > notation.maxDigits) return false;
  // "1.5" is a real number; "1..5" a range.
  if (Radix == 10 && text[end] == '.' && text[end + 1] != '.') return false;
  token_.kind = TokenKind::Number;
  token_.text = std::string_view(text + start, end - start);
  token_.upper = token_.text;
  token_.value = static_cast<std::int32_t>(value);
  scanner_.jumpTo(end);
  return true;
}

void NumberScanner::scanDecimalOrReal() {
  scanner_.appendDigits(CharClass::Digit, text_);
  // "1..5" is a range: the number 1 and the symbol "..".
  if (scanner_.is('.') && scanner_.peekNext() != '.') {
    scanFraction();
    return;
  }
  convert(0, 10);
}

// Real literals keep their text and are not converted.
void NumberScanner::scanFraction() {
  token_.kind = TokenKind::RealNumber;
  scanner_.appendChar(text_);
  while (scanner_.has(CharClass::Digit)) scanner_.appendChar(text_);
  if (!scanner_.isOneOf("Ee")) return;
  scanner_.appendChar(text_);
  if (scanner_.isOneOf("+-")) scanner_.appendChar(text_);
  if (!scanner_.has(CharClass::Digit)) {
    report("Exponent Digit*");
    return;
  }
  while (scanner_.has(CharClass::Digit)) scanner_.appendChar(text_);
}

void NumberScanner::scanPrefixed() {
  const RadixDigits digits = ForRadixLetter(scanner_.ch());
  scanner_.appendChar(text_);
  if (!checkFirstDigit(digits)) return;
  scanDigits(digits);
  convert(2, digits.radix);
}

void NumberScanner::scanQuotedRadix() {
  const RadixDigits digits = ForRadixLetter(text_[0]);
  text_.push_back('\'');
  scanner_.stepOverCommentChar();
  if (!checkFirstDigit(digits)) return;
  scanDigits(digits);
  convert(2, digits.radix);
  if (!scanner_.is('\'')) {
    report("'*#");
    return;
  }
  scanner_.stepOverCommentChar();
}

void NumberScanner::scanDollarHex() {
  scanner_.appendDigits(CharClass::HexDigit, text_);
  convert(1, 16);
}

void NumberScanner::scanPercent() {
  if (scanner_.has(CharClass::BinaryDigit)) {
    scanner_.appendDigits(CharClass::BinaryDigit, text_);
    convert(1, 2);
    return;
  }
  if (!scanner_.is('%')) return;  // the symbol "%"
  scanner_.nextChar();            // "%%" stands for one "%" of a base-4 number
  if (!scanner_.isOneOf("0123")) {
    report("Base-4 digit*#");
    return;
  }
  while (scanner_.isOneOf("0123_")) scanner_.appendDigit(text_);
  convert(1, 4);
}

}  // namespace veltro
