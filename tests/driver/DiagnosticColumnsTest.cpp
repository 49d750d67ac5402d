#include <gtest/gtest.h>

#include "driver/Diagnostics.h"
#include "lexer/SourcePosition.h"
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

// Each note follows the error it explains and points at the line that
// explains it.
TEST(DiagnosticColumnsTest, NotesFollowTheErrorTheyExplain) {
  struct Case {
    std::string source;
    std::string error;
    int noteLine;
    int noteColumn;
    std::string note;
  };
  const std::string cogFull =
      "data placed after cog code counts against the 496 longs of cog memory; start data meant for hub "
      "memory under its own ORG (ORG 0 before it)";
  const Case cases[] = {
      {Lines({"        NOP", "  x LONG 1 { open", " more"}), "Fell off end of program in multi-line comment", 2, 12,
       "the comment began here"},
      // Comment lines, a blank one and a control line, passed over unscanned, still count.
      {Lines({"        NOP", "' note", "", "'#x", "  x LONG 1 { open", " more"}),
       "Fell off end of program in multi-line comment", 5, 12, "the comment began here"},
      {Lines({"        NOP", "x MODULE", "  NOP"}), "MODULE 'x' is missing an END MODULE", 2, 3,
       "the MODULE began here"},
      {Lines({"        NOP", "  _CLKMODE XTAL1", " NOP"}), "No _XINFREQ or _CLKFREQ specified", 2, 3,
       "_CLKMODE is set here; add _XINFREQ or _CLKFREQ after it"},
      {"reset   MOV DIRA, #0\n", "End of line or comment expected ( 'MOV' )", 1, 1,
       "'reset' is an instruction or directive of this assembler and cannot be a label"},
      {Lines({"        NOP", "table   LONG 0[496]"}), "Cog memory is full", 2, 9, cogFull},
  };
  for (const Case& c : cases) {
    const auto run = CompileSource(c.source);
    EXPECT_EQ(run.error(), c.error) << c.source;
    ASSERT_EQ(run.result.diagnostics.size(), 2u) << c.source;
    const DiagnosticEntry& note = run.result.diagnostics[1];
    EXPECT_EQ(note.severity, DiagnosticSeverity::Note);
    EXPECT_EQ(note.line, c.noteLine) << c.source;
    EXPECT_EQ(note.column, c.noteColumn) << c.source;
    EXPECT_EQ(note.text, c.note);
    // The error file keeps its eleven lines, or eight in the IDE format.
    EXPECT_EQ(run.errorLines.size(), 11u);
    const auto ide = CompileSource(c.source, " /IDE:VELTRO");
    ASSERT_EQ(ide.errorLines.size(), 8u);
    EXPECT_NE(ide.errorLines[1].find(", char # 1 Error: " + c.error), std::string::npos) << ide.errorLines[1];
  }
}

// Look-alikes of those cases explain themselves: no note.
TEST(DiagnosticColumnsTest, NoNoteWhereNothingNeedsExplaining) {
  const std::string cases[] = {
      "IF_C    MOV 1, 2 foo\n",          // a condition at column 1 is no label
      "NOP     extra\n",                 // one instruction word and something else
      Lines({"        NOP", "ALIGN LONG junk"}),  // two directives are one statement
      Lines({"        NOP", "        MOVX 1"}),  // the error is not about a placement
      Lines({"        NOP", "        ORG 496", "        NOP"}),  // cog memory filled by code
  };
  for (const std::string& source : cases) {
    const auto run = CompileSource(source);
    ASSERT_FALSE(run.succeeded()) << source;
    EXPECT_EQ(run.result.diagnostics.size(), 1u) << source << run.error();
  }
}

// A diagnostics record over one token stream, as a compilation holds them.
struct LineReport {
  SourcePosition position;
  WarningSwitches warnings;
  TestPlatform platform;
  Diagnostics diagnostics{position, warnings, tokens, platform};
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
    report.position.lineNumber = 4;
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
  report.position.lineNumber = 3;
  report.position.pass = 1;
  report.diagnostics.reportWarning("first pass", 0);
  report.diagnostics.addNote("no error yet", 1, 1);
  report.position.pass = 2;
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
