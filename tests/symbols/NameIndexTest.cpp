// The shared name lookup: newest entry wins, the memo, the chain-walk
// statistics and renaming.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace veltro
