/*
 * Passes argument lists to ReadCommandLine and compares the fields of the CommandLine it returns.
 * The first table holds accepted lines: plain arguments are joined with spaces, the switches made
 * from options follow them, and the image file is kept apart. The second table covers help,
 * version and errors, where the first such argument decides the result.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace veltro {
namespace {

// GNU-style options become the switches of the option string, wherever they
// stand; everything else is kept as written.
TEST(CommandLineTest, OptionsBecomeSwitches) {
  struct Case {
    std::vector<std::string> arguments;
    std::string commandText;
    std::string imageFile;
  };
  // The list items become one upper-case switch each, after a plain /LIST: "code,sym" gives /LIST
  // /LIST:CODE /LIST:SYM. Of --strict and --no-strict the last one wins and leaves a single
  // switch. The file name of -o never enters the command text, whether it is attached or a
  // separate argument.
  const Case cases[] = {
      {{"PROG.ASM", "/LIST"}, "PROG.ASM /LIST", ""},
      {{"--list", "PROG.ASM"}, "PROG.ASM /LIST", ""},
      {{"PROG.ASM", "--list"}, "PROG.ASM /LIST", ""},
      {{"--list=code,sym", "PROG.ASM"}, "PROG.ASM /LIST /LIST:CODE /LIST:SYM", ""},
      {{"--list=all,sort,stat,pass1,view", "P"}, "P /LIST /LIST:ALL /LIST:SORT /LIST:STAT /LIST:PASS1 /LIST:VIEW", ""},
      {{"--strict", "P"}, "P /STRICT", ""},
      {{"--no-strict", "P"}, "P /NOSTRICT", ""},
      {{"--no-strict", "--strict", "P"}, "P /STRICT", ""},
      {{"--strict", "P", "--no-strict"}, "P /NOSTRICT", ""},
      {{"--mpasm", "--boot-min", "--ide", "--debug", "P"}, "P /MPASM /BOOT:MIN /IDE:VELTRO /DEBUG", ""},
      {{"-Werror", "P", "-w"}, "P /WERROR /NOWARN", ""},
      {{"-v", "P"}, "P /VERBOSE", ""},
      {{"P", "--verbose"}, "P /VERBOSE", ""},
      {{"-o", "out/P.EEP", "P"}, "P", "out/P.EEP"},
      {{"P", "--output=my image.eep"}, "P", "my image.eep"},
      {{"P", "--output", "x.eep"}, "P", "x.eep"},
      {{"-ox.eep", "P"}, "P", "x.eep"},
      {{"my", "prog.asm", "/LIST"}, "my prog.asm /LIST", ""},
      // "--" ends the options; "-" alone is no option.
      {{"--", "-P.ASM", "--list"}, "-P.ASM --list", ""},
      {{"-", "/LIST"}, "- /LIST", ""},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.error, "") << c.commandText;
    EXPECT_EQ(line.commandText, c.commandText);
    EXPECT_EQ(line.imageFile, c.imageFile) << c.commandText;
    EXPECT_FALSE(line.help);
    EXPECT_FALSE(line.version);
  }
}

TEST(CommandLineTest, HelpVersionAndBadOptions) {
  struct Case {
    std::vector<std::string> arguments;
    bool help;
    bool version;
    std::string error;
  };
  // An error ends the reading just as --version does, so --help after --xyz is not seen. Messages
  // quote the argument as typed, such as '--output=', but for a bad list item only the item
  // itself.
  const Case cases[] = {
      {{"PROG.ASM", "/LIST", "-h"}, true, false, ""},
      {{"--list", "--help", "PROG.ASM"}, true, false, ""},
      {{"PROG.ASM", "--version"}, false, true, ""},
      {{"--version", "--bogus"}, false, true, ""},  // the first one ends the reading
      {{"PROG.ASM", "-x"}, false, false, "Unknown option '-x'"},
      {{"--xyz", "--help"}, false, false, "Unknown option '--xyz'"},
      {{"-Wall", "P"}, false, false, "Unknown option '-Wall'"},
      {{"--list=code,bogus"}, false, false, "Unknown --list item 'bogus'"},
      {{"--list="}, false, false, "Unknown --list item ''"},
      {{"P", "-o"}, false, false, "Option needs a file name '-o'"},
      {{"P", "--output="}, false, false, "Option needs a file name '--output='"},
      {{"--", "--help"}, false, false, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    // The first argument labels a failure, so each row of this table needs at least one. The other
    // table has an empty row and uses the command text as its label.
    EXPECT_EQ(line.help, c.help) << c.arguments[0];
    EXPECT_EQ(line.version, c.version) << c.arguments[0];
    EXPECT_EQ(line.error, c.error) << c.arguments[0];
  }
}

}  // namespace
}  // namespace veltro
