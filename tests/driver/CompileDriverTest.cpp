/*
 * Runs whole compilations and checks what a user gets from them: the outcome, messages, error
 * file, listing and image. Most tests hand a source text to CompileSource or CompileIn and look at
 * the collected run. Those about file names and access build a TempDir and a TestPlatform
 * themselves and call Compile, with the platform recording the messages. The naming of outputs and
 * the summary line are tested directly, without a compilation.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "base/OptionString.h"
#include "base/Platform.h"
#include "base/Version.h"
#include "driver/Compilation.h"
#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::CompileIn;
using test::CompileSource;
using test::Lines;
using test::TempDir;
using test::TestPlatform;

// Each of these names must be refused before an output is opened. The OLD files are valid sources
// whose own name is also one of their outputs, so a late check would have overwritten them; their
// contents are compared at the end.
TEST(CompileDriverTest, FileNameFailuresShowAMessageAndTouchNoFile) {
  TempDir dir;
  dir.write("SUBDIR.ASM.keep", "");
  for (const char* name : {"OLD.EEP", "OLD.ERR", "OLD.LST"}) dir.write(name, "        NOP\n");
  std::filesystem::create_directory(dir.path() / "DIR.ASM");
  struct Case { std::string name; std::string message; };
  const Case cases[] = {
      {"", "No file Specified"},
      // an output would be written over the source
      {dir.file("OLD.EEP"), "input file is the same as output file\n\n" + dir.file("OLD.EEP") + "\n" + dir.file("OLD.EEP")},
      {dir.file("OLD.ERR"), "input file is the same as output file\n\n" + dir.file("OLD.ERR") + "\n" + dir.file("OLD.ERR")},
      {dir.file("OLD.LST"), "input file is the same as output file\n\n" + dir.file("OLD.LST") + "\n" + dir.file("OLD.LST")},
      {dir.file("MISSING.ASM"), "Cannot find file\n\n" + dir.file("MISSING.ASM")},
      {dir.file("DIR.ASM"), "Not a regular file\n\n" + dir.file("DIR.ASM")},
      {"/dev/null", "Not a regular file\n\n/dev/null"},
  };
  for (const Case& c : cases) {
    TestPlatform platform;
    // The listing is asked for as well, so that all three outputs are wanted.
    OptionString options(c.name, " /LIST");
    const CompileResult result = Compile(options, platform);
    EXPECT_EQ(result.outcome, CompileOutcome::FileNameError) << c.name;
    // Exactly one message is required, and the check must end the test, since the lines below
    // index the first one.
    ASSERT_EQ(platform.messages.size(), 1u) << c.name;
    EXPECT_EQ(platform.messages[0].text, c.message);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(platform.messages[0].title, kAppTitle);
  }
  // Not even an error file is written for a refused name; the message is the only report.
  EXPECT_FALSE(dir.exists("MISSING.ERR"));
  EXPECT_FALSE(dir.exists("DIR.ERR"));
  for (const char* name : {"OLD.EEP", "OLD.ERR", "OLD.LST"}) EXPECT_EQ(dir.read(name), "        NOP\n") << name;
}

// On Linux any existing file is a source: the 8.3 rule stops nothing.
TEST(CompileDriverTest, LongDottedAndBlankHoldingNamesAssemble) {
  // The outputs keep all but the last extension, so A.B.ASM gives A.B.EEP. The source prog.eep is
  // accepted because its image is prog.EEP, another file where names are case-sensitive; the last
  // check of the loop shows that the source was not overwritten.
  struct Case { const char* source; const char* base; };
  const Case cases[] = {
      {"uart_driver.asm", "uart_driver"}, {"programme.asm", "programme"}, {"A.B.ASM", "A.B"},
      {"my prog.asm", "my prog"},         {"PROG", "PROG"},               {"prog.eep", "prog"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write(c.source, "        NOP\n");
    TestPlatform platform;
    OptionString options(dir.file(c.source), " /LIST");
    const CompileResult result = Compile(options, platform);
    EXPECT_EQ(result.outcome, CompileOutcome::Success) << c.source;
    EXPECT_TRUE(platform.messages.empty()) << c.source;
    for (const char* extension : {".EEP", ".ERR", ".LST"}) {
      EXPECT_TRUE(dir.exists(std::string(c.base) + extension)) << c.source << " " << extension;
    }
    EXPECT_EQ(dir.read(c.source), "        NOP\n") << c.source;
  }
}

TEST(CompileDriverTest, ANameWithABlankIsFoundInTheCommandText) {
  TempDir dir;
  dir.write("my prog.asm", "        NOP\n");
  const std::string command = dir.file("my prog.asm") + " /LIST";
  // The parser is given the real file system here. The blank inside the name must not end it,
  // because the longer leading part is the one that names a file.
  OptionString options = OptionString::parse(command, [](const std::string& path) {
    return std::filesystem::is_regular_file(path);
  });
  EXPECT_EQ(options.fileName(), dir.file("my prog.asm"));
  TestPlatform platform;
  EXPECT_EQ(Compile(options, platform).outcome, CompileOutcome::Success);
  EXPECT_TRUE(dir.exists("my prog.EEP"));
  EXPECT_TRUE(dir.exists("my prog.LST"));
}

TEST(CompileDriverTest, OutputNamesReplaceTheLastExtension) {
  struct Case { const char* source; const char* base; };
  const Case cases[] = {
      {"PROG.ASM", "PROG"}, {"PROG", "PROG"}, {"A.B.ASM", "A.B"}, {"dir.x/PROG", "dir.x/PROG"},
      {"src/prog.asm", "src/prog"}, {"my prog.asm", "my prog"}, {"uart_driver.asm", "uart_driver"},
      {".prog", ".prog"}, {"dir/.prog", "dir/.prog"}, {"dir/.prog.asm", "dir/.prog"},
  };
  for (const Case& c : cases) {
    const OutputNames names = DeriveOutputNames(c.source);
    EXPECT_EQ(names.errorFile, std::string(c.base) + ".ERR");
    EXPECT_EQ(names.imageFile, std::string(c.base) + ".EEP");
    EXPECT_EQ(names.listingFile, std::string(c.base) + ".LST");
  }
}

// The error file is written on success too, and being empty is what tells success from failure.
// The image has the full 32768 bytes even for a single instruction.
TEST(CompileDriverTest, SuccessLeavesAnEmptyErrorFileAndAFullImage) {
  const auto run = CompileSource("        NOP\n");
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_TRUE(run.errorFileExists);
  EXPECT_TRUE(run.errorLines.empty());
  EXPECT_EQ(run.image.size(), 32768u);
  EXPECT_TRUE(run.messages.empty());
}

TEST(CompileDriverTest, ErrorFileInTheNormalFormat) {
  TempDir dir;
  // An image from an earlier run is put in place first, to show that a failing compilation removes
  // it or leaves it empty.
  dir.write("PROG.EEP", "stale image");
  const auto run = CompileIn(dir, "' a comment\n  x MOVX a, b\n", " /LIST");
  EXPECT_EQ(run.result.outcome, CompileOutcome::Failed);
  EXPECT_TRUE(run.image.empty()) << "a stale image never survives a failed compilation";
  const std::vector<std::string> expected = {
      "  x MOVX a, b",   dir.file("PROG.ASM"), "2",          "1", "Opcode expected ( 'MOVX' )",
      kAppTitle,       VersionText(),        BuildLabel(), "/opt/veltro/bin", "veltro",
      "veltro " + dir.file("PROG.ASM") + " /LIST",
  };
  EXPECT_EQ(run.errorLines, expected);
  EXPECT_EQ(run.result.errorLine, 2);
  EXPECT_EQ(run.result.errorText, "Opcode expected ( 'MOVX' )");
}

TEST(CompileDriverTest, ErrorFileInTheIdeFormat) {
  std::string source;
  for (int i = 1; i < 12; ++i) source += "        NOP\n";
  source += "        x MOVX a, b\n";
  const auto inLine = CompileSource(source, " /IDE:VELTRO");
  ASSERT_GE(inLine.errorLines.size(), 2u);
  EXPECT_EQ(inLine.errorLines[0], "        x MOVX a, b");
  EXPECT_EQ(inLine.errorLines[1], "line # 11, char # 1 Error: Opcode expected ( 'MOVX' )");
  // Two lines take the place of the normal format's first five, and the same number of lines about
  // the program follows: 2 + 6 = 8.
  EXPECT_EQ(inLine.errorLines.size(), 8u);
  EXPECT_EQ(inLine.errorLines[2], kAppTitle);

  const auto afterLastLine = CompileSource("' nothing here\n", " /IDE:VELTRO");
  ASSERT_GE(afterLastLine.errorLines.size(), 2u);
  // An error that belongs to no line is shown with the last source line read.
  EXPECT_EQ(afterLastLine.errorLines[0], "' nothing here");
  EXPECT_EQ(afterLastLine.errorLines[1], "line #-1, char # 1 Error: Program Produced No Image Code");
}

TEST(CompileDriverTest, MessageMarkersAndOnlyTheFirstError) {
  struct Case { std::string source; std::string error; int line; };
  const Case cases[] = {
      {"        MOV 1, #0b2\n", "Binary digit expected ( '2' )", 1},
      {"        x MOVX a, b\n        MOVY c\n", "Opcode expected ( 'MOVX' )", 1},
      {"        NOP extra\n", "End of line or comment expected ( 'extra' )", 1},
      {"{ an open comment\n        NOP\n", "Fell off end of program in multi-line comment", 0},
      {"", "Program Produced No Image Code", 0},
      {"label\nother\n", "Program Produced No Image Code", 0},
  };
  for (const Case& c : cases) {
    const auto run = CompileSource(c.source);
    EXPECT_EQ(run.error(), c.error) << c.source;
    EXPECT_EQ(run.result.errorLine, c.line) << c.source;
    // The third line of the error file is the line number, and it must agree with the result. The
    // size is tested first so that a short file does not lead to a read past its end.
    if (run.errorLines.size() >= 3) {
      EXPECT_EQ(run.errorLines[2], std::to_string(c.line));
    }
  }
}

// The first pass places ordinary instructions without reading their
// operands; an error anywhere makes the compilation run again whole, so
// the error reported is still the first one in the source (not the
// duplicate label of line 4).
TEST(CompileDriverTest, AnOperandErrorIsReportedBeforeALaterFirstPassError) {
  struct Case { std::string operands; std::string error; };
  const Case cases[] = {
      {"a, #(1", ") expected"},
      {"a, b c", "End of line or comment expected ( 'c' )"},
      {"a", ", expected"},
  };
  for (const Case& c : cases) {
    const auto run = CompileSource(Lines({"        ORG 0", "        MOV " + c.operands, "a       NOP", "a       NOP"}));
    EXPECT_EQ(run.error(), c.error) << c.operands;
    EXPECT_EQ(run.result.errorLine, 2) << c.operands;
  }
}

// A block comment may open in the operands of an instruction, which the
// first pass may pass over; the lines it hides stay hidden. (Had the first
// pass missed the comment, the second would find the labels moved and the
// compilation would be run again whole, so the words would still be right:
// the token stream's own test checks the skip itself.) MOV a, #1 is 101000,
// ZCRI 0011, condition always, d = s = 1; JMP #a is 010111, ZCRI 0001, s = 1.
TEST(CompileDriverTest, ABlockCommentOpenedInOperandsHidesItsLines) {
  for (const std::string opener : {"{", "{{", "/*"}) {
    // Each opener must be closed by its own partner, so the closer is chosen to match.
    const std::string closer = opener == "{" ? "}" : opener == "{{" ? "}}" : "*/";
    const auto run = CompileSource(Lines({"        ORG 0", "        MOV a, #1 " + opener + " hidden:",
                                          "x       NOP", "        " + closer, "a       LONG 5", "        JMP #a"}));
    ASSERT_TRUE(run.succeeded()) << opener << " " << run.error();
    // The hidden NOP takes no space, so a is at address 1. Were it assembled, a would be at 2 and
    // the first word would be A0FC0401 instead of A0FC0201.
    EXPECT_EQ(run.codeLongs(3), (std::vector<std::uint32_t>{0xA0FC0201u, 5u, 0x5C7C0001u})) << opener;
  }
}

