/*
 * Grows the fold buffers, sparing one a string already made longer.
 */
#include "lexer/FoldBuffers.h"

namespace veltro {

void FoldBuffers::grow(std::size_t length) {
  for (std::string& buffer : buffers_) {
    if (buffer.size() < length) buffer.resize(length);
  }
  capacity_ = length;
}

}  // namespace veltro
