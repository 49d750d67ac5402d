// Operands, label references and return labels, end to end.
#include <gtest/gtest.h>

#include <numeric>

#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::CompileSource;
using test::Lines;

// The labels t, fn and fn_ret are used before they are defined. Counted in longs, start is 0,
// :loop 1, fn 4, fn_ret 5 and t 6, so CALL #fn becomes 5CFC0A04, with 5 in the destination field
// and 4 in the source.
TEST(StandardProgramTest, AssemblesToTheChipsOwnEncoding) {
  const std::string source = Lines({
      "        ORG 0",
      "start   MOV t, #5",
      ":loop   DJNZ t, #:loop WZ",
      "        CALL #fn",
      "  IF_NZ JMP #start",
      "fn      ADD t, OUTA NR WC",
      "fn_ret  RET",
      "t       LONG 0",
  });
  const std::vector<std::uint32_t> expected = {0xA0FC0C05, 0xE6FC0C01, 0x5CFC0A04, 0x5C540000,
                                               0x813C0DF4, 0x5C7C0000, 0x00000000};
  // The boot variant moves the code from byte 40 to byte 32 but must not change a word of it, as
  // the addresses in the instructions count from the ORG and not from the image start.
  for (const bool minimal : {false, true}) {
    const auto run = CompileSource(source, minimal ? " /BOOT:MIN" : "");
    ASSERT_TRUE(run.succeeded()) << run.error();
    ASSERT_EQ(run.image.size(), 32768u);
    EXPECT_EQ(run.codeLongs(7, minimal ? 32 : 40), expected);
    const unsigned sum = std::accumulate(run.image.begin(), run.image.end(), 0u);
    EXPECT_EQ(sum % 256, 0u);
    EXPECT_EQ(run.longAt(4) & 0xFF, 0u) << "no _CLKMODE: the fast internal oscillator";
    // The mask keeps the lower of the two words in this long. In both layouts the code starts 8
    // bytes behind the value: 18 hex + 8 is 32, and 20 hex + 8 is 40.
    EXPECT_EQ(run.longAt(12) & 0xFFFF, minimal ? 0x18u : 0x20u) << "pcurr";
  }
}

struct WordCase {
  std::string source;
  std::vector<std::uint32_t> words;  // the longs after the standard header
};

// Compares as many longs as a case lists, so a case may stop early and leave the rest of its
// program open. A source that does not compile ends the helper and skips the remaining cases; a
// wrong word does not.
void ExpectWords(const std::vector<WordCase>& cases) {
  for (const WordCase& c : cases) {
    const auto run = CompileSource(c.source);
    ASSERT_TRUE(run.succeeded()) << c.source << run.error();
    EXPECT_EQ(run.codeLongs(static_cast<int>(c.words.size())), c.words) << c.source;
  }
}

// 1000 is too large for the 9-bit source field, so the MOV reads it from a register, without the
// immediate flag. Its bits 21 to 18 are zero, which is why it needs no jump. After ORG 0 the
// addresses start over: the second jump again targets 2 although it is the fourth long placed.
TEST(OperandTest, InlineLiterals) {
  ExpectWords({
      {"        MOV 1, #[5]\n", {0xA0FC0205}},
      // A literal that would not execute is placed right in front of its user.
      {"        MOV 1, #[1000]\n", {1000, 0xA0BC0200}},
      // -1 would execute (its condition field is not never): a jump goes over it,
      // and the next request before an ORG shares it.
      {"        MOV 1, #[-1]\n        MOV 2, #[-1]\n", {0x5C7C0002, 0xFFFFFFFF, 0xA0BC0201, 0xA0BC0401}},
      {"        MOV 1, #[-1]\n        ORG 0\n        MOV 2, #[-1]\n",
       {0x5C7C0002, 0xFFFFFFFF, 0xA0BC0201, 0x5C7C0002, 0xFFFFFFFF, 0xA0BC0401}},
  });
}

TEST(OperandTest, StrictAndRelaxedJumpTargets) {
  ExpectWords({
      {"loop    JMP loop\n", {0x5C3C0000}},
      {"loop    JMP #loop\n", {0x5C7C0000}},
      {"        OPTION -STRICT\nloop    JMP loop\n        JMP #loop\n        JMP [loop]\n",
       {0x5C7C0000, 0x5C7C0000, 0x5C3C0000}},
      {"        OPTION -STRICT\nx       CALL x\nx_ret   RET\n", {0x5CFC0200, 0x5C7C0000}},
  });
}

