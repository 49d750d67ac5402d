#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/CompileFixture.h"
#include "support/Expectations.h"

namespace veltro::test {
namespace {

struct PlacedCase {
  std::string source;
  Bytes bytes;  // expected right after the boot header
};

TEST(DataDirectivesTest, ItemsPlaceTheirUnits) {
  const std::vector<PlacedCase> cases = {
      {"  BYTE 1, 2, 3", {1, 2, 3}},
      {"  BYTE \"AB\"", {0x41, 0x42}},
      {"  WORD \"AB\"", {0x41, 0, 0x42, 0}},
      {"  LONG \"A\"", {0x41, 0, 0, 0}},
      {"  BYTE \"\", 9", {9}},  // an empty string places nothing
      {"  BYTE 255, $80", {0xFF, 0x80}},
      {"  WORD 65535, $1234", {0xFF, 0xFF, 0x34, 0x12}},
      {"  LONG $12345678", {0x78, 0x56, 0x34, 0x12}},
      {"  LONG -1", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"  LONG 1, BYTE 2, 3", {1, 0, 0, 0, 2, 3}},
      {"  LONG 1, 2, BYTE 3, 4, WORD 5", {1, 0, 0, 0, 2, 0, 0, 0, 3, 4, 5, 0}},
      {"  BYTE 1, LONG 2", {1, 2, 0, 0, 0}},  // data does not align
      {"  TEXT \"Hi\"", {0x48, 0x69, 0}},
      {"  TEXT \"Hi\"[2]", {0x48, 0x69, 0, 0x48, 0x69, 0}},
      {"  TEXT \"\", \"a\"", {0, 0x61, 0}},
      {"  TEXT \"A\", BYTE 7", {0x41, 0, 7}},
      {"  WORD $1234 [2], 5", {0x34, 0x12, 0x34, 0x12, 5, 0}},
      {"  BYTE \"ab\"[2]", {0x61, 0x62, 0x61, 0x62}},
      {"  BYTE 0[16], 7", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"  BYTE\n  BYTE 5", {0, 5}},  // an item with nothing left is 0
      {"  WORD\n  BYTE 5", {0, 0, 5}},
      {"  BYTE 1, LONG\n  BYTE 5", {1, 0, 0, 0, 0, 5}},
      {"  RES 3\n  BYTE 9", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"  RES 0\n  BYTE 9", {9}},
      {"  RES\n  BYTE 9", {0, 0, 0, 0, 9}},
      {"  BYTE 1, RES 1, 2", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // the kind holds: RES 2
      {"  BYTE 1, RES 1, BYTE 2", {1, 0, 0, 0, 0, 2}},
  };
  for (const PlacedCase& c : cases) {
    const CompileRun run = CompileSource(c.source + "\n");
    ASSERT_TRUE(run.succeeded()) << c.source << ": " << run.error();
    EXPECT_EQ(ImageBytes(run, kCodeStart, c.bytes.size()), c.bytes) << c.source;
    EXPECT_EQ(run.image.at(kCodeStart + c.bytes.size()), 0) << c.source << ": placed too much";
  }
}

TEST(DataDirectivesTest, TheStatementLabelNamesTheFirstItemWithoutAlignment) {
  const CompileRun run = CompileSource(Lines({
      "        BYTE 1",
      "table   WORD 2, 3",
      "        LONG @table",
  }));
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_EQ(ImageBytes(run, kCodeStart, 9), (Bytes{1, 2, 0, 3, 0, 41, 0, 0, 0}));
}

// In cog code a label stands for its cog register; in the data parts of a
// layout source for its hub address.
TEST(DataDirectivesTest, LabelValuesInCogCodeAreRegisters) {
  ExpectBytesAt({
      {Lines({"        LONG 0, 0, 0, 0, 0", "five    LONG five"}), kCodeStart + 20, {5, 0, 0, 0}},
      {Lines({"        ORG 16", "reg     LONG reg, @reg"}), kCodeStart, {16, 0, 0, 0, 40, 0, 0, 0}},
      // forward references count as 0 in pass 1 and take their value in pass 2
      {Lines({"        LONG later", "later   BYTE later"}), kCodeStart, {1, 0, 0, 0, 1}},
      {Lines({"        LONG misspelt, 7"}), kCodeStart, {0, 0, 0, 0, 7, 0, 0, 0}},
  });
}

TEST(DataDirectivesTest, LayoutDataLabelsAreHubAddressesAndLayoutCodeLabelsRegisters) {
  const CompileRun data = CompileSource(Lines({
      "image   ALIGN LONG",
      "        ALIGN OBJECT",
      "        BYTE 1, 2, 3",
      "here    LONG here, image, missing",
  }));
  ASSERT_TRUE(data.succeeded()) << data.error();
  EXPECT_EQ(ImageBytes(data, 0, 16), (Bytes{1, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  const CompileRun code = CompileSource(Lines({
      "        ALIGN ORG 4",
      "        NOP",
      "reg     LONG reg",
  }));
  ASSERT_TRUE(code.succeeded()) << code.error();
  EXPECT_EQ(ImageBytes(code, 4, 4), (Bytes{5, 0, 0, 0}));
}

TEST(DataDirectivesTest, LinkPointsRelativeToTheLastAlignObject) {
  const std::string table = Lines({"        ALIGN OBJECT", "        BYTE 0[$120]", "target  LONG 0"});
  ExpectBytesAt({
      {table + "        LINK target\n", 0x124, {0x20, 0x01}},
      {table + "        LINK target, 5\n", 0x124, {0x20, 0x01, 5, 0}},
      {table + "        LINK target, 0\n        LONG -1\n", 0x124, {0x20, 0x01, 0, 0, 0xFF}},
      {Lines({"        ALIGN STACK", "        LONG -1", "        ALIGN OBJECT", "first   LONG -1",
              "        LINK first"}),
       8,
       {0, 0}},
      // In an ordinary source the base is 0: a pointer is the hub address.
      {Lines({"target  LONG 0", "        LINK target"}), kCodeStart + 4, {kCodeStart, 0}},
  });
}

struct FailureCase {
  std::string source;
  std::string message;
};

// In the first pass a name not defined yet counts as 0, so a division by it
// is no fault there; the second pass computes the value.
TEST(DataDirectivesTest, ForwardReferencedConstantsAreProvisionalInTheFirstPass) {
  // 80,000,000 / 115,200 is 694.44, which "/" rounds to 694 (0x2B6)
  ExpectBytesAt({
      {Lines({"bittime LONG CLK / BAUD", "CLK     EQU 80_000_000", "BAUD    EQU 115_200"}),
       kCodeStart,
       {0xB6, 0x02, 0, 0}},
      {Lines({"        WORD 1000 // D, BYTE 7 // D", "D       EQU 3"}), kCodeStart, {1, 0, 1}},
      {Lines({"        MOV 5, #N / D", "N       EQU 10", "D       EQU 5"}),
       kCodeStart,
       // MOV: 101000, R and I set, always, destination 5, source 2
       {0x02, 0x0A, 0xFC, 0xA0}},
  });
  // A real fault is still reported, by the second pass; the inline literal
  // decides the code's size, so its value is never provisional.
  ExpectFailures({
      {Lines({"        LONG 1 / Z", "Z       EQU 0"}), "Division by zero"},
      {Lines({"        LONG 1 // Z", "Z       EQU 0"}), "Division by zero"},
      {Lines({"Z       EQU 0", "        LONG 1 / Z"}), "Division by zero"},
      {Lines({"        MOV 5, #N / D", "N       EQU 10", "D       EQU 0"}), "Division by zero"},
      {Lines({"        MOV 5, #[N / D]", "N       EQU 10", "D       EQU 5"}), "Division by zero ( ']' )"},
  });
  const CompileRun run = CompileSource(Lines({"        NOP", "        LONG 1 / Z", "Z       EQU 0"}));
  EXPECT_EQ(run.result.errorLine, 2);
}

TEST(DataDirectivesTest, FaultsAreReported) {
  const std::vector<FailureCase> cases = {
      {"  BYTE 256", "Byte value out of range"},
      {"  BYTE -1, 0", "Byte value out of range ( ',' )"},
      // 0 in the first pass, 297 once the label is known
      {"  BYTE @later\n  LONG 0[64]\nlater LONG 0", "Byte value out of range"},
      {"  WORD 65536", "Word value out of range"},
      {"  WORD -1", "Word value out of range"},
      {"  BYTE 1[0]", "Expression must greater than zero ( ']' )"},
      {"  BYTE 1[2", "] expected"},
      {"  RES -1", "Expression must be greater or equal to zero"},
      {"  BYTE 0[100000000]", "Cog memory is full"},  // stops at the first fault
      {"  BYTE 1\n  LINK 0", "NOt long aligned ( 'LINK' )"},
      {"  LINK later\nlater LONG 0", "No such label defined ( 'later' )"},
      {"  LINK -4", "Expression must be greater or equal to zero"},
      {"  LINK 70000", "Link pointer is out of range"},
      {"  LINK 0, 65536", "Link size is out of range"},
      {Lines({"        ALIGN STACK", "before  LONG 0", "        ALIGN OBJECT", "        LINK before"}),
       "Link pointer is out of range"},
  };
  for (const FailureCase& c : cases) {
    const CompileRun run = CompileSource(c.source + "\n");
    EXPECT_FALSE(run.succeeded()) << c.source;
    EXPECT_EQ(run.error(), c.message) << c.source;
    EXPECT_TRUE(run.image.empty()) << c.source;
  }
}

}  // namespace
}  // namespace veltro::test
