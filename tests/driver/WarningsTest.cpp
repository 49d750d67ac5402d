#include <gtest/gtest.h>

#include "isa/KeywordSuggestion.h"
#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::CompileIn;
using test::CompileSource;
using test::Lines;
using test::TempDir;

std::vector<DiagnosticEntry> WarningsOf(const CompileResult& result) {
  std::vector<DiagnosticEntry> warnings;
  for (const DiagnosticEntry& entry : result.diagnostics) {
    if (entry.severity == DiagnosticSeverity::Warning) warnings.push_back(entry);
  }
  return warnings;
}

// Each warning names its line and column, once, and changes nothing else:
// the image and the error file are those of the same source without it.
TEST(WarningsTest, EachWarningPointsAtWhatItIsAbout) {
  struct Case {
    std::string line;  // the second line, after a NOP
    int column;
    std::string text;
  };
  const Case cases[] = {
      {"        LONG CLKFREQ / 115200", 14, "'CLKFREQ' is not defined; it counts as 0 in this value"},
      {"        WORD @nowhere", 15, "'nowhere' is not defined; it counts as 0 in this value"},
      {"  NOPP", 3, "'NOPP' is read as a label; did you mean 'NOP'?"},
      {"\tMVO", 2, "'MVO' is read as a label; did you mean 'MOV'?"},
      {"    xyzzy", 5, "'xyzzy' is read as a label, not as an instruction"},
      {"        LONG 2 + 3 * 4", 14,
       "'2 + 3 * 4' is evaluated left to right, giving 20; add parentheses to show the order"},
      {"        LONG 1 << 2 + 3 ' comment", 14,
       "'1 << 2 + 3' is evaluated left to right, giving 7; add parentheses to show the order"},
      {"        MOV 1, #(1+2*3)", 18,
       "'1+2*3' is evaluated left to right, giving 9; add parentheses to show the order"},
      {"        LONG $F0 | 1 & 3", 14,
       "'$F0 | 1 & 3' is evaluated left to right, giving 1; add parentheses to show the order"},
      {"        SHL 1, 3", 16, "shift count '3' names register 3 in the standard syntax; did you mean '#3'?"},
      {"        rol 1 , $1F", 17,
       "shift count '$1F' names register 31 in the standard syntax; did you mean '#$1F'?"},
      {"        OPTION LSIT", 16, "Unknown switch '/LSIT'"},
      {"        OPTION -FOO:BAR, LIST:VIEW", 17, "Unknown switch '/FOO:BAR'"},
  };
  for (const Case& c : cases) {
    const std::string source = Lines({"        NOP", c.line});
    const auto run = CompileSource(source);
    ASSERT_TRUE(run.succeeded()) << c.line << ": " << run.error();
    EXPECT_TRUE(run.errorLines.empty());
    const auto warnings = WarningsOf(run.result);
    ASSERT_EQ(warnings.size(), 1u) << c.line;
    EXPECT_EQ(warnings[0].line, 2) << c.line;
    EXPECT_EQ(warnings[0].column, c.column) << c.line;
    EXPECT_EQ(warnings[0].text, c.text);

    const auto silenced = CompileSource(source, " /NOWARN");
    EXPECT_TRUE(silenced.result.diagnostics.empty()) << c.line;
    EXPECT_EQ(silenced.image, run.image) << c.line;
  }
}

TEST(WarningsTest, WhatIsWrittenOnPurposeDoesNotWarn) {
  const std::string lines[] = {
      "loop",                       // a label at column 1
      "  loop:",                    // a label with a colon
      "  loop :",
      "x\n  :local",                // a local label
      "        LONG 2 * 3 + 4",     // the usual order is the same
      "        LONG (2 + 3) * 4",   // parenthesised
      "        LONG 1 + 2 - 3",     // one rank
      "        LONG 8 / 2 * 3",
      "        LONG 1 << 2 << 3",
      "        LONG 0 + \"A\" - 10",
      "        LONG 1 + 2 == 3",    // a comparison ranks below every chain
      "        LONG later",         // defined further down
      "        SHL 1, #3",          // the immediate count
      "        SHR 1",              // by one
      "        SAR 1, later",       // a register by its name
      "        RCL 1, 3 + later",   // an expression, not a plain number
      "        OPTION -STRICT\n        SHL 1, 3",  // the relaxed syntax reads it as the count
      "        OPTION LIST, LIST:CODE, -STRICT, BOOT:MINI",  // known, as the switch test reads them
      "        OPTION +LISTING",
  };
  for (const std::string& line : lines) {
    const auto run = CompileSource(Lines({"        NOP", line, "later   NOP"}));
    ASSERT_TRUE(run.succeeded()) << line << ": " << run.error();
    EXPECT_TRUE(run.result.diagnostics.empty()) << line << ": " << run.result.diagnostics[0].text;
  }
}