// A listing that an OPTION starts counts the lookups of the whole first
// pass, as one asked for on the command line does.
TEST(CompileDriverTest, AListingStartedInTheSourceCountsEveryLookup) {
  // The labels a and b are used before and after the OPTION line, so lookups made before the
  // listing was on must have been counted as well.
  const std::string source = Lines({"        ORG 0", "        MOV a, #1", "        OPTION LIST, LIST:SYM, LIST:STAT",
                                    "a       MOV a, b", "b       JMP #a"});
  const auto fromSource = CompileSource(source);
  const auto fromCommandLine = CompileSource(source, " /LIST");
  ASSERT_TRUE(fromSource.succeeded()) << fromSource.error();
  const std::size_t statistics = fromSource.listing.find("Statistics");
  ASSERT_NE(statistics, std::string::npos) << fromSource.listing;
  const std::size_t expected = fromCommandLine.listing.find("Statistics");
  ASSERT_NE(expected, std::string::npos) << fromCommandLine.listing;
  EXPECT_EQ(fromSource.listing.substr(statistics), fromCommandLine.listing.substr(expected));
}

TEST(CompileDriverTest, ControlLinesAreNeverAssembled) {
  const auto done = CompileSource(Lines({"        NOP", "'#DONE", "        x MOVX garbage"}));
  EXPECT_TRUE(done.succeeded()) << done.error();

  const auto notDone = CompileSource(Lines({"        NOP", "'#done", "'#DONE ", "'#anything", "x       MOVX"}));
  EXPECT_EQ(notDone.error(), "Opcode expected ( 'MOVX' )");
  EXPECT_EQ(notDone.result.errorLine, 5) << "control lines count as physical lines";
}

