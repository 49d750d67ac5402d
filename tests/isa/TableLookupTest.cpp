// Lookups by name: case, whole names, the memo and chain statistics, the
// PIC-style rows and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "isa/InstructionTable.h"

namespace veltro {
namespace {

class RecordingRemover : public SymbolRemover {
 public:
  void removeSymbol(std::string_view name) override { removed.emplace_back(name); }
  std::vector<std::string> removed;
};

void ExpectStats(const LookupStats& stats, std::int64_t hits, std::int64_t miss,
                 std::int64_t fast, std::int64_t seek) {
  EXPECT_EQ(stats.hits, hits);
  EXPECT_EQ(stats.misses, miss);
  EXPECT_EQ(stats.fast, fast);
  EXPECT_EQ(stats.seek, seek);
}

class TableLookupTest : public ::testing::Test {
 protected:
  void build(bool mpasm) { table.build(1, mpasm, remover); }

  InstructionTable table;
  RecordingRemover remover;
};

TEST_F(TableLookupTest, EveryRowIsFoundUnderItsOwnName) {
  build(false);
  for (int index = 1; index <= table.rowCount(); ++index) {
    EXPECT_EQ(table.find(table.row(index).keyword), index) << table.row(index).keyword;
  }
}

TEST_F(TableLookupTest, NamesMatchWholeAndInAnyCase) {
  build(false);
  const int mov = table.find("MOV");
  ASSERT_EQ(mov, 33);
  EXPECT_EQ(table.find("mov"), mov);
  EXPECT_EQ(table.find("MoV"), mov);
  EXPECT_EQ(table.find("if_nz"), 124);
  for (const char* name : {"MOVX", "MO", "M", "IF_", "IF_NZZ", "", " MOV", "MOV "}) {
    EXPECT_EQ(table.find(name), 0) << '"' << name << '"';
  }
}

TEST_F(TableLookupTest, StatisticsCountMemoAndChainWork) {
  build(false);
  ExpectStats(table.stats(), 0, 0, 0, 0);
  // The memo for "M" holds MOVII, the last M row added; MOV is 11 steps
  // down that chain (MOVII, MODULE, MUXZ ... MOVD, then MOV).
  EXPECT_EQ(table.find("MOV"), 33);
  ExpectStats(table.stats(), 0, 1, 0, 11);
  EXPECT_EQ(table.find("mov"), 33);
  ExpectStats(table.stats(), 1, 1, 0, 11);
  EXPECT_EQ(table.find("MOVII"), 178);
  ExpectStats(table.stats(), 1, 2, 1, 11);
}

TEST_F(TableLookupTest, NotFoundIsRememberedToo) {
  build(false);
  EXPECT_EQ(table.find("QQQ"), 0);
  // No row begins with Q: the empty chain ends at the sentinel at once.
  ExpectStats(table.stats(), 0, 1, 1, 0);
  EXPECT_EQ(table.find("qqq"), 0);
  ExpectStats(table.stats(), 1, 1, 1, 0);
}

TEST_F(TableLookupTest, SecondPassKeepsTableAndCountersButForgetsTheMemo) {
  build(false);
  table.find("MOVII");
  table.find("MOVII");
  const LookupStats before = table.stats();
  table.build(2, false, remover);
  EXPECT_EQ(table.rowCount(), 180);
  ExpectStats(table.stats(), before.hits, before.misses, before.fast, before.seek);
  EXPECT_EQ(table.find("MOVII"), 178);
  ExpectStats(table.stats(), before.hits, before.misses + 1, before.fast + 1, before.seek);
}

TEST_F(TableLookupTest, PicDialectReplacesCall) {
  build(true);
  // The lookup made by the removal is not counted.
  ExpectStats(table.stats(), 0, 0, 0, 0);
  EXPECT_EQ(table.find("CALL"), 185);
  EXPECT_EQ(table.row(10).keyword, "CALL     ( Removed )");
  EXPECT_EQ(remover.removed, std::vector<std::string>{"CALL"});
  EXPECT_EQ(table.find("MOVWF"), 195);
}

TEST_F(TableLookupTest, RemovedRowIsNoLongerFound) {
  build(false);
  EXPECT_EQ(table.find("JMP"), 23);
  table.removeTemplate("jmp", remover);
  EXPECT_EQ(table.row(23).keyword, "JMP      ( Removed )");
  EXPECT_EQ(table.find("JMP"), 0);
  EXPECT_EQ(table.find("JMPRET"), 24);
  table.removeTemplate("JMP", remover);
  table.removeTemplate("NOSUCH", remover);
  EXPECT_EQ(remover.removed, std::vector<std::string>{"JMP"});
  // Names of 8 characters or more get no padding.
  table.removeTemplate("_CLKMODE", remover);
  EXPECT_EQ(table.row(84).keyword, "_CLKMODE ( Removed )");
}

TEST_F(TableLookupTest, LaterRowHidesAnEarlierOneOfTheSameName) {
  ASSERT_TRUE(table.addTemplate("FOO"));
  ASSERT_TRUE(table.addTemplate("BAR"));
  ASSERT_TRUE(table.addTemplate("foo"));
  EXPECT_EQ(table.find("FOO"), 3);
  table.removeTemplate("FOO", remover);
  EXPECT_EQ(table.find("FOO"), 1);
}

TEST_F(TableLookupTest, FirstPassRebuildsForEachCompilation) {
  build(true);
  build(false);
  EXPECT_EQ(table.rowCount(), 180);
  EXPECT_EQ(table.find("CALL"), 10);
  EXPECT_EQ(table.row(10).keyword, "CALL");
  EXPECT_EQ(table.find("MOVWF"), 0);
}

TEST_F(TableLookupTest, IndexesOutsideTheTableGiveAnEmptyRow) {
  build(false);
  for (int index : {0, -1, 181, 1000}) {
    EXPECT_TRUE(table.row(index).keyword.empty()) << index;
    EXPECT_EQ(table.row(index).bits, 0u);
  }
}

// Every instruction row reads its operands in a form the operand parser
// knows; only directives, conditions and the PIC-style rows (patterns
// beginning with "*") are read elsewhere.
TEST(OperandForms, EveryInstructionRowHasAKnownForm) {
  InstructionTable table;
  RecordingRemover remover;
  table.build(1, true, remover);
  for (int index = 1; index <= table.rowCount(); ++index) {
    const InstructionTemplate& row = table.row(index);
    SCOPED_TRACE(row.keyword + " " + row.operandPattern);
    const bool readElsewhere = row.isDirective() || row.isCondition() ||
                               (!row.operandPattern.empty() && row.operandPattern[0] == '*');
    EXPECT_EQ(row.operands == OperandForm::Other, readElsewhere);
    EXPECT_EQ(row.operands == OperandForm::None, row.operandPattern.empty());
  }
}

}  // namespace
}  // namespace veltro
