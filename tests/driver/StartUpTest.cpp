/*
 * Runs the program's entry point inside the test process with whole argument lists and checks what
 * a user would see: the exit status, both output streams and the files left on disk. RunVeltro
 * does each run and returns the status with the captured text. Tests that compile write small
 * sources into a temporary folder of their own and look there for the image, listing and error
 * file. The statuses follow one scheme: 0 for success, 1 for a compilation that failed, 2 for a
 * command line or file name that was refused.
 */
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

// Capturing must start before StartUp and end after it. GoogleTest allows one capture per stream
// at a time, so each start here is paired with the Get call that ends it, and the next run can
// capture again.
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
  // In the second line eight spaces and "x " come before MOVX, which puts it at column 11: hence
  // ":2:11:" in the expected error.
  dir.write("BAD.ASM", "        NOP\n        x MOVX a\n");
  dir.write("EMPTY.ASM", "");

  const Outcome good = RunVeltro({dir.file("GOOD.ASM")});
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, "");
  EXPECT_TRUE(dir.exists("GOOD.EEP"));

  const Outcome bad = RunVeltro({dir.file("BAD.ASM"), "/LIST"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, dir.file("BAD.ASM") + ":2:11: error: Opcode expected ( 'MOVX' )\n");
  // The listing is written although the compilation failed.
  EXPECT_TRUE(dir.exists("BAD.LST"));

  const Outcome empty = RunVeltro({dir.file("EMPTY.ASM")});
  EXPECT_EQ(empty.status, 1);
  // No line or column follows the file name, since the error belongs to the program as a whole.
  EXPECT_EQ(empty.err, dir.file("EMPTY.ASM") + ": error: Program Produced No Image Code\n");

  // A bare name is looked up in the test's working directory, not in dir, and is reported as
  // given.
  const Outcome missing = RunVeltro({"NONE.ASM", "/LIST"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "veltro: error: Cannot find file: 'NONE.ASM'\n");

  // A missing file inside a folder is named by its whole path.
  const Outcome missingPath = RunVeltro({dir.file("NONE.ASM")});
  EXPECT_EQ(missingPath.status, 2);
  EXPECT_EQ(missingPath.err, "veltro: error: Cannot find file: '" + dir.file("NONE.ASM") + "'\n");

  const Outcome noFile = RunVeltro({"/LIST"});
  EXPECT_EQ(noFile.status, 2);
  EXPECT_EQ(noFile.err, "veltro: error: No file Specified\n");
}

TEST(StartUpTest, FileNameAndSwitchesMaySitTogether) {
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n");
  // File name and switch form one argument here. The path has slashes of its own, so the split
  // must tell a switch from a folder separator.
  EXPECT_EQ(RunVeltro({dir.file("PROG.ASM") + "/LIST"}).status, 0);
  EXPECT_TRUE(dir.exists("PROG.LST"));
}

TEST(StartUpTest, ListViewWithoutWindowsNamesTheListingOnStandardError) {
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n");
  // One argument carries two switches. The listing's path and the success line are expected on
  // standard error.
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

// The GNU-style options work before and after the source.
TEST(StartUpTest, GnuOptionsInEitherOrder) {
  const std::vector<std::string> options = {"--list=code", "--boot-min"};
  for (const bool optionsFirst : {true, false}) {
    TempDir dir;
    dir.write("PROG.ASM", "        NOP\n");
    std::vector<std::string> arguments = {dir.file("PROG.ASM")};
    // The options go in as one block at either end, so their own order stays the same and only
    // their place relative to the source changes.
    arguments.insert(optionsFirst ? arguments.begin() : arguments.end(), options.begin(), options.end());
    const Outcome run = RunVeltro(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(dir.exists("PROG.LST"));
    EXPECT_NE(dir.read("PROG.LST").find("NOP"), std::string::npos) << "the listing carries the disassembly";
    EXPECT_EQ(dir.read("PROG.EEP").size(), 32768u);
  }
}

TEST(StartUpTest, OutputOptionPlacesTheImage) {
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n");
  std::filesystem::create_directory(dir.path() / "out");
  // Covers both spellings and both positions: "-o FILE" before the source and "--output=FILE"
  // after it. The images must come out identical.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-o", dir.file("out/A.EEP"), dir.file("PROG.ASM")},
        std::vector<std::string>{dir.file("PROG.ASM"), "--output=" + dir.file("out/B.EEP")}}) {
    const Outcome run = RunVeltro(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(dir.read("out/A.EEP").size(), 32768u);
  EXPECT_EQ(dir.read("out/A.EEP"), dir.read("out/B.EEP"));
  // The option moves the image; no second copy appears at the default name.
  EXPECT_FALSE(dir.exists("PROG.EEP"));
  EXPECT_TRUE(dir.exists("PROG.ERR")) << "the error file stays beside the source";

  // The image never lands on the source, by any name.
  const std::string source = dir.read("PROG.ASM");
  // The second target reaches the source through "out/..", so comparing the strings would miss it.
  // The folder out was created above, so the path does resolve. The message repeats the target as
  // it was typed.
  for (const std::string& target : {dir.file("PROG.ASM"), dir.file("out/../PROG.ASM")}) {
    const Outcome same = RunVeltro({dir.file("PROG.ASM"), "-o", target});
    EXPECT_EQ(same.status, 2);
    EXPECT_EQ(same.err, "veltro: error: input file is the same as output file: '" + dir.file("PROG.ASM") + "', '" +
                            target + "'\n");
    EXPECT_EQ(dir.read("PROG.ASM"), source);
  }

  // A folder that does not exist is an error of the compilation.
  const Outcome missing = RunVeltro({dir.file("PROG.ASM"), "-o", dir.file("none/PROG.EEP")});
  // Status 1 and not 2: the arguments are acceptable, and the failure is also recorded in the
  // error file. The missing folder is not created.
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(dir.exists("none"));
  const std::string error = dir.read("PROG.ERR");
  EXPECT_NE(error.find("Cannot write image file " + dir.file("none/PROG.EEP")), std::string::npos) << error;
  // Position 0 makes this a prefix test, which leaves the rest of the line open.
  EXPECT_EQ(missing.err.rfind(dir.file("PROG.ASM") + ": error: Cannot write image file", 0), 0u) << missing.err;
}

TEST(StartUpTest, BadOptionsEndTheRunWithStatusTwo) {
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  // The bad option comes after the source in two cases and before it in one. "codes" differs from
  // the valid item "code" by one letter, so a match on the beginning alone would not be caught as
  // an error.
  const Case cases[] = {
      {{dir.file("PROG.ASM"), "-x"}, "veltro: error: Unknown option '-x'\n"},
      {{"--xyz", dir.file("PROG.ASM")}, "veltro: error: Unknown option '--xyz'\n"},
      {{dir.file("PROG.ASM"), "--list=codes"}, "veltro: error: Unknown --list item 'codes'\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunVeltro(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_FALSE(dir.exists("PROG.ERR")) << "nothing was compiled";
}

TEST(StartUpTest, HelpAndVersionAnywhere) {
  // PROG.ASM is not created for this test: a help request anywhere in the arguments wins before
  // the source is looked for.
  EXPECT_NE(RunVeltro({"PROG.ASM", "/LIST", "-h"}).out.find("usage: veltro"), std::string::npos);
  EXPECT_NE(RunVeltro({"--list", "--help"}).out.find("--output=FILE"), std::string::npos);
  const Outcome version = RunVeltro({"PROG.ASM", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "veltro " + VersionText() + "\n");
}

TEST(StartUpTest, VerboseNamesWhatWasMade) {
  TempDir dir;
  // The crystal of 5,000,000 Hz times 16 gives the 80 MHz in the summary. Each ORG 0 starts a new
  // cog image: MOV and NOP make the 2 longs of the first, the LONG line the 3 of the second.
  dir.write("PROG.ASM",
            "        _CLKMODE XTAL1 + PLL16X\n        _XINFREQ 5_000_000\n        ORG 0\n        MOV 1, 2\n"
            "        NOP\n        ORG 0\n  x LONG 1, 2, 3\n");
  // The end address follows from the sizes: 40 + 5 * 4 = 60 = $3C.
  const Outcome run = RunVeltro({"-v", dir.file("PROG.ASM")});
  EXPECT_EQ(run.status, 0) << run.err;
  // The standard header is 40 bytes; 5 longs follow it.
  EXPECT_EQ(run.out, dir.file("PROG.ASM") +
                         ": 2 cog images (2 + 3 longs), hub $0000-$003C, clock 80 MHz (XTAL1 + PLL16X) -> " +
                         dir.file("PROG.EEP") + "\n");

  // One long after the header ends at 40 + 4 = 44 = $2C. With a single image and a single long the
  // summary must use the singular forms.
  dir.write("RC.ASM", "        _CLKMODE RCSLOW\n        NOP\n");
  EXPECT_EQ(RunVeltro({dir.file("RC.ASM"), "--verbose", "-o", dir.file("RC.BIN")}).out,
            dir.file("RC.ASM") + ": 1 cog image (1 long), hub $0000-$002C, clock 0.02 MHz (RCSLOW) -> " +
                dir.file("RC.BIN") + "\n");
  EXPECT_EQ(RunVeltro({dir.file("RC.ASM")}).out, "") << "silent without -v";
}

// Warnings go to standard error beside the error, in the order found; the
// command line's own come first.
TEST(StartUpTest, WarningsOnStandardError) {
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n  NOPP\nx       MOVX 1\n");
  const Outcome run = RunVeltro({dir.file("PROG.ASM"), "/LSIT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "veltro: warning: Unknown switch '/LSIT'\n" + dir.file("PROG.ASM") +
                         ":3:9: error: Opcode expected ( 'MOVX' )\n");

  dir.write("GOOD.ASM", "        NOP\n  NOPP\n");
  const Outcome good = RunVeltro({dir.file("GOOD.ASM")});
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, dir.file("GOOD.ASM") + ":2:3: warning: 'NOPP' is read as a label; did you mean 'NOP'?\n");
  const Outcome quiet = RunVeltro({dir.file("GOOD.ASM"), "-w"});
  EXPECT_EQ(quiet.err, "");
  // The same finding keeps its position and text but becomes an error, so the status turns from 0
  // to 1.
  const Outcome strict = RunVeltro({"-Werror", dir.file("GOOD.ASM")});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, dir.file("GOOD.ASM") + ":2:3: error: 'NOPP' is read as a label; did you mean 'NOP'?\n");
  // The earlier runs of GOOD.ASM succeeded, so this also shows that a failing run removes the
  // image they left.
  EXPECT_FALSE(dir.exists("GOOD.EEP"));
}

}  // namespace
}  // namespace veltro
