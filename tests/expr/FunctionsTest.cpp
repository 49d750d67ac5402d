/*
 * Checks the built-in functions by evaluating whole expressions through a fixture and comparing
 * the encoded result and the reported message. Many rows expect a message and a usable value
 * together, since evaluation goes on after an error. The last test calls the number reader behind
 * VAL directly, where an out-of-range number is an empty optional rather than a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/ExprFixture.h"
#include "expr/NumericText.h"

namespace veltro {
namespace {

// The second argument is a width: positive pads with zeros, negative with spaces. It also cuts
// from the left, so $1234 at width 2 gives 34. The padding goes in front of the finished text,
// sign included, which is why -5 at width 4 reads 00-5. A width of $80000000 is the lowest 32-bit
// integer, whose negation does not fit 32 bits, and it must be refused as too long.
TEST(Functions, NumberFormatting) {
  ExprFixture f;
  f.check({
      {"HEX$(255)", Str("FF"), ""},
      {"HEX$(255, 4)", Str("00FF"), ""},
      {"HEX$(-1)", Str("FFFFFFFF"), ""},
      {"HEX$($1234, 2)", Str("34"), ""},
      {"HEX$(255, -4)", Str("  FF"), ""},
      {"HEX$(0)", Str("0"), ""},
      {"STR$(-5)", Str("-5"), ""},
      {"STR$(7, 3)", Str("007"), ""},
      {"NUM$(-5, 4)", Str("00-5"), ""},
      {"STR$(5, -3)", Str("  5"), ""},
      {"STR$(1 = 1)", Str("-1"), ""},
      {"HEX$(255) + \"h\"", Str("FFh"), ""},
      {"HEX$(1, 40000)", Str(""), "String too long ( ')' )"},
      {"STR$(1, $80000000)", Str(""), "String too long ( ')' )"},
  });
}

// CHR$ reports a code above 255 but still uses its low 8 bits: 321 - 256 = 65 gives A. ASC takes a
// number by its text, so ASC(7) is the code of the character 7, which is 55. BIT, BYTE and WORD
// keep the low 1, 8 and 16 bits: $12345 becomes $2345, or 9029.
TEST(Functions, Characters) {
  ExprFixture f;
  f.check({
      {"CHR$(65)", Str("A"), ""},
      {"CHR$(256)", Str(std::string(1, '\0')), "Number for CHR$() is greater than 255 ( ')' )"},
      {"CHR$(321)", Str("A"), "Number for CHR$() is greater than 255 ( ')' )"},
      {"CHR$(-1)", Str(std::string(1, '\0')), "Expression must be greater or equal to zero ( ')' )"},
      {"ASC(\"AB\")", "+65", ""},
      {"ASC(CHR$(200))", "+200", ""},
      {"ASC(\"\")", "+32", "Null String not alowed here ( ')' )"},
      {"ASC(7)", "+55", ""},
      {"BIT(6)", "+0", ""},
      {"BIT(7)", "+1", ""},
      {"BYTE(-1)", "+255", ""},
      {"WORD(-1)", "+65535", ""},
      {"WORD($12345)", "+9029", ""},
      {"NEG(5)", "-5", ""},
      {"NEG($80000000)", "-2147483648", ""},
  });
}

// INSTR counts from 1 and answers 0 for no match. The rows with repeated letters need a search
// that falls back correctly after a partial match: in aaaaab the text aab first fits at position
// 4. Numbers given to text functions count as their text without the plus sign, so LEN(-123) is 4
// and STRING$(3, 65) repeats the character 6.
TEST(Functions, TextFunctions) {
  ExprFixture f;
  f.check({
      {"INSTR(\"abcabc\", \"c\")", "+3", ""},
      {"INSTR(\"abc\", \"d\")", "+0", ""},
      {"INSTR(\"aab\", \"ab\")", "+2", ""},
      {"INSTR(\"aaaaab\", \"aab\")", "+4", ""},
      {"INSTR(\"abababc\", \"ababc\")", "+3", ""},
      {"INSTR(\"ab\", \"abc\")", "+0", ""},
      {"INSTR(\"a b\", \"\")", "+2", "Null String not alowed here ( ')' )"},
      {"LEFT$(\"abc\", 5)", Str("abc"), ""},
      {"LEFT$(\"abc\", 2)", Str("ab"), ""},
      {"LEFT$(\"abc\", 0)", Str(""), ""},
      {"RIGHT$(\"abc\", 2)", Str("bc"), ""},
      {"RIGHT$(\"abc\", 9)", Str("abc"), ""},
      {"LEN(\"\")", "+0", ""},
      {"LEN(\"abc\")", "+3", ""},
      {"LEN(-123)", "+4", ""},
      {"LTRIM$(\" \t a \")", Str("a "), ""},
      {"RTRIM$(\" a \t \")", Str(" a"), ""},
      {"TRIM$(\"\t a b \")", Str("a b"), ""},
      {"TRIM$(\" \t \")", Str(""), ""},
      {"SPACE$(3)", Str("   "), ""},
      {"SPACE$(0)", Str(""), ""},
      {"SPACE$(-1)", Str(""), "Expression must be greater or equal to zero ( ')' )"},
      {"SPACE$(40000)", Str(""), "String too long ( ')' )"},
      {"STRING$(3, \"ab\")", Str("aaa"), ""},
      {"STRING$(3, 65)", Str("666"), ""},
      {"STRING$(2, \"\")", Str(""), ""},
      {"LEN(STR$(12345))", "+5", ""},
      {"LEN $(\"abc\")", "+3", ""},
      {"len (\"abc\")", "+3", ""},
      // The "2" is taken for the comma, so the count is missing.
      {"LEFT$(\"abc\" 2)", Str(""), ", expected ( '2' )"},
      {"LEN(\"abc\"", "+3", ") expected"},
  });
  // The match can only start at 30001 - 15001 + 1 = 15001. A search that began afresh at each
  // position would compare about 15000 times 15000 characters before reaching it.
  EXPECT_EQ(f.evaluate("INSTR(STRING$(30000, \"a\") + \"b\", STRING$(15000, \"a\") + \"b\")"), "+15001");
}

TEST(Functions, NamesWithoutABody) {
  ExprFixture f;
  for (const std::string name :
       {"BCDTOBIN", "BIN", "BINTOBCD", "COS", "DCD", "DIG", "MID$", "NCD", "REV", "SIN", "SQR"}) {
    // The result is the error value -00, not the +0 of a real zero.
    EXPECT_EQ(f.evaluate(name + "(5)"), "-00") << name;
    EXPECT_EQ(f.reporter.first(), "Unsupported function ( '5' )") << name;
    // The unparsed argument then meets the check for ")".
    ASSERT_EQ(f.reporter.messages.size(), 2u) << name;
    EXPECT_EQ(f.reporter.messages[1], ") expected ( '5' )");
  }
}

// Blanks inside the number are dropped, so " -1 2.5" reads as -12.5 and the tie rounds to the even
// -12. The message for an empty string comes from VAL itself, as ReadNumericText answers a plain 0
// for it.
TEST(Functions, Val) {
  ExprFixture f;
  f.check({
      {"VAL(\"12AB\")", "+12", ""},
      {"VAL(\"AB\")", "+0", ""},
      {"VAL(\"2.5\")", "+2", ""},
      {"VAL(\" -1 2.5\")", "-12", ""},
      {"VAL(\"&HFF\")", "+255", ""},
      {"VAL(\"\")", "+0", "Null String not alowed here ( ')' )"},
      {"VAL(\"1e10\")", "+0", "Number too big ( '1e10' )"},
      {"VAL(\"&H100000000\")", "+0", "Number too big ( '&H100000000' )"},
  });
}

TEST(NumericText, ReadsTheLeadingNumber) {
  struct ValCase {
    std::string text;
    std::optional<std::int32_t> value;
  };
  // An empty optional means out of range, while text without a number gives 0. The range is
  // checked after rounding: 2147483647.5 goes to the even 2147483648 and is refused, while
  // -2147483648.5 goes to -2147483648 and fits. The rows with 5000 zeros and the one with many
  // decimals after 2.5 cannot be met by way of a double, which overflows near 1.8e308 and would
  // take the latter for an exact tie.
  const std::vector<ValCase> cases = {
      {"12AB", 12}, {"AB", 0}, {"", 0}, {" ", 0}, {"+7", 7}, {"-", 0}, {".", 0},
      {"1 2 3", 123}, {"\t-\t4", -4}, {"1.2.3", 1}, {"12-3", 12},
      // Rounding to the nearest integer, a tie to the even one.
      {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"0.5", 0}, {"0.51", 1},
      {"0.49999", 0}, {".5", 0}, {"1.5", 2}, {"2.5000000000000000000001", 3},
      {"0.05", 0}, {"-0.4", 0},
      // Exponents with E or D.
      {"1e3", 1000}, {"1E+3", 1000}, {"1.5D1", 15}, {"15e-1", 2}, {"25E-1", 2},
      {"1e", 1}, {"12d", 12}, {"1e-99999999999999", 0},
      {"1" + std::string(5000, '0') + "e-5000", 1},
      {"0." + std::string(5000, '0') + "1e5001", 1},
      {std::string(5000, '0') + "42", 42},
      // The 32-bit range.
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
      {"2147483647.4", 2147483647}, {"2147483647.5", std::nullopt}, {"-2147483648.5", INT32_MIN},
      {"1e10", std::nullopt}, {"9999999999", std::nullopt}, {"1" + std::string(5000, '0'), std::nullopt},
      // Hexadecimal and octal as a 32-bit pattern.
      {"&HFF", 255}, {"&hff", 255}, {"&H FF", 255}, {"&HFFFFFFFF", -1}, {"&H0000000012", 18},
      {"&H100000000", std::nullopt}, {"&HG", 0}, {"&H", 0}, {"&O17", 15}, {"&o8", 0},
      {"&O37777777777", -1}, {"&O40000000000", std::nullopt}, {"&B101", 0}, {"&", 0},
      {"-&H10", 0},
  };
  for (const ValCase& c : cases) {
    // Some rows are over 5000 characters long, so a failure message shows just the start.
    EXPECT_EQ(ReadNumericText(c.text), c.value) << c.text.substr(0, 30);
  }
}

}  // namespace
}  // namespace veltro
