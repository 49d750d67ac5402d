// Every instruction row against the chip's documented encoding: the
// expected words are built here from the instruction field and the Z C R
// defaults of each mnemonic, not from the assembler's own table.
#include <gtest/gtest.h>

#include <bitset>

#include "support/CompileFixture.h"
#include "support/Expectations.h"

namespace veltro {
namespace {

using test::CompileSource;
using test::ExpectFailures;
using test::Lines;

// One row feeds both sides of the comparison: mnemonic is pasted into the source text, while
// instruction and zcr become the expected word through Expected. The bit fields are strings with
// the highest bit first, so "001" in zcr is the number 1 and means R alone. A form that
// StrictOperandsFor does not know yields no operand lines, which CheckForms turns into a failure.
struct Encoding {
  const char* mnemonic;
  const char* form;         // the operand form, see OperandsFor
  const char* instruction;  // the 6-bit instruction field
  const char* zcr;          // the Z C R defaults
};

// The Propeller 1 instruction set and the aliases of this assembler.
const Encoding kEncodings[] = {
    {"ABS", "ds", "101010", "001"},     {"ABSNEG", "ds", "101011", "001"},  {"ADD", "ds", "100000", "001"},
    {"ADDABS", "ds", "100010", "001"},  {"ADDS", "ds", "110100", "001"},    {"ADDSX", "ds", "110110", "001"},
    {"ADDX", "ds", "110010", "001"},    {"AND", "ds", "011000", "001"},     {"ANDN", "ds", "011001", "001"},
    {"CMP", "ds", "100001", "000"},     {"CMPS", "ds", "110000", "000"},    {"CMPSUB", "ds", "111000", "001"},
    {"CMPSX", "ds", "110001", "000"},   {"CMPX", "ds", "110011", "000"},    {"HUBOP", "ds", "000011", "000"},
    {"MAX", "ds", "010011", "001"},     {"MAXS", "ds", "010001", "001"},    {"MIN", "ds", "010010", "001"},
    {"MINS", "ds", "010000", "001"},    {"MOV", "ds", "101000", "001"},     {"MOVD", "ds", "010101", "001"},
    {"MOVI", "ds", "010110", "001"},    {"MOVS", "ds", "010100", "001"},    {"MUXC", "ds", "011100", "001"},
    {"MUXNC", "ds", "011101", "001"},   {"MUXNZ", "ds", "011111", "001"},   {"MUXZ", "ds", "011110", "001"},
    {"NEG", "ds", "101001", "001"},     {"NEGC", "ds", "101100", "001"},    {"NEGNC", "ds", "101101", "001"},
    {"NEGNZ", "ds", "101111", "001"},   {"NEGZ", "ds", "101110", "001"},    {"OR", "ds", "011010", "001"},
    {"REV", "ds", "001111", "001"},     {"SUB", "ds", "100001", "001"},     {"SUBABS", "ds", "100011", "001"},
    {"SUBS", "ds", "110101", "001"},    {"SUBSX", "ds", "110111", "001"},   {"SUBX", "ds", "110011", "001"},
    {"SUMC", "ds", "100100", "001"},    {"SUMNC", "ds", "100101", "001"},   {"SUMNZ", "ds", "100111", "001"},
    {"SUMZ", "ds", "100110", "001"},    {"TEST", "ds", "011000", "000"},    {"WAITCNT", "ds", "111110", "001"},
    {"WAITPEQ", "ds", "111100", "000"}, {"WAITPNE", "ds", "111101", "000"}, {"WAITVID", "ds", "111111", "000"},
    {"WRBYTE", "ds", "000000", "000"},  {"WRLONG", "ds", "000010", "000"},  {"WRWORD", "ds", "000001", "000"},
    {"XOR", "ds", "011011", "001"},     {"GET", "ds", "101000", "001"},     {"LET", "ds", "101000", "001"},
    {"TSTAND", "ds", "011000", "000"},
    {"RDBYTE", "dm", "000000", "001"},  {"RDWORD", "dm", "000001", "001"},  {"RDLONG", "dm", "000010", "001"},
    {"DJNZ", "da", "111001", "001"},    {"TJNZ", "da", "111010", "000"},    {"TJZ", "da", "111011", "000"},
    {"DECBNE", "da", "111001", "001"},  {"DECBNZ", "da", "111001", "001"},  {"DECBZC", "da", "111001", "001"},
    {"DECJNE", "da", "111001", "001"},  {"DECJNZ", "da", "111001", "001"},  {"DECJZC", "da", "111001", "001"},
    {"TSTBEQ", "da", "111011", "000"},  {"TSTBNE", "da", "111010", "000"},  {"TSTBNZ", "da", "111010", "000"},
    {"TSTBZ", "da", "111011", "000"},   {"TSTBZC", "da", "111010", "000"},  {"TSTBZS", "da", "111011", "000"},
    {"TSTJEQ", "da", "111011", "000"},  {"TSTJNE", "da", "111010", "000"},  {"TSTJNZ", "da", "111010", "000"},
    {"TSTJZ", "da", "111011", "000"},   {"TSTJZC", "da", "111010", "000"},  {"TSTJZS", "da", "111011", "000"},
    {"JMP", "a", "010111", "000"},      {"BRA", "a", "010111", "000"},      {"JMPRET", "da", "010111", "001"},
    {"RCL", "dn", "001101", "001"},     {"RCR", "dn", "001100", "001"},     {"ROL", "dn", "001001", "001"},
    {"ROR", "dn", "001000", "001"},     {"SAR", "dn", "001110", "001"},     {"SHL", "dn", "001011", "001"},
    {"SHR", "dn", "001010", "001"},     {"ASR", "dn", "001110", "001"},
    {"PUT", "sd", "101000", "001"},
};

// Pairs one spelling of the operands with the fields it has to assemble to. The numbers are what
// the finished word holds, not always what the text says: for a shift written "5", the count left
// out is expected as src 1.
struct Line {
  std::string operands;
  std::uint32_t dest;
  std::uint32_t src;
  bool immediate;
};

// Operand forms written the standard way (strict syntax).
std::vector<Line> StrictOperandsFor(const std::string& form) {
  if (form == "ds" || form == "dm" || form == "da") return {{"5, #7", 5, 7, true}, {"5, 300", 5, 300, false}};
  if (form == "a") return {{"#7", 0, 7, true}, {"300", 0, 300, false}};
  // a shift or rotate count reads like MOV's source: a plain one names a register
  if (form == "dn") return {{"5, #3", 5, 3, true}, {"5, 3", 5, 3, false}, {"5", 5, 1, true}, {"5, 300", 5, 300, false}};
  // The source is written first in this form: PUT #7, 5 has to give the same word as MOV 5, #7.
  if (form == "sd") return {{"#7, 5", 5, 7, true}, {"300, 5", 5, 300, false}};
  // An empty list stands for an unknown form; CheckForms asserts on it, so a mistyped form cannot
  // pass with nothing compared.
  return {};
}

// With OPTION -STRICT a plain jump target is an immediate and a register
// is written in brackets.
std::vector<Line> RelaxedOperandsFor(const std::string& form) {
  if (form == "da") return {{"5, 7", 5, 7, true}, {"5, [300]", 5, 300, false}, {"5, #7", 5, 7, true}};
  if (form == "a") return {{"7", 0, 7, true}, {"[300]", 0, 300, false}};
  // A memory operand differs from a jump target: a plain 300 still names a register in this
  // dialect, and the brackets change nothing.
  if (form == "dm") return {{"5, 300", 5, 300, false}, {"5, [300]", 5, 300, false}, {"5, #7", 5, 7, true}};
  // the relaxed dialect reads a plain shift count as the number itself
  if (form == "dn") return {{"5, #3", 5, 3, true}, {"5, 3", 5, 3, true}, {"5", 5, 1, true}};
  return StrictOperandsFor(form);
}

// Builds the word from the top: instruction in bits 31 to 26, Z C R in 25 to 23, immediate flag in
// 22, condition in 21 to 18, destination in 17 to 9, source in 8 to 0. The condition is fixed at
// 1111, as the lines carry no IF_ prefix. ADD 5, #7 gives 80000000 + 00800000 + 00400000 +
// 003C0000 + 0A00 + 7 = 80FC0A07 in hex.
std::uint32_t Expected(const Encoding& e, const Line& line) {
  const std::uint32_t instruction = std::bitset<6>(e.instruction).to_ulong();
  const std::uint32_t zcr = std::bitset<3>(e.zcr).to_ulong();
  // Nothing is masked, so dest and src must stay below 512 or they would run into the neighbouring
  // field.
  return instruction << 26 | zcr << 23 | (line.immediate ? 1u << 22 : 0) | 0xFu << 18 | line.dest << 9 | line.src;
}

// Compiles one small program per mnemonic, with its operand spellings one per line, and compares
// long i with spelling i. That pairing works because the operands are plain numbers that place no
// extra longs. An ASSERT failure leaves this function and skips the remaining mnemonics, whereas a
// wrong word is reported and the loop goes on.
void CheckForms(bool strict) {
  for (const Encoding& e : kEncodings) {
    const auto lines = strict ? StrictOperandsFor(e.form) : RelaxedOperandsFor(e.form);
    ASSERT_FALSE(lines.empty()) << e.mnemonic;
    // The option has to precede the instructions it governs; it places no long, so the first
    // spelling is still at index 0.
    std::string source = strict ? "" : "        OPTION -STRICT\n";
    for (const Line& line : lines) source += "        " + std::string(e.mnemonic) + " " + line.operands + "\n";
    const auto run = CompileSource(source);
    ASSERT_TRUE(run.succeeded()) << e.mnemonic << ": " << run.error();
    const auto words = run.codeLongs(static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(words[i], Expected(e, lines[i]))
          << std::hex << e.mnemonic << " " << lines[i].operands << (strict ? " (strict)" : " (relaxed)");
    }
  }
}

TEST(InstructionEncodingTest, EveryRowInStrictSyntax) { CheckForms(true); }

TEST(InstructionEncodingTest, EveryRowInRelaxedSyntax) { CheckForms(false); }

// These rows take one operand or none, since the row supplies the other fields. In the hub
// operations the source field is the operation number, from 0 for CLKSET to 7 for LOCKCLR, and
// COGID and LOCKNEW also set R because they return a value in register 5. CLR, INC and DEC are MOV
// #0, ADD #1 and SUB #1. NOP is the all-zero word, and IF_ALWAYS in front must leave its condition
// field at 0.
TEST(InstructionEncodingTest, RowsWithFixedFields) {
  struct Case { const char* line; std::uint32_t word; };
  const Case cases[] = {
      {"CLKSET 5", 0x0C7C0A00},  {"COGID 5", 0x0CFC0A01},   {"COGINIT 5", 0x0C7C0A02},
      {"COGSTOP 5", 0x0C7C0A03}, {"LOCKNEW 5", 0x0CFC0A04}, {"LOCKRET 5", 0x0C7C0A05},
      {"LOCKSET 5", 0x0C7C0A06}, {"LOCKCLR 5", 0x0C7C0A07}, {"NOP", 0x00000000},
      {"RET", 0x5C7C0000},       {"RTS", 0x5C7C0000},       {"CLR 5", 0xA0FC0A00},
      {"INC 5", 0x80FC0A01},     {"DEC 5", 0x84FC0A01},     {"IF_ALWAYS NOP", 0},
  };
  for (const Case& c : cases) {
    const auto run = CompileSource(std::string("        ") + c.line + "\n");
    ASSERT_TRUE(run.succeeded()) << c.line << ": " << run.error();
    EXPECT_EQ(run.codeLongs(1)[0], c.word) << std::hex << c.line;
  }
}

// The operand supplies the word, but the condition field comes out as 1111 and a "#" sets bit 22:
// 1 << 26 | 5 is 04000005 and becomes 043C0005, and #$A0BC0000 becomes A0FC0000.
TEST(InstructionEncodingTest, OpcodeTakesAWholeWord) {
  struct Case { const char* line; std::uint32_t word; };
  const Case cases[] = {
      {"OPCODE $00000000", 0x003C0000},
      {"OPCODE #$A0BC0000", 0xA0FC0000},
      {"OPCODE $A0BC0A05", 0xA0BC0A05},
      {"OPCODE 1 << 26 | 5", 0x043C0005},
  };
  for (const Case& c : cases) {
    const auto run = CompileSource(std::string("        ") + c.line + "\n");
    ASSERT_TRUE(run.succeeded()) << c.line << ": " << run.error();
    EXPECT_EQ(run.codeLongs(1)[0], c.word) << std::hex << c.line;
  }
  EXPECT_EQ(CompileSource("        OPCODE x\n").error(), "No such constant defined ( 'x' )");
}

// instr<<26 | zcri<<22 | cond<<18 | dest<<9 | src, the chip's instruction layout.
std::uint32_t Word(const char* instr, const char* zcri, std::uint32_t dest, std::uint32_t src) {
  // Here the flag string has four digits with the immediate flag last, so it is shifted by 22
  // instead of the 23 in Expected.
  return std::bitset<6>(instr).to_ulong() << 26 | std::bitset<4>(zcri).to_ulong() << 22 | 0xFu << 18 |
         dest << 9 | src;
}

TEST(InstructionEncodingTest, AShiftCountWithoutHashNamesTheRegisterThatHoldsIt) {
  // rmask is register 2 and rxpin register 3; SHL is 001011 with R set.
  const auto run = CompileSource(Lines({
      "        SHL rmask, rxpin",
      "        SHL rmask, #3",
      "rmask   LONG 0",
      "rxpin   LONG 0",
      "        SHL rmask, #[3]",
      "        SHL rmask",
      "        ROR rmask, rxpin WC",
  }));
  ASSERT_TRUE(run.succeeded()) << run.error();
  const auto words = run.codeLongs(7);
  EXPECT_EQ(words[0], Word("001011", "0010", 2, 3));
  // The literal also pins down Word itself: 2C000000 + 00800000 + 003C0000 + 0400 + 3.
  EXPECT_EQ(words[0], 0x2CBC0403u);
  EXPECT_EQ(words[1], Word("001011", "0011", 2, 3));
  EXPECT_EQ(words[1], 0x2CFC0403u);
  // A bracketed literal that fits the source field becomes an immediate and places no long of its
  // own, so the next SHL is at index 5.
  EXPECT_EQ(words[4], Word("001011", "0011", 2, 3));
  EXPECT_EQ(words[5], Word("001011", "0011", 2, 1));
  EXPECT_EQ(words[6], Word("001000", "0110", 2, 3));

  // the relaxed dialect keeps reading a plain count as the number: here
  // rmask is register 1 and rxpin 2, which stays the count itself
  const auto relaxed = CompileSource(Lines({"        OPTION -STRICT", "        SHL rmask, rxpin", "rmask   LONG 0",
                                            "rxpin   LONG 0"}));
  ASSERT_TRUE(relaxed.succeeded()) << relaxed.error();
  // The source is 2 because that is the address of rxpin, not because of what rxpin holds.
  EXPECT_EQ(relaxed.codeLongs(1)[0], Word("001011", "0011", 1, 2));
}

// The number 512, one more than nine bits can hold, draws a message that depends on how the count
// is read: as a register address when plain in strict syntax, as a constant behind "#" or in the
// relaxed dialect.
TEST(InstructionEncodingTest, ShiftCountsAreCheckedAsTheirKind) {
  ExpectFailures({
      {"        SHL 5, 512\n", "Source register address is out of range"},
      {"        SHL 5, #512\n", "Constant is out of range"},
      {"        SHL 5, count\n", "No such label defined ( 'count' )"},
      {"        OPTION -STRICT\n        SHL 5, 512\n", "Constant is out of range"},
  });
}

// The mnemonics are recognised, so the failure comes from their expansion and not from an unknown
// opcode. Each line is compiled alone to get its own message.
TEST(InstructionEncodingTest, MarkedRowsWithoutExpansionAreRejected) {
  for (const char* line : {"MUL 1, 2", "MULS 1, 2", "ENC 1, 2", "ONES 1, 2"}) {
    const auto run = CompileSource(std::string("        ") + line + "\n");
    EXPECT_EQ(run.error(), "Internal Error : Unsupported special opcode ( '*Mk2' )") << line;
  }
}

}  // namespace
}  // namespace veltro
