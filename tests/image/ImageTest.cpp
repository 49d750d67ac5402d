/*
 * Follows bytes from the location counters into the image and on to a file on disk. The buffer
 * remembers which cells were written and ignores addresses outside its 32768 bytes. Placement puts
 * bytes at the hub address PC, advances PC and ORG together, enforces the hub and cog limits and
 * tells a listener about each accepted byte. The file tests use a fresh temporary directory each,
 * and check that a failed write leaves neither a target file nor a temporary behind.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/ImageBuffer.h"
#include "image/ImageFile.h"
#include "image/LocationCounters.h"
#include "image/Placement.h"
#include "image/PlacementListener.h"
#include "support/RecordingReporter.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- ImageBuffer

TEST(ImageBufferTest, CellsAreWrittenOrNot) {
  ImageBuffer image;
  EXPECT_EQ(image.get(0), -1);
  EXPECT_EQ(image.highestAddress(), -1);

  image.put(10, 0x1AB);  // only the low 8 bits
  image.put(3, 0);
  EXPECT_EQ(image.get(10), 0xAB);
  EXPECT_EQ(image.get(3), 0);
  EXPECT_EQ(image.get(4), -1);
  // Writing address 3 after 10 does not lower the mark.
  EXPECT_EQ(image.highestAddress(), 10);

  image.put(10, 7);  // overwriting is allowed
  EXPECT_EQ(image.get(10), 7);

  image.put(ImageBuffer::kSize - 1, 1);
  EXPECT_EQ(image.highestAddress(), ImageBuffer::kSize - 1);
}

TEST(ImageBufferTest, AddressesOutsideTheImageAreIgnored) {
  ImageBuffer image;
  image.put(-1, 5);
  image.put(ImageBuffer::kSize, 5);
  EXPECT_EQ(image.highestAddress(), -1);
  EXPECT_EQ(image.get(-1), -1);
  EXPECT_EQ(image.get(ImageBuffer::kSize), -1);
}

TEST(ImageBufferTest, ClearForgetsEveryCell) {
  ImageBuffer image;
  image.put(100, 9);
  image.put(31, 1);
  image.put(32, 2);
  // Resetting the mark and clearing the cells are separate operations; this one must leave the
  // contents alone.
  image.resetHighestAddress();
  EXPECT_EQ(image.highestAddress(), -1);
  EXPECT_EQ(image.get(100), 9);  // the cells stay

  image.clear();
  EXPECT_EQ(image.get(31), -1);
  EXPECT_EQ(image.get(32), -1);
  EXPECT_EQ(image.get(100), -1);
  EXPECT_EQ(image.highestAddress(), -1);
  EXPECT_EQ(image.bytes()[100], 0);  // a value from before the clear never shows
}

TEST(ImageBufferTest, BytesAreTheWholeImageWithZeroForUnwrittenCells) {
  ImageBuffer image;
  for (int address = 0; address <= 100; ++address) image.put(address, address + 1);
  const std::vector<std::uint8_t> bytes = image.bytes();
  ASSERT_EQ(bytes.size(), 32768u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[100], 101);
  for (std::size_t address = 101; address < bytes.size(); ++address) {
    ASSERT_EQ(bytes[address], 0) << address;
  }
}

// ------------------------------------------------------------------ Placement

// Writes "XX " per byte and "| " per flushed line.
class EventLog : public PlacementListener {
 public:
  // Called for accepted bytes only, so the log also proves that a refused byte was never
  // announced.
  void beforeByte(int value) override {
    static const char* digits = "0123456789ABCDEF";
    text += digits[value >> 4 & 15];
    text += digits[value & 15];
    text += ' ';
  }
  void flushLine() override { text += "| "; }
  // Answering true puts Placement on the byte-by-byte path, which the log depends on.
  bool isListening() const override { return true; }
  bool wantsDisassembly() const override { return false; }
  void setDisassembly(std::string /*text*/) override {}
  std::string text;
};

class PlacementTest : public ::testing::Test {
 protected:
  // The log is attached for every test of this fixture; a test that wants none has to detach it
  // with a null listener.
  PlacementTest() { placement.setListener(&log); }

