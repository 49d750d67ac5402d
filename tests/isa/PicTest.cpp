// The PIC-style dialect (/MPASM), end to end: each case assembles a line and
// compares the placed longs with words built here from the instruction
// fields and flags of the rows the expansion uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::CompileSource;
using test::Lines;

// The Z C R I group.
constexpr std::uint32_t kZ = 8, kC = 4, kR = 2, kI = 1;
// Condition codes.
constexpr std::uint32_t kAlways = 0b1111, kIfC = 0b1100, kIfNc = 0b0011, kIfZ = 0b1010, kIfNz = 0b0101;

// Instruction fields.
constexpr std::uint32_t kMov = 0b101000, kAdd = 0b100000, kSub = 0b100001, kAnd = 0b011000, kAndn = 0b011001,
                        kOr = 0b011010, kXor = 0b011011, kNeg = 0b101001, kRcl = 0b001101, kRcr = 0b001100,
                        kRor = 0b001000, kJump = 0b010111, kDjnz = 0b111001, kTjnz = 0b111010, kTjz = 0b111011;
// Callers must leave kR out of the flag group: with it the same word is an AND or a SUB that
// overwrites its destination.
constexpr std::uint32_t kTest = kAnd, kCmp = kSub;  // the same fields without write-result

// Word(kMov, kR | kI, kW, 5) is A0000000 + 00C00000 + 003C0000 + 1400 + 5 = A0FC1405 in hex. No
// field is masked, so an address above 511 would spill into the next one.
std::uint32_t Word(std::uint32_t instruction, std::uint32_t zcri, std::uint32_t dest, std::uint32_t src,
                   std::uint32_t cond = kAlways) {
  return instruction << 26 | zcri << 22 | cond << 18 | dest << 9 | src;
}

// kW and kX repeat the W EQU 10 and x EQU 21 of kRegisters and must change together with them.
constexpr std::uint32_t kW = 10, kX = 21, kDirA = 0x1F6, kDirB = 0x1F7, kInA = 0x1F2;
constexpr std::uint32_t kMinusOne = 0xFFFFFFFF;
const std::string kRegisters = Lines({"W EQU 10", "x EQU 21", "  ORG 0"});

// The jump over the shared literal -1 and the literal, placed at long n.
std::vector<std::uint32_t> LiteralAt(std::uint32_t n) { return {Word(kJump, kI, 0, n + 2), kMinusOne}; }

