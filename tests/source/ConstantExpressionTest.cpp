// Names of constants in constant expressions: every directive that takes a
// constant takes the name of a constant defined before it; labels and names
// not defined yet are refused as before.
#include <gtest/gtest.h>

#include "support/Expectations.h"

namespace veltro::test {
namespace {

// Splits each value into four bytes, lowest first, the order in which LONG places them: 9 becomes
// 9, 0, 0, 0 and 0x80000001 becomes 1, 0, 0, 0x80. An empty list gives no bytes.
Bytes Longs(std::initializer_list<std::uint32_t> values) {
  Bytes bytes;
  for (const std::uint32_t value : values) {
    // Shifts of 0, 8, 16 and 24 bring one byte at a time to the bottom, and the cast drops the
    // bits above it. The loop must stop before 32, since shifting a 32-bit value by 32 is
    // undefined.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return bytes;
}

// The parentheses select the constructor that takes a count and a value; braces would ask for a
// list of two elements. Counts are in bytes, so RES 4 is expected as Zeros(16).
Bytes Zeros(std::size_t count) { return Bytes(count, 0); }

// Takes first by value, so appending to it leaves the caller's bytes alone.
Bytes Concat(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Each case gives a source, an image address and the bytes expected there. Operators are applied
// from left to right: BASE + N * 3 with both names 4 is (4 + 4) * 3 = 24, exactly where 20 longs
// reserved from register 4 end, so FIT passes. With the usual precedence it would be 16. TRUE
// counts as -1, which makes j 2 - 1 = 1. ORG changes the value of a label but not the place in the
// image, so here holds 4 and still lies at kCodeStart.
TEST(ConstantExpressionTest, ConstantsDefinedEarlierHaveTheirValues) {
  ExpectBytesAt({
      // EQU and SET
      {Lines({"N       EQU 4", "M       EQU N * 2 + 1", "        LONG M"}), kCodeStart, Longs({9})},
      {Lines({"a       SET 1", "b       SET a + 1", "        LONG b"}), kCodeStart, Longs({2})},
      {Lines({"n       SET 0", "n       SET n + 1", "n       SET n + 1", "        LONG n"}), kCodeStart, Longs({2})},
      {Lines({"big     EQU POSX", "low     EQU NEGX + 1", "        LONG big, low"}),
       kCodeStart,
       Longs({0x7FFFFFFF, 0x80000001})},
      // RES counts and repeat counts
      {Lines({"N       EQU 4", "buf     RES N", "        LONG buf"}), kCodeStart, Concat(Zeros(16), Longs({0}))},
      {Lines({"N       EQU 4", "        LONG 7[N]"}), kCodeStart, Longs({7, 7, 7, 7})},
      {Lines({"N       EQU 2", "        BYTE 1[N * 2], 9"}), kCodeStart, {1, 1, 1, 1, 9}},
      // ORG and FIT
      {Lines({"BASE    EQU 4", "        ORG BASE", "here    LONG here"}), kCodeStart, Longs({4})},
      {Lines({"BASE    EQU 4", "N       EQU 4", "        ORG BASE", "        RES 20",
              "        FIT BASE + N * 3", "        LONG 1"}),
       kCodeStart + 80,
       Longs({1})},
      // OVERLAY sizes and LINK sizes
      {Lines({"SIZE    EQU 2", "ov      OVERLAY SIZE", "next    LONG next"}), kCodeStart, Concat(Zeros(8), Longs({2}))},
      {Lines({"SIZE    EQU 12", "table   LONG 0", "        LINK table, SIZE"}), kCodeStart + 4, {40, 0, 12, 0}},
      // OPCODE
      {Lines({"MOVW    EQU $A0BC0A05", "        OPCODE MOVW | 2"}), kCodeStart, Longs({0xA0BC0A07})},
      // the clock settings
      {Lines({"XTAL    EQU 5_000_000", "        _CLKMODE XTAL1 + PLL16X", "        _XINFREQ XTAL", "        NOP"}),
       0,
       Longs({5'000'000})},
      {Lines({"CLK     EQU 80_000_000", "        _CLKMODE XTAL1 + PLL16X", "        _CLKFREQ CLK", "        NOP"}),
       0,
       Longs({5'000'000})},
      // an exported constant and a local one
      {Lines({"        MODULE m", "k       EQU 3", "        EXPORT k", "        END MODULE", "buf     RES k",
              "        LONG 1"}),
       kCodeStart,
       Concat(Zeros(12), Longs({1}))},
      {Lines({"main    NOP", ":n      EQU 2", "        LONG 5[:n]"}), kCodeStart + 4, Longs({5, 5})},
      // a constant of the module, and a predefined one inside it
      {Lines({"        MODULE m", "k       EQU 2", "j       EQU k + TRUE", "        LONG 6[k], j",
              "        END MODULE"}),
       kCodeStart,
       Longs({6, 6, 1})},
  });
}

// The name in the message is the one looked up, so k inside module m appears as 'm k': a constant
// outside a module is not found from within it. LINK start, start fails through its second
// operand, the size, because the first may be a label. The last case does accept its constant, and
// fails since five reserved longs exceed the limit of 4.
TEST(ConstantExpressionTest, LabelsAndNamesNotDefinedYetAreRefused) {
  ExpectFailures({
      {Lines({"buf     RES N", "N       EQU 4"}), "No such constant defined ( 'N' )"},
      {Lines({"        LONG 1[N]", "N       EQU 4"}), "No such constant defined ( 'N' )"},
      {Lines({"        ORG BASE", "BASE    EQU 4"}), "No such constant defined ( 'BASE' )"},
      {Lines({"start   NOP", "        ORG start"}), "No such constant defined ( 'start' )"},
      {Lines({"start   NOP", "        RES start"}), "No such constant defined ( 'start' )"},
      {Lines({"start   NOP", "        FIT start"}), "No such constant defined ( 'start' )"},
      {Lines({"start   NOP", "        LONG 0[start]"}), "No such constant defined ( 'start' )"},
      {Lines({"start   NOP", "        OPCODE start"}), "No such constant defined ( 'start' )"},
      {Lines({"start   NOP", "        LINK start, start"}), "No such constant defined ( 'start' )"},
      {Lines({"        _CLKMODE XTAL1", "        _XINFREQ freq", "freq    EQU 5_000_000"}),
       "No such constant defined ( 'freq' )"},
      {Lines({"        MODULE m", "        END MODULE", "x       EQU m"}), "No such constant defined ( 'm' )"},
      {Lines({"k       EQU 4", "        MODULE m", "        RES k", "        END MODULE"}),
       "No such constant defined ( 'm k' )"},
      {Lines({"x       EQU MOV"}), "No such constant defined ( 'MOV' )"},
      {Lines({"x       EQU PAR"}), "No such constant defined ( 'PAR' )"},
      {Lines({"x       EQU $"}), "Constant expected ( '$' )"},
      {Lines({"N       EQU 4", "        RES 5", "        FIT N"}), "Current code address exceeds that specified"},
  });
}

}  // namespace
}  // namespace veltro::test