// Plain labels, $ and ORG give cog addresses in longs, while @ and MEM give byte addresses in the
// image, where the code starts at 40. With table at long 2, @table is 40 + 2 * 4 = 48, or 30 hex,
// and a bare @ on long 1 is 44. Numeric local labels match by value, so :01 finds :1.
TEST(ReferenceTest, LabelsAndSpecialSymbols) {
  ExpectWords({
      {Lines({"        ORG 10", "loop    MOV 1, #loop"}), {0xA0FC020A}},
      {Lines({"        NOP", "        MOV 1, #$", "        MOV 1, #ORG"}), {0, 0xA0FC0201, 0xA0FC0202}},
      {Lines({"        MOV 1, #@table", "        MOV 1, #@", "table   LONG 0"}), {0xA0FC0230, 0xA0FC022C}},
      {Lines({"        MOV 1, #MEM"}), {0xA0FC0228}},
      {Lines({"        MOV OUTA, PORTA"}), {0xA0BFE9F4}},
      {Lines({"        MOV 1, #fwd", "fwd     NOP"}), {0xA0FC0201, 0}},
      {Lines({"start", ":1      NOP", ":02     NOP", ":next   JMP #:01", "        JMP #:next"}),
       {0, 0, 0x5C7C0000, 0x5C7C0002}},
  });
}

// A reference is looked up under its upper-case key, however the label,
// its local part or the module was written. MOV d,#s is 101000 0011 1111,
// JMP #s is 010111 0001 1111; OUTA is register 0x1F4.
TEST(ReferenceTest, NamesAreFoundInAnyCase) {
  constexpr std::uint32_t kMovImmediate = 0b101000u << 26 | 0b0011u << 22 | 0b1111u << 18;
  constexpr std::uint32_t kJmpImmediate = 0b010111u << 26 | 0b0001u << 22 | 0b1111u << 18;
  ExpectWords({
      {Lines({"Loop    NOP", "        MOV 1, #LOOP", "        MOV 1, #loop"}),
       {0, kMovImmediate | 1u << 9, kMovImmediate | 1u << 9}},
      {Lines({"Start   NOP", ":Here   NOP", "        JMP #:HERE", "        JMP #:here"}),
       {0, 0, kJmpImmediate | 1u, kJmpImmediate | 1u}},
      {Lines({"        MODULE Mod", "Loop    NOP", "        MOV 1, #LOOP", "        MOV outa, #1",
              "        END MODULE"}),
       {0, kMovImmediate | 1u << 9, kMovImmediate | 0x1F4u << 9 | 1u}},
  });
}

// The second JMP has to reach long 2, the :x under b, although the same name already stands under
// a at long 0.
TEST(ReferenceTest, LocalLabelsBelongToTheirGlobalLabel) {
  ExpectWords({{Lines({"a", ":x      NOP", "        JMP #:x", "b", ":x      NOP", "        JMP #:x"}),
                {0, 0x5C7C0000, 0, 0x5C7C0002}}});
}

// A return label written ":ret" under the routine is named "fn:ret". Two
// RETs leave no automatic label to fall back on, and with one RET the
// "fn:ret" label comes first. CALL #fn is JMPRET: 010111 0011 1111, the
// return register in the destination field, fn (register 1) in the source.
TEST(ReferenceTest, CallFindsAReturnLabelWrittenNameColonRet) {
  constexpr std::uint32_t kCall = 0b010111u << 26 | 0b0011u << 22 | 0b1111u << 18;
  constexpr std::uint32_t kRet = 0b010111u << 26 | 0b0001u << 22 | 0b1111u << 18;
  // The destination 3 is the :ret line; taking the plain RET at long 2 would give 2 << 9 instead.
  ExpectWords({
      {Lines({"        CALL #fn", "fn      NOP", "        RET", ":ret    RET"}), {kCall | 3u << 9 | 1u, 0, kRet, kRet}},
      {Lines({"        CALL #fn", "fn      NOP", "        RET", ":ret    NOP"}), {kCall | 3u << 9 | 1u, 0, kRet, 0}},
  });
}

// The ways of marking the return give the same CALL, with 2 in the destination field. In the last
// case the RETs under other do not count against fn, because a new global label ends the routine.
TEST(ReferenceTest, CallFindsItsReturnLabel) {
  ExpectWords({
      {Lines({"        CALL #fn", "fn     NOP", "fn_ret RET"}), {0x5CFC0401, 0, 0x5C7C0000}},
      {Lines({"        CALL #fn", "fn     NOP", ":ret    RET"}), {0x5CFC0401, 0, 0x5C7C0000}},
      // Neither: the automatic label of a routine with exactly one RET.
      {Lines({"        CALL #fn", "fn     NOP", "        RET"}), {0x5CFC0401, 0, 0x5C7C0000}},
      {Lines({"        CALL #fn", "fn     NOP", "        RET", "other   RET", "        RET"}),
       {0x5CFC0401, 0, 0x5C7C0000}},
  });
  const auto twoReturns = CompileSource(Lines({"        CALL #fn", "fn     RET", "        RET"}));
  EXPECT_EQ(twoReturns.error(), "Could not find matching \"fn_ret\" label ( 'fn' )");
}

