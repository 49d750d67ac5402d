/*
 * Tests SymbolTable through define, find, remove and beginPass, with a RecordingReporter catching
 * the errors. Entries are numbered from 1 in order of definition, and 0 means not found or the end
 * of a chain. Names with the same first letter form a chain with the newest at its head. The last
 * argument of define is the pass: 1 adds a symbol, while 2 compares it with the one stored. Many
 * tests call find just to fill the cache before a change that must not leave an old answer behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/Text.h"
#include "support/RecordingReporter.h"
#include "symbols/SourceMode.h"
#include "symbols/SymbolTable.h"

namespace veltro {
namespace {

class SymbolTableTest : public ::testing::Test {
 protected:
  SymbolTableTest() { symbols.beginPass(1); }

  // The entry found for name; fails the test when there is none.
  const SymbolEntry& found(const std::string& name) {
    const int index = symbols.find(name);
    // A fatal assertion needs a function returning void, so after a failure the test goes on with
    // entry 0.
    EXPECT_NE(index, 0) << name;
    return symbols.entry(index);
  }

  // Must be declared before symbols, which takes a reference to it when constructed.
  RecordingReporter errors;
  SymbolTable symbols{errors};
};

TEST_F(SymbolTableTest, KeysIgnoreCaseAndKeepTheNameAsFirstWritten) {
  symbols.define("Loop", 8, 12, MODE_ASM, 1);
  symbols.define("DATA", 16, 20, MODE_ASM, 1);

  const int loop = symbols.find("Loop");
  ASSERT_NE(loop, 0);
  EXPECT_EQ(symbols.find("LOOP"), loop);
  EXPECT_EQ(symbols.find("loop"), loop);
  EXPECT_EQ(symbols.entry(loop).key, "LOOP");
  EXPECT_EQ(symbols.entry(loop).name, "Loop");
  EXPECT_EQ(symbols.entry(loop).shownName(), "Loop");
  EXPECT_EQ(symbols.entry(loop).pc, 8);
  EXPECT_EQ(symbols.entry(loop).org, 12);
  EXPECT_EQ(symbols.entry(loop).typ, MODE_ASM);

  const SymbolEntry& data = found("data");
  // A name written just like its upper-case key is not stored a second time: name stays empty and
  // shownName falls back to the key.
  EXPECT_EQ(data.name, "");
  EXPECT_EQ(data.shownName(), "DATA");

  // Neither a prefix of a key nor a longer name may match.
  EXPECT_EQ(symbols.find("Loo"), 0);
  EXPECT_EQ(symbols.find("Loops"), 0);
  EXPECT_EQ(symbols.count(), 2);
  EXPECT_FALSE(errors.errorReported());
}

TEST_F(SymbolTableTest, SecondDefinitionIsADuplicateAndTheFirstStays) {
  symbols.define("start", 40, 0, MODE_ASM, 1);
  symbols.define("START", 44, 4, MODE_ASM, 1);

  EXPECT_EQ(errors.firstMessage(), "Duplicate label");
  // The context is the name as written in the second definition, not the stored "start".
  EXPECT_EQ(errors.firstContext(), "START");
  EXPECT_EQ(symbols.count(), 1);
  EXPECT_EQ(found("start").pc, 40);
  EXPECT_EQ(found("start").name, "start");
}

TEST_F(SymbolTableTest, HoldsTenThousandSymbolsAndRefusesTheNext) {
  // The number makes each name unique and the letter spreads the names over 26 chains: 0 gives
  // "A0", 27 gives "B27" and 9999 gives "P9999".
  auto nameOf = [](int n) {
    return std::string(1, static_cast<char>('A' + n % 26)) + std::to_string(n);
  };
  for (int n = 0; n < SymbolTable::kMaxSymbols; ++n) symbols.define(nameOf(n), n, n, 0, 1);
  ASSERT_FALSE(errors.errorReported());
  ASSERT_EQ(symbols.count(), 10000);
  EXPECT_EQ(found(nameOf(0)).pc, 0);
  EXPECT_EQ(found(nameOf(9999)).pc, 9999);

  symbols.define("Z_ONE_TOO_MANY", 1, 1, 0, 1);
  EXPECT_EQ(errors.firstMessage(), "Too many symbols defined");
  EXPECT_EQ(symbols.count(), 10000);
  EXPECT_EQ(symbols.find("Z_ONE_TOO_MANY"), 0);
}

// The rows fix the order of the checks: PC, then ORG, then TYP. In the third row all three differ,
// yet only the PC is reported; in the fourth the PC agrees, so ORG is reported although TYP
// differs too.
TEST_F(SymbolTableTest, SecondPassReportsTheFirstDifference) {
  struct Case {
    std::int32_t pc, org;
    std::uint32_t typ;
    const char* message;
  };
  const std::vector<Case> cases = {
      {40, 8, MODE_ASM, ""},
      {44, 8, MODE_ASM,
       "Internal Error : Label's image location (PC) changed between compilation passes"},
      {44, 12, MODE_SPIN,
       "Internal Error : Label's image location (PC) changed between compilation passes"},
      {40, 12, MODE_SPIN,
       "Internal Error : Label's memory location (ORG) changed between compilation passes"},
      {40, 8, MODE_ASM | TYP_MODULE,
       "Internal Error : Label's type (TYP) changed between compilation passes"},
  };
  symbols.define("Alpha", 40, 8, MODE_ASM, 1);
  symbols.beginPass(2);
  for (const Case& c : cases) {
    // The reporter keeps its first message until cleared, so without this a row would see the
    // message of an earlier one.
    errors.clear();
    symbols.define("ALPHA", c.pc, c.org, c.typ, 2);
    EXPECT_EQ(errors.firstMessage(), c.message) << c.pc << " " << c.org << " " << c.typ;
    EXPECT_EQ(errors.firstContext(), c.message[0] == '\0' ? "" : "ALPHA");
    EXPECT_LE(errors.reportCount(), 1);
  }
  EXPECT_EQ(found("alpha").pc, 40);  // pass 2 only checks

  errors.clear();
  // A name unknown to pass 1 is reported in pass 2 and not added, so the count stays at 1.
  symbols.define("Beta", 0, 0, MODE_ASM, 2);
  EXPECT_EQ(errors.firstMessage(), "Internal Error : Lost label between compilation passes");
  EXPECT_EQ(errors.firstContext(), "Beta");
  EXPECT_EQ(symbols.count(), 1);
}

TEST_F(SymbolTableTest, RemoveRenamesTheEntrySoTheNameCanBeDefinedAgain) {
  symbols.define("Mov", 1, 1, TYP_CONST, 1);
  symbols.define("ADD", 2, 2, TYP_CONST, 1);
  const int oldMov = symbols.find("mov");  // now cached

  symbols.remove("MOV");
  symbols.remove("add");
  // The entry keeps its index; key and name both get the suffix, so the old key no longer matches.
  // A name that was empty, as for ADD, stays empty.
  EXPECT_EQ(symbols.entry(oldMov).key, "MOV ( Removed )");
  EXPECT_EQ(symbols.entry(oldMov).name, "Mov ( Removed )");
  EXPECT_EQ(symbols.find("mov"), 0);
  EXPECT_EQ(symbols.entry(2).key, "ADD ( Removed )");
  EXPECT_EQ(symbols.entry(2).name, "");

  symbols.define("MOV", 3, 3, TYP_CONST, 1);
  EXPECT_FALSE(errors.errorReported());
  EXPECT_EQ(found("Mov").pc, 3);

  // Removing a removed entry again changes nothing.
  symbols.remove("MOV ( Removed )");
  EXPECT_EQ(symbols.entry(oldMov).key, "MOV ( Removed )");
  // The two removed entries still count, along with the new MOV.
  EXPECT_EQ(symbols.count(), 3);
}

TEST_F(SymbolTableTest, SecondPassDropsSetSymbolsKeepingOrderAndChains) {
  symbols.define("Alpha", 1, 1, MODE_ASM, 1);
  symbols.define("Aset", 2, 2, MODE_ASM | TYP_CONST | TYP_SET, 1);
  symbols.define("Beta", 3, 3, MODE_ASM, 1);
  symbols.define("After", 4, 4, MODE_ASM, 1);
  symbols.define("Bset", 5, 5, MODE_ASM | TYP_CONST | TYP_SET, 1);
  // This note is what makes the next beginPass(2) drop the symbols marked TYP_SET.
  symbols.noteSetMadeNewSymbol();
  EXPECT_EQ(symbols.find("After"), 4);  // cached at its old index

  symbols.beginPass(2);
  ASSERT_EQ(symbols.count(), 3);
  // Entries 2 and 5 are dropped and the rest move up: Beta from 3 to 2, After from 4 to 3. The
  // links must follow, so chain A now runs 3, 1, 0 and chain B runs 2, 0.
  EXPECT_EQ(symbols.entry(1).name, "Alpha");
  EXPECT_EQ(symbols.entry(2).name, "Beta");
  EXPECT_EQ(symbols.entry(3).name, "After");
  EXPECT_EQ(symbols.chainHead('A'), 3);
  EXPECT_EQ(symbols.entry(3).next, 1);
  EXPECT_EQ(symbols.entry(1).next, 0);
  EXPECT_EQ(symbols.chainHead('B'), 2);
  EXPECT_EQ(symbols.entry(2).next, 0);
  // The cached index 4 now lies past the last entry, so the cache may not outlive the move.
  EXPECT_EQ(symbols.find("After"), 3);
  EXPECT_EQ(symbols.find("Aset"), 0);

  // SET makes its symbol afresh in pass 2; without a new note the next
  // pass keeps it.
  symbols.define("Aset", 2, 2, MODE_ASM | TYP_CONST | TYP_SET, 1);
  EXPECT_EQ(symbols.find("aset"), 4);
  symbols.beginPass(2);
  EXPECT_EQ(symbols.count(), 4);
  EXPECT_EQ(symbols.find("aset"), 4);
  EXPECT_FALSE(errors.errorReported());
}

TEST_F(SymbolTableTest, CacheNeverAnswersWithAnotherKey) {
  EXPECT_EQ(symbols.find("Xray"), 0);  // "not found" is cached
  // Defining the symbol must replace the cached "not found", or the next find would still answer
  // 0.
  symbols.define("XRAY", 7, 7, 0, 1);
  EXPECT_EQ(found("xray").pc, 7);

  symbols.define("Xenon", 8, 8, 0, 1);
  // These names share a first letter but follow each other with different keys, so a cache that
  // compared too little would return the wrong entry. "xeno" and "X" do not exist, and 0 is
  // accepted for them.
  for (const std::string name : {"xray", "XENON", "xeno", "XRAY", "X"}) {
    const int index = symbols.find(name);
    if (index != 0) {
      EXPECT_EQ(symbols.entry(index).key, ToUpper(name));
    }
  }

  symbols.beginPass(1);  // a fresh first pass forgets everything
  EXPECT_EQ(symbols.find("XRAY"), 0);
  EXPECT_EQ(symbols.count(), 0);
}

// define looks its name up first to detect a duplicate, so it counts as a lookup too. A hit is
// answered by the cache and anything else is a miss; a miss that passes no entry is fast, and
// otherwise seek grows by each entry passed.
TEST_F(SymbolTableTest, CountsHitsMissesFastAndSeek) {
  symbols.resetStats();
  symbols.define("AB", 0, 0, 0, 1);  // miss, empty chain: fast
  symbols.define("AC", 0, 0, 0, 1);  // miss, one step to the sentinel
  EXPECT_EQ(symbols.find("ab"), 1);  // miss, one step past AC
  EXPECT_EQ(symbols.find("AB"), 1);  // hit
  // The lookups of AB have displaced AC from the cache, so this goes to the chain again.
  EXPECT_EQ(symbols.find("AC"), 2);  // miss, at the head: fast
  EXPECT_EQ(symbols.find("ZZ"), 0);  // miss, empty chain: fast
  EXPECT_EQ(symbols.find("zz"), 0);  // hit on the cached "not found"

  const LookupStats& stats = symbols.stats();
  EXPECT_EQ(stats.hits, 2);
  EXPECT_EQ(stats.misses, 5);
  EXPECT_EQ(stats.fast, 3);
  EXPECT_EQ(stats.seek, 2);

  symbols.beginPass(2);  // the second pass adds to the counts
  EXPECT_EQ(symbols.stats().misses, 5);
  symbols.find("AB");
  EXPECT_EQ(symbols.stats().misses, 6);

  symbols.resetStats();
  EXPECT_EQ(
      symbols.stats().hits + symbols.stats().misses + symbols.stats().fast + symbols.stats().seek,
      0);
}

TEST_F(SymbolTableTest, PredefinesConstantsAndSpecialRegisters) {
  symbols.definePredefinedConstants(1);
  symbols.definePredefinedRegisters(1);
  ASSERT_FALSE(errors.errorReported());
  // The 16 constants take entries 1 to 16 and the 18 registers 17 to 34, so the order of the two
  // calls fixes the indexes below.
  ASSERT_EQ(symbols.count(), 16 + 18);
  EXPECT_EQ(symbols.entry(1).key, "POSX");
  EXPECT_EQ(symbols.entry(17).key, "PAR");
  EXPECT_EQ(symbols.entry(34).key, "PORTB");

  constexpr std::uint32_t kConst = TYP_CONST | TYP_PREDEF;
  constexpr std::uint32_t kReg = TYP_REG | TYP_HAS_ORG | TYP_PREDEF;
  struct Case {
    const char* name;
    std::int32_t pc, org;
    std::uint32_t typ;
  };
  // Constants hold their value in both pc and org, as raw 32 bits: 0x40490FDB is pi as a
  // single-precision float. NEGX uses min() because the literal 0x80000000 does not fit an int32_t
  // and would be rejected inside braces. Registers have pc 0 and as org their number times 4, so
  // PAR is at 0x1F0 * 4 = 0x7C0. PORTA and OUTA share one address, as do PORTB and OUTB.
  const std::vector<Case> cases = {
      {"posx", 0x7FFFFFFF, 0x7FFFFFFF, kConst},
      {"NEGX", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
       kConst},
      {"Pi", 0x40490FDB, 0x40490FDB, kConst},
      {"XTAL3", 32, 32, kConst},
      {"PLL16X", 1024, 1024, kConst},
      {"TRUE", -1, -1, kConst},
      {"FALSE", 0, 0, kConst},
      {"PAR", 0, 0x1F0 * 4, kReg},
      {"OUTA", 0, 0x1F4 * 4, kReg},
      {"PORTA", 0, 0x1F4 * 4, kReg},
      {"outb", 0, 0x1F5 * 4, kReg},
      {"PORTB", 0, 0x1F5 * 4, kReg},
      {"VSCL", 0, 0x1FF * 4, kReg},
  };
  for (const Case& c : cases) {
    const SymbolEntry& symbol = found(c.name);
    EXPECT_EQ(symbol.pc, c.pc) << c.name;
    EXPECT_EQ(symbol.org, c.org) << c.name;
    EXPECT_EQ(symbol.typ, c.typ) << c.name;
  }

  // The second pass makes the same definitions and finds them unchanged.
  symbols.beginPass(2);
  symbols.definePredefinedConstants(2);
  symbols.definePredefinedRegisters(2);
  EXPECT_FALSE(errors.errorReported());
  EXPECT_EQ(symbols.count(), 34);
}

TEST_F(SymbolTableTest, ResetEmptiesTableAndCounters) {
  symbols.define("Keep", 1, 1, 0, 1);
  // Leaves a cached answer and non-zero counts, so that the checks after reset have something to
  // find if it clears too little.
  symbols.find("Keep");
  symbols.reset();
  EXPECT_EQ(symbols.count(), 0);
  EXPECT_EQ(symbols.stats().hits, 0);
  EXPECT_EQ(symbols.chainHead('K'), 0);
  EXPECT_EQ(symbols.find("Keep"), 0);
}

}  // namespace
}  // namespace veltro
