// The listing's disassembly text of instruction words.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "isa/Disassembler.h"
#include "isa/InstructionTable.h"

namespace veltro {
namespace {

class NoSymbols : public SymbolRemover {
 public:
  void removeSymbol(std::string_view) override {}
};

class DisassemblerTest : public ::testing::Test {
 protected:
  void SetUp() override { table.build(1, false, symbols); }

  InstructionTable table;
  NoSymbols symbols;
};

TEST_F(DisassemblerTest, Words) {
  struct Case {
    std::uint32_t word;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0x82F01401, "C     ADD     00A,#001 ZW"},  // IF_C ADD a, #1 WZ with a at 10
      {0x083C0202, "      RDLONG  001, 002 N"},   // WRLONG: shares RDLONG's field
      {0x00000000, "      NOP     000, 000 N"},   // padding, not IF_NEVER
      {0x00000001, "NEVER NOP     000, 001 N"},
      {0x6327FFFF, "Z=C   AND     1FF, 1FF ZCN"},  // TEST
      {0x84BC0000, "      CMP     000, 000 W"},   // SUB
      {0xA0BC0BF2, "      MOV     005, 1F2 W"},
      {0xFFFFFFFF, "      WAITVID 1FF,#1FF ZCW"},
      {0x0CFC0001, "      CLKSET  000,#001 W"},   // COGID: every hub operation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisassembleWord(c.word, table), c.text) << std::hex << c.word;
  }
}

// JMP, JMPRET, CALL and RET share one instruction field.
TEST_F(DisassemblerTest, JumpFamily) {
  struct Case {
    std::uint32_t word;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0x5C3C0005, "      JMP     000, 005 N"},   // JMP register
      {0x5C7C0005, "      JMP     000,#005 N"},   // JMP #address
      {0x5C7C0000, "      RET     000,#000 N"},
      {0x5CFC0A05, "      CALL    005,#005 W"},
      {0x5CBC0A05, "      JMPRET  005, 005 W"},
      {0x5C8C0A05, "NC    JMPRET  005, 005 W"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisassembleWord(c.word, table), c.text) << std::hex << c.word;
  }
}

TEST_F(DisassemblerTest, ConditionTexts) {
  const std::array<std::string, 16> texts = {"NEVER", "NZ&NC", "Z&NC ", "NC   ", "NZ&C ", "NZ   ",
                                             "Z<>C ", "NZ|NC", "Z&C  ", "Z=C  ", "Z    ", "Z|NC ",
                                             "C    ", "NZ|C ", "Z|C  ", "     "};
  for (std::uint32_t code = 0; code < 16; ++code) {
    const std::uint32_t mov = 0xA0800000 | (code << 18) | 0x201;
    EXPECT_EQ(DisassembleWord(mov, table), texts[code] + " MOV     001, 001 W") << code;
  }
}

// The mnemonic column is cut to 8 characters; a field no row names gives blanks.
TEST(DisassemblerColumnsTest, MnemonicIsCutToItsColumn) {
  InstructionTable table;
  ASSERT_TRUE(table.addTemplate("LONGKEYWORD"));
  EXPECT_EQ(DisassembleWord(0x003C0000, table), "      LONGKEYW000, 000 N");
  EXPECT_EQ(DisassembleWord(0xA03C0000, table), "              000, 000 N");
}

}  // namespace
}  // namespace veltro
