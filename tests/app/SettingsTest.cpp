/*
 * Stores settings in an INI file in a scratch directory and checks both what is read back and the
 * exact bytes on disk. Settings remembers a current file and section, so each test selects both
 * before it reads or writes. The table at the end checks the number parser by itself, without a
 * file.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScratchDirectory.h"

namespace veltro {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : settings_(ProgramLocation{scratch_.path(), "veltro", scratch_.path()}) {}

  // Selects the default file and the section, as every user does.
  void select(const std::string& section) {
    // An empty name asks for the default file, the program's name with .INI in the settings
    // directory.
    settings_.setSettingsFile("");
    settings_.setSettingsSection(section);
  }

  // Must stay declared before settings_, which takes its path on construction.
  testing::ScratchDirectory scratch_;
  Settings settings_;
};

TEST_F(SettingsTest, TheDefaultFileIsTheProgramNameInTheSettingsDirectory) {
  // No file is set until one has been selected.
  EXPECT_EQ(settings_.settingsFile(), "");
  select("Version");
  EXPECT_EQ(settings_.settingsFile(), scratch_.path() + "veltro.INI");

  settings_.setSettingsFile(scratch_.path() + "other.ini");
  settings_.setSettingsSection("Version");
  EXPECT_EQ(settings_.settingsFile(), scratch_.path() + "other.ini");
}

TEST_F(SettingsTest, WritingANumberStoresItsDecimalLine) {
  select("Version");
  settings_.writeSettingNumber("BuildNumber", 12);
  EXPECT_EQ(scratch_.read("veltro.INI"), "[Version]\r\nBuildNumber=12\r\n");

  // Selecting another section adds it behind the first one and leaves that as it was. Keys are
  // matched in any case, as "caption" shows below.
  select("RoruRari Window");
  settings_.writeSettingNumber("Left", -150);
  settings_.writeSettingText("Caption", "Source Code Editor");
  EXPECT_EQ(scratch_.read("veltro.INI"),
            "[Version]\r\nBuildNumber=12\r\n[RoruRari Window]\r\nLeft=-150\r\n"
            "Caption=Source Code Editor\r\n");
  EXPECT_EQ(settings_.readSettingNumber("Left", 0), -150);
  EXPECT_EQ(settings_.readSettingText("caption", ""), "Source Code Editor");
}

TEST_F(SettingsTest, MissingOrEmptyValuesReadAsTheDefault) {
  select("RoruRari Window");
  EXPECT_EQ(settings_.readSettingNumber("Left", 307), 307);  // no file at all

  // An empty value counts as missing and yields the default, but "abc" is a value and parses to 0.
  scratch_.write("veltro.INI", "[RoruRari Window]\nLeft=\nTop=abc\n[VedaRuda Window]\nWidth=9\n");
  EXPECT_EQ(settings_.readSettingNumber("Left", 307), 307);  // present but empty
  EXPECT_EQ(settings_.readSettingText("Left", "dflt"), "dflt");
  EXPECT_EQ(settings_.readSettingNumber("Top", 307), 0);     // present, no digits
  EXPECT_EQ(settings_.readSettingNumber("Width", 55), 55);   // another section's key
}

TEST_F(SettingsTest, LongValuesAreCutTo254Characters) {
  select("A");
  const std::string longValue(300, 'x');
  settings_.writeSettingText("Long", longValue);
  EXPECT_EQ(settings_.readSettingText("Long", ""), std::string(254, 'x'));
  // A value of exactly 254 characters is the longest that comes back uncut.
  settings_.writeSettingText("Exact", std::string(254, 'y'));
  EXPECT_EQ(settings_.readSettingText("Exact", ""), std::string(254, 'y'));
  // The default passes through the same buffer.
  EXPECT_EQ(settings_.readSettingText("Absent", longValue), std::string(254, 'x'));
}

TEST_F(SettingsTest, AnUnwritableFileIsIgnoredQuietly) {
  // Nobody can create a directory in /proc, not even root, so the write fails for every user. The
  // read then gives its default, 7.
  settings_.setSettingsFile("/proc/veltro-cannot-exist/veltro.INI");
  settings_.setSettingsSection("A");
  settings_.writeSettingNumber("x", 1);
  EXPECT_EQ(settings_.readSettingNumber("x", 7), 7);
}

struct NumberCase {
  const char* text;
  std::int32_t expected;
};

TEST(ParseSettingNumberTest, TakesTheNumberAtTheStart) {
  // Halves round away from zero: 12.5 gives 13 and -12.5 gives -13. Reading stops at the first
  // character that does not fit, so "1e3" is 1. Numbers beyond 32 bits are held at the nearest
  // limit. The lowest limit is written as -2147483647 - 1 because 2147483648 does not fit an int.
  const std::vector<NumberCase> cases = {
      {"1200abc", 1200},
      {"abc", 0},
      {"", 0},
      {"  \t 42", 42},
      {"+7", 7},
      {"-15", -15},
      {"12.5", 13},
      {"12.49", 12},
      {"-12.5", -13},
      {".5", 1},
      {"1.", 1},
      {".", 0},
      {"-", 0},
      {"1 2", 1},
      {"1e3", 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const NumberCase& c : cases) {
    // The quotes make an empty text or leading blanks visible in a failure message.
    EXPECT_EQ(ParseSettingNumber(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace veltro