  // PC is the hub address and ORG the byte offset in the cog. They must agree modulo 4, otherwise
  // placing a byte reports an internal error.
  void startAt(std::int32_t pc, std::int32_t org) {
    state.pc = pc;
    state.org = org;
  }

  LocationCounters state;
  ImageBuffer image;
  RecordingReporter errors;
  EventLog log;
  // Placement works on the objects above, not on copies, so tests may change the counters between
  // calls. Declared last, it is built after them and destroyed before them.
  Placement placement{state, image, errors};
};

TEST_F(PlacementTest, WordsAndLongsAreLittleEndian) {
  startAt(32, 32);
  placement.emitLong(0x12345678);
  placement.emitWord(0xABCD);
  // Only the low byte 0x34 is placed. That leaves PC at 39, so the next long straddles a long
  // boundary.
  placement.emitByte(0x1234);
  placement.emitLong(-2);

  const std::vector<int> expected = {0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB,
                                     0x34, 0xFE, 0xFF, 0xFF, 0xFF};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(image.get(32 + static_cast<int>(i)), expected[i]) << i;
  }
  EXPECT_EQ(state.pc, 43);
  EXPECT_EQ(state.org, 43);
  // A line is flushed when PC reaches a multiple of 4, here at 36 and 40, whatever the size of the
  // items. PC ends at 43, so the last three bytes are still waiting.
  EXPECT_EQ(log.text, "78 56 34 12 | CD AB 34 FE | FF FF FF ");
  EXPECT_FALSE(errors.errorReported());
}

TEST_F(PlacementTest, TheLastLongBelow32768FitsAndTheNextByteDoesNot) {
  startAt(32764, 0);
  placement.emitLong(0x01020304);
  EXPECT_FALSE(errors.errorReported());
  // The top byte of the long lands in the last cell of the image.
  EXPECT_EQ(image.get(32767), 0x01);

  log.text.clear();
  placement.emitByte(0x55);
  EXPECT_EQ(errors.firstMessage(), "Image is full");
  EXPECT_EQ(state.pc, 32768);
  // A refused byte moves neither counter: ORG keeps the 4 it got from the long.
  EXPECT_EQ(state.org, 4);
  EXPECT_EQ(log.text, "");  // nothing was listed
}

TEST_F(PlacementTest, CogHoldsFourHundredNinetySixLongs) {
  startAt(40, 0);
  for (int i = 0; i < 496; ++i) placement.emitLong(i);
  EXPECT_FALSE(errors.errorReported());
  // 496 longs of 4 bytes make 1984, the limit ORG may reach but not pass.
  EXPECT_EQ(state.org, 1984);

  placement.emitByte(1);
  EXPECT_EQ(errors.firstMessage(), "Cog memory is full");
  EXPECT_EQ(state.org, 1984);      // ORG stops
  EXPECT_EQ(state.pc, 40 + 1985);  // the byte is still placed in the hub
}

// With nothing listed a long goes in at once; at every limit it must end
// exactly as the listed, byte-by-byte placement does.
TEST(PlacementLimits, UnlistedLongsEndAsListedOnes) {
  struct Start {
    std::int32_t pc;
    std::int32_t org;
  };
  // The starts sit on and around the limits. From 32765 the image fills after three of the four
  // bytes, at 32768 none fits, ORG 1980 fills the cog exactly and 1984 has no room left. {40,
  // 1981} and {41, 0} disagree modulo 4. {-2, -2} begins below the image and ends inside it, and
  // {62, 2} is in step but not long aligned.
  for (const Start start : {Start{40, 0}, Start{32764, 0}, Start{32765, 1}, Start{32768, 0},
                            Start{40, 1980}, Start{40, 1981}, Start{40, 1984}, Start{41, 0},
                            Start{-2, -2}, Start{62, 2}}) {
    SCOPED_TRACE(std::to_string(start.pc) + ", " + std::to_string(start.org));
    // Each run owns a full set of objects, so the two cannot influence each other; only the first
    // gets a listener.
    struct Run {
      LocationCounters state;
      ImageBuffer image;
      RecordingReporter errors;
      EventLog log;
      Placement placement{state, image, errors};
    };
    Run listed;
    Run unlisted;
    listed.placement.setListener(&listed.log);
    for (Run* run : {&listed, &unlisted}) {
      run->state.pc = start.pc;
      run->state.org = start.org;
      run->placement.emitLong(0x11223344);
    }
    EXPECT_EQ(unlisted.state.pc, listed.state.pc);
    EXPECT_EQ(unlisted.state.org, listed.state.org);
    EXPECT_EQ(unlisted.errors.errorReported(), listed.errors.errorReported());
    if (listed.errors.errorReported()) {
      EXPECT_EQ(unlisted.errors.firstMessage(), listed.errors.firstMessage());
    }
    EXPECT_EQ(unlisted.image.bytes(), listed.image.bytes());
    EXPECT_EQ(unlisted.image.highestAddress(), listed.image.highestAddress());
    // bytes() shows an unwritten cell as 0, so the cells are compared one by one as well, with one
    // neighbour on either side of the long. Addresses outside the image read as -1 in both runs.
    for (int address = start.pc - 1; address <= start.pc + 4; ++address) {
      EXPECT_EQ(unlisted.image.get(address), listed.image.get(address)) << address;
    }
  }
}

