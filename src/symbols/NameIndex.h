// The lookup shared by the symbol table and the instruction table: names
// kept in one chain per first character, newest first, with a one-entry
// memo per first character in front.
//
// The listing's statistics describe that chain walk, so they are counted as
// the walk would go; the search itself goes through a hash table and costs
// the same however long the chains grow.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"

namespace veltro {

// How well the memo and the chains serve the lookups.
struct LookupStats {
  std::int64_t hits = 0;    // answered by the memo
  std::int64_t misses = 0;  // not answered by the memo
  std::int64_t fast = 0;    // decided at the head of the chain
  std::int64_t seek = 0;    // chain steps taken beyond the head
};

class NameIndex {
 public:
  // Room for `expectedNames` before the hash table has to grow.
  explicit NameIndex(std::size_t expectedNames = 0);

  // Forgets every name and the memo; the statistics stay.
  void clear();
  // Forgets the memo only.
  void clearMemo();
  void resetStats() { stats_ = LookupStats{}; }
  const LookupStats& stats() const { return stats_; }

  // Puts `value` at the head of the chain of key[0]; it hides any earlier
  // value under the same key. The key is in upper case and not empty. The
  // memo of that first character now answers this key.
  void add(std::string_view key, int value);

  // The value of the newest entry under `key` (upper case), 0 when none;
  // counted in the statistics and remembered in the memo. Most lookups are
  // answered by the memo, so that part is inline.
  int find(std::string_view key) {
    if (key.empty()) return 0;
    const Memo& memo = memo_[static_cast<unsigned char>(key[0])];
    if (!SameText(memoKey(memo), key)) return lookUp(key);
    ++stats_.hits;
    return valueOf(memo.entry);
  }

  // As find, for a name in any case.
  int findAnyCase(std::string_view name) { return find(UpperInto(name, folded_)); }

  // Gives the entry that `oldKey` finds the new key (with the same first
  // character), so `oldKey` finds the next older entry, if any. The memo of
  // that character is cleared.
  void rename(std::string_view oldKey, std::string_view newKey);

 private:
  static constexpr int kNoEntry = -1;

  struct Entry {
    std::string key;
    std::uint32_t hash;
    int value;
    int chainPosition;  // 0 for the oldest entry of its chain
  };
  // A found key is the entry's own, so only a key that was not found needs
  // a copy.
  struct Memo {
    int entry = kNoEntry;
    std::string missingKey;  // when entry is kNoEntry; "" matches nothing
  };
  // The slot holding the newest entry under the key, or the empty slot where
  // it would go.
  std::size_t slotFor(std::string_view key, std::uint32_t hash) const;
  void placeInSlots(int entry);
  void rebuildSlots(std::size_t slotCount);
  void countWalk(unsigned char first, int entry);
  const std::string& memoKey(const Memo& memo) const {
    return memo.entry == kNoEntry ? memo.missingKey : entries_[static_cast<std::size_t>(memo.entry)].key;
  }
  int valueOf(int entry) const {
    return entry == kNoEntry ? 0 : entries_[static_cast<std::size_t>(entry)].value;
  }
  // A lookup the memo did not answer.
  int lookUp(std::string_view key);
  void remember(unsigned char first, std::string_view key, int entry);

  std::size_t initialSlots_;
  std::vector<Entry> entries_;
  std::vector<int> slots_;  // entry numbers, kNoEntry where empty; a power of two long
  std::array<int, 256> chainLength_{};
  std::array<Memo, 256> memo_;
  std::string folded_;  // findAnyCase's upper-case copy of the name
  LookupStats stats_;
};

}  // namespace veltro
