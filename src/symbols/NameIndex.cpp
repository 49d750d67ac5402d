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

// FNV-1a: cheap for short names, and it spreads them well.
std::uint32_t KeyHash(std::string_view key) {
  std::uint32_t hash = 2166136261u;
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

unsigned char FirstCharacter(std::string_view key) { return static_cast<unsigned char>(key[0]); }

}  // namespace

NameIndex::NameIndex(std::size_t expectedNames) : initialSlots_(SlotsFor(expectedNames)) {
  entries_.reserve(expectedNames);
  clear();
}

void NameIndex::clear() {
  entries_.clear();
  slots_.assign(initialSlots_, kNoEntry);
  chainLength_.fill(0);
  clearMemo();
}

void NameIndex::clearMemo() {
  for (Memo& memo : memo_) {
    memo.entry = kNoEntry;
    memo.missingKey.clear();
  }
}

void NameIndex::add(std::string_view key, int value) {
  const unsigned char first = FirstCharacter(key);
  const std::uint32_t hash = KeyHash(key);
  entries_.push_back(Entry{std::string(key), hash, value, chainLength_[first]++});
  const int entry = static_cast<int>(entries_.size()) - 1;
  // At most half the slots in use keeps the probe sequences short.
  if (entries_.size() * 2 > slots_.size()) {
    rebuildSlots(slots_.size() * 2);
  } else {
    placeInSlots(entry);
  }
  remember(first, key, entry);
}

// Every lookup the memo does not answer probes here, so it is inline.
inline std::size_t NameIndex::slotFor(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const int entry = slots_[slot];
    if (entry == kNoEntry) return slot;
    const Entry& candidate = entries_[static_cast<std::size_t>(entry)];
    if (candidate.hash == hash && SameText(candidate.key, key)) return slot;
  }
}

int NameIndex::lookUp(std::string_view key) {
  const unsigned char first = FirstCharacter(key);
  ++stats_.misses;
  const int entry = slots_[slotFor(key, KeyHash(key))];
  countWalk(first, entry);
  remember(first, key, entry);
  return valueOf(entry);
}

void NameIndex::rename(std::string_view oldKey, std::string_view newKey) {
  if (oldKey.empty()) return;
  const int entry = slots_[slotFor(oldKey, KeyHash(oldKey))];
  if (entry == kNoEntry) return;
  Entry& renamed = entries_[static_cast<std::size_t>(entry)];
  renamed.key.assign(newKey);
  renamed.hash = KeyHash(newKey);
  // Renaming is rare; placing every entry again lets an older entry under
  // the old key become visible.
  rebuildSlots(slots_.size());
  memo_[FirstCharacter(oldKey)] = Memo{};
}

void NameIndex::placeInSlots(int entry) {
  const Entry& placed = entries_[static_cast<std::size_t>(entry)];
  slots_[slotFor(placed.key, placed.hash)] = entry;
}

// Entries are placed oldest first, so under a shared key the newest stays.
void NameIndex::rebuildSlots(std::size_t slotCount) {
  slots_.assign(slotCount, kNoEntry);
  for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
    placeInSlots(static_cast<int>(entry));
  }
}

// The walk from the head passes every newer entry of the chain; a search
// that fails passes them all. Ending at the head, or in an empty chain, is
// fast.
void NameIndex::countWalk(unsigned char first, int entry) {
  const int length = chainLength_[first];
  const int steps =
      entry == kNoEntry ? length
                        : length - 1 - entries_[static_cast<std::size_t>(entry)].chainPosition;
  if (steps == 0) {
    ++stats_.fast;
  } else {
    stats_.seek += steps;
  }
}

void NameIndex::remember(unsigned char first, std::string_view key, int entry) {
  Memo& memo = memo_[first];
  memo.entry = entry;
  if (entry == kNoEntry) {
    memo.missingKey.assign(key);
  } else {
    memo.missingKey.clear();
  }
}

}  // namespace veltro
