/*
 * Turns the clock directives into five bytes at the start of the boot image: the input frequency
 * at 0 to 3 and the mode at 4. clockMode has to come first, because it records the mode name and
 * PLL multiplier that the two frequency directives need for division and range checks. The image
 * itself tells whether a value was already given, and checkEndOfPass uses this to find a mode left
 * without a frequency.
 */
#include "source/ClockDirectives.h"

#include <array>
#include <string_view>

#include "base/ErrorReporter.h"
#include "base/Text.h"
#include "expr/Evaluator.h"
#include "image/ImageBuffer.h"
#include "lexer/TokenStream.h"

namespace veltro {
namespace {

// Where the boot image keeps the clock setup.
constexpr int kFrequencyAddress = 0;  // bytes 0 to 3, little-endian
constexpr int kModeAddress = 4;

constexpr std::int32_t kMaxInputFrequency = 80'000'000;
constexpr std::int32_t kMaxClockFrequency = 96'000'000;
constexpr std::int32_t kMaxPllInputFrequency = 6'000'000;
constexpr std::int32_t kOneMegahertz = 1'000'000;

struct ClockSetting {
  std::string_view name;
  std::uint8_t mode;          // the chip's clock register value
  std::int32_t ownFrequency;  // internal oscillators carry their own; 0 = none
};

constexpr std::array<ClockSetting, 6> kClockSettings{{
    {"RCFAST", 0x00, 12'000'000},
    {"RCSLOW", 0x01, 20'000},
    {"XINPUT", 0x22, 0},
    {"XTAL1", 0x2A, 0},
    {"XTAL2", 0x32, 0},
    {"XTAL3", 0x3A, 0},
}};

struct PllSetting {
  std::string_view name;
  int multiplier;
  std::uint8_t code;  // PLL enable, oscillator enable and clock select 3 to 7
};

constexpr std::array<PllSetting, 5> kPllSettings{{
    {"PLL1X", 1, 0x63},
    {"PLL2X", 2, 0x64},
    {"PLL4X", 4, 0x65},
    {"PLL8X", 8, 0x66},
    {"PLL16X", 16, 0x67},
}};

// One crystal gain advice: applies to `mode` when the input frequency lies
// above (or below) `limit`. The first entry that applies is the one given.
struct CrystalAdvice {
  std::string_view mode;
  bool whenAbove;
  std::int32_t limit;
  std::string_view message;
};

// Within one mode the more extreme limit must come first: 25 MHz on XTAL1 passes over the 32 MHz
// entry and stops at the 20 MHz one, though the 16 MHz entry fits too.
constexpr std::array<CrystalAdvice, 8> kCrystalAdvice{{
    {"XTAL1", true, 32'000'000, "Should be _CLKMODE XTAL3"},
    {"XTAL1", true, 20'000'000, "Should be _CLKMODE XTAL2 or XTAL3"},
    {"XTAL1", true, 16'000'000, "Should be _CLKMODE XTAL2"},
    {"XTAL2", false, 8'000'000, "Should be _CLKMODE XTAL1"},
    {"XTAL2", true, 32'000'000, "Should be _CLKMODE XTAL3"},
    {"XTAL3", false, 8'000'000, "Should be _CLKMODE XTAL1"},
    {"XTAL3", false, 16'000'001, "Should be _CLKMODE XTAL1 or XTAL2"},  // up to 16 MHz
    {"XTAL3", false, 20'000'000, "Should be _CLKMODE XTAL2"},
}};

bool Applies(const CrystalAdvice& advice, std::int32_t frequency) {
  return advice.whenAbove ? frequency > advice.limit : frequency < advice.limit;
}

// " for 5MHz crystal", or " for 12500000Hz crystal" when not whole megahertz.
std::string CrystalSuffix(std::int32_t frequency) {
  if (frequency % kOneMegahertz == 0) return " for " + DecimalText(frequency / kOneMegahertz) + "MHz crystal";
  return " for " + DecimalText(frequency) + "Hz crystal";
}

}  // namespace

// A negative value marks a byte that has not been specified. Zero counts as specified, which
// RCFAST with its mode 0x00 relies on.
bool ClockDirectives::isSpecified(int address) const { return parts_.image.get(address) >= 0; }

void ClockDirectives::clockMode() {
  TokenStream& tokens = parts_.tokens;
  clockModeLine_ = parts_.position.lineNumber;
  // Taken before advancing, so the note at the end of the pass points to the directive and not to
  // its operand.
  clockModeColumn_ = tokens.current().startPos;
  tokens.advance();
  const ClockSetting* setting = nullptr;
  for (const ClockSetting& candidate : kClockSettings) {
    if (tokens.is(candidate.name)) setting = &candidate;
  }
  if (setting == nullptr) {
    parts_.errors.reportError("RCFAST, RCSLOW or an XTAL setting*");
    return;
  }
  clockModeName_ = std::string(setting->name);
  // Reset so that a multiplier from an earlier _CLKMODE does not divide the frequency for this
  // one.
  pllMultiplier_ = 1;
  // The RC oscillators fill the frequency bytes here, so a later _XINFREQ or _CLKFREQ in pass 1 is
  // reported as already specified.
  if (setting->ownFrequency != 0) setClockFrequency(setting->ownFrequency);
  tokens.advance();
  const std::uint8_t mode = applyPllMultiplier(setting->mode);
  // Checked before the put, which would otherwise make the mode look already specified.
  if (parts_.position.pass == 1 && isSpecified(kModeAddress)) parts_.errors.reportError("_CLKMODE already specified");
  parts_.image.put(kModeAddress, mode);
}

std::uint8_t ClockDirectives::applyPllMultiplier(std::uint8_t mode) {
  TokenStream& tokens = parts_.tokens;
  if (!tokens.is("+")) return mode;
  tokens.advance();
  const PllSetting* pll = nullptr;
  for (const PllSetting& candidate : kPllSettings) {
    if (tokens.is(candidate.name)) pll = &candidate;
  }
  if (pll == nullptr) {
    parts_.errors.reportError("PLL multiplier*");
    return mode;
  }
  if (StartsWith(clockModeName_, "RC")) {
    parts_.errors.reportError("Cannot use PLL multiplier with " + clockModeName_);
  } else {
    clockModeName_.append("+").append(pll->name);
    // Bit 1 is cleared because the PLL code brings its own clock select. XTAL1 with PLL16X goes
    // from 0x2A to 0x28 and then 0x6F; with PLL2X a leftover bit would turn select 4 into 6.
    mode = static_cast<std::uint8_t>((mode & ~0x02u) | pll->code);
    pllMultiplier_ = pll->multiplier;
  }
  tokens.advance();
  return mode;
}

std::int32_t ClockDirectives::readFrequencyOperand() {
  if (clockModeName_.empty()) parts_.errors.reportError("_CLKMODE must be specified first");
  parts_.tokens.advance();
  return parts_.evaluator.evaluatePositive();
}

void ClockDirectives::inputFrequency() {
  const std::int32_t frequency = readFrequencyOperand();
  if (frequency > kMaxInputFrequency) {
    parts_.errors.reportError("Clock input frequency cannot be greater than 80MHz");
  }
  setClockFrequency(frequency);
}

// The image holds the oscillator input, so the wanted system clock is
// divided by the PLL multiplier.
void ClockDirectives::clockFrequency() {
  const std::int32_t frequency = readFrequencyOperand();
  if (frequency > kMaxClockFrequency) {
    parts_.errors.reportError("Internal clock frequency cannot be greater than 96MHz");
  }
  // 80 MHz with PLL16X stores 5,000,000; a remainder is dropped.
  setClockFrequency(frequency / pllMultiplier_);
}

void ClockDirectives::setClockFrequency(std::int32_t frequency) {
  if (parts_.position.pass == 1 && isSpecified(kFrequencyAddress)) {
    parts_.errors.reportError("_XINFREQ or _CLKFREQ already specified");
  }
  const auto bits = static_cast<std::uint32_t>(frequency);
  // 5,000,000 is 0x004C4B40, so addresses 0 to 3 receive 0x40, 0x4B, 0x4C and 0x00.
  for (int byte = 3; byte >= 0; --byte) {
    parts_.image.put(kFrequencyAddress + byte, static_cast<int>(bits >> (8 * byte) & 0xFF));
  }
  // For _CLKFREQ this is the divided value: 96 MHz is accepted with PLL16X as 6 MHz but reported
  // with PLL8X as 12 MHz.
  if (clockModeName_.find("PLL") != std::string::npos && frequency > kMaxPllInputFrequency) {
    parts_.errors.reportError("Input frequency cannot be greater than 6MHz when PLL enabled");
  }
  adviseCrystalRange(frequency);
}

void ClockDirectives::adviseCrystalRange(std::int32_t frequency) {
  // Five characters drop the PLL part, so "XTAL1+PLL16X" becomes "XTAL1"; the shortened RC and
  // XINPUT names match no advice.
  const std::string_view oscillator = std::string_view(clockModeName_).substr(0, 5);
  for (const CrystalAdvice& advice : kCrystalAdvice) {
    if (advice.mode == oscillator && Applies(advice, frequency)) {
      parts_.errors.reportError(std::string(advice.message) + CrystalSuffix(frequency));
      return;
    }
  }
}

void ClockDirectives::checkEndOfPass() {
  // The RC modes pass this test because clockMode wrote their frequency.
  if (isSpecified(kModeAddress) && !isSpecified(kFrequencyAddress)) {
    // Read before reporting, so that this error does not count itself and the note goes only with
    // a first error.
    const bool first = !parts_.errors.errorReported();
    parts_.errors.reportError("No _XINFREQ or _CLKFREQ specified");
    if (first) {
      parts_.errors.addNote("_CLKMODE is set here; add _XINFREQ or _CLKFREQ after it", clockModeLine_,
                            clockModeColumn_);
    }
  }
}

}  // namespace veltro
