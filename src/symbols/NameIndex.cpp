#include "symbols/NameIndex.h"

namespace veltro {

namespace {

constexpr std::size_t kMinimumSlots = 64;

// A power of two with at most half the slots in use.
std::size_t SlotsFor(std::size_t names) {
  std::size_t slots = kMinimumSlots;
  while (slots < names * 2) slots *= 2;
  return slots;
}

unsigned char FirstCharacter(std::string_view key) { return static_cast<unsigned char>(key[0]); }

}  // namespace

NameIndex::NameIndex(std::size_t expectedNames) : initialSlots_(SlotsFor(expectedNames)) {
  entries_.reserve(expectedNames + 1);
  clear();
}

void NameIndex::clear() {
  ++generation_;
  entries_.resize(1);
  slots_.assign(initialSlots_, kNothing);
  chainLength_.fill(0);
  recent_.fill(kNothing);
  clearMemo();
}

void NameIndex::add(std::string_view key, int value) {
  ++generation_;
  const unsigned char first = FirstCharacter(key);
  const std::uint32_t hash = NameHash(key);
  const std::size_t slot = slotFor(key, hash);
  int added = slots_[slot];
  // A name is looked up before it is defined; when that lookup made the
  // newest entry, and it still answers for the key, it becomes the name's
  // own. An older absent entry stays as it is, since rebuilding the slots
  // relies on the entries standing in the order they were added.
  const bool adopt = added != kNothing && added == static_cast<int>(entries_.size()) - 1 &&
                     entries_[static_cast<std::size_t>(added)].chainPosition == kAbsent;
  if (adopt) {
    Entry& adopted = entries_[static_cast<std::size_t>(added)];
    adopted.value = value;
    adopted.chainPosition = chainLength_[first]++;
  } else {
    added = append(key, hash, value, chainLength_[first]++, slot);
  }
  memo_[first] = added;
  recent_[RecentSlot(key)] = added;
}

// Every lookup the memo does not answer probes here, so it is inline.
inline std::size_t NameIndex::slotFor(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const int entry = slots_[slot];
    if (entry == kNothing) return slot;
    const Entry& candidate = entries_[static_cast<std::size_t>(entry)];
    if (candidate.hash == hash && SameKey(candidate.key, key)) return slot;
  }
}

// The walk from the head passes every newer entry of the chain; a search
// that fails passes them all, which is what an absent key's position of -1
// gives. Ending at the head, or in an empty chain, is fast.
inline void NameIndex::countWalk(unsigned char first, const Entry& found) {
  static_assert(kAbsent == -1);
  const int steps = chainLength_[first] - 1 - found.chainPosition;
  if (steps == 0) {
    ++stats_.fast;
  } else {
    stats_.seek += steps;
  }
}

inline int NameIndex::entryOf(std::string_view key, std::size_t recentSlot) {
  const int recent = recent_[recentSlot];
  return SameKey(entries_[static_cast<std::size_t>(recent)].key, key) ? recent : entryFromSlots(key, recentSlot);
}

// A key found absent is kept as an entry too, so the memo can hold it
// without a copy of its own and the next lookup finds it in its slot.
int NameIndex::entryFromSlots(std::string_view key, std::size_t recentSlot) {
  const std::uint32_t hash = NameHash(key);
  const std::size_t slot = slotFor(key, hash);
  int entry = slots_[slot];
  if (entry == kNothing) entry = append(key, hash, 0, kAbsent, slot);
  recent_[recentSlot] = entry;
  return entry;
}

// The search of the slots is a call of its own, which keeps short the
// lookups that recent_ answers.
int NameIndex::lookUp(std::string_view key) {
  const std::size_t recentSlot = RecentSlot(key);
  const int recent = recent_[recentSlot];
  if (!SameKey(entries_[static_cast<std::size_t>(recent)].key, key)) return lookUpInSlots(key, recentSlot);
  return countKnownMiss(FirstCharacter(key), recent);
}

int NameIndex::lookUpInSlots(std::string_view key, std::size_t recentSlot) {
  return countKnownMiss(FirstCharacter(key), entryFromSlots(key, recentSlot));
}

