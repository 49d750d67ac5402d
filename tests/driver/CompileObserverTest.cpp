// What an observer of Compile hears: where each symbol is defined, where
// names are looked up, which words each line placed; and that observing
// changes none of the files a compilation leaves.
#include <map>

#include <gtest/gtest.h>

#include "driver/CompileObserver.h"
#include "support/CompileFixture.h"
#include "symbols/SymbolTable.h"

namespace veltro::test {
namespace {

// Records what Compile tells its observer while assembling one small program, and compares that
// with expected positions. The name and word lists restart with each pass, so afterwards they
// describe the last one, while pass numbers accumulate and definition sites are taken from the
// symbol table at the end. Observe runs the compilation in a temporary directory and returns the
// record by value. The final test compiles the same source with and without a recorder and
// compares the files.
struct Heard : CompileObserver {
  void passStarted(int pass) override {
    passes.push_back(pass);
    // Keeps a name looked up in both passes from being listed twice.
    uses.clear();
    words.clear();
  }
  void nameUsed(std::string_view key, SourceSite site) override {
    uses.push_back(std::string(key) + "@" + std::to_string(site.line) + ":" + std::to_string(site.column));
  }
  void wordPlaced(std::uint32_t word, PlacedWordKind kind, int line) override {
    words.push_back({line, word, kind == PlacedWordKind::Literal});
  }
  void compilationEnded(const SymbolTable& symbols) override {
    // Entries are numbered from 1 up to and including count().
    for (int i = 1; i <= symbols.count(); ++i) {
      const SymbolEntry& entry = symbols.entry(i);
      sites[entry.key] = std::to_string(entry.site.line) + ":" + std::to_string(entry.site.column);
    }
  }
  struct Word {
    int line;
    std::uint32_t word;
    bool literal;
  };
  std::vector<int> passes;
  std::vector<std::string> uses;
  std::vector<Word> words;
  std::map<std::string, std::string> sites;
};

const std::string kSource = Lines({
    "        ORG 0",                    // 1
    "start   MOV count, #limit",        // 2
    "  :loop DJNZ count, #:loop",       // 3
    "        CALL #blip",               // 4
    "        MOV x, #[$12345]",         // 5
    "limit   EQU 10",                   // 6
    "step    SET 1",                    // 7
    "        MODULE  blink",            // 8
    "go      JMP #go",                  // 9
    "        EXPORT go",                // 10
    "        END MODULE",               // 11
    "blip    NOP",                      // 12
    "blip_ret RET",                     // 13
    "count   LONG 0",                   // 14
    "x       LONG 0",                   // 15
});

Heard Observe(const std::string& source) {
  TempDir dir;
  dir.write("PROG.ASM", source);
  TestPlatform platform;
  OptionString options(dir.file("PROG.ASM"), "");
  Heard heard;
  Compile(options, platform, &heard);
  return heard;
}

TEST(CompileObserverTest, EachDefinitionKeepsItsLineAndColumn) {
  const Heard heard = Observe(kSource);
  // Keys are upper case and carry their scope: :loop under start is START:LOOP, and go in the
  // module is BLINK GO. EXPORT adds a second symbol, GO, sited at its operand. Names the source
  // does not define have site 0:0.
  const std::map<std::string, std::string> expected = {
      {"START", "2:1"}, {"START:LOOP", "3:3"}, {"LIMIT", "6:1"},   {"STEP", "7:1"},   {"BLINK", "8:17"},
      {"BLINK GO", "9:1"}, {"GO", "10:16"},   {"BLIP", "12:1"},   {"BLIP_RET", "13:1"}, {"COUNT", "14:1"},
      {"OUTA", "0:0"},   {"<EOF>", "0:0"},
  };
  for (const auto& [key, site] : expected) {
    ASSERT_EQ(heard.sites.count(key), 1u) << key;
    EXPECT_EQ(heard.sites.at(key), site) << key;
  }
}

TEST(CompileObserverTest, TheLastPassTellsTheNamesItLookedUp) {
  const Heard heard = Observe(kSource);
  EXPECT_EQ(heard.passes, (std::vector<int>{1, 2}));
  const std::vector<std::string> expected = {"count@2:13", "limit@2:21", "count@3:14", "start:loop@3:22",
                                             "blip@4:15",   "x@5:13",     "blink go@9:14", "blink go@10:16"};
  EXPECT_EQ(heard.uses, expected);
}

TEST(CompileObserverTest, InstructionWordsAndLiteralsArriveWithTheirLines) {
  const Heard heard = Observe(kSource);
  std::vector<int> lines;
  int literals = 0;
  for (const Heard::Word& word : heard.words) {
    lines.push_back(word.line);
    if (word.literal) {
      ++literals;
      EXPECT_EQ(word.word, 0x12345u);
    }
  }
  // The one inline literal is line 5's #[$12345].
  EXPECT_EQ(literals, 1);
  EXPECT_EQ(lines.front(), 2);
  EXPECT_EQ(lines.back(), 13);
}

TEST(CompileObserverTest, ObservingChangesNoFileTheCompilationLeaves) {
  for (const char* switches : {" /LIST /LIST:CODE /LIST:ALL /LIST:STAT", ""}) {
    TempDir plain;
    const CompileRun unobserved = CompileIn(plain, kSource, switches);
    TempDir observed;
    observed.write("PROG.ASM", kSource);
    TestPlatform platform("veltro " + observed.file("PROG.ASM") + switches);
    OptionString options(observed.file("PROG.ASM"), switches);
    Heard heard;
    Compile(options, platform, &heard);
    EXPECT_EQ(observed.read("PROG.EEP"), plain.read("PROG.EEP")) << switches;
    EXPECT_EQ(observed.read("PROG.ERR"), "") << switches;
    // The listing names no directory, so the two can be compared whole.
    EXPECT_EQ(observed.read("PROG.LST"), plain.read("PROG.LST")) << switches;
    // Two runs that failed alike could also leave equal files.
    EXPECT_TRUE(unobserved.succeeded()) << unobserved.error();
  }
}

}  // namespace
}  // namespace veltro::test
