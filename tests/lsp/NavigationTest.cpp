// Hover, go to definition, find references, completion and the outline,
// asked of one analysed document.
#include <cstdio>
#include <set>

#include <gtest/gtest.h>

#include "ServerSession.h"
#include "support/CompileFixture.h"

namespace veltro::test {
namespace {

// Line numbers below are 0-based, as the protocol counts them.
const std::string kProgram = Lines({
    "        ORG 0",                   // 0
    "start   MOV count, #5",           // 1
    ":loop   ADD total, count WZ",     // 2
    "        DJNZ count, #:loop",      // 3
    "next    MOV OUTA, total",         // 4
    ":loop   IF_NZ JMP #:loop",        // 5
    "limit   EQU 100",                 // 6
    "count   LONG limit",              // 7
    "total   LONG 0",                  // 8
    "        MODULE blink",            // 9
    "go      MOV x, #1",               // 10
    ":wait   JMP #:wait",              // 11
    "x       LONG 0",                  // 12
    "        END MODULE",              // 13
    "x       LONG 1",                  // 14
});

// An instruction word field by field.
std::uint32_t Word(std::uint32_t instr, std::uint32_t zcri, std::uint32_t cond, std::uint32_t dest, std::uint32_t src) {
  return instr << 26 | zcri << 22 | cond << 18 | dest << 9 | src;
}

// Eight digits and the closing zero fill the nine characters exactly.
std::string Hex8(std::uint32_t word) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", word);
  return text;
}

// Every question starts a new server on kProgram, so no answer depends on an earlier one. The
// members of extra are merged into the params beside the document and position, as the references
// requests need for their context. An error response has no result and makes at() throw.
json Ask(const std::string& method, int line, int character, json extra = json::object()) {
  json request = AtPosition(2, method, kDocumentUri, line, character);
  request["params"].update(extra);
  const ServerRun run = RunOnDocument(kProgram, {request});
  return run.response(2).at("result");
}

// A null result, meaning no hover at that place, becomes an empty string.
std::string HoverText(int line, int character) {
  const json result = Ask("textDocument/hover", line, character);
  return result.is_null() ? std::string() : result["contents"]["value"].get<std::string>();
}

json Place(int line, int begin, int end) {
  return {{"uri", kDocumentUri},
          {"range", {{"start", {{"line", line}, {"character", begin}}}, {"end", {{"line", line}, {"character", end}}}}}};
}

TEST(NavigationTest, HoverShowsWhatTheListingShows) {
  struct Case {
    int line;
    int character;
    std::vector<std::string> parts;
  };
  const std::vector<Case> cases = {
      // A label: kind, hub and cog address, the defining line.
      {3, 14, {"**count**: label", "hub $003C, cog $005", "line 8:", "count   LONG limit"}},
      // A constant: its value.
      {7, 15, {"**limit**: constant (EQU)", "value $00000064 (100)", "line 7:", "limit   EQU 100"}},
      // A local label, and a module.
      {5, 21, {"**:loop**: local label", "hub $0038, cog $004", "line 6:"}},
      {9, 16, {"**blink**: module", "line 10:"}},
      // A predefined register: its address.
      {4, 13, {"**OUTA**: special register", "cog $1F4"}},
      // A mnemonic, a condition and an effect: a line on what it does, and
      // the word the line placed with its disassembly.
      {2, 9, {"**ADD**: D = D + S", Hex8(Word(0b100000, 0b1010, 0xF, 6, 5)) + "  " + "      ADD     006, 005 ZW"}},
      {5, 9, {"**IF_NZ**: Executes if Z is clear.", Hex8(Word(0b010111, 0b0001, 0b0101, 0, 4))}},
      {2, 26, {"**WZ**: Writes the instruction's Z result"}},
      // Anywhere else on an instruction line: the words alone.
      {1, 6, {Hex8(Word(0b101000, 0b0011, 0xF, 5, 5)) + "  " + "      MOV     005,#005 W"}},
  };
  // Only the listed parts have to occur, in any order and with any other text around them.
  for (const Case& c : cases) {
    const std::string text = HoverText(c.line, c.character);
    for (const std::string& part : c.parts) {
      EXPECT_NE(text.find(part), std::string::npos) << c.line << ":" << c.character << " wants " << part << " in\n" << text;
    }
  }
  EXPECT_EQ(HoverText(6, 14), "");  // on the number of an EQU
}

TEST(NavigationTest, DefinitionFollowsTheAssemblersScopes) {
  struct Case {
    int line;
    int character;
    json place;
  };
  const std::vector<Case> cases = {
      {3, 22, Place(2, 0, 5)},    // :loop under start
      {5, 20, Place(5, 0, 5)},    // :loop under next
      {1, 13, Place(7, 0, 5)},    // count
      {7, 14, Place(6, 0, 5)},    // limit, a constant
      {11, 14, Place(11, 0, 5)},  // :wait inside the module
      {10, 12, Place(12, 0, 1)},  // x inside the module is the module's
      {9, 17, Place(9, 15, 20)},  // the module's name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ask("textDocument/definition", c.line, c.character), c.place) << c.line << ":" << c.character;
  }
  EXPECT_TRUE(Ask("textDocument/definition", 4, 13).is_null());  // OUTA is defined nowhere in the text
}

TEST(NavigationTest, ReferencesAreTheUsesOfThatOneSymbol) {
  // The declaration comes first although it is on a later line than the uses, which then follow in
  // line order. The comparison is on arrays, so this order is part of the test.
  const json count = Ask("textDocument/references", 7, 2, {{"context", {{"includeDeclaration", true}}}});
  EXPECT_EQ(count, json::array({Place(7, 0, 5), Place(1, 12, 17), Place(2, 19, 24), Place(3, 13, 18)}));
  const json firstLoop = Ask("textDocument/references", 2, 2, {{"context", {{"includeDeclaration", false}}}});
  EXPECT_EQ(firstLoop, json::array({Place(3, 21, 26)}));
  const json moduleX = Ask("textDocument/references", 12, 0, {{"context", {{"includeDeclaration", false}}}});
  EXPECT_EQ(moduleX, json::array({Place(10, 12, 13)}));
}

TEST(NavigationTest, AModuleCalledByItsNameLeadsToItsDefinition) {
  const std::string program = Lines({
      "        ORG 0",
      "main    CALL #delay",
      "halt    JMP #halt",
      "        MODULE delay",
      "        MOV count, #100",
      "loop    DJNZ count, #loop",
      "        RET",
      "count   LONG 0",
      "        END MODULE",
  });
  const ServerRun run = RunOnDocument(
      program, {AtPosition(2, "textDocument/definition", kDocumentUri, 1, 15),
                Request(3, "textDocument/references",
                        {{"textDocument", {{"uri", kDocumentUri}}}, {"position", {{"line", 3}, {"character", 16}}},
                         {"context", {{"includeDeclaration", false}}}})});
  EXPECT_EQ(run.response(2)["result"], Place(3, 15, 20));
  EXPECT_EQ(run.response(3)["result"], json::array({Place(1, 14, 19)}));
}

// A set drops repeats, so the counts below tell only whether a name is offered, not whether it is
// offered twice.
std::set<std::string> Labels(const json& items) {
  std::set<std::string> labels;
  for (const json& item : items) labels.insert(item["label"].get<std::string>());
  return labels;
}

TEST(NavigationTest, CompletionOffersTheVocabularyAndTheNamesInScope) {
  const std::set<std::string> outside = Labels(Ask("textDocument/completion", 4, 8));
  for (const char* word : {"MOV", "DJNZ", "PUSH", "ORG", "IF_NZ", "IF_C_AND_Z", "WC", "WZ", "WR", "NR", "OUTA", "PAR",
                           "POSX", "start", "next", "count", "limit", ":loop", "blink"}) {
    EXPECT_EQ(outside.count(word), 1u) << word;
  }
  EXPECT_EQ(outside.count("go"), 0u);  // inside the module only
  const std::set<std::string> inside = Labels(Ask("textDocument/completion", 11, 8));
  for (const char* word : {"go", "x", ":wait"}) EXPECT_EQ(inside.count(word), 1u) << word;
  for (const char* word : {"start", ":loop"}) EXPECT_EQ(inside.count(word), 0u) << word;
}

TEST(NavigationTest, TheOutlineHoldsModulesAndGlobalLabelsWithTheirLocals) {
  const ServerRun run = RunOnDocument(kProgram, {Request(2, "textDocument/documentSymbol", {{"textDocument", {{"uri", kDocumentUri}}}})});
  const json symbols = run.response(2).at("result");
  std::vector<std::string> outline;
  for (const json& symbol : symbols) {
    std::string entry = symbol["name"].get<std::string>();
    // Symbols without locals may leave out their children, so an empty array stands in. Each child
    // gets its own brackets with its children inside them, so blink with go, :wait under go, and x
    // reads "blink [go :wait] [x]".
    for (const json& child : symbol.value("children", json::array())) {
      entry += " [" + child["name"].get<std::string>();
      for (const json& grandchild : child.value("children", json::array())) entry += " " + grandchild["name"].get<std::string>();
      entry += "]";
    }
    outline.push_back(entry);
  }
  EXPECT_EQ(outline, (std::vector<std::string>{"start [:loop]", "next [:loop]", "limit", "count", "total",
                                               "blink [go :wait] [x]", "x"}));
  // Index 5 is blink, the sixth entry of the outline just checked.
  EXPECT_EQ(symbols[5]["kind"], 2);  // a module
}

}  // namespace
}  // namespace veltro::test
