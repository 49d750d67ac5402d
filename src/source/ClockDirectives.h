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

  // Start of a pass: no clock mode chosen yet.
  void resetForPass() {
    clockModeName_.clear();
    pllMultiplier_ = 1;
    clockModeLine_ = 0;
    clockModeColumn_ = 0;
  }

  // The chosen mode's name and PLL factor, for the summary of a run.
  const std::string& modeName() const { return clockModeName_; }
  int pllMultiplier() const { return pllMultiplier_; }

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
  // The chosen mode's name ("XTAL1+PLL16X"); empty before _CLKMODE.
  std::string clockModeName_;
  int pllMultiplier_ = 1;
  // Where _CLKMODE was set, for the note of a missing frequency.
  int clockModeLine_ = 0;
  int clockModeColumn_ = 0;
};

}  // namespace veltro
