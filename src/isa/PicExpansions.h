// The PIC-style instructions (/MPASM) as Propeller code: the accumulator W
// is an ordinary cog register, skip-if instructions become jumps over the
// next long, STATUS bits are set and tested through the C and Z flags, and
// the TRIS registers are the direction registers with inverted bits.
#pragma once

#include <cstdint>
#include <string_view>

#include "isa/ExpansionParts.h"

namespace veltro {

class PicExpansions {
 public:
  explicit PicExpansions(const ExpansionParts& parts) : parts_(parts) {}

  // Expands `word` when `selector` (marker characters 2 to 4) is a PIC-style
  // marker; returns false, placing nothing, for any other selector.
  bool expand(std::string_view selector, std::uint32_t word);

 private:
  bool expandWordForms(std::string_view selector, std::uint32_t word);
  bool expandFlagForms(std::string_view selector, std::uint32_t word);
  bool expandTrisForms(std::string_view selector, std::uint32_t word);

  void registerWithW(std::uint32_t word);
  void moveFile(std::uint32_t word);
  // INCF, DECF and their skip forms; `selector` is e.g. "PIZ" or "WDN".
  void countAndSkip(std::string_view selector, std::uint32_t word);
  void complement(std::uint32_t word, bool intoW);
  void setStatusFlag(std::string_view selector, std::uint32_t word);
  void skipOnStatusFlag(int skipCondition, std::uint32_t word);
  void writeTris(std::uint32_t word);
  void readTris(std::uint32_t word);
  void testTris(std::uint32_t word);

  std::uint32_t wRegister();
  std::uint32_t literalMinusOne();
  void emit(std::uint32_t word);
  // A jump over the next long, placed as `mnemonic` reg, #(n+2).
  void skipNext(int cond, std::string_view mnemonic, std::uint32_t reg, bool write);
  void copyIntoW(int cond, std::uint32_t file);

  const ExpansionParts& parts_;
};

}  // namespace veltro
