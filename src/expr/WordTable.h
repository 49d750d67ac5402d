// A fixed table from words to values for the operator and keyword
// vocabularies, built at compile time. Words are grouped by their first
// character, so a lookup compares only the few words that share it; the
// table's word shapes rule out most other words, such as labels, at once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Text.h"
#include "expr/WordShapes.h"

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
    group();
  }
  constexpr explicit WordTable(const std::array<WordEntry<Value>, Size>& entries) : entries_(entries) {
    group();
  }

  constexpr std::optional<Value> find(std::string_view word) const {
    const Value* value = findValue(word);
    if (value == nullptr) return std::nullopt;
    return *value;
  }

  // The value of the word, nullptr when the table has no such word.
  constexpr const Value* findValue(std::string_view word) const {
    return shapes_.mayHold(word) ? findValueOfShape(word) : nullptr;
  }

  // findValue for a word that the caller has already found of one of the
  // table's shapes.
  constexpr const Value* findValueOfShape(std::string_view word) const {
    const int code = FirstCode(word);
    for (std::size_t i = groupStart_[code]; i < groupStart_[code + 1]; ++i) {
      if (SameText(entries_[i].word, word)) return &entries_[i].value;
    }
    return nullptr;
  }

  constexpr const WordShapes& shapes() const { return shapes_; }

 private:
  static constexpr int FirstCode(std::string_view word) { return WordShapes::FirstCode(word); }

  constexpr void group() {
    std::sort(entries_.begin(), entries_.end(), [](const WordEntry<Value>& a, const WordEntry<Value>& b) {
      return FirstCode(a.word) < FirstCode(b.word);
    });
    // groupStart_[c] is the first entry whose word starts with code c or later.
    std::size_t entry = 0;
    for (int code = 0; code <= 256; ++code) {
      while (entry < Size && FirstCode(entries_[entry].word) < code) ++entry;
      groupStart_[code] = static_cast<std::uint16_t>(entry);
    }
    for (const WordEntry<Value>& entry : entries_) shapes_.add(entry.word);
  }

  std::array<WordEntry<Value>, Size> entries_{};
  std::array<std::uint16_t, 257> groupStart_{};
  WordShapes shapes_;
};

}  // namespace veltro
