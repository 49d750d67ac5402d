#include <gtest/gtest.h>

#include <set>

#include "base/OptionString.h"

namespace veltro {
namespace {

TEST(OptionStringTest, SwitchTestFollowsTheColonRule) {
  struct Case { const char* text; const char* word; bool present; };
  const Case cases[] = {
      {"/LIST/LIST:CODE /LIST:SYMBOLS/LIST:VIEW", "/LIST", true},
      {"/LIST/LIST:CODE /LIST:SYMBOLS/LIST:VIEW", "/LIST:CODE", true},
      {"/LIST/LIST:CODE /LIST:SYMBOLS/LIST:VIEW", "/LIST:SYM", true},
      {"/LIST/LIST:CODE /LIST:SYMBOLS/LIST:VIEW", "/LIST:VIEW", true},
      {"/LIST/LIST:CODE /LIST:SYMBOLS/LIST:VIEW", "/LIST:ALL", false},
      {" /list:sym", "/LIST:SYM", true},
      {" /list:sym", "/LIST", false},
      {" /BOOT:MINI", "/BOOT:MIN", true},
      {" /LISTING", "/LIST", true},
      {" /LIST:CODE", "/LIST", false},
      {" /LIST /LIST:CODE", "/LIST", true},
      {" /LIST:CODE /LIST", "/LIST", true},
      {"", "/LIST", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OptionString("PROG.ASM", c.text).has(c.word), c.present) << c.text << " has " << c.word;
  }
}

TEST(OptionStringTest, DirectoriesNeverReadAsSwitches) {
  const OptionString options("/home/LIST/DEBUG/PROG.ASM", " /MPASM");
  EXPECT_FALSE(options.has("/LIST"));
  EXPECT_FALSE(options.has("/DEBUG"));
  EXPECT_TRUE(options.has("/MPASM"));
}

TEST(OptionStringTest, AddAppendsOnlyWhatTheSwitchTestMisses) {
  OptionString options("PROG.ASM", " /LIST:CODE");
  options.add("/LIST");
  EXPECT_EQ(options.switches(), " /LIST:CODE/LIST");
  options.add("/LIST");
  EXPECT_EQ(options.switches(), " /LIST:CODE/LIST");
  options.add("/strict");
  EXPECT_EQ(options.text(), "PROG.ASM /LIST:CODE/LIST/strict");
}

TEST(OptionStringTest, RemoveCutsEveryOccurrenceAlsoInsideLongerSwitches) {
  OptionString options("PROG.ASM", " /LIST /list:CODE /STRICT");
  options.remove("/LIST");
  EXPECT_EQ(options.switches(), "  :CODE /STRICT");
  options.remove("/STRICT");
  EXPECT_EQ(options.switches(), "  :CODE ");
}

TEST(OptionStringTest, FileNameIsTheLongestLeadingPartThatNamesAFile) {
  const std::set<std::string> files = {"PROG.ASM", "src/PROG.ASM", "/tmp/w/PROG.ASM", "my dir/A.ASM"};
  const auto isFile = [&files](const std::string& path) { return files.count(path) > 0; };
  struct Case { const char* text; const char* name; const char* switches; };
  const Case cases[] = {
      {"PROG.ASM /LIST", "PROG.ASM", " /LIST"},
      {"PROG.ASM/LIST", "PROG.ASM", "/LIST"},
      {"src/PROG.ASM /LIST", "src/PROG.ASM", " /LIST"},
      {"/tmp/w/PROG.ASM", "/tmp/w/PROG.ASM", ""},
      {"my dir/A.ASM /LIST", "my dir/A.ASM", " /LIST"},
      {"/LIST", "", "/LIST"},
      {"MISSING.ASM /LIST", "MISSING.ASM", "/LIST"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const OptionString options = OptionString::parse(c.text, isFile);
    EXPECT_EQ(options.fileName(), c.name) << c.text;
    EXPECT_EQ(options.switches(), c.switches) << c.text;
  }
}

}  // namespace
}  // namespace veltro
