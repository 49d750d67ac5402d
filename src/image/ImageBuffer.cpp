#include "image/ImageBuffer.h"

#include <algorithm>

namespace veltro {

ImageBuffer::ImageBuffer() : values_(kSize, 0), writtenFlags_(kSize / kFlagBits, 0) {}

// Only the flags are cleared: a stale value is never read without its flag.
void ImageBuffer::clear() {
  std::fill(writtenFlags_.begin(), writtenFlags_.end(), 0u);
  highestAddress_ = -1;
}

int ImageBuffer::get(int address) const {
  if (!inRange(address) || !isWritten(address)) return -1;
  return values_[static_cast<std::size_t>(address)];
}

// A cell keeps its value from an earlier pass until it is written again,
// so the flags decide what shows: whole runs of 32 cells at a time.
std::vector<std::uint8_t> ImageBuffer::bytes() const {
  constexpr auto kRunLength = static_cast<std::size_t>(kFlagBits);
  std::vector<std::uint8_t> image(values_);
  for (std::size_t run = 0; run < writtenFlags_.size(); ++run) {
    const std::uint32_t flags = writtenFlags_[run];
    if (flags == ~0u) continue;
    for (std::size_t bit = 0; bit < kRunLength; ++bit) {
      if ((flags >> bit & 1u) == 0) image[run * kRunLength + bit] = 0;
    }
  }
  return image;
}

bool ImageBuffer::isWritten(int address) const {
  const std::uint32_t flags = writtenFlags_[static_cast<std::size_t>(address / kFlagBits)];
  return (flags >> (address % kFlagBits) & 1u) != 0;
}

}  // namespace veltro
