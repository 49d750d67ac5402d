// Rows with a marker are not placed as one word: the stack pseudo-
// instructions and the PIC-style rows expand into sequences of real
// instructions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "source/AssemblerParts.h"

namespace veltro {

class Expansions {
 public:
  explicit Expansions(AssemblerParts& parts) : parts_(parts) {}

  // The word as its operands were assembled; the marker selects the
  // expansion by its characters 2 to 4.
  void expandMarked(std::uint32_t word, std::string_view marker);

  // The operands of a PIC-style row (pattern beginning with "*"); may change
  // the marker.
  void parsePicOperands(std::uint32_t& word, std::string_view pattern, std::string& marker);

 private:
  AssemblerParts& parts_;
};

}  // namespace veltro
