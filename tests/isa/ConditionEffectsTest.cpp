// The effect modifiers WC, WZ, WR and NR after the operands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "isa/EffectParser.h"
#include "isa/InstructionWord.h"
#include "lexer/TokenStream.h"
#include "support/RecordingReporter.h"

namespace veltro {
namespace {

constexpr std::uint32_t kMov = 0xA0BC0A01;  // MOV 5, 1: writes its result
constexpr std::uint32_t kCmp = 0x843C0A01;  // CMP 5, 1: the SUB field without R
// Differs from CMP only in the R bit, 0x00800000, so WR turns CMP into SUB and NR turns SUB into
// CMP.
constexpr std::uint32_t kSub = 0x84BC0A01;

class ConditionEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { tokens.initCharClasses(); }

  // Starts each case without old errors and with the first token of the line already read, as
  // ParseEffects works from the current token. An empty allowed text stands for a row without a
  // restricting marker.
  std::uint32_t parse(std::uint32_t word, std::string_view line, std::string allowed = "") {
    errors.clear();
    tokens.setLine(line);
    tokens.beginLineTokens();
    return ParseEffects(word, std::move(allowed), tokens, errors);
  }

  RecordingReporter errors;
  TokenStream tokens{errors};
};

TEST_F(ConditionEffectsTest, ModifiersSetAndClearTheirBits) {
  struct Case {
    std::uint32_t word;
    const char* line;
    std::uint32_t result;
  };
  // Modifiers may be separated by blanks or commas, and a comma may also come before the first. WR
  // on MOV is accepted and changes nothing, because the R bit is already set there.
  const std::vector<Case> cases = {
      {kMov, "", kMov},
      {kMov, "' comment", kMov},
      {kMov, "WC", kMov | WORD_C_BIT},
      {kMov, "wz", kMov | WORD_Z_BIT},
      {kMov, "WZ WC", kMov | WORD_Z_BIT | WORD_C_BIT},
      {kMov, ", WC, WZ", kMov | WORD_C_BIT | WORD_Z_BIT},  // MOV a, b, WC, WZ
      {kCmp, "WR", kSub},
      {kSub, "NR", kCmp},
      {kSub, "NR WC", kCmp | WORD_C_BIT},
      {kMov, "WR WZ", kMov | WORD_Z_BIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(parse(c.word, c.line), c.result);
    EXPECT_FALSE(errors.errorReported()) << errors.firstMessage();
    // A comment counts as the end of the line, just like an empty line.
    EXPECT_TRUE(tokens.atEnd());
  }
}

TEST_F(ConditionEffectsTest, RepeatsAndConflictsAreReported) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Repeats and conflicts are judged by the modifiers written, not by the bits in the word: MOV
  // has R set from the start, yet a single WR is no repeat. The conflict is found across others in
  // between, as in NR, WC, WR. After a comma a modifier is required, so a trailing comma or
  // another word behind it is an error.
  const std::vector<Case> cases = {
      {"WC WC", "WC already specified"},
      {"WZ WC WZ", "WZ already specified"},
      {"WR WR", "WR already specified"},
      {"NR NR", "NR already specified"},
      {"WR NR", "NR conflicts with previous WR"},
      {"NR WR", "WR conflicts with previous NR"},
      {"NR, WC, WR", "WR conflicts with previous NR"},
      {",", "Effect modifier*"},
      {", 5", "Effect modifier*"},
      {"WC,", "Effect modifier*"},
      {"WC, IF_C", "Effect modifier*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    parse(kMov, c.line);
    EXPECT_EQ(errors.firstMessage(), c.message);
  }
}

// A refused modifier is reported, and the modifiers after it are still read.
TEST_F(ConditionEffectsTest, ReadingGoesOnAfterARefusal) {
  EXPECT_EQ(parse(kMov, "WC WC WZ"), kMov | WORD_C_BIT | WORD_Z_BIT);
  EXPECT_EQ(errors.reportCount(), 1);
  EXPECT_TRUE(tokens.atEnd());
}

TEST_F(ConditionEffectsTest, ReadingStopsAtTheFirstOtherToken) {
  // Without a comma an unknown word is no error; it simply ends the list and stays current for the
  // caller.
  EXPECT_EQ(parse(kMov, "WC IF_C"), kMov | WORD_C_BIT);
  EXPECT_TRUE(tokens.is("IF_C"));
  // A quoted WC is a string token and must not be taken for the modifier, although its text
  // matches.
  EXPECT_EQ(parse(kMov, "\"WC\""), kMov);
  EXPECT_EQ(tokens.current().kind, TokenKind::String);
  EXPECT_FALSE(errors.errorReported());
}

TEST_F(ConditionEffectsTest, MarkedRowsTakeNoModifier) {
  for (const char* marker : {"*STK", "*PSH", "*Mk2", "*PWD", "*WII", "*PW?"}) {
    for (const char* modifier : {"WC", "WZ", "WR", "NR"}) {
      SCOPED_TRACE(std::string(marker) + " " + modifier);
      // The word comes back unchanged: a refused modifier is reported but never applied.
      EXPECT_EQ(parse(kMov, modifier, marker), kMov);
      EXPECT_EQ(errors.firstMessage(), std::string(modifier) + " cannot be used with this opcode");
    }
  }
}

}  // namespace
}  // namespace veltro
