// Scans and converts the numeric literals of every notation into the
// current token, building the token's text in the buffer it is given:
// decimal and real numbers, 0x/&h style prefixed numbers, H'1F' style
// quoted numbers, $hex, %binary and %%quaternary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ErrorReporter.h"
#include "lexer/Scanner.h"
#include "lexer/Token.h"

namespace veltro {

struct ConvertedNumber {
  std::int32_t value = 0;
  bool tooBig = false;
};

// Converts digits of radix 2, 4, 8, 16 (as a 32-bit pattern) or 10 (at most
// 2147483647, else 0). The digits must be valid for the radix.
ConvertedNumber ConvertDigits(std::string_view digits, int radix);

class NumberScanner {
 public:
  NumberScanner(Scanner& scanner, Token& token, std::string& text, ErrorReporter& errors)
      : scanner_(scanner), token_(token), text_(text), errors_(errors) {}

  // At the first character of a number, reads it where it stands if it is
  // decimal, $hex or %binary digits without separators, too few to
  // overflow: sets the token's kind, text, value and upper case (the text;
  // lower-case hex digits are the caller's to fold) and returns true.
  // Returns false for anything else, which the other scans then read.
  bool scanPlain(std::uint16_t firstClass);
  // The text holds the first digit.
  void scanDecimalOrReal();
  // The text holds "0" or "&"; the current character is a radix letter.
  void scanPrefixed();
  // The text holds a radix letter; the current character is "'".
  void scanQuotedRadix();
  // The text holds "$"; the current character is a hex digit.
  void scanDollarHex();
  // The text holds "%": a binary or quaternary number, or the symbol.
  void scanPercent();

 private:
  struct RadixDigits;
  static RadixDigits ForRadixLetter(char letter);
  template <std::uint32_t Radix>
  bool readPlain();

  bool accepts(const RadixDigits& digits) const;
  // Reports the missing first digit and leaves the token a Symbol.
  bool checkFirstDigit(const RadixDigits& digits);
  void scanDigits(const RadixDigits& digits);
  void convert(std::size_t prefixLength, int radix);
  void scanFraction();
  void report(std::string_view message);

  Scanner& scanner_;
  Token& token_;
  std::string& text_;
  ErrorReporter& errors_;
};

}  // namespace veltro
