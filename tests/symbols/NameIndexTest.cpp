// The shared name lookup: newest entry wins, the memo, the chain-walk
// statistics and renaming.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "symbols/NameIndex.h"

namespace veltro {
namespace {

void ExpectStats(const NameIndex& index, std::int64_t hits, std::int64_t misses, std::int64_t fast,
                 std::int64_t seek) {
  EXPECT_EQ(index.stats().hits, hits);
  EXPECT_EQ(index.stats().misses, misses);
  EXPECT_EQ(index.stats().fast, fast);
  EXPECT_EQ(index.stats().seek, seek);
}

TEST(NameIndex, CountsTheWalkAlongTheChain) {
  NameIndex index;
  index.add("ALPHA", 1);
  index.add("APPLE", 2);
  index.add("AXE", 3);  // chain A: AXE, APPLE, ALPHA
  index.add("BETA", 4);
  index.clearMemo();
  EXPECT_EQ(index.find("AXE"), 3);  // at the head
  ExpectStats(index, 0, 1, 1, 0);
  EXPECT_EQ(index.find("AXE"), 3);  // the memo
  ExpectStats(index, 1, 1, 1, 0);
  EXPECT_EQ(index.find("ALPHA"), 1);  // two steps beyond the head
  ExpectStats(index, 1, 2, 1, 2);
  EXPECT_EQ(index.find("ANT"), 0);  // every link passed
  ExpectStats(index, 1, 3, 1, 5);
  EXPECT_EQ(index.find("ZED"), 0);  // an empty chain
  ExpectStats(index, 1, 4, 2, 5);
  EXPECT_EQ(index.find(""), 0);  // not a lookup at all
  ExpectStats(index, 1, 4, 2, 5);
}

TEST(NameIndex, NewerEntryHidesAndRenamingRevealsTheOlder) {
  NameIndex index;
  index.add("CALL", 10);
  index.add("CMP", 11);
  index.add("CALL", 12);
  EXPECT_EQ(index.find("CALL"), 12);  // the memo holds the name added last
  ExpectStats(index, 1, 0, 0, 0);
  index.rename("CALL", "CALL ( Removed )");
  EXPECT_EQ(index.find("CALL"), 10);
  EXPECT_EQ(index.find("CALL ( Removed )"), 12);
  EXPECT_EQ(index.find("CMP"), 11);
}

TEST(NameIndex, GrowsWithoutLosingEntries) {
  NameIndex index;
  for (int i = 1; i <= 5000; ++i) index.add("N" + std::to_string(i), i);
  for (int i = 1; i <= 5000; i += 499) EXPECT_EQ(index.find("N" + std::to_string(i)), i);
  index.clear();
  EXPECT_EQ(index.find("N1"), 0);
}

// The chains walked one link at a time, as the statistics describe them.
class WalkedChains {
 public:
  void add(const std::string& key, int value) {
    entries_.push_back({key, value});
    memo_[First(key)] = key;
  }
  int find(const std::string& key) {
    if (key.empty()) return 0;
    if (memo_[First(key)] == key) {
      ++stats.hits;
      return valueOf(key);
    }
    ++stats.misses;
    std::int64_t steps = 0;
    int value = 0;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
      if (First(entry->key) != First(key)) continue;
      if (entry->key == key) {
        value = entry->value;
        break;
      }
      ++steps;
    }
    if (steps == 0) ++stats.fast;
    stats.seek += steps;
    memo_[First(key)] = key;
    return value;
  }
  void rename(const std::string& oldKey, const std::string& newKey) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
      if (entry->key != oldKey) continue;
      entry->key = newKey;
      memo_[First(oldKey)].clear();
      return;
    }
  }
  LookupStats stats;

 private:
  struct Entry {
    std::string key;
    int value;
  };
  static unsigned char First(const std::string& key) { return static_cast<unsigned char>(key[0]); }
  int valueOf(const std::string& key) const {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
      if (entry->key == key) return entry->value;
    }
    return 0;
  }
  std::vector<Entry> entries_;
  std::array<std::string, 256> memo_;
};

// The same pseudo-random numbers on every run, each below `range`.
class SeededNumbers {
 public:
  explicit SeededNumbers(std::uint32_t seed) : seed_(seed) {}
  std::uint32_t operator()(std::uint32_t range) {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 16) % range;
  }

 private:
  std::uint32_t seed_;
};

