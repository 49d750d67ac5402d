/*
 * Compares ParseMessage with the JSON library's own parser on long, heavily escaped strings, and
 * checks that malformed bodies come back as a discarded value.
 */
#include <gtest/gtest.h>

#include "lsp/MessageParser.h"

namespace veltro::lsp {
namespace {

using nlohmann::json;

// A long text with every escape the protocol's clients write.
std::string LongText() {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "loop\tMOV x, #\"A\" ' \\ / \xC3\xA4 \xF0\x9F\x98\x80\r\n";
  return text;
}

TEST(MessageParserTest, LongStringsComeOutAsTheLibraryWouldReadThem) {
  const json message = {{"method", "textDocument/didOpen"},
                        {"params", {{"textDocument", {{"text", LongText()}, {"uri", "file:///a"}}}, {"list", {LongText(), 1, "x"}}}}};
  for (const bool ascii : {false, true}) {
    const std::string body = message.dump(-1, ' ', ascii);  // raw UTF-8, or \u escapes with surrogate pairs
    const json parsed = ParseMessage(body);
    EXPECT_EQ(parsed, json::parse(body)) << ascii;
    EXPECT_EQ(parsed["params"]["textDocument"]["text"], LongText()) << ascii;
  }
}

TEST(MessageParserTest, MalformedBodiesAreNotJson) {
  // The bad escape and the missing closing quote each come after thousands of plain characters.
  // The 300 nested arrays are well formed and are refused for their depth.
  const std::string longBad = "{\"text\":\"" + std::string(5000, 'a') + "\\q\"}";
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  for (const std::string& body : {std::string("{nope"), longBad, std::string("{\"a\":\"") + std::string(5000, 'b'), deep}) {
    EXPECT_TRUE(ParseMessage(body).is_discarded()) << body.substr(0, 20);
  }
}

}  // namespace
}  // namespace veltro::lsp
