/*
 * Compiles small sources with clock settings and checks what they leave in the first five bytes of
 * the image, or which error they raise. The success cases go through ClockBytes(), which cuts
 * those bytes out, and Expected(), which builds the same five from a frequency and a mode. The
 * failure cases compare the first-pass and range errors word for word and want no image. The last
 * test assembles a whole example program and follows a pointer in its image to the text it names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/CompileFixture.h"

namespace veltro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Image bytes 0 to 3 (input frequency, little-endian) and 4 (clock mode).
Bytes ClockBytes(const CompileRun& run) {
  // A shorter image gives an empty result, which can never equal the five expected bytes, so the
  // test fails without reading past the end.
  if (run.image.size() < 5) return {};
  return Bytes(run.image.begin(), run.image.begin() + 5);
}

Bytes Expected(std::uint32_t frequency, std::uint8_t mode) {
  // Lowest byte first: 5'000'000 is 0x004C4B40 and gives 40 4B 4C 00. The casts keep the low eight
  // bits of each shifted value.
  return {static_cast<std::uint8_t>(frequency), static_cast<std::uint8_t>(frequency >> 8),
          static_cast<std::uint8_t>(frequency >> 16), static_cast<std::uint8_t>(frequency >> 24), mode};
}

struct ClockCase {
  std::string source;
  // The input frequency expected in the image, which differs from a _CLKFREQ in the source when a
  // PLL is on.
  std::uint32_t frequency;
  std::uint8_t mode;
};

TEST(ClockTest, SettingsGiveTheModeByteAndInputFrequency) {
  // With a PLL, _CLKFREQ is divided by the multiplier: 80'000'000 / 16 gives 5'000'000, and
  // 40'000'007 / 8 gives the same, as the rest of 7 is dropped. RCFAST and RCSLOW bring their own
  // frequency and need no second line. Several cases sit exactly on a limit that FaultsAreReported
  // passes by a little, such as 16 MHz for XTAL1.
  const std::vector<ClockCase> cases = {
      {"_CLKMODE XTAL1 + PLL16X\n_XINFREQ 5_000_000", 5'000'000, 0x6F},
      {"_CLKMODE XTAL1 + PLL16X\n_CLKFREQ 80_000_000", 5'000'000, 0x6F},  // the input, not the PLL output
      {"_CLKMODE RCFAST", 12'000'000, 0x00},
      {"_CLKMODE RCSLOW", 20'000, 0x01},
      {"_CLKMODE XINPUT\n_XINFREQ 80_000_000", 80'000'000, 0x22},
      {"_CLKMODE XINPUT\n_CLKFREQ 96_000_000", 96'000'000, 0x22},
      {"_CLKMODE XTAL1\n_XINFREQ 16_000_000", 16'000'000, 0x2A},
      {"_CLKMODE XTAL2\n_XINFREQ 8_000_000", 8'000'000, 0x32},
      {"_CLKMODE XTAL2\n_XINFREQ 32_000_000", 32'000'000, 0x32},
      {"_CLKMODE XTAL3\n_XINFREQ 20_000_000", 20'000'000, 0x3A},
      {"_CLKMODE XINPUT + PLL1X\n_XINFREQ 6_000_000", 6'000'000, 0x63},
      {"_CLKMODE XINPUT + PLL2X\n_XINFREQ 1", 1, 0x64},
      {"_CLKMODE XINPUT + PLL4X\n_XINFREQ 5_000_000", 5'000'000, 0x65},
      {"_CLKMODE XINPUT + PLL8X\n_XINFREQ 5_000_000", 5'000'000, 0x66},
      {"_CLKMODE XINPUT + PLL16X\n_XINFREQ 5_000_000", 5'000'000, 0x67},
      {"_CLKMODE XTAL1+PLL1X\n_XINFREQ 5_000_000", 5'000'000, 0x6B},
      {"_CLKMODE xtal1 + pll2x\n_XINFREQ 5_000_000", 5'000'000, 0x6C},
      {"_CLKMODE XTAL1 + PLL4X\n_XINFREQ 5_000_000", 5'000'000, 0x6D},
      {"_CLKMODE XTAL1 + PLL8X\n_CLKFREQ 40_000_000", 5'000'000, 0x6E},
      {"_CLKMODE XTAL1 + PLL8X\n_CLKFREQ 40_000_007", 5'000'000, 0x6E},  // integer division
      {"_CLKMODE XTAL1 + PLL16X\n_XINFREQ 6_000_000", 6'000'000, 0x6F},
  };
  for (const ClockCase& c : cases) {
    // Clock settings alone are image code: the compilation succeeds.
    const CompileRun run = CompileSource(c.source + "\n");
    // Stops at the first source that fails to compile, as its image would say nothing about the
    // clock bytes.
    ASSERT_TRUE(run.succeeded()) << c.source << ": " << run.error();
    EXPECT_EQ(ClockBytes(run), Expected(c.frequency, c.mode)) << c.source;
  }
}

TEST(ClockTest, SettingsMayStandAnywhereInTheSource) {
  // The settings stand after and between code here, yet their values must reach the start of the
  // image.
  const CompileRun run = CompileSource(Lines({
      "start   JMP #start",
      "        _CLKMODE XTAL1 + PLL16X",
      "        LONG 1",
      "        _XINFREQ 5_000_000",
  }));
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_EQ(ClockBytes(run), Expected(5'000'000, 0x6F));
}

TEST(ClockTest, WithoutClockModeTheBytesStayZero) {
  const CompileRun run = CompileSource("  LONG 1\n");
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_EQ(ClockBytes(run), Expected(0, 0));
}

struct ClockFailure {
  std::string source;
  std::string message;
};

TEST(ClockTest, FaultsAreReported) {
  // Many cases lie one step beyond a limit: 12'000'002 / 2 is 6'000'001, just over the 6 MHz
  // allowed with a PLL. Where several crystal settings fit a frequency, the message names them
  // both. The frequency is written in MHz when it is a whole number of them, otherwise in Hz.
  const std::vector<ClockFailure> cases = {
      {"_CLKMODE = XTAL1", "RCFAST, RCSLOW or an XTAL setting expected ( '=' )"},
      {"_CLKMODE", "RCFAST, RCSLOW or an XTAL setting expected"},
      {"_CLKMODE XTAL1 + PLL3X", "PLL multiplier expected ( 'PLL3X' )"},
      {"_CLKMODE XTAL1 +", "PLL multiplier expected"},
      {"_CLKMODE RCSLOW + PLL2X", "Cannot use PLL multiplier with RCSLOW ( 'PLL2X' )"},
      {"_CLKMODE RCFAST + PLL16X", "Cannot use PLL multiplier with RCFAST ( 'PLL16X' )"},
      {"_CLKMODE XTAL1\n_CLKMODE XTAL2", "_CLKMODE already specified"},
      // RCFAST sets its frequency first, so that check comes first
      {"_CLKMODE RCFAST\n_CLKMODE RCSLOW", "_XINFREQ or _CLKFREQ already specified ( 'RCSLOW' )"},
      {"_CLKMODE RCFAST\n_XINFREQ 5_000_000", "_XINFREQ or _CLKFREQ already specified"},
      {"_CLKMODE XINPUT\n_XINFREQ 1_000\n_CLKFREQ 1_000", "_XINFREQ or _CLKFREQ already specified"},
      {"_XINFREQ 5_000_000", "_CLKMODE must be specified first ( '_XINFREQ' )"},
      {"_CLKFREQ 80_000_000", "_CLKMODE must be specified first ( '_CLKFREQ' )"},
      {"_CLKMODE XINPUT\n_XINFREQ 80_000_001", "Clock input frequency cannot be greater than 80MHz"},
      {"_CLKMODE XINPUT\n_CLKFREQ 96_000_001", "Internal clock frequency cannot be greater than 96MHz"},
      {"_CLKMODE XINPUT\n_XINFREQ 0", "Expression must greater than zero"},
      {"_CLKMODE XINPUT\n_CLKFREQ -5", "Expression must greater than zero"},
      {"_CLKMODE XTAL1 + PLL8X\n_XINFREQ 10_000_000",
       "Input frequency cannot be greater than 6MHz when PLL enabled"},
      {"_CLKMODE XINPUT + PLL1X\n_XINFREQ 6_000_001",
       "Input frequency cannot be greater than 6MHz when PLL enabled"},
      {"_CLKMODE XINPUT + PLL2X\n_CLKFREQ 12_000_002",
       "Input frequency cannot be greater than 6MHz when PLL enabled"},
      {"_CLKMODE XTAL1\n_XINFREQ 32_000_001", "Should be _CLKMODE XTAL3 for 32000001Hz crystal"},
      {"_CLKMODE XTAL1\n_XINFREQ 25_000_000", "Should be _CLKMODE XTAL2 or XTAL3 for 25MHz crystal"},
      {"_CLKMODE XTAL1\n_XINFREQ 32_000_000", "Should be _CLKMODE XTAL2 or XTAL3 for 32MHz crystal"},
      {"_CLKMODE XTAL1\n_XINFREQ 16_000_001", "Should be _CLKMODE XTAL2 for 16000001Hz crystal"},
      {"_CLKMODE XTAL2\n_XINFREQ 7_999_999", "Should be _CLKMODE XTAL1 for 7999999Hz crystal"},
      {"_CLKMODE XTAL2\n_XINFREQ 33_000_000", "Should be _CLKMODE XTAL3 for 33MHz crystal"},
      {"_CLKMODE XTAL3\n_XINFREQ 5_000_000", "Should be _CLKMODE XTAL1 for 5MHz crystal"},
      {"_CLKMODE XTAL3\n_XINFREQ 12_500_000", "Should be _CLKMODE XTAL1 or XTAL2 for 12500000Hz crystal"},
      {"_CLKMODE XTAL3\n_XINFREQ 16_000_000", "Should be _CLKMODE XTAL1 or XTAL2 for 16MHz crystal"},
      {"_CLKMODE XTAL3\n_XINFREQ 19_999_999", "Should be _CLKMODE XTAL2 for 19999999Hz crystal"},
      // With a PLL the input is at most 6 MHz, below the XTAL2 range.
      {"_CLKMODE XTAL2 + PLL1X\n_XINFREQ 5_000_000", "Should be _CLKMODE XTAL1 for 5MHz crystal"},
  };
  for (const ClockFailure& c : cases) {
    const CompileRun run = CompileSource(c.source + "\n");
    EXPECT_FALSE(run.succeeded()) << c.source;
    EXPECT_EQ(run.error(), c.message) << c.source;
    // A failed compilation must not leave a partly filled image behind.
    EXPECT_TRUE(run.image.empty()) << c.source;
  }
}

TEST(ClockTest, AModeWithoutFrequencyFailsAtTheEndOfTheFirstPass) {
  // A later line could still give the frequency, so the lack of one is an error only once the
  // whole source has been read.
  for (const std::string setting : {"XINPUT", "XTAL1", "XTAL3 + PLL4X"}) {
    const CompileRun run = CompileSource("  _CLKMODE " + setting + "\n  LONG 1\n");
    EXPECT_EQ(run.error(), "No _XINFREQ or _CLKFREQ specified") << setting;
    // Guards the index below: with fewer than three lines the test stops here.
    ASSERT_GE(run.errorLines.size(), 3u);
    EXPECT_EQ(run.errorLines[2], "0") << "reported after the last line";
  }
}

// The bundled example: an 80 MHz clock and the text "Hello" in hub memory,
// whose address the cog code reads from a long.
TEST(ClockTest, HelloExampleAssembles) {
  // Three steps up from this source file lead to the root of the source tree, where examples
  // stands next to tests.
  const std::filesystem::path example =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples" / "hello.asm";
  std::ifstream in(example, std::ios::binary);
  ASSERT_TRUE(in) << example;
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const CompileRun run = CompileSource(source, "", "HELLO.ASM");
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_EQ(ClockBytes(run), Expected(5'000'000, 0x6F));

  // The explicit length of 6 takes in the literal's terminating zero, so a "Hello" that runs on
  // into other text does not match.
  const std::string text("Hello", 6);  // with its zero byte
  const auto found = std::search(run.image.begin(), run.image.end(), text.begin(), text.end());
  // Must stop the test here, since the distance computed below is an address only if the text was
  // found.
  ASSERT_NE(found, run.image.end());
  const int address = static_cast<int>(found - run.image.begin());
  bool pointerFound = false;
  // Starts at 40 (0x28), where the listing tests also show the first code, and goes long by long
  // up to the text. The pointer therefore has to lie on a long boundary ahead of the text.
  for (int at = 40; at < address && !pointerFound; at += 4) {
    pointerFound = run.longAt(at) == static_cast<std::uint32_t>(address);
  }
  EXPECT_TRUE(pointerFound) << "no long holds the text's hub address " << address;
}

}  // namespace
}  // namespace veltro::test