TEST_F(PlacementTest, OrgAtTheSpecialRegistersRefusesAnyByte) {
  // 496 * 4 = 1984, so ORG starts at the limit without a single byte placed.
  startAt(40, 496 * 4);
  placement.emitByte(0);
  EXPECT_EQ(errors.firstMessage(), "Cog memory is full");
}

TEST_F(PlacementTest, HubDataAlsoCountsAgainstTheCog) {
  startAt(40, 0);
  for (int i = 0; i < 1984; ++i) placement.emitByte(i);
  EXPECT_FALSE(errors.errorReported());
  placement.emitByte(0);  // the 1985th byte
  EXPECT_EQ(errors.firstMessage(), "Cog memory is full");

  // An ORG halfway through makes room for all 2000 bytes.
  errors.clear();
  startAt(40, 0);
  for (int i = 0; i < 2000; ++i) {
    // PC is 1040 at this point, a multiple of 4, so setting ORG to 0 keeps the two in step. The
    // remaining 1000 bytes stay well below 1984.
    if (i == 1000) state.org = 0;
    placement.emitByte(i);
  }
  EXPECT_FALSE(errors.errorReported());
}

TEST_F(PlacementTest, PcAndOrgMustAgreeModuloFour) {
  startAt(41, 0);
  placement.emitByte(0);
  EXPECT_EQ(errors.firstMessage(), "Internal Error : PC and ORG out of sync");
}

TEST_F(PlacementTest, PaddingAndTheAlignmentCheck) {
  struct Case {
    std::int32_t pc;
    int unit;  // 0: only the long alignment check
    std::int32_t expectedPc;
    const char* message;
    const char* events;
  };
  // Filling up to a multiple of 4 gives two flushes, one because the long is complete and one from
  // the padding itself. From 41 to 42 there is just the second. When PC is already aligned nothing
  // is placed or flushed.
  const std::vector<Case> cases = {
      {41, 0, 41, "NOt long aligned", ""},
      {40, 0, 40, "", ""},
      {41, 4, 44, "", "00 00 00 | | "},  // the padding gets a line of its own
      {41, 2, 42, "", "00 | "},
      {42, 2, 42, "", ""},  // ALIGN WORD at an even PC places nothing
      {45, 1, 45, "", ""},
  };
  for (const Case& c : cases) {
    errors.clear();
    // Needed between rows: the third one writes 41 to 43, and the fifth expects cell 42 to be
    // unwritten.
    image.clear();
    log.text.clear();
    // ORG equal to PC keeps the counters in step.
    startAt(c.pc, c.pc);
    if (c.unit == 0) {
      placement.checkLongAligned();
    } else {
      placement.padTo(c.unit);
    }
    EXPECT_EQ(state.pc, c.expectedPc) << c.pc << " " << c.unit;
    EXPECT_EQ(errors.firstMessage(), c.message) << c.pc << " " << c.unit;
    EXPECT_EQ(log.text, c.events) << c.pc << " " << c.unit;
    for (int address = c.pc; address < c.expectedPc; ++address) EXPECT_EQ(image.get(address), 0);
    EXPECT_EQ(image.get(c.expectedPc), -1);
  }
}