// An instruction operand is read in both passes and again where a literal is
// sized; the warning is still given once.
TEST(WarningsTest, AStatementWarnsOnce) {
  const auto run = CompileSource(Lines({"        NOP", "        MOV 1, #[2 + 3 * 4]", "  NOPP", "  MVO"}));
  ASSERT_TRUE(run.succeeded()) << run.error();
  const auto warnings = WarningsOf(run.result);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0].line, 2);
  EXPECT_EQ(warnings[1].line, 3);
  EXPECT_EQ(warnings[2].line, 4);
}

// /WERROR makes the first warning the compilation's error, with the error
// file, exit status and no image of any error.
TEST(WarningsTest, WerrorMakesTheFirstWarningTheError) {
  TempDir dir;
  dir.write("PROG.EEP", "stale");
  const auto run = CompileIn(dir, Lines({"        NOP", "  NOPP", "        LONG nope"}), " /WERROR");
  EXPECT_EQ(run.result.outcome, CompileOutcome::Failed);
  EXPECT_TRUE(run.image.empty());
  EXPECT_EQ(run.error(), "'NOPP' is read as a label; did you mean 'NOP'?");
  EXPECT_EQ(run.errorLines[0], "  NOPP");
  EXPECT_EQ(run.errorLines[2], "2");
  ASSERT_EQ(run.result.diagnostics.size(), 1u);
  EXPECT_EQ(run.result.diagnostics[0].severity, DiagnosticSeverity::Error);
  EXPECT_EQ(run.result.diagnostics[0].column, 3);

  // Also when an OPTION line asks for it.
  const auto byOption = CompileSource(Lines({"        OPTION WERROR", "        LONG 2 + 3 * 4"}));
  EXPECT_EQ(byOption.result.outcome, CompileOutcome::Failed);
  EXPECT_EQ(byOption.error(),
            "'2 + 3 * 4' is evaluated left to right, giving 20; add parentheses to show the order");
}

TEST(WarningsTest, UnknownCommandLineSwitchesWarnOnce) {
  const auto run = CompileSource("        NOP\n", " /LSIT /LIST:CODE/FOO /ide:veltro");
  ASSERT_TRUE(run.succeeded()) << run.error();
  ASSERT_EQ(run.result.diagnostics.size(), 2u);
  EXPECT_EQ(FormatDiagnostic("PROG.ASM", run.result.diagnostics[0]), "veltro: warning: Unknown switch '/LSIT'");
  EXPECT_EQ(FormatDiagnostic("PROG.ASM", run.result.diagnostics[1]), "veltro: warning: Unknown switch '/FOO'");

  const auto strict = CompileSource("        NOP\n", " /LSIT /WERROR");
  EXPECT_EQ(strict.result.outcome, CompileOutcome::Failed);
  EXPECT_TRUE(strict.image.empty());
  EXPECT_EQ(strict.error(), "Unknown switch '/LSIT'");
  ASSERT_EQ(strict.result.diagnostics.size(), 1u);
  EXPECT_EQ(FormatDiagnostic("PROG.ASM", strict.result.diagnostics[0]), "veltro: error: Unknown switch '/LSIT'");

  EXPECT_TRUE(CompileSource("        NOP\n", " /LSIT /NOWARN").result.diagnostics.empty());
}

TEST(WarningsTest, EditDistanceCountsSwapsAsOneEdit) {
  struct Case { const char* a; const char* b; int distance; };
  const Case cases[] = {
      {"NOP", "NOP", 0}, {"NOPP", "NOP", 1}, {"nop", "NOP", 0}, {"MVO", "MOV", 1},
      {"JMPRT", "JMPRET", 1}, {"WAIT", "FIT", 2}, {"", "ADD", 3}, {"ABC", "", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
}

}  // namespace
}  // namespace veltro
