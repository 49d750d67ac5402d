// Reads the operands of the PIC-style rows (/MPASM), whose patterns begin
// with "*": literals, file registers with a W or F destination flag, bit
// numbers, the TRIS registers and the STATUS flags. The destination choice
// and the STATUS bit are handed to the expansion through the I bit or the
// marker's second character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "isa/ExpansionParts.h"

namespace veltro {

class PicOperands {
 public:
  explicit PicOperands(const ExpansionParts& parts) : parts_(parts) {}

  // ORs the operand fields into `word`; may change `marker`.
  void parse(std::uint32_t& word, std::string_view pattern, std::string& marker);

 private:
  void skipHash();
  // The register address of TRISA/TRISB at the current token, consumed; 0
  // when the token is neither.
  std::uint32_t takeTrisRegister();
  // Sets the I bit for a W destination after the ", ".
  void requiredDestination(std::uint32_t& word);
  // Puts "W" into the marker for a W destination after an optional ", ".
  void optionalDestination(std::string& marker);
  void fileDestinationOnly();
  void bitOperands(std::uint32_t& word, std::string& marker);
  void statusBit(std::string& marker);

  const ExpansionParts& parts_;
};

}  // namespace veltro
