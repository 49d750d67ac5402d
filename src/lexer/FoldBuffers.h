// The buffers the upper case of a token is folded into where the line does
// not show it: one for the current token and one for the previous, so the
// previous token's upper case stays while the next token is scanned.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace veltro {

class FoldBuffers {
 public:
  // Makes both buffers at least `length` long; no upper case of a token is
  // longer than its line, so a name is folded straight into its buffer.
  // The usual line needs no growth.
  void fitLine(std::size_t length) {
    if (length > capacity_) grow(length);
  }
  std::string& operator[](int slot) { return buffers_[slot]; }

 private:
  void grow(std::size_t length);

  std::array<std::string, 2> buffers_;
  // Neither buffer is shorter; they never shrink.
  std::size_t capacity_ = 0;
};

}  // namespace veltro
