/*
 * Stamps builds and checks the three results: the batch file, the header and the counter in the
 * settings file. The fixture tests call StampBuild directly; the counter goes to a real INI file
 * in a scratch directory, while the batch file and the header land in MemoryFiles. The last two
 * tests run the program itself as child processes, so that its locking and file replacement meet
 * real files. The new number is the stored one plus one, or the compiled one plus one when none is
 * stored.
 */
#include "app/BuildStamp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "base/Version.h"
#include "support/ChildProcess.h"

namespace veltro {
namespace {

// Keeps whole-file writes in memory so the working directory stays clean.
class MemoryFiles : public FileSystem {
 public:
  bool isRegularFile(const std::string& path) override { return files.count(path) != 0; }
  void deleteFile(const std::string& path) override { files.erase(path); }
  // Only whole-file writes are modelled here. Both stream calls answer null, so a stamp that began
  // to use streams would need more from this class.
  std::unique_ptr<LineReader> openLines(const std::string&) override { return nullptr; }
  std::unique_ptr<TextWriter> createText(const std::string&) override { return nullptr; }
  // An empty result means success, any other text is the reason of the failure. A refused write
  // leaves the map untouched, so a test can tell by count() that nothing was stored.
  std::string writeWhole(const std::string& path, std::string_view bytes) override {
    if (refuse == path) return "Permission denied";
    files[path] = std::string(bytes);
    return {};
  }

  std::map<std::string, std::string> files;
  std::string refuse;
};

class BuildStampTest : public ::testing::Test {
 protected:
  BuildStampTest() : settings_(ProgramLocation{scratch_.path(), "veltro", scratch_.path()}) {}

  // The version text and the date are fixed, so the batch line can be compared whole. The result
  // is 0 on success and 1 on failure.
  int stamp() { return StampBuild(settings_, "0.00 (00011)", "2024-03-05", files_); }

