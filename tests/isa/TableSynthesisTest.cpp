// Words built for generated code, and the OUTA/OUTB source redirection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "isa/InstructionTable.h"
#include "isa/InstructionWord.h"
#include "isa/Synthesis.h"
#include "support/RecordingReporter.h"

namespace veltro {
namespace {

// Stands in for the symbol table that build() asks for, so a test can fill an instruction table
// without owning real symbols; removals are simply dropped.
class NoSymbols : public SymbolRemover {
 public:
  void removeSymbol(std::string_view) override {}
};

class TableSynthesisTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so the table starts empty and has to be built here
  // before a word can be synthesized.
  void SetUp() override { table.build(1, false, symbols); }

  InstructionTable table;
  NoSymbols symbols;
  RecordingReporter errors;
};

// The expected words follow from shifts: condition at bit 18, destination at bit 9, source at bit
// 0, zcri at bit 22. For the first row 0xA0000000 | 15<<18 | 5<<9 | 0x1F4 gives 0xA03C0BF4. The
// lower-case "sub" shows that case does not matter in the lookup.
TEST_F(TableSynthesisTest, FieldsAreOredIntoTheInstructionField) {
  struct Case {
    int cond;
    const char* mnemonic;
    std::uint32_t extra, dest, zcri, src;
    std::uint32_t word;
  };
  const std::vector<Case> cases = {
      {15, "MOV", 0, 5, 0, 0x1F4, 0xA03C0BF4},
      {15, "MOV", WORD_R_BIT, 5, 1, 7, 0xA0FC0A07},
      {0xA, "sub", WORD_R_BIT, 0x1FF, 0, 0x1FF, 0x84ABFFFF},
      // Only the row's instruction field is used: CALL's flags and INC's
      // fixed source of 1 are dropped.
      {15, "CALL", 0, 0, 0, 0, 0x5C3C0000},
      {0, "INC", 0, 0, 0, 0, 0x80000000},
      {15, "JMP", 0, 0, 1, 0x1F4, 0x5C7C01F4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mnemonic);
    EXPECT_EQ(SynthesizeWord(table, errors, c.cond, c.mnemonic, c.extra, c.dest, c.zcri, c.src),
              c.word);
  }
  EXPECT_FALSE(errors.errorReported());
}

// MOVE begins with a valid mnemonic, so a prefix match would wrongly find MOV. Failure yields the
// word 0 as well as the report.
TEST_F(TableSynthesisTest, UnknownMnemonicIsAnInternalError) {
  EXPECT_EQ(SynthesizeWord(table, errors, 15, "MOVE", 0, 1, 1, 1), 0u);
  EXPECT_EQ(errors.firstMessage(), "Internal Error : Invalid opcode name");
}

TEST_F(TableSynthesisTest, OutputRegisterSourcesReadTheInputRegisters) {
  const auto mov = [&](std::uint32_t zcri, std::uint32_t src) {
    return SynthesizeWord(table, errors, 15, "MOV", WORD_R_BIT, 3, zcri, src);
  };
  // zcri 0 makes this source a register, just as in the redirected MOV rows, so it is the jump
  // opcode alone that keeps the word unchanged.
  const auto jmp = SynthesizeWord(table, errors, 15, "JMP", 0, 0, 0, 0x1F4);
  struct Case {
    std::uint32_t word, redirected;
  };
  const std::vector<Case> cases = {
      {mov(0, 0x1F4), mov(0, 0x1F2)},  // OUTA -> INA
      {mov(0, 0x1F5), mov(0, 0x1F3)},  // OUTB -> INB
      {mov(1, 0x1F4), mov(1, 0x1F4)},  // an immediate stays
      {mov(0, 0x1F6), mov(0, 0x1F6)},
      {mov(0, 0x0F4), mov(0, 0x0F4)},
      {jmp, jmp},                      // a jump to that address stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RedirectOutputSource(c.word), c.redirected) << std::hex << c.word;
  }
}

// The top six bits must be 010111: 0x58 differs in the lowest of them and 0xDC in the highest. In
// 0x82F01401, bits 18 to 21 give 0xC and bits 9 to 17 give 0xA.
TEST(InstructionWordTest, JumpFamilyIsTheWholeInstructionField) {
  EXPECT_TRUE(IsJumpFamily(0x5C000000));
  EXPECT_TRUE(IsJumpFamily(0x5FFFFFFF));
  EXPECT_FALSE(IsJumpFamily(0x58000000));
  EXPECT_FALSE(IsJumpFamily(0xDC000000));
  EXPECT_EQ(ConditionCode(0x82F01401), 0xCu);
  EXPECT_EQ(DestField(0x82F01401), 0xAu);
  EXPECT_EQ(SourceField(0x82F01401), 1u);
}

}  // namespace
}  // namespace veltro
