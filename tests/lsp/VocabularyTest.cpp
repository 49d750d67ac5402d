// The hover's notes and the VS Code grammar cover the assembler's whole
// vocabulary, so neither drifts from the instruction table.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "isa/InstructionTable.h"
#include "lsp/WordNotes.h"

namespace veltro::lsp {
namespace {

// AllRows() needs some remover to pass to build(). This one ignores the calls, because the tests
// keep no symbols that could be taken out.
class NoRemover : public SymbolRemover {
 public:
  void removeSymbol(std::string_view) override {}
};

// Returns copies of the rows, since the table is local and its row references end with the
// function.
std::vector<InstructionTemplate> AllRows() {
  InstructionTable table;
  NoRemover remover;
  table.build(1, true, remover);  // with the PIC-style rows
  std::vector<InstructionTemplate> rows;
  // Rows are numbered from 1, so rowCount() itself is a valid index.
  for (int i = 1; i <= table.rowCount(); ++i) {
    const InstructionTemplate& row = table.row(i);
    if (row.keyword.find(' ') == std::string::npos) rows.push_back(row);  // not a withdrawn name
  }
  return rows;
}

// The condition test comes first, so a row that is a condition counts as one whatever
// isDirective() says.
WordClass ClassOf(const InstructionTemplate& row) {
  if (row.isCondition()) return WordClass::Condition;
  return row.isDirective() ? WordClass::Directive : WordClass::Mnemonic;
}

TEST(VocabularyTest, EveryWordOfTheInstructionTableHasANoteOfItsKind) {
  for (const InstructionTemplate& row : AllRows()) {
    const WordNote* note = FindWordNote(row.keyword);
    ASSERT_NE(note, nullptr) << row.keyword;
    EXPECT_EQ(note->kind, ClassOf(row)) << row.keyword;
    EXPECT_FALSE(note->note.empty()) << row.keyword;
  }
  // ClassOf() never gives Effect, so the loop over the table cannot check the kind of these four
  // words.
  for (const char* effect : {"WC", "WZ", "WR", "NR"}) {
    ASSERT_NE(FindWordNote(effect), nullptr) << effect;
    EXPECT_EQ(FindWordNote(effect)->kind, WordClass::Effect) << effect;
  }
}

TEST(VocabularyTest, TheVsCodeGrammarColoursEveryWordOfTheTable) {
  std::ifstream file(std::string(VELTRO_SOURCE_DIR) + "/editors/vscode/syntaxes/pasm.tmLanguage.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json grammar = nlohmann::json::parse(file);
  std::map<std::string, std::string> patterns;  // scope name -> its match
  // Patterns may share a scope name; their expressions are joined, so a word may stand in any of
  // them.
  for (const nlohmann::json& pattern : grammar["repository"]["words"]["patterns"]) {
    patterns[pattern["name"].get<std::string>()] += pattern["match"].get<std::string>();
  }
  const std::map<WordClass, std::string> scopes = {{WordClass::Mnemonic, "keyword.mnemonic.pasm"},
                                                   {WordClass::Directive, "keyword.other.directive.pasm"},
                                                   {WordClass::Condition, "keyword.control.condition.pasm"}};
  for (const InstructionTemplate& row : AllRows()) {
    const std::string& match = patterns[scopes.at(ClassOf(row))];
    // The word must be a whole alternative at the start, middle or end of a group: "|ADD|" is not
    // found in "|ADDX|".
    const bool listed = match.find("(?:" + row.keyword + "|") != std::string::npos ||
                        match.find("|" + row.keyword + "|") != std::string::npos ||
                        match.find("|" + row.keyword + ")") != std::string::npos;
    EXPECT_TRUE(listed) << row.keyword;
  }
}

}  // namespace
}  // namespace veltro::lsp
