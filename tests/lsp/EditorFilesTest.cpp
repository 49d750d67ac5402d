// The editor files start the server for the assembly file types.
#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace veltro::test {
namespace {

// The path is taken from the source directory, so the tests run from any working directory. A file
// that cannot be opened reads as an empty string, which then fails in the JSON parser or in the
// searches below.
std::string Read(const std::string& relative) {
  std::ifstream file(std::string(VELTRO_SOURCE_DIR) + "/" + relative);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(EditorFilesTest, TheVsCodeExtensionServesAsmAndPasmWithVeltroLsp) {
  const nlohmann::json package = nlohmann::json::parse(Read("editors/vscode/package.json"));
  const nlohmann::json language = package["contributes"]["languages"][0];
  const nlohmann::json extensions = language["extensions"];
  for (const char* extension : {".asm", ".pasm"}) {
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), extension), extensions.end()) << extension;
  }
  EXPECT_EQ(package["contributes"]["grammars"][0]["language"], language["id"]);
  // Only the first character of the entry is replaced, so it has to be the dot of a relative path:
  // "./client.js" becomes "editors/vscode/client.js".
  const std::string client = Read(package["main"].get<std::string>().replace(0, 1, "editors/vscode"));
  // The client is searched as plain text, so a change of quotes or spacing there fails this test
  // too.
  EXPECT_NE(client.find("args: ['--lsp']"), std::string::npos);
  EXPECT_NE(client.find("language: 'pasm'"), std::string::npos);
}

TEST(EditorFilesTest, TheNeovimLinesStartVeltroLspForAsmAndPasm) {
  const std::string lines = Read("editors/nvim.lua");
  for (const char* part : {"'*.asm'", "'*.pasm'", "{ 'veltro', '--lsp' }", "pattern = 'pasm'"}) {
    EXPECT_NE(lines.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace veltro::test