  // Must stay declared before settings_, which is built from its path.
  testing::ScratchDirectory scratch_;
  Settings settings_;
  MemoryFiles files_;
};

TEST_F(BuildStampTest, FirstStampingStoresAndDeclaresTheNumberAfterTheCompiledOne) {
  // The 12 expected below, and in the test of a stored zero, is 11 + 1. When the compiled number
  // changes, this stops the test before the literals mislead.
  ASSERT_EQ(kBuildNumber, 11);
  EXPECT_EQ(stamp(), 0);
  // The batch line carries the version text as it was passed in, still 00011, and not the new
  // number 12.
  EXPECT_EQ(files_.files["${RUN}.BAT"], "SET VERSION=0.00 (00011) 2024-03-05\r\n");
  EXPECT_NE(files_.files["build_number.h"].find("constexpr int buildNumber = 12;\r\n"),
            std::string::npos);
  EXPECT_EQ(scratch_.read("veltro.INI"), "[Version]\r\nBuildNumber=12\r\n");
}

TEST_F(BuildStampTest, LaterStampingsCountOnFromTheStoredNumber) {
  scratch_.write("veltro.INI", "[RoruRari Window]\r\nLeft=5\r\n[Version]\r\nBuildNumber=41\r\n");
  EXPECT_EQ(stamp(), 0);
  // The second stamp must find what the first one stored: 41 becomes 42, then 43. The foreign
  // section in front has to survive both rewrites.
  EXPECT_EQ(stamp(), 0);
  EXPECT_NE(files_.files["build_number.h"].find("constexpr int buildNumber = 43;"), std::string::npos);
  EXPECT_EQ(scratch_.read("veltro.INI"), "[RoruRari Window]\r\nLeft=5\r\n[Version]\r\nBuildNumber=43\r\n");
}

// Zero counts as no number at all: the result is 11 + 1 = 12, not 0 + 1 = 1.
TEST_F(BuildStampTest, AStoredZeroStandsForTheCompiledNumber) {
  scratch_.write("veltro.INI", "[Version]\r\nBuildNumber=0\r\n");
  EXPECT_EQ(stamp(), 0);
  EXPECT_EQ(scratch_.read("veltro.INI"), "[Version]\r\nBuildNumber=12\r\n");
}

TEST_F(BuildStampTest, AnUnwritableBatchFileFailsBeforeTheCounterMoves) {
  files_.refuse = "${RUN}.BAT";
  EXPECT_EQ(stamp(), 1);
  EXPECT_EQ(files_.files.count("build_number.h"), 0u);
  EXPECT_EQ(scratch_.read("veltro.INI"), "");

  // With the batch file writable again, the header is the one that fails. Only the status is
  // checked here, not where the counter stands afterwards.
  files_.refuse = "build_number.h";
  EXPECT_EQ(stamp(), 1);
}

TEST_F(BuildStampTest, ASettingsFileThatCannotBeWrittenFailsTheStamp) {
  // A directory in the place of the settings file makes the write fail for every user, root
  // included, which permission bits would not do.
  std::filesystem::create_directory(scratch_.path() + "veltro.INI");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(stamp(), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // rfind with position 0 is a prefix test. The system's reason after the last colon is left out
  // of the comparison.
  EXPECT_EQ(err.rfind("veltro: cannot write " + scratch_.path() + "veltro.INI: ", 0), 0u) << err;
  EXPECT_EQ(files_.files.count("build_number.h"), 0u);
}

// Replacing a file needs write permission on its directory, not on the file. The stamp must
// therefore respect the file's own mode, or a file with mode 0444 would be replaced all the same.
TEST_F(BuildStampTest, AReadOnlySettingsFileFailsTheStampAndStaysAsItWas) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
  scratch_.write("veltro.INI", "[Version]\r\nBuildNumber=41\r\n");
  ::chmod((scratch_.path() + "veltro.INI").c_str(), 0444);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(stamp(), 1);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(scratch_.read("veltro.INI"), "[Version]\r\nBuildNumber=41\r\n");
  EXPECT_EQ(files_.files.count("build_number.h"), 0u);
}

// If the three mark bytes were taken as part of the first line, [Version] would not be found and
// counting would restart at 12 instead of reaching 42.
TEST_F(BuildStampTest, AByteOrderMarkBeforeTheFirstSectionIsSkippedAndKept) {
  scratch_.write("veltro.INI", "\xEF\xBB\xBF[Version]\r\nBuildNumber=41\r\n");
  EXPECT_EQ(stamp(), 0);
  EXPECT_EQ(scratch_.read("veltro.INI"), "\xEF\xBB\xBF[Version]\r\nBuildNumber=42\r\n");
}

TEST_F(BuildStampTest, TheLargestBuildNumberHasNoNext) {
  // This is the largest 32-bit signed value, so adding one would overflow. The stamp must fail,
  // name the number and leave both counter and header alone; one less still works and yields the
  // maximum.
  scratch_.write("veltro.INI", "[Version]\r\nBuildNumber=2147483647\r\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(stamp(), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("2147483647"), std::string::npos) << err;
  EXPECT_EQ(scratch_.read("veltro.INI"), "[Version]\r\nBuildNumber=2147483647\r\n");
  EXPECT_EQ(files_.files.count("build_number.h"), 0u);

  scratch_.write("veltro.INI", "[Version]\r\nBuildNumber=2147483646\r\n");
  EXPECT_EQ(stamp(), 0);
  EXPECT_NE(files_.files["build_number.h"].find("buildNumber = 2147483647;"), std::string::npos);
}

// A parallel make stamps from many processes at once: each must get its own
// number, so N stamps add exactly N.
TEST(ConcurrentBuildStampTest, ParallelStampsAddOneEach) {
  testing::ScratchDirectory scratch;
  constexpr int kStamps = 24;
  veltro::test::ChildOptions options;
  options.directory = scratch.path();
  // Together with /NODISK this sends the settings file of each child into the scratch directory
  // instead of the real user's configuration.
  options.environment = {{"XDG_CONFIG_HOME", scratch.path() + "config"}, {"HOME", scratch.path()}};
  scratch.write("start.txt", "");
  std::filesystem::create_directories(scratch.path() + "config/veltro");
  scratch.write("config/veltro/veltro.INI", "[Version]\r\nBuildNumber=1000\r\n");
  std::vector<std::unique_ptr<veltro::test::ChildProcess>> stamps;
  for (int i = 0; i < kStamps; ++i) {
    stamps.push_back(std::make_unique<veltro::test::ChildProcess>(
        std::vector<std::string>{"/?:MAKE:VERSION", "/NODISK"}, options));
  }
  // Waiting starts only after all children are running. Waiting inside the loop above would run
  // them one by one and hide a lost update.
  for (auto& child : stamps) {
    const veltro::test::ChildResult run = child->wait();
    EXPECT_EQ(run.exitStatus, 0) << run.err;
  }
  // Two children that read the same number would leave the sum below 1000 + 24 = 1024.
  EXPECT_EQ(scratch.read("config/veltro/veltro.INI"),
            "[Version]\r\nBuildNumber=" + std::to_string(1000 + kStamps) + "\r\n");
  // The header is written under the lock too: the last one holds the last number.
  EXPECT_NE(scratch.read("build_number.h").find("buildNumber = " + std::to_string(1000 + kStamps) + ";"),
            std::string::npos);
}

// The header, the batch file and the settings file are replaced, never
// written through: a link's target keeps its text and a FIFO blocks nothing.
TEST(ConcurrentBuildStampTest, StampOutputsReplaceLinksAndFifos) {
  testing::ScratchDirectory scratch;
  testing::ScratchDirectory elsewhere;
  elsewhere.write("HEADER", "precious header");
  elsewhere.write("SETTINGS", "[Version]\r\nBuildNumber=500\r\n");
  std::filesystem::create_directories(scratch.path() + "config/veltro");
  std::filesystem::create_symlink(elsewhere.path() + "HEADER", scratch.path() + "build_number.h");
  std::filesystem::create_symlink(elsewhere.path() + "SETTINGS", scratch.path() + "config/veltro/veltro.INI");
  // Opening a FIFO for writing blocks until a reader comes. The ten-second limit below turns such
  // a hang into a failed test.
  ASSERT_EQ(::mkfifo((scratch.path() + "${RUN}.BAT").c_str(), 0644), 0);
  veltro::test::ChildOptions options;
  options.directory = scratch.path();
  options.environment = {{"XDG_CONFIG_HOME", scratch.path() + "config"}, {"HOME", scratch.path()}};
  const veltro::test::ChildResult run =
      veltro::test::RunProgram({"/?:MAKE:VERSION", "/NODISK"}, options, std::chrono::seconds(10));
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(elsewhere.read("HEADER"), "precious header");
  EXPECT_EQ(elsewhere.read("SETTINGS"), "[Version]\r\nBuildNumber=500\r\n");
  for (const std::string name : {"build_number.h", "${RUN}.BAT", "config/veltro/veltro.INI"}) {
    // symlink_status does not follow links, so a link that was left in place would not pass as a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(scratch.path() + name))) << name;
  }
  // The number was read through the link, and the new file holds the next one.
  EXPECT_EQ(scratch.read("config/veltro/veltro.INI"), "[Version]\r\nBuildNumber=501\r\n");
}

}  // namespace
}  // namespace veltro
