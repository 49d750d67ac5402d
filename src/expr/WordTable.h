// A fixed table from words to values for the operator and keyword
// vocabularies, built at compile time. Words are grouped by their first
// character, so a lookup compares only the few words that share it. The
// lengths and second characters each group has rule out most other words,
// such as labels, at once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Text.h"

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
    if (word.empty()) return nullptr;
    const int code = FirstCode(word);
    const Shape& shape = groupShapes_[code];
    if ((shape.lengths & LengthBit(word)) == 0 || (shape.seconds & SecondBit(word)) == 0) return nullptr;
    for (std::size_t i = groupStart_[code]; i < groupStart_[code + 1]; ++i) {
      if (SameText(entries_[i].word, word)) return &entries_[i].value;
    }
    return nullptr;
  }

 private:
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
    for (const WordEntry<Value>& entry : entries_) {
      Shape& shape = groupShapes_[FirstCode(entry.word)];
      shape.lengths |= LengthBit(entry.word);
      shape.seconds |= SecondBit(entry.word);
    }
  }

  // One bit per length; every length from 31 on shares the last bit.
  static constexpr std::uint32_t LengthBit(std::string_view word) {
    return std::uint32_t{1} << std::min<std::size_t>(word.size(), 31);
  }

  // One bit per second character, taken modulo 32 (the letters all differ
  // there); a one-character word counts as 0.
  static constexpr std::uint32_t SecondBit(std::string_view word) {
    const unsigned second = word.size() > 1 ? static_cast<unsigned char>(word[1]) : 0;
    return std::uint32_t{1} << (second % 32);
  }

  // The lengths and second characters of the words of one group.
  struct Shape {
    std::uint32_t lengths = 0;
    std::uint32_t seconds = 0;
  };

  static constexpr int FirstCode(std::string_view word) {
    return word.empty() ? 0 : static_cast<unsigned char>(word[0]);
  }

  std::array<WordEntry<Value>, Size> entries_{};
  std::array<std::uint16_t, 257> groupStart_{};
  std::array<Shape, 256> groupShapes_{};
};

}  // namespace veltro
