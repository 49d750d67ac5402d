/*
 * Checks how number literals are scanned and converted, from single tokens up to whole lines. The
 * table tests feed a line to a new Lexer and compare the first token's kind, text, upper case and
 * value together with the first message reported. A second group compares the texts of all tokens
 * on a line to show where a literal stops. The last test calls ConvertDigits directly, which
 * separates the arithmetic from the scanning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "lexer/LexerFixture.h"
#include "lexer/NumberScanner.h"

namespace veltro {
namespace {

struct LiteralCase {
  std::string line;
  TokenKind kind;
  std::string text;
  std::int32_t value;
  std::string message;  // the first report, "" for none
};

// Looks at the first token alone, so whatever follows it on the line goes unchecked. A new Lexer
// per case keeps messages and comment state from leaking into the next one, and the limit of one
// message catches a literal that is reported twice.
void CheckFirstToken(const std::vector<LiteralCase>& cases) {
  for (const LiteralCase& c : cases) {
    Lexer lexer;
    lexer.tokens.setLine(c.line);
    lexer.tokens.beginLineTokens();
    const Token& token = lexer.tokens.current();
    EXPECT_EQ(token.kind, c.kind) << c.line;
    EXPECT_EQ(token.text, c.text) << c.line;
    EXPECT_EQ(token.upper, ToUpper(c.text)) << c.line;
    EXPECT_EQ(token.value, c.value) << c.line;
    EXPECT_EQ(lexer.reporter.first(), c.message) << c.line;
    EXPECT_LE(lexer.reporter.messages.size(), 1u) << c.line;
  }
}

// The token text keeps the prefix but loses separators, the closing quote and one "%" of "%%". So
// "%%3_3" becomes "%33" with value 3*4+3 = 15, and "Q'0123'" gives 16+8+3 = 27. In binary a point
// separates digits just as "_" does.
TEST(NumberLiterals, EveryNotationConverts) {
  const TokenKind N = TokenKind::Number;
  CheckFirstToken({
      {"0x1F", N, "0x1F", 31, ""},
      {"&h1f", N, "&h1f", 31, ""},
      {"$1F", N, "$1F", 31, ""},
      {"H'1F'", N, "H'1F", 31, ""},
      {"X'1f'", N, "X'1f", 31, ""},
      {"0b1010", N, "0b1010", 10, ""},
      {"%1010", N, "%1010", 10, ""},
      {"%1.0.1.0", N, "%1010", 10, ""},
      {"%1_010", N, "%1010", 10, ""},
      {"0B1.0_10", N, "0B1010", 10, ""},
      {"B'1010'", N, "B'1010", 10, ""},
      {"0o17", N, "0o17", 15, ""},
      {"&O17", N, "&O17", 15, ""},
      {"O'1_7'", N, "O'17", 15, ""},
      {"%%33", N, "%33", 15, ""},
      {"%%3_3", N, "%33", 15, ""},
      {"0q33", N, "0q33", 15, ""},
      {"Q'0123'", N, "Q'0123", 27, ""},
      {"1_000", N, "1000", 1000, ""},
      {"0d99", N, "0d99", 99, ""},
      {"&D99", N, "&D99", 99, ""},
      {"D'99'", N, "D'99", 99, ""},
      {"d'9_9'", N, "d'99", 99, ""},
      {"H'F'", N, "H'F", 15, ""},
      {"B'1'", N, "B'1", 1, ""},
      {"0", N, "0", 0, ""},
      {"0_5", N, "05", 5, ""},
      {"007", N, "007", 7, ""},
      {"$0_F", N, "$0F", 15, ""},
  });
}

// Radixes that are powers of two may fill all 32 bits, so $FFFFFFFF is -1, and an overflow keeps
// the low 32 bits: $123456789 leaves 0x23456789. Decimal stops at 2147483647 and yields 0 beyond
// it. Leading zeros never count towards the limit, so length alone must not decide that a number
// is too big.
TEST(NumberLiterals, RangeLimits) {
  const TokenKind N = TokenKind::Number;
  CheckFirstToken({
      {"$FFFFFFFF", N, "$FFFFFFFF", -1, ""},
      {"$000000000FFFFFFFF", N, "$000000000FFFFFFFF", -1, ""},
      {"$100000000", N, "$100000000", 0, "Number too big ( '$100000000' )"},
      {"$123456789", N, "$123456789", 0x23456789, "Number too big ( '$123456789' )"},
      {"2147483647", N, "2147483647", 2147483647, ""},
      {"2147483648", N, "2147483648", 0, "Number too big ( '2147483648' )"},
      {"99999999999999999999999", N, "99999999999999999999999", 0,
       "Number too big ( '99999999999999999999999' )"},
      {"0d2147483648", N, "0d2147483648", 0, "Number too big ( '0d2147483648' )"},
      {"%" + std::string(32, '1'), N, "%" + std::string(32, '1'), -1, ""},
      {"%1" + std::string(32, '0'), N, "%1" + std::string(32, '0'), 0,
       "Number too big ( '%1" + std::string(32, '0') + "' )"},
      {"0q" + std::string(16, '3'), N, "0q" + std::string(16, '3'), -1, ""},
      {"%%1" + std::string(16, '0'), N, "%1" + std::string(16, '0'), 0,
       "Number too big ( '%1" + std::string(16, '0') + "' )"},
      {"0o37777777777", N, "0o37777777777", -1, ""},
      {"0o40000000000", N, "0o40000000000", 0, "Number too big ( '0o40000000000' )"},
      // 9 decimal, 8 hex and 32 binary digits are read where they stand, one
      // more is built as it is read: both give the same token.
      {"999999999", N, "999999999", 999999999, ""},
      {"0999999999", N, "0999999999", 999999999, ""},
      {"$abcdef01", N, "$abcdef01", static_cast<std::int32_t>(0xabcdef01), ""},
      {"$0abcdef01", N, "$0abcdef01", static_cast<std::int32_t>(0xabcdef01), ""},
      {"%0" + std::string(32, '1'), N, "%0" + std::string(32, '1'), -1, ""},
  });
}

// The token kind tells the failures apart. A lone separator still makes a Number of value 0, no
// digit makes a Symbol, and a missing closing quote leaves the Number and its value intact. Base 4
// is stricter: "%%_" and "0q_" do not accept the separator as a first digit. At the end of the
// line there is no character to quote, so the parenthesis disappears.
TEST(NumberLiterals, MissingDigitsAndDelimiters) {
  const TokenKind N = TokenKind::Number;
  const TokenKind S = TokenKind::Symbol;
  CheckFirstToken({
      // A separator counts as the first digit, so these convert nothing.
      {"0x_", N, "0x", 0, "Invalid number ( '0x' )"},
      {"%_", N, "%", 0, "Invalid number ( '%' )"},
      {"$_", N, "$", 0, "Invalid number ( '$' )"},
      {"%%_", S, "%", 0, "Base-4 digit expected ( '_' )"},
      // No digit at all: a symbol holding what was read, current char quoted.
      {"0x", S, "0x", 0, "Hexadecimal digit expected"},
      {"0xG", S, "0x", 0, "Hexadecimal digit expected ( 'G' )"},
      {"&b2", S, "&b", 0, "Binary digit expected ( '2' )"},
      {"0d.", S, "0d", 0, "Decimal digit expected ( '.' )"},
      {"0o8", S, "0o", 0, "Octal digit expected ( '8' )"},
      {"0q4", S, "0q", 0, "Quaternary digit expected ( '4' )"},
      {"0q_", S, "0q", 0, "Quaternary digit expected ( '_' )"},
      {"H'G1'", S, "H'", 0, "Hexadecimal digit expected ( 'G' )"},
      {"B'", S, "B'", 0, "Binary digit expected"},
      {"%%4", S, "%", 0, "Base-4 digit expected ( '4' )"},
      {"%%", S, "%", 0, "Base-4 digit expected"},
      // The closing quote of a quoted number is required.
      {"H'1F", N, "H'1F", 31, "' expected"},
      {"H'1F x", N, "H'1F", 31, "' expected ( ' ' )"},
      {"B'12'", N, "B'1", 1, "' expected ( '2' )"},
  });
}

// A real number has value 0 and carries its meaning in the text. Separators go from the whole part
// but stay after the point, so "1_0.2_5E-7" reads "10.2_5E-7". Without exponent digits the token
// is still a RealNumber, and the message quotes its text rather than the next character.
TEST(NumberLiterals, RealNumbersKeepTheirText) {
  const TokenKind R = TokenKind::RealNumber;
  CheckFirstToken({
      {"1.5e3", R, "1.5e3", 0, ""},
      {"2.", R, "2.", 0, ""},
      {"1_0.2_5E-7", R, "10.2_5E-7", 0, ""},
      {"3.25e+12", R, "3.25e+12", 0, ""},
      {"1.5e", R, "1.5e", 0, "Exponent Digit expected ( '1.5e' )"},
      {"1.5E+", R, "1.5E+", 0, "Exponent Digit expected ( '1.5E+' )"},
  });
}

struct SequenceCase {
  std::string line;
  std::vector<std::string> texts;
};

// These endings must be silent. Two points after a digit form the ".." symbol instead of a
// fraction, and a bare "$", "%" or "&" is an ordinary symbol, unlike "0x", which reports a missing
// digit. In "B'1' '" the first quote after the digit closes the number and the next one starts a
// comment.
TEST(NumberLiterals, WhereALiteralEnds) {
  const std::vector<SequenceCase> cases = {
      {"1..5", {"1", "..", "5"}},
      {"0FFH", {"0", "FFH"}},
      {"$G", {"$", "G"}},
      {"$", {"$"}},
      {"%", {"%"}},
      {"% 1", {"%", "1"}},
      {"1ABC", {"1", "ABC"}},
      {"H'1F'+1", {"H'1F", "+", "1"}},
      {"B'1' ' closing quote then a comment", {"B'1"}},
      {"2.x", {"2.", "x"}},
      {"$(x)", {"(", "x", ")"}},
      {"&", {"&"}},
      {"H 'comment", {"H"}},
  };
  for (const SequenceCase& c : cases) {
    Lexer lexer;
    EXPECT_EQ(lexer.texts(c.line), c.texts) << c.line;
    EXPECT_TRUE(lexer.reporter.messages.empty()) << c.line;
  }
}

TEST(NumberLiterals, DollarParenthesisIsAnOpeningParenthesis) {
  Lexer lexer;
  const auto tokens = lexer.scan("$(");
  // Must be fatal, as the checks below index the first token.
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].kind, TokenKind::Symbol);
  EXPECT_EQ(tokens[0].upper, "(");
  EXPECT_EQ(tokens[0].value, 1);
}

struct ConversionCase {
  std::string digits;
  int radix;
  std::int32_t value;
  // Set on overflow even where value still holds something: "1ffffffff" in radix 16 gives -1 and
  // true.
  bool tooBig;
};

// Digits arrive here without prefix or separators. "1333" in radix 4 is 64+48+12+3 = 127. The same
// excess over 32 bits ends differently by radix: hex keeps the low bits, while decimal 4294967295
// returns 0.
TEST(NumberLiterals, ConvertDigitsUsesAll32Bits) {
  const std::vector<ConversionCase> cases = {
      {"7fffffff", 16, 0x7fffffff, false}, {"80000000", 16, INT32_MIN, false},
      {"1ffffffff", 16, -1, true},         {"0000000000000001", 2, 1, false},
      {"4294967295", 10, 0, true},         {"0000000000002147483647", 10, 2147483647, false},
      {"1333", 4, 127, false},             {"777", 8, 511, false},
  };
  for (const ConversionCase& c : cases) {
    const ConvertedNumber converted = ConvertDigits(c.digits, c.radix);
    EXPECT_EQ(converted.value, c.value) << c.digits;
    EXPECT_EQ(converted.tooBig, c.tooBig) << c.digits;
  }
}

}  // namespace
}  // namespace veltro
