// Whole listing files of small sources, compiled end to end.
#include <gtest/gtest.h>

#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::CompileIn;
using test::CompileSource;
using test::TempDir;

// The BYTE at 0030 leaves "here" at 0031, listed as cog address 002.1, and ALIGN LONG then pads
// three bytes up to 0034. The operand #[1000] takes a long of its own, 000003E8 at cog address
// 003, and the MOV behind it reads register 003. EQU places nothing, while OVERLAY 2 places two
// longs.
const char* const kSource =
    "' listing sample\n"
    "        ORG 0\n"
    "start   MOV count, #5\n"
    ":loop   DJNZ count, #:loop WZ\n"
    "        BYTE 1\n"
    "here\n"
    "        ALIGN LONG\n"
    "        MOV 1, #[1000]\n"
    "count   LONG 0\n"
    "five    EQU 5\n"
    "area    OVERLAY 2\n";

// Raw string literals hold bare LF, but the listing ends its lines with CR LF. The input must not
// hold CR LF already, or the CR would be doubled.
std::string WithCrLf(const std::string& text) {
  std::string converted;
  for (const char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

TEST(ListingFileTest, TheEditorsSwitchesGiveDisassemblyAndSymbols) {
  const auto run = CompileSource(kSource, " /LIST/LIST:CODE /LIST:SYMBOLS");
  ASSERT_TRUE(run.succeeded()) << run.error();
  // The line break right after the opening parenthesis is part of the text: it is the empty line
  // the listing starts with.
  EXPECT_EQ(run.listing, WithCrLf(R"(
Addr   Org   Instruction        Disassembled Code     Source Code
----   ---   -----------        -----------------     -----------

                                                      00001  ' listing sample
                                                      00002          ORG 0
0028   000   05 0A FC A0        MOV     005,#005 W    00003  start   MOV count, #5
002C   001   01 0A FC E6        DJNZ    005,#001 ZW   00004  :loop   DJNZ count, #:loop WZ
0030   002   01                                       00005          BYTE 1
0031                                                  00006  here
0031            00 00 00                              00007          ALIGN LONG
0034   003   E8 03 00 00  NEVER LONG    000003E8      00008          MOV 1, #[1000]
0038   004   03 02 BC A0        MOV     001, 003 W
003C   005   00 00 00 00                              00009  count   LONG 0
                                                      00010  five    EQU 5
0040   006   00 00 00 00                              00011  area    OVERLAY 2
0044   007   00 00 00 00

Symbol Table
------------

0028 000     start
002C 001     start:loop
0031 002.1   here
003C 005     count
00000005     five
0040 006     area OVERLAY 2

)"));
}

// In pass 1 "later" is still unknown, so the first MOV is listed with 00 as its lowest byte. Pass
// 2 knows it as cog address 001 and lists 01, which tells the two passes apart.
TEST(ListingFileTest, FirstPassKeptWithASingleHeading) {
  const auto run = CompileSource("start   MOV 1, #later\nlater   NOP\n", " /LIST /LIST:PASS1");
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_EQ(run.listing, WithCrLf(R"(
Addr   Org   Instruction        Source Code
----   ---   -----------        -----------

0028   000   00 02 FC A0        00001  start   MOV 1, #later
002C   001   00 00 00 00        00002  later   NOP
0028   000   01 02 FC A0        00001  start   MOV 1, #later
002C   001   00 00 00 00        00002  later   NOP
)"));
}

TEST(ListingFileTest, SortedSymbolsAndStatistics) {
  // Sorting groups the names by first character, the latest definition first, hence A2 before A1.
  const auto run = CompileSource("A1      NOP\nB1      NOP\nA2      NOP\n", " /LIST /LIST:SYM /LIST:SORT /LIST:STAT");
  ASSERT_TRUE(run.succeeded()) << run.error();
  // The last chain that holds names at all holds only hidden predefined
  // ones, so the statistics get an empty line of their own as well.
  const std::string table = WithCrLf(R"(
Symbol Table
------------

0030 002     A2
0028 000     A1

002C 001     B1


Statistics    Symbols       Opcodes
)");
  // Only this part is searched for, so the counts below the statistics heading are left open.
  EXPECT_NE(run.listing.find(table), std::string::npos) << run.listing;
}

TEST(ListingFileTest, OnlyListMakesAFile) {
  TempDir dir;
  // Written once before the loop, so the first case also checks that an old listing does not
  // survive.
  dir.write("PROG.LST", "old listing");
  for (const char* switches : {"", " /LIST:CODE", " /LIST:SYM /LIST:STAT", " /LIST:VIEW"}) {
    const auto run = CompileIn(dir, "        NOP\n", switches);
    ASSERT_TRUE(run.succeeded()) << switches << run.error();
    EXPECT_FALSE(run.listingExists) << switches;
  }
}

TEST(ListingFileTest, AFailedPassListsUpToTheError) {
  const auto run = CompileSource("        NOP\nx       MOVX 1\n        NOP\n", " /LIST");
  EXPECT_EQ(run.error(), "Opcode expected ( 'MOVX' )");
  // The failing statement is still listed with its text; the one after it is not, as the pass has
  // stopped.
  EXPECT_NE(run.listing.find("00002  x       MOVX 1"), std::string::npos) << run.listing;
  EXPECT_EQ(run.listing.find("00003"), std::string::npos) << run.listing;
}

}  // namespace
}  // namespace veltro
