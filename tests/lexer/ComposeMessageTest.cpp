/*
 * Pins how a message template and the scanner's context become the final error text. A trailing
 * "#" or "<" picks the current character or the previous text instead of the current text, a "*"
 * before it or at the end adds "expected", and an empty context leaves out the parenthesis.
 */
#include "lexer/ComposeMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltro {
namespace {

struct ComposeCase {
  std::string message;
  std::string currentText;
  std::string previousText;
  std::string currentChar;
  std::string expected;
};

// The final "#" or "<" is taken off first, then a "*": "Binary digit*#" loses both, while "x#*"
// loses just its "*" and keeps "#" as wording.
TEST(ComposeMessage, MarkersSelectContextAndWording) {
  const std::vector<ComposeCase> cases = {
      {"Opcode*", "MOVX", "prev", "x", "Opcode expected ( 'MOVX' )"},
      {"Label name*", "123", "", "", "Label name expected ( '123' )"},
      {"Binary digit*#", "0b", "prev", "2", "Binary digit expected ( '2' )"},
      {"Binary digit*#", "0b", "prev", "", "Binary digit expected"},
      {"'*#", "H'1F", "", "x", "' expected ( 'x' )"},
      {"Operand*<", "now", "before", "c", "Operand expected ( 'before' )"},
      {"Operand<", "now", "", "c", "Operand"},
      {"End of line or comment*", "", "x", "y", "End of line or comment expected"},
      {"Number too big", "$100000000", "", "", "Number too big ( '$100000000' )"},
      {"Unterminated string.", "abc", "", "", "Unterminated string. ( 'abc' )"},
      // Only the last character is a marker, and "*" only after "#" or "<".
      {"a*b", "t", "", "", "a*b ( 't' )"},
      {"x#*", "t", "", "c", "x# expected ( 't' )"},
  };
  for (const ComposeCase& c : cases) {
    EXPECT_EQ(ComposeMessage(c.message, c.currentText, c.previousText, c.currentChar), c.expected)
        << c.message;
  }
}

}  // namespace
}  // namespace veltro
