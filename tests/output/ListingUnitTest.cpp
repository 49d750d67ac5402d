// The listing file driven directly, the way the line parser, byte placement
// and the driver call it, compared as whole file texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "base/OptionString.h"
#include "image/LocationCounters.h"
#include "isa/InstructionTable.h"
#include "lexer/SourcePosition.h"
#include "output/Listing.h"
#include "output/SymbolListing.h"
#include "support/RecordingReporter.h"
#include "symbols/SymbolTable.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

// The file starts with an empty line and has another after the rule. body() cuts off exactly this
// text, so the tests that use it compare the lines below.
const std::string kHeading =
    "\r\n"
    "Addr   Org   Instruction        Source Code\r\n"
    "----   ---   -----------        -----------\r\n"
    "\r\n";
const std::string kHeadingWithCode =
    "\r\n"
    "Addr   Org   Instruction        Disassembled Code     Source Code\r\n"
    "----   ---   -----------        -----------------     -----------\r\n"
    "\r\n";
const std::string kSymbolHeading = "\r\nSymbol Table\r\n------------\r\n\r\n";

// Each line of the texts with CR LF appended.
std::string Lines(std::initializer_list<std::string> lines) {
  // An empty string in the list becomes a bare CR LF, which is how the expected texts write an
  // empty line.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Accepts the file but fails every write, like a full disk.
class FullDiskFileSystem : public LocalFileSystem {
 public:
  // Creation succeeds, so the listing meets the failure only when it asks failed() after a write.
  std::unique_ptr<TextWriter> createText(const std::string&) override {
    class FailingWriter : public TextWriter {
     public:
      // The flag is never reset: once a write has failed, the writer stays failed.
      void write(std::string_view) override { failed_ = true; }
      bool failed() const override { return failed_; }

     private:
      bool failed_ = false;
    };
    return std::make_unique<FailingWriter>();
  }
};

// The tests play the parts of line parser, byte placement and driver: they change the position,
// counters and options in this fixture and then call the listing built on those objects. Each test
// has its own directory, so whether PROG.LST exists depends on that test alone.
class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two random numbers in the name keep tests that run at the same time out of each other's
    // directory.
    std::random_device random;
    directory_ = fs::temp_directory_path() /
                 ("veltro-listing-" + std::to_string(random()) + "-" + std::to_string(random()));
    fs::create_directories(directory_);
    path_ = (directory_ / "PROG.LST").string();
    listing_.setPath(path_);
  }
  void TearDown() override {
    // The file is closed before its directory is removed, because Windows does not delete a file
    // that is open. The error code keeps a failed removal from throwing.
    listing_.closeIfOpen();
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }

  // Assigns to the existing object, so the listing sees the new switches at its next call. Tests
  // use this to change switches between passes.
  void useSwitches(std::string switches) { options_ = OptionString("PROG.ASM", std::move(switches)); }

  // Opens pass 1 in cog code at the given location.
  void openAt(std::int32_t pc, std::int32_t org, std::string switches = "/LIST") {
    useSwitches(std::move(switches));
    counters_.pc = pc;
    counters_.org = org;
    // Set on every opening, so a test that wants another mode must set it after openAt().
    counters_.sourceMode = MODE_ASM;
    listing_.open(1);
  }

  // What byte placement does: list the byte, advance, end the line at a long.
  void place(std::initializer_list<int> bytes) {
    for (int value : bytes) {
      // The byte is listed before the counters move, since a new line takes its address from its
      // first byte. From pc 0x28, four bytes bring pc to 0x2C, a multiple of 4, so the line ends
      // and the next byte starts one at 002C.
      listing_.beforeByte(value);
      ++counters_.pc;
      ++counters_.org;
      if (counters_.pc % 4 == 0) listing_.flushLine();
    }
  }

  // One statement as the line parser runs it.
  void statement(int number, std::string_view text, std::initializer_list<int> bytes,
                 std::string disassembly = "") {
    // The number and text come first, then the disassembly, then the bytes: the first full long
    // already writes the line, and whatever is set later would miss it. The last flushLine()
    // writes what is left, such as a part of a long or a text without bytes. After a full long it
    // adds nothing.
    position_.statementNumber = number;
    listing_.beginLine(text);
    if (!disassembly.empty()) listing_.setDisassembly(disassembly);
    place(bytes);
    listing_.flushLine();
  }

  bool fileExists() const { return fs::exists(path_); }

  std::string fileText() const {
    // Binary mode keeps the CR LF pairs, which text mode would turn into LF on Windows.
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The file after its heading, which must be the plain one.
  std::string body() const {
    const std::string text = fileText();
    EXPECT_EQ(text.substr(0, kHeading.size()), kHeading);
    // The smaller of the two sizes keeps substr() from throwing when the file is shorter than the
    // heading; the check above has then already failed the test.
    return text.substr(std::min(text.size(), kHeading.size()));
  }

  fs::path directory_;
  std::string path_;
  SourcePosition position_;
  LocationCounters counters_;
  OptionString options_;
  LocalFileSystem files_;
  RecordingReporter errors_;
  // Declared last because it is built from the members above, which must exist before it and
  // outlive it.
  Listing listing_{position_, counters_, options_, files_, errors_};
};

