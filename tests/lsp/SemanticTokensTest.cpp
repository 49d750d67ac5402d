// The colour classes of the editor window, as semantic tokens.
#include <gtest/gtest.h>

#include "ServerSession.h"
#include "support/CompileFixture.h"

namespace veltro::test {
namespace {

struct Token {
  int line;
  int start;
  int length;
  std::string type;
  // Comparing whole vectors of tokens needs this, and the output operator below makes a failed
  // comparison readable.
  bool operator==(const Token&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Token& token) {
  return out << token.line << ":" << token.start << "+" << token.length << " " << token.type;
}

std::vector<Token> TokensOf(const std::string& text) {
  const ServerRun run = RunOnDocument(text, {Request(2, "textDocument/semanticTokens/full", {{"textDocument", {{"uri", kDocumentUri}}}})});
  // Token types are sent as indexes into this legend, which the server announces in its initialize
  // response.
  const json legend = run.response(1)["result"]["capabilities"]["semanticTokensProvider"]["legend"]["tokenTypes"];
  const json data = run.response(2).at("result").at("data");
  std::vector<Token> tokens;
  int line = 0;
  int start = 0;
  // Each token is five numbers: line step, start step, length, type and modifiers. The modifiers
  // are not looked at.
  for (std::size_t i = 0; i + 4 < data.size(); i += 5) {
    const int deltaLine = data[i].get<int>();
    line += deltaLine;
    // The start is relative to the previous token only on the same line: after IF_C at 8, a step
    // of 5 puts MOV at 13. On a new line it counts from the line's beginning.
    start = deltaLine == 0 ? start + data[i + 1].get<int>() : data[i + 1].get<int>();
    tokens.push_back({line, start, data[i + 2].get<int>(), legend[data[i + 3].get<std::size_t>()].get<std::string>()});
  }
  return tokens;
}

TEST(SemanticTokensTest, TheWindowsClassesLineByLine) {
  const std::string text = Lines({
      "start   IF_C MOV x, #$1F WZ ' set",
      "{ open",
      "  still } ORG \"a'b\" %1010",
  });
  // Plain names such as start and x give no token. The block comment is split at the line break,
  // and the apostrophe inside the string starts no comment.
  const std::vector<Token> expected = {
      {0, 8, 4, "modifier"}, {0, 13, 3, "keyword"}, {0, 21, 3, "number"}, {0, 25, 2, "operator"}, {0, 28, 5, "comment"},
      {1, 0, 6, "comment"},  {2, 0, 9, "comment"},  {2, 10, 3, "macro"},  {2, 14, 5, "string"}, {2, 20, 5, "number"},
  };
  EXPECT_EQ(TokensOf(text), expected);
}

}  // namespace
}  // namespace veltro::test
