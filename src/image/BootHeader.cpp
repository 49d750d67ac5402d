#include "image/BootHeader.h"

#include <cstdint>
#include <string_view>

namespace veltro {

namespace {

constexpr int kChecksumAddress = 5;

// One group of two hex digits and a blank per byte; "--" leaves the byte
// alone. Bytes 0 to 4 are the clock settings, byte 5 the checksum. Then
// pbase, vbase, dbase, pcurr and dcurr, the interpreter's initial stack frame
// and a bytecode program that restarts cog 0 with the code after the header.
constexpr std::string_view kStandardHeader =
    "-- -- -- -- -- -- 10 00 00 80 18 00 20 00 10 00 "
    "FF FF F9 FF FF FF F9 FF 00 00 00 00 08 00 00 00 "
    "35 38 28 35 2C 32 00 00 ";
constexpr std::string_view kMinimalHeader =
    "-- -- -- -- -- -- 10 00 00 80 18 00 18 00 10 00 "
    "FF FF F9 FF FF FF F9 FF 35 37 04 35 2C 32 -- -- ";

constexpr int kGroupWidth = 3;
static_assert(kStandardHeader.size() == 40 * kGroupWidth);
static_assert(kMinimalHeader.size() == 32 * kGroupWidth);

int HexDigit(char c) { return (c >= '0' && c <= '9') ? c - '0' : c - 'A' + 10; }

}  // namespace

void WriteBootHeader(bool minimal, ImageBuffer& image, LocationCounters& counters) {
  const std::string_view header = minimal ? kMinimalHeader : kStandardHeader;
  const int length = static_cast<int>(header.size()) / kGroupWidth;
  for (int address = 0; address < length; ++address) {
    const std::string_view group =
        header.substr(static_cast<std::size_t>(address) * kGroupWidth, 2);
    if (group == "--") continue;
    image.put(address, HexDigit(group[0]) * 16 + HexDigit(group[1]));
  }
  counters.pc = length;
  counters.org = 0;
}

void ComputeImageChecksum(ImageBuffer& image) {
  image.put(kChecksumAddress, 0);
  unsigned sum = 0;
  for (const std::uint8_t value : image.bytes()) sum += value;
  image.put(kChecksumAddress, static_cast<int>((256 - sum % 256) % 256));
}

}  // namespace veltro
