// The hub memory image: 32768 byte cells, each either written or not, and
// the highest address written since the last clear.
#pragma once

#include <cstdint>
#include <vector>

namespace veltro {

class ImageBuffer {
 public:
  static constexpr int kSize = 32768;

  // Starts as clear() leaves it, so the first pass needs no clear of its own.
  ImageBuffer();

  // Nothing written, highest address -1. Runs at the start of every pass
  // after the first.
  void clear();

  // The cell's value, or -1 when it was never written (also outside 0..32767).
  int get(int address) const;
  // Writes the low 8 bits of value; addresses outside 0..32767 are ignored.
  // Every placed byte comes here, so it is inline.
  void put(int address, int value) {
    if (!inRange(address)) return;
    values_[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(value & 0xFF);
    writtenFlags_[static_cast<std::size_t>(address / kFlagBits)] |= 1u << (address % kFlagBits);
    if (address > highestAddress_) highestAddress_ = address;
  }

  // The four bytes of `bits`, low byte first, from `address` on; all four
  // cells must lie in the image. Most placed bytes come in fours, as longs.
  void putLong(int address, std::uint32_t bits) {
    const auto first = static_cast<std::size_t>(address);
    std::uint8_t* const cells = values_.data() + first;
    for (std::size_t offset = 0; offset < 4; ++offset) {
      cells[offset] = static_cast<std::uint8_t>(bits >> (8 * offset) & 0xFF);
    }
    // The four cells' flags, which run over into the next flag word when
    // the long is not aligned.
    const std::uint64_t marks = std::uint64_t{0xF} << (first % kFlagBits);
    std::uint32_t* const flags = writtenFlags_.data() + first / kFlagBits;
    flags[0] |= static_cast<std::uint32_t>(marks);
    if (const auto over = static_cast<std::uint32_t>(marks >> kFlagBits); over != 0) flags[1] |= over;
    if (address + 3 > highestAddress_) highestAddress_ = address + 3;
  }

  int highestAddress() const { return highestAddress_; }
  void resetHighestAddress() { highestAddress_ = -1; }

  // All 32768 cells in address order, never-written ones as 0.
  const std::vector<std::uint8_t>& bytes() const { return values_; }

 private:
  static constexpr int kFlagBits = 32;

  static bool inRange(int address) { return address >= 0 && address < kSize; }
  bool isWritten(int address) const;

  std::vector<std::uint8_t> values_;         // 0 in every cell not written since the clear
  std::vector<std::uint32_t> writtenFlags_;  // one bit per cell, 32 cells a word
  int highestAddress_ = -1;
};

}  // namespace veltro