// Without a listing, lines that hold no token are passed over unscanned;
// with one, every line is scanned. Both count the lines as statements and
// keep the block comment that such a line stands in.
TEST(CompileDriverTest, TokenlessLinesCountTheSameWithOrWithoutAListing) {
  // Seven lines without an instruction come before the error, among them an empty one and three
  // that make up a block comment. Each counts, which gives statement 00008 in the debug message.
  const std::string source =
      Lines({"' comment", "", "; comment", "{ block", "' in the block }", "}", "  ' indented", "x       MOVX"});
  for (const std::string listing : {"", " /LIST"}) {
    const auto run = CompileSource(source, " /DEBUG" + listing);
    ASSERT_EQ(run.messages.size(), 1u) << listing;
    EXPECT_EQ(run.messages[0].text, "00008 : x       MOVX\n\nOpcode expected ( 'MOVX' )") << listing;
    // The x and seven blanks fill columns 1 to 8, so MOVX starts in column 9.
    EXPECT_EQ(run.result.errorColumn, 9) << listing;
  }
}

// A control line is not a statement: the error is in the second physical line but in statement
// 00001. With no statement to show, the message stands alone, without a number or source line.
TEST(CompileDriverTest, DebugModeShowsTheErrorWithItsStatementNumber) {
  const auto inLine = CompileSource(Lines({"'# control", "x       MOVX"}), " /DEBUG");
  ASSERT_EQ(inLine.messages.size(), 1u);
  EXPECT_EQ(inLine.messages[0].text, "00001 : x       MOVX\n\nOpcode expected ( 'MOVX' )");
  EXPECT_EQ(inLine.messages[0].kind, MessageKind::Warning);

  const auto afterLastLine = CompileSource("", " /DEBUG");
  ASSERT_EQ(afterLastLine.messages.size(), 1u);
  EXPECT_EQ(afterLastLine.messages[0].text, "Program Produced No Image Code");
}

