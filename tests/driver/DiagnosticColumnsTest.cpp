#include <gtest/gtest.h>

#include "driver/Diagnostics.h"
#include "lexer/TokenStream.h"
#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::CompileSource;
using test::Lines;
using test::TestPlatform;

// The error line on standard error names the line and the 1-based byte
// column of the token the message quotes; the .ERR file keeps "1".
TEST(DiagnosticColumnsTest, TheErrorPointsAtTheTokenItQuotes) {
  struct Case {
    std::string source;
    int line;
    int column;
    std::string text;
  };
  const Case cases[] = {
      {Lines({"        NOP", "oops    MOVX 5, 6"}), 2, 9, "Opcode expected ( 'MOVX' )"},
      // A tab counts as one column.
      {"\tMOVX 1,2\n", 1, 7, "Opcode expected ( '1' )"},
      // A "#" message points at the character that stopped the scan.
      {"        LONG %102\n", 1, 17, "End of line or comment expected ( '2' )"},
      // Nothing to quote: the first non-blank character of the line.
      {"        MOV 1,\n", 1, 9, "Invalid label name"},
      // A report about a name points at the name in the line.
      {Lines({" loop  NOP", "  loop NOP"}), 2, 3, "Duplicate label ( 'loop' )"},
      {"        MOV 1, \"abc\n", 1, 16, "Unterminated string. ( 'abc' )"},
  };
  for (const Case& c : cases) {
    const auto run = CompileSource(c.source);
    ASSERT_FALSE(run.succeeded()) << c.source;
    EXPECT_EQ(run.error(), c.text) << c.source;
    EXPECT_EQ(run.errorLines[3], "1") << "the error file keeps its character position";
    EXPECT_EQ(run.result.errorLine, c.line) << c.source;
    EXPECT_EQ(run.result.errorColumn, c.column) << c.source;
    ASSERT_FALSE(run.result.diagnostics.empty());
    const DiagnosticEntry& error = run.result.diagnostics.front();
    EXPECT_EQ(error.severity, DiagnosticSeverity::Error);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column) << c.source;
    EXPECT_EQ(error.text, c.text);
  }
}

TEST(DiagnosticColumnsTest, AnErrorAfterTheLastLineHasNoLineOrColumn) {
  const auto run = CompileSource("x EQU 1\n");
  ASSERT_EQ(run.error(), "Program Produced No Image Code");
  ASSERT_EQ(run.result.diagnostics.size(), 1u);
  EXPECT_EQ(run.result.diagnostics[0].line, 0);
  EXPECT_EQ(run.result.diagnostics[0].column, 0);
  EXPECT_EQ(FormatDiagnostic("P.ASM", run.result.diagnostics[0]), "P.ASM: error: Program Produced No Image Code");
}

TEST(DiagnosticColumnsTest, FormattedLines) {
  const DiagnosticEntry error{DiagnosticSeverity::Error, 2, 9, "Opcode expected ( 'MOVX' )"};
  const DiagnosticEntry note{DiagnosticSeverity::Note, 1, 1, "here"};
  const DiagnosticEntry warning{DiagnosticSeverity::Warning, 3, 5, "careful"};
  EXPECT_EQ(FormatDiagnostic("PROG.ASM", error), "PROG.ASM:2:9: error: Opcode expected ( 'MOVX' )");
  EXPECT_EQ(FormatDiagnostic("PROG.ASM", note), "PROG.ASM:1:1: note: here");
  EXPECT_EQ(FormatDiagnostic("PROG.ASM", warning), "PROG.ASM:3:5: warning: careful");
}

// A diagnostics record over one token stream, as a compilation holds them.
struct LineReport {
  CompileState state;
  TestPlatform platform;
  Diagnostics diagnostics{state, tokens, platform};
  TokenStream tokens{diagnostics};
};

// The markers choose the column as they choose the quoted text.
TEST(DiagnosticColumnsTest, MarkersChooseTheColumn) {
  struct Case {
    std::string message;
    std::string text;
    int column;
  };
  const Case cases[] = {
      {"Something*", "Something expected ( 'cd' )", 7},
      {"Something<", "Something ( 'ab' )", 3},
      {"Something#", "Something ( '+' )", 9},
  };
  for (const Case& c : cases) {
    LineReport report;
    report.state.lineNumber = 4;
    report.tokens.setLine("  ab  cd+x");
    report.tokens.beginLineTokens();
    report.tokens.advance();
    report.diagnostics.reportError(c.message);
    EXPECT_EQ(report.diagnostics.firstErrorText(), c.text);
    EXPECT_EQ(report.diagnostics.firstErrorLine(), 4);
    EXPECT_EQ(report.diagnostics.firstErrorColumn(), c.column) << c.message;
  }
}

// Notes follow the recorded error only; warnings count in the second pass.
TEST(DiagnosticColumnsTest, NotesAndWarningsAreKeptInOrder) {
  LineReport report;
  report.tokens.setLine("  ab  cd");
  report.tokens.beginLineTokens();
  report.state.lineNumber = 3;
  report.state.pass = 1;
  report.diagnostics.reportWarning("first pass", 0);
  report.diagnostics.addNote("no error yet", 1, 1);
  report.state.pass = 2;
  report.diagnostics.reportWarning("about ab", 0);
  report.diagnostics.reportWarning("about the line", 5);
  report.diagnostics.reportErrorAbout("CD", "Duplicate label");
  report.diagnostics.addNote("defined here", 1, 2);
  report.diagnostics.reportError("Second error");
  const DiagnosticList expected = {
      {DiagnosticSeverity::Warning, 3, 3, "about ab"},
      {DiagnosticSeverity::Warning, 3, 5, "about the line"},
      {DiagnosticSeverity::Error, 3, 7, "Duplicate label ( 'CD' )"},
      {DiagnosticSeverity::Note, 1, 2, "defined here"},
  };
  const DiagnosticList& entries = report.diagnostics.entries();
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].severity, expected[i].severity) << i;
    EXPECT_EQ(entries[i].line, expected[i].line) << i;
    EXPECT_EQ(entries[i].column, expected[i].column) << i;
    EXPECT_EQ(entries[i].text, expected[i].text) << i;
  }
}

}  // namespace
}  // namespace veltro