struct ErrorCase {
  std::string source;
  std::string error;
  int line;
};

// The range messages tell how a value was read: 512 is a constant behind "#" and a register
// address when plain, while a jump target is an address. -1 is rejected because the 9-bit field
// holds 0 to 511. Line numbers start at 1 and count the OPTION line too.
TEST(ReferenceTest, Messages) {
  const ErrorCase cases[] = {
      {Lines({":1      NOP"}), "No previous non-local label used ( ':' )", 1},
      {Lines({"a       NOP", ":$10    NOP"}), "Illegal local label name ( '$10' )", 2},
      {Lines({"        MOV 1, #ADD"}), "Cannot use opcode as a label name ( 'ADD' )", 1},
      {Lines({"        MOV 1, #nowhere"}), "No such label defined ( 'nowhere' )", 1},
      {Lines({"        BYTE 1", "        LONG $"}), "Current ORG address is not long aligned ( '$' )", 2},
      {Lines({"        JMP #there", "there   EQU 1000"}), "Address is out of range", 1},
      {Lines({"        MOV 1, #512"}), "Constant is out of range", 1},
      {Lines({"        MOV 1, #-1"}), "Constant is out of range", 1},
      {Lines({"        MOV 1, 512"}), "Source register address is out of range", 1},
      {Lines({"        MOV 512, 0"}), "Destination register address is out of range ( ',' )", 1},
      {Lines({"        CLKSET 600"}), "Register address is out of range", 1},
      {Lines({"        CALL fn", "fn_ret  RET"}), "# expected ( 'fn' )", 1},
      {Lines({"        OPTION -STRICT", "        CALL [fn]", "fn_ret  RET"}),
       "Cannot CALL via a register ( '[' )", 2},
      {Lines({"        CALL #5"}), "Label name required ( '5' )", 1},
      {Lines({"        CALL #nosub"}), "Label not found ( 'nosub' )", 1},
      {Lines({"        MOV 1, #@nothing"}), "Label not defined ( 'nothing' )", 1},
      {Lines({"        MOV 1, 2,"}), "Effect modifier expected", 1},
  };
  for (const ErrorCase& c : cases) {
    const auto run = CompileSource(c.source);
    EXPECT_EQ(run.error(), c.error) << c.source;
    EXPECT_EQ(run.result.errorLine, c.line) << c.source;
  }
}

// Addresses run on through the module: table is long 0, the outer fn 1, the module's fn 2 and its
// fn_ret 3, so the CALL at long 4 must hold 3 and 2. The outer fn would have given source 1.
TEST(ReferenceTest, ModulesKeepTheirNamesApart) {
  const std::string common = Lines({
      "table   LONG 7",
      "fn     RET",
      "        MODULE m",
      "fn     NOP",
      "fn_ret RET",
  });
  // CALL #fn inside the module calls the module's own fn.
  const auto own = CompileSource(common + Lines({"        CALL #fn", "        MOV 1, #@table", "        OR OUTA, #1",
                                                 "        END MODULE"}));
  ASSERT_TRUE(own.succeeded()) << own.error();
  EXPECT_EQ(own.codeLongs(7)[4], 0x5CFC0602u);
  EXPECT_EQ(own.codeLongs(7)[5], 0xA0FC0228u) << "@ reaches a table outside the module";
  EXPECT_EQ(own.codeLongs(7)[6], 0x68FFE801u) << "predefined registers stay reachable";

  // Without the @ the name is sought under the module's prefix, as the 'm table' in the message
  // shows.
  const auto outside = CompileSource(common + Lines({"        MOV 1, #table", "        END MODULE"}));
  EXPECT_EQ(outside.error(), "No such label defined ( 'm table' )");
}

// The constant big is defined below its use, and its value 1000 needs a long of its own in front
// of the MOV. That pushes next from long 1 to long 2 between passes, and a label that moves ends
// the compilation.
TEST(ReferenceTest, AStatementThatGrowsInThePassesMovesTheNextLabel) {
  const auto run = CompileSource(Lines({"        MOV 1, #[big]", "next    NOP", "big     EQU 1000"}));
  EXPECT_EQ(run.error(), "Internal Error : Label's image location (PC) changed between compilation passes ( 'next' )");
}

}  // namespace
}  // namespace veltro
