// The stack pseudo-instructions: a software stack in cog registers and
// moves through pointer registers. A cog reaches a register through a
// pointer only by patching an instruction's source or destination field, so
// each expansion patches either a shared four-long stack routine (placed at
// the first STKINIT of a module) or an instruction placed inline.
#pragma once

#include <cstdint>
#include <string_view>

#include "isa/ExpansionParts.h"

namespace veltro {

class StackExpansions {
 public:
  explicit StackExpansions(const ExpansionParts& parts) : parts_(parts) {}

  // Expands `word` when `selector` (marker characters 2 to 4) is a stack
  // marker; returns false, placing nothing, for any other selector.
  bool expand(std::string_view selector, std::uint32_t word);

 private:
  // A value for a patching MOVS or MOVD: an immediate or a register.
  struct PatchValue {
    std::uint32_t value;
    bool immediate;
  };

  void stackInit(std::uint32_t word);
  void placeStackRoutine();
  void putOnTop(std::uint32_t word, bool push);
  void takeFromTop(std::uint32_t word, bool pop);
  void pushReturn(std::uint32_t word);
  void popReturn(std::uint32_t word);
  void moveIndirect(std::uint32_t word, PatchValue source, PatchValue dest);
  void reboot(std::uint32_t word);

  // Reports when no STKINIT placed the routine yet.
  bool haveStackRoutine();
  // MOVS and MOVD into `entry`, then a call of the routine at `entry`.
  void callRoutine(int cond, std::uint32_t entry, PatchValue source, PatchValue dest);
  // MOVS and MOVD into the fourth long from here, a spacer and the move.
  void patchInline(int cond, PatchValue source, PatchValue dest);
  void patch(int cond, std::string_view mnemonic, std::uint32_t target, PatchValue value);
  void adjustPointer(int cond, std::string_view mnemonic, std::uint32_t pointer);

  const ExpansionParts& parts_;
};

}  // namespace veltro
