/*
 * Checks the boot header that is written at the start of the image, in its standard and minimal
 * forms, and the checksum that completes the image. Writing the header also sets the location
 * counters, so code placed next lands right behind it. The clock bytes 0 to 4 and the checksum in
 * byte 5 are left unwritten by the header. The checksum covers the whole image, so it has to be
 * computed after the last other byte is in place.
 */
#include "image/BootHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "image/ImageBuffer.h"
#include "image/LocationCounters.h"
#include "image/Placement.h"
#include "support/RecordingReporter.h"

namespace veltro {
namespace {

// The buffer answers -1 for a cell that was never written, which lets the tables tell an untouched
// byte from a written zero.
constexpr int kLeftAlone = -1;

std::vector<int> HeaderCells(const ImageBuffer& image, int length) {
  std::vector<int> cells;
  for (int address = 0; address < length; ++address) cells.push_back(image.get(address));
  return cells;
}

int ByteSum(const ImageBuffer& image) {
  const std::vector<std::uint8_t> bytes = image.bytes();
  // The plain int sum cannot overflow: 32768 bytes of 255 come to 8355840.
  return std::accumulate(bytes.begin(), bytes.end(), 0) % 256;
}

TEST(BootHeaderTest, StandardHeaderByteForByte) {
  ImageBuffer image;
  LocationCounters state;
  // A leftover value, so that the final 0 proves the header resets ORG.
  state.org = 99;
  WriteBootHeader(false, image, state);

  // A one-character alias keeps the table below aligned, one column per byte.
  const int _ = kLeftAlone;
  // clang-format off
  const std::vector<int> expected = {
      _,    _,    _,    _,    _,    _,    0x10, 0x00, 0x00, 0x80,  // clock, checksum, pbase, vbase
      0x18, 0x00, 0x20, 0x00, 0x10, 0x00,                          // dbase, pcurr, dcurr
      0xFF, 0xFF, 0xF9, 0xFF, 0xFF, 0xFF, 0xF9, 0xFF,              // stack frame
      0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,              // object header, method
      0x35, 0x38, 0x28, 0x35, 0x2C, 0x32, 0x00, 0x00,              // bytecodes, padding
      _,                                                           // first code byte
  };
  // clang-format on
  EXPECT_EQ(HeaderCells(image, 41), expected);
  EXPECT_EQ(state.pc, 40);
  EXPECT_EQ(state.org, 0);
}

TEST(BootHeaderTest, MinimalHeaderByteForByte) {
  // Here the bytecodes start at 24 instead of 32, matching pcurr 0x18, and bytes 30 and 31 stay
  // unwritten although code starts only at 32.
  ImageBuffer image;
  LocationCounters state;
  WriteBootHeader(true, image, state);

  const int _ = kLeftAlone;
  // clang-format off
  const std::vector<int> expected = {
      _,    _,    _,    _,    _,    _,    0x10, 0x00, 0x00, 0x80,  // clock, checksum, pbase, vbase
      0x18, 0x00, 0x18, 0x00, 0x10, 0x00,                          // dbase, pcurr, dcurr
      0xFF, 0xFF, 0xF9, 0xFF, 0xFF, 0xFF, 0xF9, 0xFF,              // stack frame
      0x35, 0x37, 0x04, 0x35, 0x2C, 0x32, _,    _,                 // bytecodes
      _,                                                           // first code byte
  };
  // clang-format on
  EXPECT_EQ(HeaderCells(image, 33), expected);
  EXPECT_EQ(state.pc, 32);
  EXPECT_EQ(state.org, 0);
}

TEST(BootHeaderTest, HeaderLeavesClockBytesAlone) {
  ImageBuffer image;
  for (int address = 0; address <= 4; ++address) image.put(address, 0xA0 + address);
  LocationCounters state;
  WriteBootHeader(false, image, state);
  for (int address = 0; address <= 4; ++address) EXPECT_EQ(image.get(address), 0xA0 + address);
}

TEST(BootHeaderTest, ChecksumCompletesTheSumToAMultipleOf256) {
  struct Cell {
    int address, value;
  };
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    int checksum;
  };
  // 18 * 255 + 70 = 4660 = 0x1234. The low byte is 0x34, so the checksum is 0x100 - 0x34 = 0xCC.
  // The last cell sits at the top address, which shows that the sum reaches the end of the image.
  std::vector<Cell> sum0x1234;  // 0x12 cells of 0xFF and one of 0x46
  for (int i = 0; i < 0x12; ++i) sum0x1234.push_back({100 + i, 0xFF});
  sum0x1234.push_back({32767, 0x46});
  // The third row holds 0x77 in the checksum byte itself. It must not count, so only the 1 remains
  // and the result is 0xFF.
  const std::vector<Case> cases = {
      {"sum 0x1234", sum0x1234, 0xCC},
      {"multiple of 256", {{1000, 0x80}, {2000, 0x80}}, 0},
      {"old checksum ignored", {{5, 0x77}, {6, 0x01}}, 0xFF},
      {"empty image", {}, 0},
  };
  for (const Case& c : cases) {
    ImageBuffer image;
    for (const Cell& cell : c.cells) image.put(cell.address, cell.value);
    ComputeImageChecksum(image);
    EXPECT_EQ(image.get(5), c.checksum) << c.what;
    EXPECT_EQ(ByteSum(image), 0) << c.what;
  }
}

TEST(BootHeaderTest, OneInstructionAfterEitherHeader) {
  struct Case {
    bool minimal;
    int codeAddress;
    int pcurr;
  };
  for (const Case& c : {Case{false, 40, 0x20}, Case{true, 32, 0x18}}) {
    ImageBuffer image;
    LocationCounters state;
    RecordingReporter errors;
    Placement placement(state, image, errors);
    WriteBootHeader(c.minimal, image, state);
    // Later writes alone count towards the highest address now. The clock and checksum bytes lie
    // below the code, so the last code byte decides it.
    image.resetHighestAddress();
    for (int address = 0; address <= 4; ++address) image.put(address, 0x11 * (address + 1));
    placement.emitLong(static_cast<std::int32_t>(0xA0BC0E01));
    // Must follow the clock bytes and the instruction, or the byte sum checked below would no
    // longer be 0.
    ComputeImageChecksum(image);

    const std::vector<std::uint8_t> bytes = image.bytes();
    EXPECT_FALSE(errors.errorReported());
    // The long is stored low byte first, so 0x01 is at the code address and 0xA0 three bytes on.
    EXPECT_EQ(bytes[static_cast<std::size_t>(c.codeAddress)], 0x01) << c.minimal;
    EXPECT_EQ(bytes[static_cast<std::size_t>(c.codeAddress) + 3], 0xA0) << c.minimal;
    EXPECT_EQ(bytes[12] | bytes[13] << 8, c.pcurr) << c.minimal;
    EXPECT_EQ(image.highestAddress(), c.codeAddress + 3) << c.minimal;
    EXPECT_EQ(ByteSum(image), 0) << c.minimal;
    // The two gap bytes behind the minimal bytecodes were never written and come out as 0 in the
    // finished image.
    if (c.minimal) {
      EXPECT_EQ(bytes[30], 0);
      EXPECT_EQ(bytes[31], 0);
    }
  }
}

}  // namespace
}  // namespace veltro
