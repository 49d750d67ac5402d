#include "image/ImageBuffer.h"

#include <algorithm>

namespace veltro {

ImageBuffer::ImageBuffer() : values_(kSize, 0), writtenFlags_(kSize / kFlagBits, 0) {}

// The values are cleared too, so the cells are the image as they stand.
void ImageBuffer::clear() {
  std::fill(values_.begin(), values_.end(), std::uint8_t{0});
  std::fill(writtenFlags_.begin(), writtenFlags_.end(), 0u);
  highestAddress_ = -1;
}

int ImageBuffer::get(int address) const {
  if (!inRange(address) || !isWritten(address)) return -1;
  return values_[static_cast<std::size_t>(address)];
}

bool ImageBuffer::isWritten(int address) const {
  const std::uint32_t flags = writtenFlags_[static_cast<std::size_t>(address / kFlagBits)];
  return (flags >> (address % kFlagBits) & 1u) != 0;
}

}  // namespace veltro