// Viewing adds both the shown listing and the success message; a plain successful run shows no
// message. This message has an empty title, unlike the file name errors, which carry the
// program's.
TEST(CompileDriverTest, ListViewShowsTheListingAndTheSuccessMessage) {
  const auto run = CompileSource("        NOP\n", " /LIST/LIST:VIEW");
  ASSERT_TRUE(run.succeeded()) << run.error();
  ASSERT_EQ(run.listingsShown.size(), 1u);
  EXPECT_TRUE(test::EndsWithText(run.listingsShown[0], "PROG.LST"));
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].text, "Compilation Successful");
  EXPECT_EQ(run.messages[0].kind, MessageKind::Information);
  EXPECT_EQ(run.messages[0].title, "");
}

TEST(CompileDriverTest, UnusualSourceTextAssemblesLikeAnyOther) {
  // A single line of three million characters, to show that line length has no small fixed limit.
  std::string longComment(3'000'000, 'x');
  struct Case { std::string source; };
  // The text with the NUL is built with its length of 22 given, since a string made from the bare
  // literal would end at the NUL and the case would test nothing.
  const Case cases[] = {
      {"        NOP"},                             // no final line end
      {"        NOP\r\n        NOP\r\n"},          // CR LF line ends
      {std::string("        NOP ' a \0 NUL\n", 22)},
      {"        NOP ' " + longComment + "\n"},
  };
  for (const Case& c : cases) {
    const auto run = CompileSource(c.source);
    EXPECT_TRUE(run.succeeded()) << run.error();
  }
}

