/*
 * Checks the 32-bit shifts, number formatting, trimming, DOS file name rules and the run's time
 * stamp against fixed values. The tests share no state and can run in any order. The time stamp
 * reads its clock through a callback, which lets its test stage a change of day between two
 * readings.
 */
#include <gtest/gtest.h>

#include "base/FileNames.h"
#include "base/RunTimestamp.h"
#include "base/Text.h"

namespace veltro {
namespace {

// A negative count shifts the other way, so 8 shifted left by -1 is 4. The right shift fills with
// zeros: -16 is FFFFFFF0, and two places right gives 3FFFFFFC, or 1073741820. Counts of 32 and
// more give 0 in both directions.
TEST(TextTest, ShiftsOnThe32BitPattern) {
  struct Case { std::int32_t x; std::int64_t n; std::int32_t left; std::int32_t right; };
  const Case cases[] = {
      {1, 31, INT32_MIN, 0},     {1, 32, 0, 0},           {-16, 2, -64, 1073741820},
      {8, -1, 4, 16},            {-1, 0, -1, -1},         {-1, 40, 0, 0},
      {1, INT32_MIN, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftLeft(c.x, c.n), c.left) << c.x << " << " << c.n;
    EXPECT_EQ(ShiftRight(c.x, c.n), c.right) << c.x << " >> " << c.n;
  }
}

// A positive width is exact: it pads with zeros or cuts on the left, so 123456 in 5 places is
// 23456. Width 0 takes what the number needs, and a negative width pads with blanks. The minus
// sign counts as a character and is padded like a digit, hence 00-5.
TEST(TextTest, FormatsHexAndDecimalWithWidths) {
  struct Case { std::string got; std::string want; };
  const Case cases[] = {
      {FormatHex(255, 0), "FF"},       {FormatHex(255, 4), "00FF"},   {FormatHex(-1, 0), "FFFFFFFF"},
      {FormatHex(0x1234, 2), "34"},    {FormatHex(255, -4), "  FF"},  {FormatHex(0, 0), "0"},
      {FormatHex(INT32_MIN, 0), "80000000"},
      {FormatDecimal(7, 3), "007"},    {FormatDecimal(-5, 4), "00-5"}, {FormatDecimal(123456, 5), "23456"},
      {FormatDecimal(5, -3), "  5"},   {DecimalText(-5), "-5"},       {DecimalText(0), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TextTest, TrimsBlanksAndTabs) {
  EXPECT_EQ(TrimLeftBlanks(" \t a b \t"), "a b \t");
  EXPECT_EQ(TrimRightBlanks(" \t a b \t"), " \t a b");
  EXPECT_EQ(TrimBlanks(" \t a b \t"), "a b");
  EXPECT_EQ(TrimBlanks(" \t\t  "), "");
  EXPECT_EQ(TrimBlanks(""), "");
}

// Each name breaks the rule in one way: a blank in a folder, nine letters, a four-letter
// extension, no backslash after the drive, and no drive at all.
TEST(FileNamesTest, EightDotThreeRuleOnDosPaths) {
  EXPECT_FALSE(BreaksEightDotThree("C:\\WORK\\PROG.ASM"));
  for (const char* name : {"C:\\MY WORK\\PROG.ASM", "C:\\WORK\\PROGRAMME.ASM", "C:\\WORK\\PROG.ASMX",
                           "C:PROG.ASM", "..\\PROG.ASM"}) {
    EXPECT_TRUE(BreaksEightDotThree(name)) << name;
  }
}

// Folders may be long or hold blanks. In the name itself a second dot or a blank is enough to make
// it long.
TEST(FileNamesTest, LongFileNameLooksOnlyAtTheFilesOwnName) {
  EXPECT_FALSE(IsLongFileName("PROG.ASM"));
  EXPECT_FALSE(IsLongFileName("/home/some user/long directory name/PROG.ASM"));
  EXPECT_FALSE(IsLongFileName("PROG"));
  EXPECT_TRUE(IsLongFileName("/tmp/PROGRAMME.ASM"));
  EXPECT_TRUE(IsLongFileName("src/A.B.ASM"));
  EXPECT_TRUE(IsLongFileName("MY PROG.ASM"));
}

// The flag drops the last extension only, so B.C.D becomes B.C. Both kinds of slash end a folder.
TEST(FileNamesTest, BareFileName) {
  EXPECT_EQ(BareFileName("C:\\A\\B.C.D", true), "B.C");
  EXPECT_EQ(BareFileName("/usr/bin/veltro", true), "veltro");
  EXPECT_EQ(BareFileName("/usr/bin/veltro.bin", false), "veltro.bin");
}

// The first reading is the last second of a day and later ones are the next midnight. A date from
// one and a time from the other would be a day off, so both must come from the same side. The
// number of readings is left open; only later uses may not add to it.
TEST(RunTimestampTest, FixedAtFirstUseAndReadAgainAcrossMidnight) {
  int calls = 0;
  RunTimestamp stamp([&calls]() -> RunTimestamp::Reading {
    ++calls;
    if (calls == 1) return {"2026-12-31", "23:59:59"};
    return {"2027-01-01", "00:00:00"};
  });
  EXPECT_EQ(stamp.text(), "2027-01-01 00:00:00");
  EXPECT_EQ(stamp.dateText(), "2027-01-01");
  EXPECT_EQ(stamp.timeText(), "00:00:00");
  const int callsAfterFirstUse = calls;
  stamp.text();
  EXPECT_EQ(calls, callsAfterFirstUse);
}

}  // namespace
}  // namespace veltro
