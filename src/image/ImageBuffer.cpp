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

std::vector<std::uint8_t> ImageBuffer::bytes() const {
  std::vector<std::uint8_t> image(kSize, 0);
  for (int address = 0; address < kSize; ++address) {
    const auto cell = static_cast<std::size_t>(address);
    if (isWritten(address)) image[cell] = values_[cell];
  }
  return image;
}

bool ImageBuffer::isWritten(int address) const {
  const std::uint32_t flags = writtenFlags_[static_cast<std::size_t>(address / kFlagBits)];
  return (flags >> (address % kFlagBits) & 1u) != 0;
}

}  // namespace veltro
