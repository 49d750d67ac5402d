/*
 * Checks how a command text is split into a source file name and its switches, and how switches
 * are looked up, added and cut. Tables of fixed texts pin the single rules. A seeded random run
 * then keeps a plain string beside the OptionString, applies the same change to both and compares
 * them after each step. The file test is passed to the parser as a callback, so these tests need
 * no files on disk.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/OptionString.h"
#include "base/Text.h"

namespace veltro {
namespace {

// A word without a colon is not found where a colon follows it: " /LIST:CODE" does not have /LIST,
// though " /LISTING" does. A word with a colon matches as a prefix, so /LIST:SYM is found in
// /LIST:SYMBOLS. An occurrence that fails does not end the search, as " /LIST:CODE /LIST" shows.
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

// The path contains /LIST and /DEBUG as plain text, so a search over the joined command text would
// find both. Only the switch part may be searched.
TEST(OptionStringTest, DirectoriesNeverReadAsSwitches) {
  const OptionString options("/home/LIST/DEBUG/PROG.ASM", " /MPASM");
  EXPECT_FALSE(options.has("/LIST"));
  EXPECT_FALSE(options.has("/DEBUG"));
  EXPECT_TRUE(options.has("/MPASM"));
}

// /LIST:CODE does not count as /LIST, so the first add appends, with no blank between. The second
// add finds the word and changes nothing. Letters are stored in the case given.
TEST(OptionStringTest, AddAppendsOnlyWhatTheSwitchTestMisses) {
  OptionString options("PROG.ASM", " /LIST:CODE");
  options.add("/LIST");
  EXPECT_EQ(options.switches(), " /LIST:CODE/LIST");
  options.add("/LIST");
  EXPECT_EQ(options.switches(), " /LIST:CODE/LIST");
  options.add("/strict");
  EXPECT_EQ(options.text(), "PROG.ASM /LIST:CODE/LIST/strict");
}

// Removal does not follow the colon rule of has(): /LIST is cut out of /list:CODE too and leaves
// :CODE behind. The blanks around a cut stay, hence the two in front of :CODE.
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
      // A missing file keeps its whole name, folders and blanks included;
      // switches written onto it still end it.
      {"proj/NOPE.ASM", "proj/NOPE.ASM", ""},
      {"proj/NOPE.ASM /LSIT", "proj/NOPE.ASM", "/LSIT"},
      {"/home/list/NOPE.ASM /LIST", "/home/list/NOPE.ASM", "/LIST"},
      {"NOPE.ASM/LIST/LIST:CODE", "NOPE.ASM", "/LIST/LIST:CODE"},
      {"my prog.asm /LIST", "my prog.asm", "/LIST"},
      {"/LIST /LIST:CODE", "", "/LIST /LIST:CODE"},
  };
  for (const Case& c : cases) {
    const OptionString options = OptionString::parse(c.text, isFile);
    EXPECT_EQ(options.fileName(), c.name) << c.text;
    EXPECT_EQ(options.switches(), c.switches) << c.text;
  }
}

// The cut as a plain loop over the whole text: find, erase, again.
std::string CutEveryOccurrence(std::string text, const std::string& option) {
  // The position found in the upper-case copy is used to erase from the text itself, so the two
  // must have the same length. An empty option would be found at 0 without end, hence the early
  // return.
  const std::string upper = ToUpper(option);
  if (upper.empty()) return text;
  // Each search starts again from the front, because an erasure can join its two sides into a new
  // occurrence that begins before the cut.
  for (std::size_t at; (at = ToUpper(text).find(upper)) != std::string::npos;) text.erase(at, upper.size());
  return text;
}

// The split switches answer as the text-wide rules do, through any run of
// additions and removals, cascading cuts included.
TEST(OptionStringTest, SplitSwitchesGiveTheTextWideAnswers) {
  // The words overlap on purpose: some are prefixes of others, and pieces such as "AB", "B/" and
  // ":B" form new switches, or turn a plain switch into one with a colon, when they land next to
  // each other.
  const std::vector<std::string> words = {"/A", "/AB", "/ABB", "/a:b", "/A:", "/B", "/LIST", "/LIST:CODE",
                                          "/list ", "/", "AB", "B/", ":B", " ", "/A/B", "/AB:"};
  // The seed is fixed and the generator's sequence is set by the standard, so a failing round
  // comes back on the next run.
  std::mt19937 random(2026);
  for (int round = 0; round < 300; ++round) {
    std::string initial;
    for (int i = random() % 4; i > 0; --i) initial += words[random() % words.size()];
    OptionString options("PROG.ASM", initial);
    std::string expected = initial;
    for (int step = 0; step < 12; ++step) {
      const std::string& word = words[random() % words.size()];
      // One choice in three changes nothing.
      switch (random() % 3) {
        case 0:
          // The model asks before it appends, so a word already present is not doubled.
          if (!HasOptionIn(expected, word)) expected += word;
          options.add(word);
          break;
        case 1:
          expected = CutEveryOccurrence(expected, word);
          options.remove(word);
          break;
        default:
          break;
      }
      // A mismatch ends the test here, as later steps would only build on the differing state.
      ASSERT_EQ(options.switches(), expected) << "after " << word;
      for (const std::string& probe : words) {
        ASSERT_EQ(options.has(probe), HasOptionIn(expected, probe)) << expected << " has " << probe;
      }
    }
    // A copy must carry the switches over and answer lookups from them.
    const OptionString copy = options;
    EXPECT_EQ(copy.switches(), expected);
    EXPECT_EQ(copy.has("/A"), HasOptionIn(expected, "/A"));
  }
}

// Cutting /AB from "/A/ABB" at position 2 leaves "/A" and "B", which join to /AB again. The second
// cut leaves nothing, so one pass from left to right would not be enough.
TEST(OptionStringTest, RemovingAWordMayUncoverItAgain) {
  OptionString options("PROG.ASM", "/A/ABB");
  options.remove("/AB");
  EXPECT_EQ(options.switches(), "");
}

// Only leading parts of up to the longest path are tried as file names.
TEST(OptionStringTest, AHugeCommandTextTriesOnlyLeadingPartsThatCouldBeAPath) {
  std::string text = "PROG.ASM";
  while (text.size() < 3 * OptionString::kLongestPath) text += " /LIST";
  std::size_t longestTried = 0;
  // The callback notes the longest path it was asked about. Without a limit, the parser could
  // offer nearly the whole text, three times the longest path.
  const OptionString options = OptionString::parse(text, [&longestTried](const std::string& path) {
    longestTried = std::max(longestTried, path.size());
    return path == "PROG.ASM";
  });
  EXPECT_EQ(options.fileName(), "PROG.ASM");
  // PROG.ASM has 8 characters, so everything from position 8 on must be kept as switches, however
  // long it is.
  EXPECT_EQ(options.switches(), text.substr(8));
  EXPECT_LE(longestTried, OptionString::kLongestPath);
  EXPECT_TRUE(options.has("/LIST"));
}

}  // namespace
}  // namespace veltro
