#include "app/BuildStamp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ScratchDirectory.h"
#include "base/Version.h"

namespace veltro {
namespace {

// Keeps whole-file writes in memory so the working directory stays clean.
class MemoryFiles : public FileSystem {
 public:
  bool isRegularFile(const std::string& path) override { return files.count(path) != 0; }
  void deleteFile(const std::string& path) override { files.erase(path); }
  std::unique_ptr<LineReader> openLines(const std::string&) override { return nullptr; }
  std::unique_ptr<TextWriter> createText(const std::string&) override { return nullptr; }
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

  int stamp() { return StampBuild(settings_, "0.00 (00011)", "2024-03-05", files_); }

  testing::ScratchDirectory scratch_;
  Settings settings_;
  MemoryFiles files_;
};

TEST_F(BuildStampTest, FirstStampingStoresAndDeclaresTheNumberAfterTheCompiledOne) {
  ASSERT_EQ(kBuildNumber, 11);
  EXPECT_EQ(stamp(), 0);
  EXPECT_EQ(files_.files["${RUN}.BAT"], "SET VERSION=0.00 (00011) 2024-03-05\r\n");
  EXPECT_NE(files_.files["build_number.h"].find("constexpr int buildNumber = 12;\r\n"),
            std::string::npos);
  EXPECT_EQ(scratch_.read("veltro.INI"), "[Version]\r\nBuildNumber=12\r\n");
}

TEST_F(BuildStampTest, LaterStampingsCountOnFromTheStoredNumber) {
  scratch_.write("veltro.INI", "[RoruRari Window]\r\nLeft=5\r\n[Version]\r\nBuildNumber=41\r\n");
  EXPECT_EQ(stamp(), 0);
  EXPECT_EQ(stamp(), 0);
  EXPECT_NE(files_.files["build_number.h"].find("constexpr int buildNumber = 43;"), std::string::npos);
  EXPECT_EQ(scratch_.read("veltro.INI"), "[RoruRari Window]\r\nLeft=5\r\n[Version]\r\nBuildNumber=43\r\n");
}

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

  files_.refuse = "build_number.h";
  EXPECT_EQ(stamp(), 1);
}

}  // namespace
}  // namespace veltro
