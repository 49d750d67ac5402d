// _CLKMODE, _XINFREQ and _CLKFREQ: the clock mode byte and the input
// frequency at the start of the image, checked against the chip's limits.
#pragma once

#include <cstdint>
#include <string>

#include "source/AssemblerParts.h"

namespace veltro {

class ClockDirectives {
 public:
  explicit ClockDirectives(AssemblerParts& parts) : parts_(parts) {}

  // Each is called with its directive word as the current token.
  void clockMode();
  void inputFrequency();
  void clockFrequency();

  // End of the first pass: a clock mode needs a frequency.
  void checkEndOfPass();

 private:
  // Stores the input frequency in bytes 0 to 3 and checks it against the
  // chosen clock mode.
  void setClockFrequency(std::int32_t frequency);
  // Reads "+ PLLnX" after the setting and folds it into the mode byte.
  std::uint8_t applyPllMultiplier(std::uint8_t mode);
  // The frequency directives' shared start: a mode must come first.
  std::int32_t readFrequencyOperand();
  void adviseCrystalRange(std::int32_t frequency);

  // Bytes 0 to 4 count as specified once written in the current pass.
  bool isSpecified(int address) const;

  AssemblerParts& parts_;
};

}  // namespace veltro
