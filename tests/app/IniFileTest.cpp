#include "app/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScratchDirectory.h"

namespace veltro {
namespace {

struct LookupCase {
  const char* fileText;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

TEST(IniFileTest, FindsValuesAsTheProfileFunctionsDo) {
  const std::vector<LookupCase> cases = {
      {"[Version]\r\nBuildNumber=12\r\n", "Version", "BuildNumber", "12"},
      {"[Version]\nBuildNumber=12\n", "Version", "BuildNumber", "12"},  // LF only
      {"[Version]\nBuildNumber=12", "Version", "BuildNumber", "12"},    // no final line end
      {"[version]\nbuildnumber=12\n", "VERSION", "BUILDNUMBER", "12"},   // any case
      {"  [ RoruRari Window ]  \n  Left =  120  \n", "RoruRari Window", "Left", "120"},
      {"[A]\nx=1\n[B]\ny=2\n", "A", "y", std::nullopt},  // the key of another section
      {"[A]\nx=1\n", "B", "x", std::nullopt},
      {"[A]\nx=first\n[A]\nx=second\n", "A", "x", "first"},
      {"[A]\n;x=comment\nx=real\n", "A", "x", "real"},
      {"[A]\nx=a=b\n", "A", "x", "a=b"},
      {"[A]\nLeft=\n", "A", "Left", ""},
      {"x=1\n[A]\n", "A", "x", std::nullopt},  // a key before any section
      {"\xEF\xBB\xBF[Version]\r\nBuildNumber=12\r\n", "Version", "BuildNumber", "12"},  // UTF-8 mark
      {"", "A", "x", std::nullopt},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(IniFile::FromText(c.fileText).value(c.section, c.key), c.expected)
        << c.fileText << " [" << c.section << "] " << c.key;
  }
}

struct ChangeCase {
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

TEST(IniFileTest, ChangesOneLineAndKeepsAllOthers) {
  const std::vector<ChangeCase> cases = {
      // An empty file gets the section and the key.
      {"", "Version", "BuildNumber", "12", "[Version]\r\nBuildNumber=12\r\n"},
      // The key's own line is replaced where it stands; the rest is untouched.
      {"; kept\n[Version]\nbuildnumber=11\nOther=x\n[Next]\nBuildNumber=5\n", "VERSION", "BuildNumber",
       "12", "; kept\r\n[Version]\r\nBuildNumber=12\r\nOther=x\r\n[Next]\r\nBuildNumber=5\r\n"},
      // A new key follows the section's last line, before the blank line.
      {"[A]\nx=1\n\n[B]\ny=2\n", "A", "z", "3", "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
      // A new section goes to the end; odd lines survive.
      {"[A]\nnot a key line\n", "B", "k", "v", "[A]\r\nnot a key line\r\n[B]\r\nk=v\r\n"},
      // A line break cannot smuggle lines into the file.
      {"", "A", "k", "one\r\n[B]\r\nk=two", "[A]\r\nk=one\r\n"},
      // Without a key nothing changes.
      {"[A]\n", "A", "", "v", "[A]\r\n"},
  };
  for (const ChangeCase& c : cases) {
    IniFile file = IniFile::FromText(c.before);
    file.setValue(c.section, c.key, c.value);
    EXPECT_EQ(file.text(), c.after) << c.before;
  }
}

TEST(IniFileTest, WritesThroughMissingDirectoriesAndLeavesNoTemporaryFile) {
  testing::ScratchDirectory scratch;
  LocalFileSystem files;
  const std::string path = scratch.path() + "config/veltro/veltro.INI";

  IniFile file;
  file.setValue("Version", "BuildNumber", "12");
  EXPECT_EQ(file.write(files, path), "");

  EXPECT_EQ(scratch.read("config/veltro/veltro.INI"), "[Version]\r\nBuildNumber=12\r\n");
  EXPECT_EQ(IniFile::Read(files, path).value("version", "buildnumber"), "12");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(scratch.path() + "config/veltro")) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(IniFileTest, AMissingFileReadsAsEmpty) {
  LocalFileSystem files;
  EXPECT_EQ(IniFile::Read(files, "/nonexistent/veltro.INI").text(), "");
}

}  // namespace
}  // namespace veltro
