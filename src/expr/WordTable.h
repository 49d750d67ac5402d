// A fixed table from words to values, sorted once at compile time and
// searched by binary search, for the operator and keyword vocabularies.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace veltro {

template <typename Value>
struct WordEntry {
  std::string_view word;
  Value value;
};

template <typename Value, std::size_t Size>
class WordTable {
 public:
  constexpr explicit WordTable(const WordEntry<Value> (&entries)[Size]) {
    std::copy(entries, entries + Size, entries_.begin());
    std::sort(entries_.begin(), entries_.end(),
              [](const WordEntry<Value>& a, const WordEntry<Value>& b) { return a.word < b.word; });
  }

  std::optional<Value> find(std::string_view word) const {
    const auto found = std::lower_bound(
        entries_.begin(), entries_.end(), word,
        [](const WordEntry<Value>& entry, std::string_view w) { return entry.word < w; });
    if (found == entries_.end() || found->word != word) return std::nullopt;
    return found->value;
  }

 private:
  std::array<WordEntry<Value>, Size> entries_{};
};

}  // namespace veltro
