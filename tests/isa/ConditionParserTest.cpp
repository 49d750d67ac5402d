// IF_ condition prefixes: reading them from the token stream and putting them
// into the instruction word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "isa/ConditionParser.h"
#include "isa/InstructionTable.h"
#include "lexer/TokenStream.h"
#include "support/RecordingReporter.h"

namespace veltro {
namespace {

// Building the instruction table requires a symbol remover. These tests define no symbols, so it
// has nothing to do.
class NoSymbols : public SymbolRemover {
 public:
  void removeSymbol(std::string_view) override {}
};

class ConditionParserTest : public ::testing::Test {
 protected:
  // The table is built and the character classes are set up before a line is read, as the
  // condition names are looked up in the one and the tokens are split by the other.
  void SetUp() override {
    table.build(1, false, symbols);
    tokens.initCharClasses();
  }

  // Leaves the first token of the line current, which is where the parse functions begin.
  void startLine(std::string_view text) {
    tokens.setLine(text);
    tokens.beginLineTokens();
  }

  InstructionTable table;
  NoSymbols symbols;
  RecordingReporter errors;
  // The token stream is given the reporter at construction, so the reporter is declared before it.
  TokenStream tokens{errors};
};

TEST_F(ConditionParserTest, ConditionNamesAreConsumed) {
  struct Case {
    const char* line;
    std::int32_t condition;
  };
  // A condition is returned already shifted to its place in the instruction word, the four bits
  // from 18 to 21: IF_C is 1100 there, giving 0x00300000. Case does not matter.
  const std::vector<Case> cases = {
      {"IF_C MOV", 0x00300000},
      {"if_never MOV", 0},
      {"If_Always MOV", 0x003C0000},
      {"IF_Z_OR_NC MOV", 0x002C0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    startLine(c.line);
    EXPECT_EQ(ParseCondition(NO_CONDITION, tokens, table, errors), c.condition);
    EXPECT_TRUE(tokens.is("MOV"));
  }
  EXPECT_FALSE(errors.errorReported());
}

TEST_F(ConditionParserTest, OtherTokensAreLeftAlone) {
  // The near misses matter most: unknown IF_ names, a quoted IF_C and one behind a number sign are
  // not conditions.
  for (const char* line : {"MOV", "IF_X", "IF_CC", "ORG", "\"IF_C\"", "#IF_C", "5", ""}) {
    SCOPED_TRACE(line);
    startLine(line);
    const std::string before(tokens.current().text);
    EXPECT_EQ(ParseCondition(NO_CONDITION, tokens, table, errors), NO_CONDITION);
    // With no condition at the current token, one that was read earlier is handed back as it was.
    EXPECT_EQ(ParseCondition(0x00280000, tokens, table, errors), 0x00280000);
    EXPECT_EQ(tokens.current().text, before);
  }
  EXPECT_FALSE(errors.errorReported());
}

TEST_F(ConditionParserTest, SecondConditionIsReportedAndTakesOver) {
  // IF_NEVER is a written condition too, although its code is 0.
  for (const char* line : {"IF_C IF_Z MOV", "IF_NEVER IF_Z MOV"}) {
    SCOPED_TRACE(line);
    errors.clear();
    startLine(line);
    // The first result is passed into the second call, which is how a repeat is noticed.
    // NO_CONDITION has to differ from 0, or IF_NEVER would look like nothing written.
    const std::int32_t first = ParseCondition(NO_CONDITION, tokens, table, errors);
    EXPECT_FALSE(errors.errorReported());
    // 0x00280000 is IF_Z, the later of the two.
    EXPECT_EQ(ParseCondition(first, tokens, table, errors), 0x00280000);
    EXPECT_EQ(errors.firstMessage(), "Multiple IF conditions not allowed");
    EXPECT_TRUE(tokens.is("MOV"));
  }
}

// A statement's leading conditions: a first word ruled out at once, a word
// that only looks like a condition, one condition, and two.
TEST_F(ConditionParserTest, LeadingConditionsAreReadUpToTheOperation) {
  struct Case {
    const char* line;
    std::int32_t condition;
    const char* next;
    bool refused;
  };
  // In the fourth row the unknown IF_X ends the conditions without an error and stays current, so
  // it is left for whatever reads the operation.
  const std::vector<Case> cases = {
      {"MOV", NO_CONDITION, "MOV", false},
      {"IF_X MOV", NO_CONDITION, "IF_X", false},
      {"IF_C MOV", 0x00300000, "MOV", false},
      {"IF_C IF_X", 0x00300000, "IF_X", false},
      {"IF_C IF_Z MOV", 0x00280000, "MOV", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    errors.clear();
    startLine(c.line);
    EXPECT_EQ(ParseLeadingConditions(tokens, table, errors), c.condition);
    EXPECT_TRUE(tokens.is(c.next));
    EXPECT_EQ(errors.errorReported(), c.refused);
  }
}

TEST_F(ConditionParserTest, ApplyingPutsTheConditionIntoItsField) {
  struct Case {
    std::uint32_t word;
    std::int32_t condition;
    std::uint32_t result;
    bool refused;
  };
  // The condition is ANDed into bits 18 to 21. MOV has 1111 there, so IF_C gives 1100 and the word
  // 0xA0B00A01. A word with other bits in that field accepts only IF_ALWAYS, which changes
  // nothing. A refused condition is still ANDed in: 0101 with 1100 leaves 0100, hence 0x12100000,
  // while the zero field of NOP stays zero.
  const std::vector<Case> cases = {
      {0xA0BC0A01, NO_CONDITION, 0xA0BC0A01, false},  // MOV: nothing written
      {0xA0BC0A01, 0x00300000, 0xA0B00A01, false},    // IF_C MOV
      {0xA0BC0A01, 0, 0xA0800A01, false},             // IF_NEVER MOV
      {0xA0BC0A01, 0x003C0000, 0xA0BC0A01, false},    // IF_ALWAYS MOV
      {0x00000000, 0x003C0000, 0x00000000, false},    // IF_ALWAYS NOP
      {0x00000000, 0x00280000, 0x00000000, true},     // IF_Z NOP
      {0x12140000, 0x003C0000, 0x12140000, false},    // IF_ALWAYS OPCODE with condition 0101
      {0x12140000, 0x00300000, 0x12100000, true},     // IF_C OPCODE: fields are ANDed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.word << " " << c.condition);
    errors.clear();
    EXPECT_EQ(ApplyCondition(c.word, c.condition, errors), c.result);
    if (c.refused) {
      EXPECT_EQ(errors.firstMessage(), "Can only use IF_ALWAYS condition on this opcode");
    } else {
      EXPECT_FALSE(errors.errorReported());
    }
  }
}

}  // namespace
}  // namespace veltro
