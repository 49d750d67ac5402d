// The directive table: its names are exactly the directive rows of the
// instruction table, and a directive outside the source modes of its row is
// refused like an unknown one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "isa/InstructionTable.h"
#include "source/DirectiveTable.h"
#include "support/CompileFixture.h"
#include "symbols/SourceMode.h"

namespace veltro {
namespace {

using test::CompileSource;
using test::Lines;

class NoSymbols : public SymbolRemover {
 public:
  void removeSymbol(std::string_view) override {}
};

std::set<std::string> DirectiveRowNames(bool mpasm) {
  InstructionTable table;
  NoSymbols remover;
  table.build(1, mpasm, remover);
  std::set<std::string> names;
  for (int i = 1; i <= table.rowCount(); ++i) {
    if (table.row(i).isDirective()) names.insert(table.row(i).keyword);
  }
  return names;
}

TEST(DirectiveTable, NamesTheDirectiveRowsOfTheInstructionTable) {
  std::set<std::string> tableNames;
  for (const DirectiveRow& row : DirectiveRows()) {
    EXPECT_TRUE(tableNames.insert(std::string(row.name)).second) << "twice: " << row.name;
    EXPECT_NE(row.handle, nullptr) << row.name;
    EXPECT_TRUE(row.allowedIn(MODE_ASM)) << row.name;
    EXPECT_TRUE(row.allowedIn(MODE_LAYOUT_ASM)) << row.name;
    EXPECT_EQ(FindDirective(row.name), &row) << row.name;
  }
  for (const bool mpasm : {false, true}) {
    EXPECT_EQ(DirectiveRowNames(mpasm), tableNames) << "mpasm " << mpasm;
  }
  EXPECT_EQ(FindDirective("MOV"), nullptr);
}

TEST(DirectiveTable, LayoutDataRefusesTheCogCodeDirectives) {
  const struct {
    const char* statement;
    const char* error;
  } cases[] = {
      {"        MODULE", "Unavailable directive ( 'MODULE' )"},
      {"        OVERLAY 2", "Unavailable directive ( 'OVERLAY' )"},
      {"        FIT", "Unavailable directive ( 'FIT' )"},
      {"        MOV     1, 2", "Unavailable directive ( 'MOV' )"},
      // With a label the label is defined; the word itself is left unread.
      {"here    FIT", "End of line or comment expected ( 'FIT' )"},
  };
  for (const auto& c : cases) {
    const auto run = CompileSource(Lines({"        ALIGN STACK", c.statement}));
    EXPECT_FALSE(run.succeeded()) << c.statement;
    EXPECT_EQ(run.error(), c.error) << c.statement;
  }
  const auto data = CompileSource(Lines({"        ALIGN STACK", "        LONG    7", "        ORG     3"}));
  EXPECT_TRUE(data.succeeded()) << data.error();
}

}  // namespace
}  // namespace veltro
