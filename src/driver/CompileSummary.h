// What a successful compilation made, and the one line of --verbose that
// says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltro {

struct CompileSummary {
  std::vector<std::int32_t> cogImageLongs;  // the extent of each cog image
  std::int32_t hubEnd = 0;                  // the hub bytes used: $0000 up to here
  bool hasClock = false;                    // a boot header carries a clock setting
  std::int64_t clockHertz = 0;              // the system clock: input times PLL
  std::string clockMode;                    // "XTAL1+PLL16X"; "" when none was set
  std::string imageFile;
};

// "PROG.ASM: 2 cog images (212 + 48 longs), hub $0000-$0370, clock 80 MHz
// (XTAL1 + PLL16X) -> PROG.EEP"
std::string SummaryLine(const std::string& sourceName, const CompileSummary& summary);

}  // namespace veltro