TEST(CompileDriverTest, UnreadableSourceIsReportedNotCrashed) {
  // Permissions do not stop root from reading, so the failure cannot be produced for that user.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n");
  std::filesystem::permissions(dir.path() / "PROG.ASM", std::filesystem::perms::none);
  TestPlatform platform;
  OptionString options(dir.file("PROG.ASM"), "");
  const CompileResult result = Compile(options, platform);
  // The file exists and is a regular one, so it passes the file name checks. The failure comes
  // only when it is read, hence Failed and not FileNameError.
  EXPECT_EQ(result.outcome, CompileOutcome::Failed);
  EXPECT_EQ(result.errorText, "Cannot read the source file ( '" + dir.file("PROG.ASM") + "' )");
}

// --no-strict (/NOSTRICT) starts the compilation in the relaxed syntax: a
// plain jump target is an immediate address. JMP: instruction 010111, I set
// only when immediate, condition always (1111).
TEST(CompileDriverTest, NoStrictStartsInTheRelaxedSyntax) {
  // The label is at address 0, so the source field is empty and the words differ only in bit 22:
  // 5C3C0000 for the register form and 5C7C0000 for the immediate one. No switch and /STRICT must
  // give the same word.
  constexpr std::uint32_t kJmp = 0b010111u << 26 | 0xFu << 18;
  constexpr std::uint32_t kImmediate = 1u << 22;
  struct Case { std::string switches; std::uint32_t word; };
  const Case cases[] = {{"", kJmp}, {" /NOSTRICT", kJmp | kImmediate}, {" /STRICT", kJmp}};
  for (const Case& c : cases) {
    const auto run = CompileSource("loop    JMP loop\n", c.switches);
    ASSERT_TRUE(run.succeeded()) << run.error();
    EXPECT_EQ(run.codeLongs(1)[0], c.word) << c.switches;
  }
}

// The rows cover singular and plural, an empty image list without its brackets, and a clock
// frequency with no trailing zeros, so 6250000 becomes 6.25 MHz. An empty clock name reads as
// RCFAST when the flag is true; when it is false, the clock is left out of the line.
TEST(CompileDriverTest, SummaryLineNamesImagesHubAndClock) {
  struct Case { CompileSummary summary; std::string line; };
  const Case cases[] = {
      {{{212, 48}, 0x370, true, 80'000'000, "XTAL1+PLL16X", "PROG.EEP"},
       "P.ASM: 2 cog images (212 + 48 longs), hub $0000-$0370, clock 80 MHz (XTAL1 + PLL16X) -> PROG.EEP"},
      {{{1}, 0x2C, true, 6'250'000, "XTAL1", "out/P.BIN"},
       "P.ASM: 1 cog image (1 long), hub $0000-$002C, clock 6.25 MHz (XTAL1) -> out/P.BIN"},
      {{{}, 0x28, true, 0, "", "P.EEP"}, "P.ASM: 0 cog images, hub $0000-$0028, clock RCFAST (none set) -> P.EEP"},
      {{{4}, 0x10, false, 0, "", "P.EEP"}, "P.ASM: 1 cog image (4 longs), hub $0000-$0010 -> P.EEP"},
  };
  for (const Case& c : cases) EXPECT_EQ(SummaryLine("P.ASM", c.summary), c.line);
}

}  // namespace
}  // namespace veltro