// Names looked up before they exist, added after a lookup or later, renamed
// onto names looked up before, and enough of them for the table to grow;
// `name` makes a name of the given first character from a number below 60.
void ExpectAgreementWithWalkedChains(const std::function<std::string(char, std::uint32_t)>& makeName) {
  NameIndex index;
  WalkedChains chains;
  SeededNumbers next(12345);
  const auto name = [&next, &makeName](char first) { return makeName(first, next(60)); };
  for (int step = 1; step <= 4000; ++step) {
    const std::uint32_t action = next(10);
    const std::string key = name(static_cast<char>('A' + next(3)));
    if (action < 2) {
      index.add(key, step);
      chains.add(key, step);
    } else if (action == 2) {
      EXPECT_EQ(index.find(key), chains.find(key));
      index.add(key, step);
      chains.add(key, step);
    } else if (action == 3) {
      const std::string newKey = next(2) == 0 ? key + " ( REMOVED )" : name(key[0]);
      index.rename(key, newKey);
      chains.rename(key, newKey);
    } else {
      ASSERT_EQ(index.find(key), chains.find(key)) << "step " << step << ": " << key;
    }
  }
  ExpectStats(index, chains.stats.hits, chains.stats.misses, chains.stats.fast, chains.stats.seek);
}

TEST(NameIndex, AgreesWithTheChainsWalkedLinkByLink) {
  ExpectAgreementWithWalkedChains([](char first, std::uint32_t number) { return first + std::to_string(number); });
}

// Names of one length whose first, middle and last characters agree: they
// all compete for the one place where the index keeps an entry it found
// lately.
TEST(NameIndex, AgreesWithTheChainsForNamesAlikeAtBothEnds) {
  ExpectAgreementWithWalkedChains([](char first, std::uint32_t number) {
    const std::string digits = std::to_string(10 + number);
    return std::string(1, first) + digits[0] + "M" + digits[1] + "Z";
  });
}

// A name asked of two indexes, the second only when the first has no value
// for it, while both change: the answers and the counts of both are those of
// the two lookups made one after the other.
TEST(NameIndex, FindsUnlessAWordAsTheTwoLookupsWould) {
  NameIndex words;
  NameIndex names;
  WalkedChains walkedWords;
  WalkedChains walkedNames;
  SeededNumbers next(777);
  const auto name = [&next](char first) { return first + std::to_string(next(12)); };
  for (int step = 1; step <= 6000; ++step) {
    const std::uint32_t action = next(40);
    const std::string key = name(static_cast<char>('A' + next(3)));
    if (action == 0) {
      words.add(key, step);
      walkedWords.add(key, step);
    } else if (action < 4) {
      names.add(key, step);
      walkedNames.add(key, step);
    } else if (action == 4) {
      const std::string newKey = name(key[0]);
      words.rename(key, newKey);
      walkedWords.rename(key, newKey);
    } else if (action < 8) {
      const std::string newKey = name(key[0]);
      names.rename(key, newKey);
      walkedNames.rename(key, newKey);
    } else if (action < 16) {
      ASSERT_EQ(names.find(key), walkedNames.find(key));
    } else {
      const int found = names.findUnlessIn(words, key);
      const bool walkedIsWord = walkedWords.find(key) != 0;
      ASSERT_EQ(found, walkedIsWord ? NameIndex::kInWords : walkedNames.find(key)) << "step " << step << ": " << key;
    }
  }
  ExpectStats(words, walkedWords.stats.hits, walkedWords.stats.misses, walkedWords.stats.fast,
              walkedWords.stats.seek);
  ExpectStats(names, walkedNames.stats.hits, walkedNames.stats.misses, walkedNames.stats.fast,
              walkedNames.stats.seek);
}

TEST(NameIndex, ARenamedNameForgetsWhatTheOtherIndexSaidOfItsOldKey) {
  NameIndex words;
  NameIndex names;
  words.add("CALL", 1);
  names.add("COUNT", 5);
  EXPECT_EQ(names.findUnlessIn(words, "COUNT"), 5);
  names.rename("COUNT", "CALL");
  EXPECT_EQ(names.find("CALL"), 5);  // the memo holds the renamed entry
  EXPECT_EQ(names.findUnlessIn(words, "CALL"), NameIndex::kInWords);
}

}  // namespace
}  // namespace veltro
