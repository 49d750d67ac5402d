// _CLKMODE, _XINFREQ and _CLKFREQ: the clock mode byte and the input
// frequency at the start of the image, checked against the chip's limits.
#pragma once

#include <cstdint>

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
  void setClockFrequency(std::int32_t frequency);

  AssemblerParts& parts_;
};

}  // namespace veltro