int NameIndex::countKnownMiss(unsigned char first, int entry) {
  ++stats_.misses;
  const Entry& found = entries_[static_cast<std::size_t>(entry)];
  countWalk(first, found);
  memo_[first] = entry;
  return found.value;
}

// The counts are those of the two lookups, in `words` first; a word is not
// counted here at all.
inline int NameIndex::countUnlessWord(NameIndex& words, unsigned char first, int entry) {
  if (words.countKnown(first, entries_[static_cast<std::size_t>(entry)].partner) != 0) return kInWords;
  return countKnown(first, entry);
}

// The key's entry here comes first: what it keeps of `words` spares the
// search there. Most keys the memo misses are in recent_ and know their
// entry of `words` already; they are counted here without a call.
int NameIndex::findUnlessInSlowly(NameIndex& words, std::string_view key) {
  const std::size_t recentSlot = RecentSlot(key);
  const int recent = recent_[recentSlot];
  const Entry& entry = entries_[static_cast<std::size_t>(recent)];
  if (entry.partnerGeneration != words.generation_ || !SameKey(entry.key, key)) {
    return findUnlessInSlots(words, key, recentSlot);
  }
  return countUnlessWord(words, FirstCharacter(key), recent);
}

// As findUnlessInSlowly, for a key whose entry here is not in
// `recentSlot`, its slot in recent_, or does not know its entry of `words`.
int NameIndex::findUnlessInSlots(NameIndex& words, std::string_view key, std::size_t recentSlot) {
  const int entry = entryOf(key, recentSlot);
  if (entries_[static_cast<std::size_t>(entry)].partnerGeneration != words.generation_) {
    const int wordEntry = words.entryOf(key, RecentSlot(key));
    Entry& found = entries_[static_cast<std::size_t>(entry)];
    found.partner = wordEntry;
    found.partnerGeneration = words.generation_;
    found.partnerIsWord = words.entries_[static_cast<std::size_t>(wordEntry)].value != 0;
  }
  return countUnlessWord(words, FirstCharacter(key), entry);
}

int NameIndex::append(std::string_view key, std::uint32_t hash, int value, int chainPosition,
                      std::size_t slot) {
  // Made in place: the key is copied once.
  Entry& added = entries_.emplace_back();
  added.key = key;
  added.hash = hash;
  added.value = value;
  added.chainPosition = chainPosition;
  const int entry = static_cast<int>(entries_.size()) - 1;
  // At most half the slots in use keeps the probe sequences short.
  if (entries_.size() * 2 > slots_.size()) {
    rebuildSlots(slots_.size() * 2);
  } else {
    slots_[slot] = entry;
  }
  return entry;
}

void NameIndex::rename(std::string_view oldKey, std::string_view newKey) {
  if (oldKey.empty()) return;
  const int entry = slots_[slotFor(oldKey, NameHash(oldKey))];
  Entry& renamed = entries_[static_cast<std::size_t>(entry)];
  if (renamed.chainPosition == kAbsent) return;
  ++generation_;
  // The renamed entry, and whatever the new key found, stand in recent_
  // only under their keys' slots.
  recent_[RecentSlot(oldKey)] = kNothing;
  recent_[RecentSlot(newKey)] = kNothing;
  renamed.key.assign(newKey);
  renamed.hash = NameHash(newKey);
  renamed.partnerGeneration = 0;  // it kept another index's entry for the old key
  // Renaming is rare; placing every entry again lets an older entry under
  // the old key become visible.
  rebuildSlots(slots_.size());
  memo_[FirstCharacter(oldKey)] = kNothing;
}

// A real entry takes the slot of its key; an absent key only an empty one,
// since a renamed entry may have taken its key since.
void NameIndex::placeInSlots(int entry) {
  const Entry& placed = entries_[static_cast<std::size_t>(entry)];
  int& slot = slots_[slotFor(placed.key, placed.hash)];
  if (placed.chainPosition != kAbsent || slot == kNothing) slot = entry;
}

// Entries are placed oldest first, so under a shared key the newest stays.
void NameIndex::rebuildSlots(std::size_t slotCount) {
  slots_.assign(slotCount, kNothing);
  for (std::size_t entry = 1; entry < entries_.size(); ++entry) {
    placeInSlots(static_cast<int>(entry));
  }
}

}  // namespace veltro
