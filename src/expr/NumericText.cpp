#include "expr/NumericText.h"

#include <string>

namespace veltro {

namespace {

// Walks a text, skipping blanks and tabs wherever they stand.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) { skipBlanks(); }

  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  char peekUpper() const {
    const char c = peek();
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  bool peekDigit() const { return peek() >= '0' && peek() <= '9'; }
  void next() {
    ++pos_;
    skipBlanks();
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

int HexValue(char upper) {
  if (upper >= '0' && upper <= '9') return upper - '0';
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  return -1;
}

// "&H" or "&O" digits; the cursor is on the "&".
std::optional<std::int32_t> ReadPrefixed(Cursor& cursor) {
  cursor.next();
  const char prefix = cursor.peekUpper();
  if (prefix != 'H' && prefix != 'O') return 0;
  const int radix = prefix == 'H' ? 16 : 8;
  const int bits = prefix == 'H' ? 4 : 3;
  cursor.next();
  std::uint32_t value = 0;
  for (int digit = HexValue(cursor.peekUpper()); digit >= 0 && digit < radix;
       digit = HexValue(cursor.peekUpper())) {
    if ((value >> (32 - bits)) != 0) return std::nullopt;
    value = (value << bits) | static_cast<std::uint32_t>(digit);
    cursor.next();
  }
  return static_cast<std::int32_t>(value);
}

// A decimal number as its significant digits and the place of the decimal
// point among them, rounded exactly, without floating point.
struct DecimalNumber {
  std::string digits;        // without leading zeros
  std::int64_t pointAt = 0;  // digits before the decimal point (may be <= 0 or > size)
  bool negative = false;

  void addDigit(char c, bool beforePoint) {
    if (digits.empty() && c == '0') {
      if (!beforePoint) --pointAt;
      return;
    }
    digits.push_back(c);
    if (beforePoint) ++pointAt;
  }

  std::optional<std::int32_t> rounded() const {
    if (digits.empty() || pointAt < 0) return 0;
    // The first digit is not 0, so more than ten places exceed 32 bits.
    if (pointAt > 10) return std::nullopt;
    const auto whole = static_cast<std::size_t>(pointAt);
    std::int64_t value = 0;
    for (std::size_t i = 0; i < whole; ++i) value = value * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    if (whole < digits.size()) {
      const char first = digits[whole];
      const bool restNonZero = digits.find_first_not_of('0', whole + 1) != std::string::npos;
      if (first > '5' || (first == '5' && (restNonZero || value % 2 != 0))) ++value;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
};

// The exponent digits, saturated far beyond any place that still matters.
std::int64_t ReadExponent(Cursor& cursor) {
  bool negative = false;
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    negative = cursor.peek() == '-';
    cursor.next();
  }
  std::int64_t exponent = 0;
  for (; cursor.peekDigit(); cursor.next()) {
    if (exponent < 1000000000) exponent = exponent * 10 + (cursor.peek() - '0');
  }
  return negative ? -exponent : exponent;
}

}  // namespace

std::optional<std::int32_t> ReadNumericText(std::string_view text) {
  Cursor cursor(text);
  if (cursor.peek() == '&') return ReadPrefixed(cursor);
  DecimalNumber number;
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    number.negative = cursor.peek() == '-';
    cursor.next();
  }
  for (; cursor.peekDigit(); cursor.next()) number.addDigit(cursor.peek(), true);
  if (cursor.peek() == '.') {
    cursor.next();
    for (; cursor.peekDigit(); cursor.next()) number.addDigit(cursor.peek(), false);
  }
  if (cursor.peekUpper() == 'E' || cursor.peekUpper() == 'D') {
    cursor.next();
    number.pointAt += ReadExponent(cursor);
  }
  return number.rounded();
}

}  // namespace veltro
