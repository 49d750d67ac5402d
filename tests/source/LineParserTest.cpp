// Source modes, statement structure and the general directives, end to end.
#include <gtest/gtest.h>

#include "support/CompileFixture.h"
#include "support/Expectations.h"

namespace veltro {
namespace {

using test::CompileSource;
using test::Lines;

// The quoted word in a message is the token the fault was found at; a fault met at the end of the
// line, such as a bare OPTION, has none. Register 496 marks the end of cog memory: ORG 497 is
// refused at once, while ORG 496 passes and the NOP after it fails. BYTE 1 after one NOP leaves
// the code at byte 5, so the next NOP is not long aligned.
TEST(LineParserTest, MessagesOfTheLineParser) {
  test::ExpectFailures({
      {"PUB main\n", "Compilation of Spin Code not supported ( 'PUB' )"},
      {"CON\n  x = 5\n", "Compilation of Spin Code not supported ( 'CON' )"},
      {"        NOP\n        END\n        NOP\n", "Nothing must be placed after the END directive ( 'NOP' )"},
      {"  IF_C ORG 0\n", "If Condition not allowed with directives ( 'ORG' )"},
      {"        ORG 497\n", "Invalid address value"},
      {"        NOP\n        ALIGN\n", "Incomplete ALIGN directive"},
      {"        NOP\n        ALIGN OBJECT\n", "Invalid ALIGN directive ( 'OBJECT' )"},
      {"        OPTION\n", "Option name expected"},
      {"        OPTION LIST:\n", "Option setting expected"},
      {"        NOP\n        OPTION 5\n", "Option name expected ( '5' )"},
      {"        NOP, 1\n", "Effect modifier expected ( '1' )"},
      {"        NOP 1\n", "End of line or comment expected ( '1' )"},
      {"  x y z\n", "Opcode expected ( 'y' )"},
      {"  IF_C MOV 1, 2 IF_Z\n", "Multiple IF conditions not allowed ( 'IF_Z' )"},
      {"        NOP\nx       BYTE 1\n        NOP\n", "NOt long aligned ( 'NOP' )"},
      {"        NOP\n        NOP\n        FIT 1\n", "Current code address exceeds that specified"},
      {"        ORG 496\n        NOP\n", "Cog memory is full"},
  });
}

// An instruction as the first statement gives an ordinary source, with a header in front and code
// from byte 40. ALIGN OBJECT gives a layout source, whose data starts at byte 0.
TEST(LineParserTest, TheFirstStatementChoosesTheSourceMode) {
  const auto assembly = CompileSource("        NOP\n        MOV 1, #2\n");
  ASSERT_TRUE(assembly.succeeded()) << assembly.error();
  // The field is 16 bits wide, so the mask removes the upper half of the long read at 6.
  EXPECT_EQ(assembly.longAt(6) & 0xFFFF, 0x0010u) << "pbase";
  EXPECT_EQ(assembly.longAt(40), 0u);
  // Destination 1 sits from bit 9 up (0x200) and the immediate source 2 in the low bits, which
  // together give 0x202.
  EXPECT_EQ(assembly.longAt(44), 0xA0FC0202u);

  const auto layout = CompileSource(Lines({"start   ALIGN LONG", "        ALIGN OBJECT", "        LONG $11223344"}));
  ASSERT_TRUE(layout.succeeded()) << layout.error();
  EXPECT_EQ(layout.longAt(0), 0x11223344u) << "no boot header in a layout source";
}

TEST(LineParserTest, AlignPadsAndALabelAloneDoesNotAlign) {
  const auto run = CompileSource(Lines({
      "        BYTE 1",
      "here",                // defined at 41, no alignment
      "        ALIGN LONG",
      "        MOV 1, #here",  // a label at a cog byte 1 is not a register
  }));
  // The error is the proof: had the label alone aligned, here would be at 44, which is register 1,
  // and the MOV would compile.
  EXPECT_EQ(run.error(), "Register is not long aligned");

  const auto aligned = CompileSource(Lines({"        BYTE 1", "        ALIGN LONG", "        NOP", "        ALIGN WORD",
                                            "x       BYTE 2", "        ALIGN WORD", "y       BYTE 3"}));
  ASSERT_TRUE(aligned.succeeded()) << aligned.error();
  // Counted from byte 40: the 1, three bytes of padding up to 44, the four zero bytes of NOP, x at
  // 48, one byte of padding, y at 50. The first ALIGN WORD finds 48 already even and adds nothing.
  const std::vector<std::uint8_t> expected = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 3};
  EXPECT_EQ(std::vector<std::uint8_t>(aligned.image.begin() + 40, aligned.image.begin() + 51), expected);
}

// LONGS and WORDS pad just as the singular words do, and the closing ALIGN BYTES adds nothing. The
// failing sources start with ALIGN OBJECT, which makes them layout sources.
TEST(LineParserTest, PluralAlignWordsOnlyInAssembly) {
  const auto assembly = CompileSource(Lines({"        BYTE 1", "        ALIGN LONGS", "        NOP", "        BYTE 2",
                                             "        ALIGN WORDS", "        BYTE 3", "        ALIGN BYTES"}));
  ASSERT_TRUE(assembly.succeeded()) << assembly.error();
  EXPECT_EQ(test::ImageBytes(assembly, test::kCodeStart, 11), (test::Bytes{1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 3}));

  test::ExpectFailures({
      {Lines({"        ALIGN OBJECT", "        ALIGN LONGS"}), "Invalid ALIGN directive ( 'LONGS' )"},
      {Lines({"        ALIGN OBJECT", "        ALIGN"}), "Incomplete ALIGN directive"},
  });
}

// A bare ORG goes back to register 0, so a is 16 and b is 0, and destination 16 encodes as 16 << 9
// = 0x2000. The closing ORG 496 is accepted because nothing is placed after it.
TEST(LineParserTest, OrgSetsTheCogAddressOfTheNextLabel) {
  const auto run = CompileSource(Lines({
      "        ORG 16",
      "a       NOP",
      "        ORG",
      "b       NOP",
      "        MOV a, #b",
      "        ORG 496",
  }));
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_EQ(run.codeLongs(3)[2], 0xA0FC2000u) << "MOV 16, #0";
}

TEST(LineParserTest, FitCountsLongsSinceOrg) {
  // Starting from ORG 0 makes the address reached equal to the number of longs placed: eight NOPs
  // end at 8, which FIT 8 still allows, and a ninth ends at 9.
  std::string eight = "        ORG 0\n";
  for (int i = 0; i < 8; ++i) eight += "        NOP\n";
  EXPECT_TRUE(CompileSource(eight + "        FIT 8\n").succeeded());
  EXPECT_EQ(CompileSource(eight + "        NOP\n        FIT 8\n").error(),
            "Current code address exceeds that specified");
  EXPECT_TRUE(CompileSource(eight + "        FIT\n").succeeded());
}

// Without a value FIT allows the 496 general registers: a cog image filled
// to its last register passes, where a limit one register lower fails.
TEST(LineParserTest, FitWithoutAValueAllowsExactly496Longs) {
  const std::string full = "        ORG 0\n        LONG 0[496]\n";
  const auto run = CompileSource(full + "        FIT\n");
  EXPECT_TRUE(run.succeeded()) << run.error();
  EXPECT_TRUE(CompileSource(full + "        FIT 496\n").succeeded());
  EXPECT_EQ(CompileSource(full + "        FIT 495\n").error(), "Current code address exceeds that specified");
}

// END may carry a label, and blank lines, line comments and block comments may follow it. A
// statement after it is refused in a layout source too.
TEST(LineParserTest, EndEndsTheSourceButNotItsComments) {
  EXPECT_TRUE(CompileSource(Lines({"        NOP", "last    END", "", "' a comment", "{ block }"})).succeeded());
  const auto layout = CompileSource(Lines({"        ALIGN OBJECT", "        LONG 1", "        END", "        LONG 2"}));
  EXPECT_EQ(layout.error(), "Nothing must be placed after the END directive ( 'LONG' )");
}

// ALIGN ORG opens cog code in a layout source, where MODULE is allowed, unlike after ALIGN STACK.
// END MODULE must close the module without ending the source, so that the final END is accepted.
TEST(LineParserTest, ModulesCloseInLayoutCogCode) {
  const auto run = CompileSource(Lines({"        ALIGN ORG", "        MODULE m", "        NOP", "        END MODULE",
                                        "        END"}));
  EXPECT_TRUE(run.succeeded()) << run.error();
}

// The two jump encodings differ in the immediate bit, 0x00400000: 0x5C7C0000 has it and 0x5C3C0000
// does not. With both options given, the later one decides. The listing case also covers the
// plural OPTIONS and a list of several names.
TEST(LineParserTest, OptionChangesTheSwitchesForTheRestOfTheCompilation) {
  // Strict syntax off: a plain jump target is an immediate address.
  const auto relaxed = CompileSource(Lines({"        OPTION -STRICT", "loop    JMP loop"}));
  ASSERT_TRUE(relaxed.succeeded()) << relaxed.error();
  EXPECT_EQ(relaxed.codeLongs(1)[0], 0x5C7C0000u);

  const auto strictAgain = CompileSource(Lines({"        OPTION -STRICT", "        OPTION STRICT", "loop    JMP loop"}));
  ASSERT_TRUE(strictAgain.succeeded()) << strictAgain.error();
  EXPECT_EQ(strictAgain.codeLongs(1)[0], 0x5C3C0000u);

  const auto listing = CompileSource(Lines({"        OPTIONS LIST, LIST:CODE", "        NOP"}));
  ASSERT_TRUE(listing.succeeded()) << listing.error();
  EXPECT_TRUE(listing.listingExists);
  EXPECT_NE(listing.listing.find("Disassembled Code"), std::string::npos);
}

// Both switches come from the second argument, not from the source. If -LIST removed just the
// exact switch, LIST:CODE would remain, so the test asks that no listing is written at all.
TEST(LineParserTest, OptionOffTakesTheSwitchOutOfLongerOnesToo) {
  const auto run = CompileSource(Lines({"        OPTION -LIST", "        NOP"}), " /LIST /LIST:CODE");
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_FALSE(run.listingExists);
}

}  // namespace
}  // namespace veltro
