// What a set of words looks like from outside, kept small enough to ask
// before any lookup: most words that are none of the set are ruled out by
// their first character, length and second character.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltro {

// The first characters, lengths and second characters of a set of words.
class WordShapes {
 public:
  constexpr void add(std::string_view word) {
    Shape& shape = shapes_[FirstCode(word)];
    shape.lengths |= LengthBit(word);
    shape.seconds |= SecondBit(word);
  }

  // False when no word of the set can be `word`.
  constexpr bool mayHold(std::string_view word) const {
    if (word.empty()) return false;
    const Shape& shape = shapes_[FirstCode(word)];
    return (shape.lengths & LengthBit(word)) != 0 && (shape.seconds & SecondBit(word)) != 0;
  }

  static constexpr int FirstCode(std::string_view word) {
    return word.empty() ? 0 : static_cast<unsigned char>(word[0]);
  }

 private:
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

  // The lengths and second characters of the words of one first character.
  struct Shape {
    std::uint32_t lengths = 0;
    std::uint32_t seconds = 0;
  };

  std::array<Shape, 256> shapes_{};
};

}  // namespace veltro
