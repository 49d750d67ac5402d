#include <gtest/gtest.h>

#include "app/StartUp.h"
#include "base/Version.h"
#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::TempDir;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunVeltro(const std::vector<std::string>& arguments) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = StartUp(arguments, nullptr);
  Outcome outcome{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return outcome;
}

TEST(StartUpTest, ExitStatusAndTheStandardErrorLine) {
  TempDir dir;
  dir.write("GOOD.ASM", "        NOP\n");
  dir.write("BAD.ASM", "        NOP\n        x MOVX a\n");
  dir.write("EMPTY.ASM", "");

  const Outcome good = RunVeltro({dir.file("GOOD.ASM")});
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, "");
  EXPECT_TRUE(dir.exists("GOOD.EEP"));

  const Outcome bad = RunVeltro({dir.file("BAD.ASM"), "/LIST"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, dir.file("BAD.ASM") + ":2:11: error: Opcode expected ( 'MOVX' )\n");
  EXPECT_TRUE(dir.exists("BAD.LST"));

  const Outcome empty = RunVeltro({dir.file("EMPTY.ASM")});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, dir.file("EMPTY.ASM") + ": error: Program Produced No Image Code\n");

  const Outcome missing = RunVeltro({"NONE.ASM", "/LIST"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "Cannot find file\n\nNONE.ASM\n");

  // A path that names no file ends at its first "/", which leaves no name.
  const Outcome missingPath = RunVeltro({dir.file("NONE.ASM")});
  EXPECT_EQ(missingPath.status, 2);
  EXPECT_EQ(missingPath.err, "No file Specified\n");

  const Outcome noFile = RunVeltro({"/LIST"});
  EXPECT_EQ(noFile.status, 2);
  EXPECT_EQ(noFile.err, "No file Specified\n");
}

TEST(StartUpTest, FileNameAndSwitchesMaySitTogether) {
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n");
  EXPECT_EQ(RunVeltro({dir.file("PROG.ASM") + "/LIST"}).status, 0);
  EXPECT_TRUE(dir.exists("PROG.LST"));
}

TEST(StartUpTest, ListViewWithoutWindowsNamesTheListingOnStandardError) {
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n");
  const Outcome run = RunVeltro({dir.file("PROG.ASM"), "/LIST/LIST:VIEW"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, dir.file("PROG.LST") + "\nCompilation Successful\n");
}

TEST(StartUpTest, HelpVersionAndAboutWithoutWindows) {
  const Outcome help = RunVeltro({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: veltro"), std::string::npos);

  const Outcome version = RunVeltro({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "veltro " + VersionText() + "\n");

  const Outcome about = RunVeltro({"/?"});
  EXPECT_EQ(about.status, 0);
  EXPECT_NE(about.out.find("Propeller (TM) is a Trademark of Parallax Inc."), std::string::npos);

  const Outcome editor = RunVeltro({"/DEBUG:EDIT"});
  EXPECT_EQ(editor.status, 2);
}

}  // namespace
}  // namespace veltro