// --- The code column -------------------------------------------------------

TEST_F(ListingTest, HeadingFollowsListCode) {
  for (const bool listCode : {false, true}) {
    // The heading follows this setting: openAt() passes plain /LIST in both rounds.
    listing_.setShowsCode(listCode);
    openAt(0, 0);
    listing_.close(1);
    EXPECT_EQ(fileText(), listCode ? kHeadingWithCode : kHeading) << listCode;
  }
}

TEST_F(ListingTest, OneLongPerLineWithTheSourceOnTheFirst) {
  // The counters hold bytes, but the second column shows longs: org 0 is 000, and four bytes later
  // it is 001. The three values of statement 8 need three lines, and its number and text stand
  // only on the first.
  openAt(0x28, 0);
  statement(7, "        mov     a, b", {0x78, 0x56, 0x34, 0x12});
  statement(8, "table   long    1, 2, 3", {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
  listing_.close(1);
  EXPECT_EQ(body(), Lines({
                        "0028   000   78 56 34 12        00007          mov     a, b",
                        "002C   001   01 00 00 00        00008  table   long    1, 2, 3",
                        "0030   002   02 00 00 00",
                        "0034   003   03 00 00 00",
                    }));
}

TEST_F(ListingTest, BytesKeepTheirColumnWithinALong) {
  // Byte n of a long starts at offset 13 + 3n in the line. Address 0x31 is byte 1 of its long, so
  // its value stands at offset 16, and the place of byte 0 stays blank. The word at 0x32 fills
  // bytes 2 and 3 and completes the long.
  openAt(0x31, 0x105);  // a cog address that is not a long shows blank
  statement(3, " byte 7", {7});
  statement(4, " word $BBAA", {0xAA, 0xBB});
  listing_.close(1);
  const std::string text = body();
  EXPECT_EQ(text, Lines({
                      "0031            07              00003   byte 7",
                      "0032               AA BB        00004   word $BBAA",
                  }));
  EXPECT_EQ(text.substr(16, 2), "07");  // columns 17-18
}

TEST_F(ListingTest, CogAddressOnlyInCogCodeModes) {
  struct Case {
    std::uint32_t mode;
    const char* line;
  };
  // The location is the same in each case, and org 0x40 shows as 010, which is 0x40 / 4. Only the
  // two modes with cog code show it; the other two leave the column blank.
  const std::vector<Case> cases = {
      {MODE_ASM, "0040   010   01 02 03 04        00001  x"},
      {MODE_LAYOUT_ASM, "0040   010   01 02 03 04        00001  x"},
      {MODE_LAYOUT_DATA, "0040         01 02 03 04        00001  x"},
      {MODE_LAYOUT, "0040         01 02 03 04        00001  x"},
  };
  for (const Case& c : cases) {
    openAt(0x40, 0x40);
    // Must follow openAt(), which sets MODE_ASM.
    counters_.sourceMode = c.mode;
    statement(1, "x", {1, 2, 3, 4});
    listing_.close(1);
    EXPECT_EQ(body(), Lines({c.line})) << std::hex << c.mode;
  }
}

TEST_F(ListingTest, DisassemblyColumnAndWiderSourceColumn) {
  listing_.setShowsCode(true);
  openAt(0x28, 0, "/LIST/LIST:CODE");
  // The disassembly text brings six blanks of its own. They start in column 27, so MOV stands in
  // column 33, under the heading's "Disassembled Code".
  statement(7, "  mov a, b", {0x78, 0x56, 0x34, 0x12}, "      MOV     $001, $002");
  listing_.close(1);
  const std::string text = fileText();
  ASSERT_EQ(text.substr(0, kHeadingWithCode.size()), kHeadingWithCode);
  const std::string line = text.substr(kHeadingWithCode.size());
  EXPECT_EQ(line, Lines({"0028   000   78 56 34 12        MOV     $001, $002    00007    mov a, b"}));
  EXPECT_EQ(line.substr(26, 6), "      ");  // disassembly from column 27
  EXPECT_EQ(line.substr(54, 5), "00007");   // number from column 55
}

TEST_F(ListingTest, StatementsThatPlaceNothing) {
  // Address 0x46 is two bytes into a long, so the label line below shows the hub address but no
  // cog address.
  openAt(0x46, 6);
  statement(1, "", {});            // an empty line: no listing line at all
  statement(2, "' note", {});      // text only: blank code column
  position_.statementNumber = 123456;  // six digits: the last five show
  listing_.beginLine("here");
  listing_.startCodeColumn();       // a label on its own shows its address
  listing_.flushLine();
  listing_.close(1);
  EXPECT_EQ(body(), Lines({
                        "                                00002  ' note",
                        "0046                            23456  here",
                    }));
}

TEST_F(ListingTest, LabelAtALongShowsItsCogAddress) {
  // The counterpart of the case above: 0x40 is the start of a long, so the label line also shows
  // 0x40 / 4 = 010.
  openAt(0x40, 0x40);
  position_.statementNumber = 5;
  listing_.beginLine("loop");
  listing_.startCodeColumn();
  listing_.flushLine();
  listing_.close(1);
  EXPECT_EQ(body(), Lines({"0040   010                      00005  loop"}));
}

TEST_F(ListingTest, NothingIsListedWhileClosed) {
  // The switch alone creates no file. Until open() is called, lines and bytes are dropped.
  useSwitches("/LIST");
  listing_.beginLine("x");
  listing_.beforeByte(1);
  listing_.flushLine();
  EXPECT_FALSE(listing_.isOpen());
  EXPECT_FALSE(fileExists());
}

// --- Opening and closing ---------------------------------------------------

TEST_F(ListingTest, OnlyAStandAloneListSwitchWritesAFile) {
  struct Case {
    const char* switches;
    bool writes;
  };
  // The variants such as /LIST:CODE set details but do not ask for a file. The other cases show
  // that case does not matter and that switches may follow each other without a blank.
  const std::vector<Case> cases = {
      {"", false},
      {" /LIST:CODE /LIST:SYM /LIST:STAT", false},
      {" /list", true},
      {"/LIST/LIST:CODE /LIST:SYMBOLS/LIST:VIEW", true},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so a case without /LIST must delete a file that is really there,
    // and one with /LIST must replace its text. The stream is a temporary and closes before open()
    // runs.
    std::ofstream(path_) << "old listing";
    useSwitches(c.switches);
    listing_.open(1);
    EXPECT_EQ(listing_.isOpen(), c.writes) << c.switches;
    listing_.close(1);
    EXPECT_EQ(fileExists(), c.writes) << c.switches;
    if (c.writes) {
      EXPECT_EQ(fileText(), kHeading) << c.switches;
    }
  }
  EXPECT_FALSE(errors_.errorReported());
}

TEST_F(ListingTest, SecondPassReplacesTheFirstWithoutPass1) {
  openAt(0x10, 0);
  statement(1, "first", {});
  // Without /LIST:PASS1, the end of pass 1 closes the file, and open(2) starts a new one with its
  // own heading. Only the second pass remains.
  listing_.close(1);
  EXPECT_FALSE(listing_.isOpen());
  listing_.open(2);
  statement(1, "second", {});
  listing_.close(2);
  EXPECT_EQ(body(), Lines({"                                00001  second"}));
}

TEST_F(ListingTest, Pass1KeepsBothPassesUnderOneHeading) {
  openAt(0x10, 0, "/LIST /LIST:PASS1");
  statement(1, "first", {});
  // With /LIST:PASS1 the file stays open between the passes, and open(2) goes on in it without a
  // second heading. body() removes one heading, so another one would show up in the comparison.
  listing_.close(1);
  EXPECT_TRUE(listing_.isOpen());
  listing_.open(2);
  statement(1, "second", {});
  listing_.close(2);
  EXPECT_FALSE(listing_.isOpen());
  EXPECT_EQ(body(), Lines({
                        "                                00001  first",
                        "                                00001  second",
                    }));
}

TEST_F(ListingTest, Pass1ListingSwitchedOnLateStillGetsItsFile) {
  useSwitches("");
  // No file is opened here, so close(1) has nothing to keep open although /LIST:PASS1 is set by
  // then. open(2) must create the file and write the heading instead of relying on pass 1.
  listing_.open(1);
  useSwitches("/LIST/LIST:PASS1");  // as an OPTION directive in pass 1 would
  listing_.close(1);
  listing_.open(2);
  statement(1, "second", {});
  listing_.close(2);
  EXPECT_EQ(body(), Lines({"                                00001  second"}));
}

TEST_F(ListingTest, ListingSwitchedOffBeforePass2IsDeleted) {
  openAt(0, 0, "/LIST/LIST:PASS1");
  listing_.close(1);
  // The file is still open from pass 1 when /LIST disappears, so open(2) has to close it as well
  // as delete it.
  useSwitches("/LIST:PASS1");
  listing_.open(2);
  EXPECT_FALSE(listing_.isOpen());
  EXPECT_FALSE(fileExists());
}

TEST_F(ListingTest, ClosingTwiceIsHarmless) {
  openAt(0, 0);
  listing_.close(1);
  // Nothing is open any more, so the further calls must leave the finished file as it is.
  listing_.close(2);
  listing_.closeIfOpen();
  EXPECT_EQ(fileText(), kHeading);
}

TEST_F(ListingTest, FileThatCannotBeCreatedIsReported) {
  // The directory "missing" is never made, so creating the file in it fails.
  path_ = (directory_ / "missing" / "PROG.LST").string();
  listing_.setPath(path_);
  openAt(0, 0);
  EXPECT_FALSE(listing_.isOpen());
  EXPECT_EQ(errors_.firstMessage(), "Cannot create listing file");
  EXPECT_EQ(errors_.firstContext(), path_);
  statement(1, "x", {1, 2, 3, 4});  // goes nowhere, fails nothing
  EXPECT_EQ(errors_.reportCount(), 1);
}

TEST_F(ListingTest, WriteFailureIsReportedOnceAndEndsTheListing) {
  FullDiskFileSystem fullDisk;
  // A listing of its own, because the one in the fixture writes to the real file system. It shares
  // the fixture's options, so the switches set below reach it.
  Listing listing(position_, counters_, options_, fullDisk, errors_);
  listing.setPath(path_);
  useSwitches("/LIST");
  listing.open(1);
  // The heading is the first write and fails at once, so the listing is closed before a line
  // arrives. The calls that follow must not report the failure again.
  EXPECT_FALSE(listing.isOpen());
  listing.beginLine("x");
  listing.beforeByte(1);
  listing.flushLine();
  EXPECT_EQ(errors_.firstMessage(), "Cannot write listing file");
  EXPECT_EQ(errors_.firstContext(), path_);
  EXPECT_EQ(errors_.reportCount(), 1);
}

// --- Symbol lines ------------------------------------------------------------

SymbolEntry Symbol(std::string key, std::int32_t pc, std::int32_t org, std::uint32_t typ,
                   std::string name = "") {
  // With an empty name the line shows the key; otherwise it shows the name, so key NAME with name
  // "Name" is listed as Name.
  SymbolEntry entry;
  entry.key = std::move(key);
  entry.name = std::move(name);
  entry.pc = pc;
  entry.org = org;
  entry.typ = typ;
  return entry;
}

TEST(SymbolLineTest, PrefixNameAndSuffix) {
  struct Case {
    SymbolEntry symbol;
    const char* line;  // null: not listed without /LIST:ALL
  };
  // A constant shows as eight hex digits, so -2 gives FFFFFFFE. A cog address is org / 4, with any
  // rest after a point: 6 gives 001.2 and 0x2C gives 00B. An overlay has its number in the upper
  // half of org and the address in the lower: (12 << 16) | 0x40 gives OVERLAY 12 and 010. Dashes
  // stand for an address the symbol does not have.
  const std::vector<Case> cases = {
      {Symbol("TEN", 10, 10, TYP_CONST), "0000000A     TEN"},
      {Symbol("MINUS", -2, -2, TYP_CONST | TYP_SET), "FFFFFFFE     MINUS"},
      {Symbol("NAME", 0x46, 6, MODE_ASM, "Name"), "0046 001.2   Name"},
      {Symbol("LOOP", 0x40, 0x40, MODE_ASM), "0040 010     LOOP"},
      {Symbol("HUB", 0x1234, 0, MODE_LAYOUT | TYP_HAS_PC), "1234 ---     HUB"},
      {Symbol("DATA", 0x20, 0x20, MODE_LAYOUT), "---- ---     DATA"},
      {Symbol("F (RET)", 0, 0x2C, TYP_REG | TYP_HAS_ORG, "f (ret)"), "---- 00B     f (ret)"},
      {Symbol("UART", 0x100, 0x100, MODE_ASM | TYP_MODULE), "0100 040     UART MODULE"},
      {Symbol("OVL", 0x200, (12 << 16) | 0x40, MODE_ASM | TYP_OVERLAY), "0200 010     OVL OVERLAY 12"},
      {Symbol("ORG", 0, 0, TYP_OPCODE | TYP_PREDEF), nullptr},
      {Symbol("PAR", 0, 0x7C0, TYP_REG | TYP_HAS_ORG | TYP_PREDEF), nullptr},
  };
  for (const Case& c : cases) {
    std::string out;
    // The result tells whether a line was added; for a hidden symbol the text must stay empty too.
    const bool written = WriteSymbolLine(out, c.symbol, false);
    EXPECT_EQ(written, c.line != nullptr) << c.symbol.key;
    EXPECT_EQ(out, c.line != nullptr ? Lines({c.line}) : "") << c.symbol.key;
  }
}

TEST(SymbolLineTest, PredefinedNamesWithListAll) {
  struct Case {
    SymbolEntry symbol;
    const char* line;
  };
  // As a 32-bit word, -0x5FC40000 is A03C0000. For PAR, 0x7C0 / 4 gives cog address 1F0.
  const std::vector<Case> cases = {
      // A directive: a keyword without a value.
      {Symbol("ORG", 0, 0, TYP_OPCODE | TYP_PREDEF), "---- ---     ORG"},
      // A mnemonic is a constant holding its instruction word.
      {Symbol("MOV", -0x5FC40000, -0x5FC40000, TYP_CONST | TYP_OPCODE | TYP_PREDEF),
       "A03C0000     MOV"},
      {Symbol("PAR", 0, 0x7C0, TYP_REG | TYP_HAS_ORG | TYP_PREDEF), "---- 1F0     PAR"},
      {Symbol("MOV ( REMOVED )", 0, 0, TYP_OPCODE | TYP_PREDEF, "Mov ( Removed )"),
       "---- ---     Mov ( Removed )"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_TRUE(WriteSymbolLine(out, c.symbol, true)) << c.symbol.key;
    EXPECT_EQ(out, Lines({c.line}));
  }
}

TEST(StatisticsTest, ZonesOf14WithCountsNeverCut) {
  std::string out;
  // A number takes a place for its sign, its digits and a blank. The 13 digits of the last count
  // need 15 places, one more than the zone, so the 0 after it moves one column right instead of
  // the count being cut.
  WriteStatistics(out, {12, 3, 0, 1234567890123}, {-5, 40, 7, 0});
  EXPECT_EQ(out, Lines({
                     "Statistics    Symbols       Opcodes",
                     "",
                     "Hits           12           -5 ",
                     "Miss           3             40 ",
                     "Fast           0             7 ",
                     "Seek           1234567890123  0 ",
                     "",
                 }));
}

// --- The symbol table at the end of a pass -----------------------------------

class SymbolTableListingTest : public ListingTest {
 protected:
  // The one value serves as both pc and org, so a symbol defined at 0x10 is listed as 0010 004.
  void define(std::string_view name, std::int32_t pc, std::uint32_t typ = MODE_ASM) {
    symbols_.define(name, pc, pc, typ, 1);
  }
  // Opens the file anew, so a test can call it several times with other switches on the same
  // symbols. Closing as pass 2 ends the listing.
  std::string symbolBlock(std::string switches) {
    openAt(0, 0, std::move(switches));
    listing_.writeSymbolTable(symbols_, instructions_);
    listing_.close(2);
    return body();
  }

  SymbolTable symbols_{errors_};
  // Never built in these tests, which is why the opcode counts are expected to be zero.
  InstructionTable instructions_;
};

TEST_F(SymbolTableListingTest, DefinitionOrderOrChainsByFirstCharacter) {
  define("PI", 0x40490FDB, TYP_CONST | TYP_PREDEF);
  define("A1", 0x10);
  define("B1", 0x14);
  define("A2", 0x18);
  EXPECT_EQ(symbolBlock("/LIST /LIST:SYM"),
            kSymbolHeading + Lines({"0010 004     A1", "0014 005     B1", "0018 006     A2", ""}));
  // Sorted output goes by first character, the newest symbol of each group first, with an empty
  // line after each group. PI is predefined, so it appears only with /LIST:ALL.
  EXPECT_EQ(symbolBlock("/LIST /LIST:SYM /LIST:SORT"),
            kSymbolHeading + Lines({"0018 006     A2", "0010 004     A1", "", "0014 005     B1", ""}));
  EXPECT_EQ(symbolBlock("/LIST /LIST:ALL /LIST:SORT"),
            kSymbolHeading + Lines({"0018 006     A2", "0010 004     A1", "", "0014 005     B1", "",
                                    "40490FDB     PI", ""}));
}

TEST_F(SymbolTableListingTest, StatisticsFollowTheTable) {
  define("A1", 0x10);
  symbols_.find("A1");
  symbols_.find("B9");
  // The expected text is made from the counts before the table is listed, so it also requires that
  // listing adds no lookups to them. The searches for A1, which exists, and B9, which does not,
  // give it something to count.
  const LookupStats& s = symbols_.stats();
  std::string statistics;
  WriteStatistics(statistics, {s.hits, s.misses, s.fast, s.seek}, {0, 0, 0, 0});
  EXPECT_EQ(symbolBlock("/LIST /LIST:SYM /LIST:STAT"),
            kSymbolHeading + Lines({"0010 004     A1", ""}) + statistics);
  EXPECT_EQ(symbolBlock("/LIST /LIST:SYM"), kSymbolHeading + Lines({"0010 004     A1", ""}));
}

TEST_F(SymbolTableListingTest, StatisticsStandApartWhenNoSymbolWasListed) {
  define("PI", 0x40490FDB, TYP_CONST | TYP_PREDEF);
  const std::string text = symbolBlock("/LIST /LIST:SYM /LIST:STAT");
  // The 2 is the empty line's CR LF and the 10 the length of "Statistics".
  EXPECT_EQ(text.substr(0, kSymbolHeading.size() + 2 + 10), kSymbolHeading + "\r\nStatistics");
}

// A sorted table whose last chain holds only hidden names still sets the
// statistics apart with one more empty line.
TEST_F(SymbolTableListingTest, SortedTableEndingInHiddenNames) {
  define("A1", 0x10);
  define("ZZ", 0, TYP_CONST | TYP_PREDEF);
  const std::string text = symbolBlock("/LIST /LIST:SYM /LIST:SORT /LIST:STAT");
  // The symbol line has 15 characters and CR LF, making 17; the two empty lines make 4, and
  // "Statistics" has 10.
  EXPECT_EQ(text.substr(0, kSymbolHeading.size() + 17 + 4 + 10),
            kSymbolHeading + Lines({"0010 004     A1", "", ""}) + "Statistics");
}

TEST_F(SymbolTableListingTest, NothingWithoutAnOpenFile) {
  define("A1", 0x10);
  useSwitches("/LIST:SYM /LIST:STAT");
  // Without a plain /LIST this opens nothing, so the table and the statistics have nowhere to go.
  listing_.open(1);
  listing_.writeSymbolTable(symbols_, instructions_);
  listing_.close(1);
  EXPECT_FALSE(fileExists());
}

}  // namespace
}  // namespace veltro
