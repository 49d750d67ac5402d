// The lookup shared by the symbol table and the instruction table: names
// kept in one chain per first character, newest first, with a one-entry
// memo per first character in front.
//
// The listing's statistics describe that chain walk, so they are counted as
// the walk would go; the search itself goes through a hash table and costs
// the same however long the chains grow. Names the memo misses are mostly
// ones found lately, so a small table of recent entries comes before the
// hash table and spares most of them the hash.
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

// FNV-1a: cheap for short names, and it spreads them well.
constexpr std::uint32_t NameHash(std::string_view key) {
  std::uint32_t hash = 2166136261u;
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Keys of one first character mostly differ near their end (LOOP1, LOOP2),
// so two keys of the same length are compared from the last character on.
constexpr bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = a.size(); i > 0; --i) {
    if (a[i - 1] != b[i - 1]) return false;
  }
  return true;
}

class NameIndex {
 public:
  // Room for `expectedNames` before the hash table has to grow.
  explicit NameIndex(std::size_t expectedNames = 0);

  // Forgets every name and the memo; the statistics stay.
  void clear();
  // Forgets the memo only.
  void clearMemo() { memo_.fill(kNothing); }
  void resetStats() { stats_ = LookupStats{}; }
  // Counts a find of the key the memo holds, whose value the caller kept
  // from that find: the listing's statistics see the lookup it stands for.
  void countMemoHit() { ++stats_.hits; }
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
    const Entry& memo = memoEntry(key);
    if (!MemoHolds(memo, key)) return lookUp(key);
    ++stats_.hits;
    return memo.value;
  }
  // What findUnlessIn gives for a key that `words` has a value under.
  static constexpr int kInWords = -1;
  // As find here, but only when `words` has no value under `key`: the
  // value found here, or kInWords. The key is not empty, and the values of
  // this index are not negative. Both lookups are counted as find counts
  // them, in `words` first. A key answered by this memo keeps what `words`
  // answered for it, so while `words` is unchanged a repeated name is
  // neither compared nor searched there again. Most operand names are
  // answered by the memo, so that part is inline.
  int findUnlessIn(NameIndex& words, std::string_view key) {
    const Entry& memo = memoEntry(key);
    if (memo.partnerGeneration != words.generation_ || !MemoHolds(memo, key)) {
      return findUnlessInSlowly(words, key);
    }
    words.countKnown(static_cast<unsigned char>(key[0]), memo.partner);
    if (memo.partnerIsWord) return kInWords;
    ++stats_.hits;
    return memo.value;
  }

  // As find, for a name in any case.
  int findAnyCase(std::string_view name) { return find(UpperInto(name, folded_)); }

  // Gives the entry that `oldKey` finds the new key (with the same first
  // character), so `oldKey` finds the next older entry, if any. The memo of
  // that character is cleared.
  void rename(std::string_view oldKey, std::string_view newKey);

 private:
  // Entry 0 has an empty key, which no lookup asks for: a cleared memo
  // points at it and an empty slot holds its number.
  static constexpr int kNothing = 0;
  // The chain position of an entry that records a key found absent; such
  // an entry answers the memo and the slots but stands in no chain.
  static constexpr int kAbsent = -1;

  struct Entry {
    std::string key;
    std::uint32_t hash = 0;
    int value = 0;
    int chainPosition = kAbsent;  // 0 for the oldest entry of its chain
    // The entry of another index for the same key, while that index is in
    // generation `partnerGeneration`; see findUnlessIn.
    int partner = kNothing;
    std::uint32_t partnerGeneration = 0;
    bool partnerIsWord = false;  // whether `partner` has a value
  };

  // Where a key may stand in `recent_`: its first, middle and last
  // characters and its length tell most names apart, and cost far less
  // than the hash of the whole key. Weighted by 32, the letters a name
  // begins with do not wrap around the table; for an even length the
  // middle character is the one before the middle, which sets apart more
  // of the names that programs use together (START3, STORE3).
  static constexpr std::size_t kRecentSlots = 1024;
  static std::size_t RecentSlot(std::string_view key) {
    const auto at = [key](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(key[i])); };
    return (at(0) * 32 + at((key.size() - 1) / 2) * 8 + at(key.size() - 1) + key.size() * 331) % kRecentSlots;
  }

  const Entry& memoEntry(std::string_view key) const {
    return entries_[static_cast<std::size_t>(memo_[static_cast<unsigned char>(key[0])])];
  }
  // Whether `memo`, the memo entry of key[0], is the entry of `key` (not
  // empty). A memo holds nothing or an entry whose key begins with the
  // memo's character, so the first characters are not compared.
  static bool MemoHolds(const Entry& memo, std::string_view key) {
    if (memo.key.size() != key.size()) return false;
    for (std::size_t i = key.size() - 1; i > 0; --i) {
      if (memo.key[i] != key[i]) return false;
    }
    return true;
  }
  // The slot holding the newest entry under the key, or the empty slot where
  // it would go.
  std::size_t slotFor(std::string_view key, std::uint32_t hash) const;
  // A new entry for `key`, placed in `slot`, the one slotFor gave: empty,
  // or holding an entry the new one hides.
  int append(std::string_view key, std::uint32_t hash, int value, int chainPosition, std::size_t slot);
  void placeInSlots(int entry);
  void rebuildSlots(std::size_t slotCount);
  void countWalk(unsigned char first, const Entry& found);
  // The key's entry, made as an absent key when it has none; the
  // statistics and the memo are left alone. Most keys are in `recentSlot`,
  // their slot in recent_.
  int entryOf(std::string_view key, std::size_t recentSlot);
  // As entryOf, for a key that `recentSlot`, its slot in recent_, does not
  // hold.
  int entryFromSlots(std::string_view key, std::size_t recentSlot);
  // A lookup the memo did not answer.
  int lookUp(std::string_view key);
  int lookUpInSlots(std::string_view key, std::size_t recentSlot);
  int findUnlessInSlowly(NameIndex& words, std::string_view key);
  int findUnlessInSlots(NameIndex& words, std::string_view key, std::size_t recentSlot);
  // The counts of findUnlessIn for the key of `entry`.
  int countUnlessWord(NameIndex& words, unsigned char first, int entry);
  // Counts a lookup of a key whose entry is known as find counts it: the
  // memo answers it exactly when it holds that entry. A memo holding an
  // entry of the key holds the key's own entry, since whatever gives the key
  // another entry also moves the memo of its first character.
  int countKnown(unsigned char first, int entry) {
    if (memo_[first] != entry) return countKnownMiss(first, entry);
    ++stats_.hits;
    return entries_[static_cast<std::size_t>(entry)].value;
  }
  // As countKnown, for an entry the memo does not hold.
  int countKnownMiss(unsigned char first, int entry);

  std::size_t initialSlots_;
  // Real entries and absent keys in the order they came; entry 0 is kNothing.
  std::vector<Entry> entries_;
  std::vector<int> slots_;  // entry numbers, kNothing where empty; a power of two long
  std::array<int, 256> chainLength_{};
  std::array<int, 256> memo_{};  // the entry each first character's memo holds
  // Entries found lately, each in the slot RecentSlot gives its key. An
  // entry is kept only while it is the one its key finds, so a key equal
  // to the entry's is answered without the hash table.
  std::array<int, kRecentSlots> recent_{};
  // Moves on whenever a key may come to have another entry (an add, a
  // rename, a clear); between those every key keeps its entry.
  std::uint32_t generation_ = 0;
  std::string folded_;  // findAnyCase's upper-case copy of the name
  LookupStats stats_;
};

}  // namespace veltro
