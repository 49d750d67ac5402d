/*
 * Pins down the text form in which an expression value is held: a leading sign marks a number, a
 * leading double quote a string. Truth values and the error value are numbers too, set apart by an
 * extra zero, so -01 is true while a plain minus one would read -1. The first test compares each
 * accessor with that text, and the second overwrites values of several kinds to show that nothing
 * of them stays behind.
 */
#include "expr/ExprValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltro {
namespace {

struct EncodingCase {
  ExprValue value;
  std::string text;
  bool isNumber;
  std::int32_t numeric;
};

TEST(ExprValue, TextEncoding) {
  const std::vector<EncodingCase> cases = {
      {ExprValue::number(255), "+255", true, 255},
      {ExprValue::number(0), "+0", true, 0},
      {ExprValue::number(-7), "-7", true, -7},
      {ExprValue::number(INT32_MIN), "-2147483648", true, INT32_MIN},
      {ExprValue::number(INT32_MAX), "+2147483647", true, INT32_MAX},
      {ExprValue::truth(true), "-01", true, -1},
      {ExprValue::truth(false), "+00", true, 0},
      {ExprValue::error(), "-00", true, 0},
      {ExprValue(), "-00", true, 0},
      {ExprValue::string("abc"), "\"abc", false, 0},
      {ExprValue::string(""), "\"", false, 0},
      {ExprValue::string("12"), "\"12", false, 0},
  };
  for (const EncodingCase& c : cases) {
    EXPECT_EQ(c.value.text(), c.text);
    EXPECT_EQ(c.value.isNumber(), c.isNumber) << c.text;
    EXPECT_EQ(c.value.isString(), !c.isNumber) << c.text;
    EXPECT_EQ(c.value.numeric(), c.numeric) << c.text;
  }
  EXPECT_EQ(ExprValue::number(5).content(), "");
  // The quote in front is encoding, but one inside the string is content and comes back unchanged.
  EXPECT_EQ(ExprValue::string("a\"b").content(), "a\"b");
}

// setNumber gives what assigning ExprValue::number gives, from any value.
TEST(ExprValue, SetNumberMakesAPlainNumber) {
  for (ExprValue value : {ExprValue::truth(true), ExprValue::error(), ExprValue::number(3), ExprValue::string("ab")}) {
    // Zero matters here because false (+00), the error value (-00) and plain zero (+0) share the
    // numeric value 0; only the text tells them apart.
    value.setNumber(0);
    EXPECT_EQ(value.text(), "+0");
    EXPECT_TRUE(value.isNumber());
    EXPECT_EQ(value.content(), "");
    value.setNumber(-12);
    EXPECT_EQ(value.text(), "-12");
    EXPECT_EQ(value.numeric(), -12);
  }
}

}  // namespace
}  // namespace veltro