TEST_F(PlacementTest, PaddingStopsWhenTheImageIsFull) {
  startAt(32768, 0);
  // 32768 leaves a remainder of 2 when divided by 3, so one padding byte is wanted but refused. PC
  // then never reaches a multiple of 3, and the padding has to end on the error instead.
  placement.padTo(3);
  EXPECT_EQ(errors.firstMessage(), "Image is full");
  EXPECT_EQ(state.pc, 32768);
}

TEST_F(PlacementTest, WorksWithoutAListener) {
  placement.setListener(nullptr);
  startAt(41, 41);
  placement.padTo(4);
  placement.emitLong(1);
  EXPECT_EQ(state.pc, 48);
  EXPECT_FALSE(errors.errorReported());
}

// ------------------------------------------------------------------ ImageFile

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the path has to be a modifiable string,
    // and it holds the real name afterwards.
    std::string pattern = (fs::temp_directory_path() / "veltro-image-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // A test may have taken away write permission, without which the entries could not be removed.
    // The error_code overloads keep clean-up from throwing.
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(directory, ignored);
  }

  static std::vector<char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void writeFile(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file when
    // the function returns.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Nothing but the given names in the directory, so no temporary is left.
  void expectOnlyEntries(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(directory)) {
      found.push_back(item.path().filename().string());
    }
    // Directory iteration has no defined order, so both lists are sorted before they are compared.
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
  }

  fs::path directory;
  LocalFileSystem files;
  ImageBuffer image;
  std::string errorText;
};

TEST_F(ImageFileTest, WritesTheWholeImageOverAnOldFile) {
  for (int address = 0; address <= 100; ++address) image.put(address, 0x80 + address);
  const fs::path target = directory / "PROG.EEP";
  // The old file is longer than an image, so the size check below fails if any of its tail
  // survives.
  writeFile(target, std::string(40000, 'x'));

  ASSERT_TRUE(WriteImageFile(files, target.string(), image, &errorText)) << errorText;
  const std::vector<char> bytes = readFile(target);
  ASSERT_EQ(bytes.size(), 32768u);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0x80);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[100]), 0xE4);
  for (std::size_t address = 101; address < bytes.size(); ++address) {
    ASSERT_EQ(bytes[address], 0) << address;
  }
  expectOnlyEntries({"PROG.EEP"});
}

TEST_F(ImageFileTest, FailureInAMissingDirectoryLeavesNoFile) {
  const fs::path target = directory / "missing" / "PROG.EEP";
  EXPECT_FALSE(WriteImageFile(files, target.string(), image, &errorText));
  EXPECT_NE(errorText, "");
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(WriteImageFile(files, target.string(), image, nullptr));  // no text wanted
}

TEST_F(ImageFileTest, FailureInAReadOnlyDirectoryLeavesNoFile) {
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path target = directory / "PROG.EEP";
  {
    // A privileged user can write despite the permission bits, and then the failure under test
    // cannot be provoked. The inner scope closes the probe before the test goes on.
    std::ofstream probe(directory / "probe");
    if (probe) GTEST_SKIP() << "the directory stays writable for this user";
  }
  EXPECT_FALSE(WriteImageFile(files, target.string(), image, &errorText));
  EXPECT_NE(errorText, "");
  expectOnlyEntries({});
}

TEST_F(ImageFileTest, FailedRenameRemovesTheTemporary) {
  const fs::path target = directory / "PROG.EEP";
  fs::create_directory(target);
  // A file cannot be renamed onto a non-empty directory, so the write fails at its last step, when
  // the temporary already exists.
  writeFile(target / "inside", "x");  // a directory that cannot be replaced

  EXPECT_FALSE(WriteImageFile(files, target.string(), image, &errorText));
  EXPECT_NE(errorText, "");
  expectOnlyEntries({"PROG.EEP"});
  EXPECT_TRUE(fs::is_directory(target));
}

}  // namespace
}  // namespace veltro
