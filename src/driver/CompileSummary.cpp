/*
 * Puts the summary line together from left to right and leaves out what does not apply: the image
 * sizes when there are no cog images, and the clock when hasClock is false.
 */
#include "driver/CompileSummary.h"

#include "base/Text.h"

namespace veltro {

namespace {

// 80 MHz, 6.25 MHz, 0.02 MHz.
std::string MegahertzText(std::int64_t hertz) {
  std::string text = std::to_string(hertz / 1'000'000);
  // Adding 1,000,000 keeps the leading zeros of the fraction: 20,000 Hz gives "1020000", then
  // "020000", and "02" once the trailing zeros are dropped.
  std::string fraction = std::to_string(1'000'000 + hertz % 1'000'000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text + " MHz";
}

std::string SpacedMode(std::string mode) {
  const std::size_t plus = mode.find('+');
  if (plus != std::string::npos) mode.replace(plus, 1, " + ");
  return mode;
}

}  // namespace

std::string SummaryLine(const std::string& sourceName, const CompileSummary& summary) {
  const std::size_t images = summary.cogImageLongs.size();
  std::string line = sourceName + ": " + std::to_string(images) + (images == 1 ? " cog image" : " cog images");
  if (images > 0) {
    line += " (";
    for (std::size_t i = 0; i < images; ++i) {
      if (i > 0) line += " + ";
      line += std::to_string(summary.cogImageLongs[i]);
    }
    // The singular needs one image of exactly one long; two images of one long each read "(1 + 1
    // longs)".
    line += images == 1 && summary.cogImageLongs[0] == 1 ? " long)" : " longs)";
  }
  line += ", hub $0000-$" + FormatHex(summary.hubEnd, 4);
  if (summary.hasClock) {
    if (summary.clockMode.empty()) {
      line += ", clock RCFAST (none set)";
    } else {
      line += ", clock " + MegahertzText(summary.clockHertz) + " (" + SpacedMode(summary.clockMode) + ")";
    }
  }
  return line + " -> " + summary.imageFile;
}

}  // namespace veltro