std::vector<std::uint32_t> Join(std::vector<std::vector<std::uint32_t>> parts) {
  std::vector<std::uint32_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The last entry of lines is the instruction under test; a NOP before it moves it to a later
// address. The list must not be empty, as ExpectCases calls back() on it.
struct PicCase {
  std::vector<std::string> lines;
  std::vector<std::uint32_t> expected;  // from cog long 0
};

// The defaults supply the registers and the dialect. A test passes its own prelude to move or drop
// W, or an empty switches string to compile the same text in the standard dialect.
test::CompileRun CompilePic(const std::vector<std::string>& lines, const std::string& prelude = kRegisters,
                            const std::string& switches = " /MPASM") {
  std::string text = prelude;
  for (const std::string& line : lines) text += line + "\n";
  return CompileSource(text, switches);
}

void ExpectCases(const std::vector<PicCase>& cases) {
  for (const PicCase& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const auto run = CompilePic(c.lines);
    ASSERT_TRUE(run.succeeded()) << run.error();
    // One long more than expected is fetched and must be 0, the content behind the code, to catch
    // an expansion that is too long. It has to be popped before the comparison, which would
    // otherwise fail on the length.
    auto longs = run.codeLongs(static_cast<int>(c.expected.size()) + 1);
    EXPECT_EQ(longs.back(), 0u) << "more longs placed than expected";
    longs.pop_back();
    EXPECT_EQ(longs, c.expected);
  }
}

// A destination of W or 1 puts the result in W, and F or 0 puts it in the named register: ANDWF x,
// 1 writes W and IORWF x, 0 writes x. SUBWF x, W needs two longs because SUB with W as destination
// would give W - x; with W = 3 and x = 10, NEG makes -3 and ADD gives 7. MOVF x, F copies x onto
// itself to set Z.
TEST(PicTest, LiteralAndRegisterForms) {
  ExpectCases({
      {{"  CLRF x"}, {Word(kMov, kZ | kR | kI, kX, 0)}},
      {{"  RLF x"}, {Word(kRcl, kC | kR | kI, kX, 1)}},
      {{"  RLF x, F"}, {Word(kRcl, kC | kR | kI, kX, 1)}},
      {{"  RRF x, 0"}, {Word(kRcr, kC | kR | kI, kX, 1)}},
      {{"  CLRW"}, {Word(kMov, kZ | kR | kI, kW, 0)}},
      {{"  ADDLW 5"}, {Word(kAdd, kZ | kC | kR | kI, kW, 5)}},
      {{"  ANDLW #5"}, {Word(kAnd, kZ | kR | kI, kW, 5)}},
      {{"  IORLW 5"}, {Word(kOr, kZ | kR | kI, kW, 5)}},
      {{"  MOVLW 5"}, {Word(kMov, kR | kI, kW, 5)}},
      {{"  SUBLW 5"}, {Word(kSub, kZ | kC | kR | kI, kW, 5)}},
      {{"  XORLW 5"}, {Word(kXor, kZ | kR | kI, kW, 5)}},
      {{"  RETLW 7"}, {Word(kMov, kR | kI, kW, 7), Word(kJump, kI, 0, 0)}},
      {{"  MOVWF x"}, {Word(kMov, kR, kX, kW)}},
      {{"  ADDWF x, W"}, {Word(kAdd, kZ | kC | kR, kW, kX)}},
      {{"  ADDWF x, F"}, {Word(kAdd, kZ | kC | kR, kX, kW)}},
      {{"  ANDWF x, 1"}, {Word(kAnd, kZ | kR, kW, kX)}},
      {{"  IORWF x, 0"}, {Word(kOr, kZ | kR, kX, kW)}},
      {{"  XORWF x, W"}, {Word(kXor, kZ | kR, kW, kX)}},
      {{"  MOVF x, W"}, {Word(kMov, kZ | kR, kW, kX)}},
      {{"  MOVF x, F"}, {Word(kMov, kZ | kR, kX, kX)}},
      // A generated read of PORTA (OUTA) reads the pins, INA.
      {{"  MOVF PORTA, W"}, {Word(kMov, kZ | kR, kW, kInA)}},
      {{"  SUBWF x"}, {Word(kSub, kZ | kC | kR, kX, kW)}},
      {{"  SUBWF x, F"}, {Word(kSub, kZ | kC | kR, kX, kW)}},
      // W := x - W.
      {{"  SUBWF x, W"}, {Word(kNeg, kR, kW, kW), Word(kAdd, kR, kW, kX)}},
      {{"  IF_C MOVLW 5"}, {Word(kMov, kR | kI, kW, 5, kIfC)}},
  });
}

TEST(PicTest, CountingFormsSkipTheNextLong) {
  // A skip placed at long n jumps to n+2.
  const std::uint32_t copyX = Word(kMov, kR, kW, kX);
  // With W as destination the value is copied first, so x stays unchanged and the skip tests W.
  // INCFSZ x, W takes longs 0 to 2, and its TJZ at 2 jumps to 4, over long 3. DECFSNZ fits
  // decrement and jump into one DJNZ. The skipping forms leave Z and C alone, unlike INCF and
  // DECF, which set Z. A condition must stand on each long, or part of the sequence would still
  // run.
  ExpectCases({
      {{"  INCF x"}, {Word(kAdd, kZ | kR | kI, kX, 1)}},
      {{"  INCF x,"}, {Word(kAdd, kZ | kR | kI, kX, 1)}},
      {{"  INCF x, W"}, {copyX, Word(kAdd, kZ | kR | kI, kW, 1)}},
      {{"  INCFSZ x, F"}, {Word(kAdd, kR | kI, kX, 1), Word(kTjz, kI, kX, 3)}},
      {{"  INCFSZ x, W"}, {copyX, Word(kAdd, kR | kI, kW, 1), Word(kTjz, kI, kW, 4)}},
      {{"  INCFSNZ x"}, {Word(kAdd, kR | kI, kX, 1), Word(kTjnz, kI, kX, 3)}},
      {{"  INCFSNZ x, 1"}, {copyX, Word(kAdd, kR | kI, kW, 1), Word(kTjnz, kI, kW, 4)}},
      {{"  DECF x, F"}, {Word(kSub, kZ | kR | kI, kX, 1)}},
      {{"  DECF x, W"}, {copyX, Word(kSub, kZ | kR | kI, kW, 1)}},
      {{"  DECFSZ x"}, {Word(kSub, kR | kI, kX, 1), Word(kTjz, kI, kX, 3)}},
      {{"  DECFSZ x, W"}, {copyX, Word(kSub, kR | kI, kW, 1), Word(kTjz, kI, kW, 4)}},
      {{"  DECFSNZ x"}, {Word(kDjnz, kR | kI, kX, 2)}},
      {{"  DECFSNZ x, W"}, {copyX, Word(kDjnz, kR | kI, kW, 3)}},
      {{"  NOP", "  DECFSNZ x"}, {0, Word(kDjnz, kR | kI, kX, 3)}},
      {{"  IF_Z INCFSZ x, W"},
       {Word(kMov, kR, kW, kX, kIfZ), Word(kAdd, kR | kI, kW, 1, kIfZ), Word(kTjz, kI, kW, 4, kIfZ)}},
  });
}

// -1 does not fit a 9-bit immediate, so XOR reads it from a placed literal. That sits right in
// front of the XOR that first needs it: at long 1 for COMF x, but at long 2 once the copy to W
// takes long 0. A following NOTF reuses it and adds a single long.
TEST(PicTest, ComplementUsesTheSharedMinusOne) {
  const std::uint32_t xorX = Word(kXor, kZ | kR, kX, 1);
  ExpectCases({
      {{"  COMF x"}, Join({LiteralAt(0), {xorX}})},
      {{"  NOTF x, F"}, Join({LiteralAt(0), {xorX}})},
      {{"  COMF x", "  NOTF x"}, Join({LiteralAt(0), {xorX, xorX}})},
      {{"  COMF x, 1"}, Join({{Word(kMov, kR, kW, kX)}, LiteralAt(1), {Word(kXor, kZ | kR, kW, 2)}})},
      {{"  NOTF x, W"}, Join({{Word(kMov, kR, kW, kX)}, LiteralAt(1), {Word(kXor, kZ | kR, kW, 2)}})},
  });
}

// A bit number becomes the mask 1 << bit, so bit 8 gives 256, the largest single-bit mask nine
// bits hold. The status forms use their own word as data: ROR copies bit 0 to C, and that bit is
// the low bit of its own count, 1 to set and 0 to clear. TEST with 0 gives zero and sets Z; TEST
// with 1 finds its own bit 0 and clears Z. Without write-result the instruction does not alter
// itself.
TEST(PicTest, BitAndStatusForms) {
  ExpectCases({
      {{"  BSF x, 3"}, {Word(kOr, kR | kI, kX, 8)}},
      {{"  BSF x, #0"}, {Word(kOr, kR | kI, kX, 1)}},
      {{"  BCF x, 8"}, {Word(kAndn, kR | kI, kX, 256)}},
      // ROR and TEST of the instruction's own register, without write-result.
      {{"  NOP", "  BSF STATUS, C"}, {0, Word(kRor, kC | kI, 1, 1)}},
      {{"  BSF STATUS, CARRY"}, {Word(kRor, kC | kI, 0, 1)}},
      {{"  BCF STATUS, 0"}, {Word(kRor, kC | kI, 0, 0)}},
      {{"  NOP", "  BSF STATUS, Z"}, {0, Word(kTest, kZ | kI, 1, 0)}},
      {{"  BCF STATUS, ZERO"}, {Word(kTest, kZ | kI, 0, 1)}},
      {{"  BCF STATUS, #2"}, {Word(kTest, kZ | kI, 0, 1)}},
      {{"  IF_NC BSF STATUS, Z"}, {Word(kTest, kZ | kI, 0, 0, kIfNc)}},
      // The skip jumps over one long when the flag is clear (BTFSC) or set.
      {{"  NOP", "  BTFSC STATUS, C"}, {0, Word(kJump, kI, 0, 3, kIfNc)}},
      {{"  BTFSS STATUS, CARRY"}, {Word(kJump, kI, 0, 2, kIfC)}},
      {{"  BTFSC STATUS, 2"}, {Word(kJump, kI, 0, 2, kIfNz)}},
      {{"  BTFSS STATUS, Z"}, {Word(kJump, kI, 0, 2, kIfZ)}},
      {{"  IF_ALWAYS BTFSS STATUS, Z"}, {Word(kJump, kI, 0, 2, kIfZ)}},
  });
}

// A 1 bit means input in TRIS but output in DIRA, so the value is inverted on the way. After the
// write W is flipped again to get its old value back: 0F hex becomes FFFFFFF0 and then 0F. MOVF
// TRISB, F writes nothing and compares with -1, since the inverted value is zero exactly when DIRB
// is all ones.
TEST(PicTest, TrisFormsInvertTheDirectionRegisters) {
  const std::uint32_t flipW = Word(kXor, kR, kW, 1);
  ExpectCases({
      {{"  MOVWF TRISA"}, Join({LiteralAt(0), {flipW, Word(kMov, kR, kDirA, kW), flipW}})},
      {{"  MOVWF TRISB"}, Join({LiteralAt(0), {flipW, Word(kMov, kR, kDirB, kW), flipW}})},
      {{"  TRISA"}, Join({LiteralAt(0), {flipW, Word(kMov, kR, kDirA, kW), flipW}})},
      {{"  TRISB"}, Join({LiteralAt(0), {flipW, Word(kMov, kR, kDirB, kW), flipW}})},
      {{"  MOVF TRISA, W"}, Join({{Word(kMov, kR, kW, kDirA)}, LiteralAt(1), {Word(kXor, kR, kW, 2)}})},
      {{"  MOVF TRISB, F"}, Join({LiteralAt(0), {Word(kCmp, kZ, kDirB, 1)}})},
  });
}

// The dialect's CALL takes the label without "#" yet gives the same immediate JMPRET as the
// standard form, here with work at 1 and its return at 2.
TEST(PicTest, RowsWithoutMarkerAndTheDialectsCall) {
  ExpectCases({
      {{"  CALL work", "work  NOP", "work_ret RET"}, {Word(kJump, kR | kI, 2, 1), 0, Word(kJump, kI, 0, 0)}},
      {{"  GOTO 5"}, {Word(kJump, kI, 0, 5)}},
      // RETURN counts as the routine's return for the automatic label.
      {{"  CALL work", "work  NOP", "  RETURN"}, {Word(kJump, kR | kI, 2, 1), 0, Word(kJump, kI, 0, 0)}},
  });
}

// When W is a label, its cog address is the register number. In the first case that is long 0, so
// the expected list begins with W's own LONG 0 in front of the MOV.
TEST(PicTest, WIsLocatedAsAConstantOrARegisterLabel) {
  struct Case {
    std::string prelude;
    std::vector<std::string> lines;
    std::vector<std::uint32_t> expected;
  };
  const std::vector<Case> cases = {
      {"  ORG 0\nW  LONG 0\n", {"  MOVLW 5"}, {0, Word(kMov, kR | kI, 0, 5)}},
      // A W behind the code (cog byte address 40) is found in the second pass.
      {"  ORG 0\n", {"  MOVLW 5", "  ORG 10", "W  LONG 0"}, {Word(kMov, kR | kI, 10, 5)}},
      // Inside a module its own W comes first; after it the global W again.
      {"W EQU 10\n  ORG 0\n",
       {"  MODULE m", "W EQU 12", "  MOVLW 5", "  END MODULE", "  MOVLW 6"},
       {Word(kMov, kR | kI, 12, 5), Word(kMov, kR | kI, 10, 6)}},
      {"W EQU 10\n  ORG 0\n", {"  MODULE m", "  MOVLW 5", "  END MODULE"}, {Word(kMov, kR | kI, 10, 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prelude + c.lines.front());
    const auto run = CompilePic(c.lines, c.prelude);
    ASSERT_TRUE(run.succeeded()) << run.error();
    EXPECT_EQ(run.codeLongs(static_cast<int>(c.expected.size())), c.expected);
  }
}

// ADDWF insists on a destination flag, whereas INCF, RLF and SUBWF also work without one. BSF
// stops at bit 8 because 1 << 9 no longer fits an immediate. BTFSC puts the tested flag into the
// condition field of its jump, the same field that IF_C would need.
TEST(PicTest, RejectedLines) {
  struct Case {
    std::string prelude;
    std::string line;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"  ORG 0\n", "  MOVLW 5", "No W register defined"},
      {"x EQU 21\n  ORG 0\n", "  INCF x, W", "No W register defined"},
      {"W EQU 600\n  ORG 0\n", "  MOVLW 5", "W has not been defined appropriately for use"},
      {kRegisters, "  ADDWF x", "Destination flag expected"},
      {kRegisters, "  ADDWF x,", "Destination flag expected"},
      {kRegisters, "  ADDWF x, 2", "Destination flag must be 0 or 1"},
      {kRegisters, "  COMF x, 2", "Destination flag must be 0 or 1"},
      {kRegisters, "  RLF x, W", "Destination flag must be F or 0 ( 'W' )"},
      {kRegisters, "  RLF x, 1", "Destination flag must be F or 0"},
      {kRegisters, "  RLF x,", ",F expected"},
      {kRegisters, "  BSF x, 9", "Can only operate on bits 0 to 8"},
      {kRegisters, "  BTFSS STATUS, 1", "Unsupported operation"},
      {kRegisters, "  BTFSC x, 1", "Unsupported operation"},
      {kRegisters, "  IF_C BTFSC STATUS, Z", "Only IF_ALWAYS supported with this opcode at the present time"},
      {kRegisters, "  CALL #work", "Label name required ( '#' )"},
      {kRegisters, "  MOVLW 5 WZ", "WZ cannot be used with this opcode ( 'WZ' )"},
      {kRegisters, "  INCFSZ x, W WC", "WC cannot be used with this opcode ( 'WC' )"},
      {kRegisters, "  BSF STATUS, Z NR", "NR cannot be used with this opcode ( 'NR' )"},
      {kRegisters, "  MOVWF TRISA WR", "WR cannot be used with this opcode ( 'WR' )"},
  };
  for (const Case& c : cases) {
    // The routine behind the line gives CALL #work an existing target, so that the "#" is what it
    // fails on.
    const auto run = CompilePic({c.line, "work  NOP", "work_ret RET"}, c.prelude);
    EXPECT_EQ(run.error(), c.error) << c.line;
  }
}

TEST(PicTest, WithoutTheSwitchThereIsNoDialect) {
  // Behind a label the word stands where the operation is expected.
  for (const std::string mnemonic : {"MOVLW", "CLRW", "BTFSC", "INCFSZ", "TRISA", "GOTO"}) {
    const auto run = CompilePic({"go  " + mnemonic}, kRegisters, "");
    EXPECT_EQ(run.error(), "Opcode expected ( '" + mnemonic + "' )");
  }
  // CALL keeps its standard form, which requires the "#".
  const auto call = CompilePic({"  CALL #work", "work  NOP", "work_ret RET"}, kRegisters, "");
  EXPECT_TRUE(call.succeeded()) << call.error();
}

}  // namespace
}  // namespace veltro
