// Assembles the examples of the user's guide (docs/*.md), so the guide cannot
// drift from the program. The markdown marks what is checked:
//   ```asm veltro [/SWITCH...]        must assemble (with those switches)
//   ```asm veltro-error [/SWITCH...]  must fail; its line "; error: TEXT"
//                                     holds the exact message
//   ; bytes at $HHHH: hh hh ...       a comment in an example: the image
//                                     must hold these bytes at that address
//   ; warning: TEXT                   the warnings it gives, in order; an
//                                     example without one gives none
//   ```text veltro-listing            right after an example: the .LST it
//                                     writes (trailing blanks ignored)
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/CompileFixture.h"

namespace veltro {
namespace {

struct ExpectedBytes {
  int address = 0;
  std::vector<std::uint8_t> bytes;
};

struct GuideExample {
  std::string file;  // the markdown file's name, for messages and test names
  int line = 0;      // the line of the opening fence
  bool mustFail = false;
  std::string switches;
  std::string source;
  std::string error;
  std::vector<std::string> warnings;
  std::vector<ExpectedBytes> bytes;
  std::optional<std::string> listing;
  std::string problem;  // a malformed marking found while reading the guide
};

std::filesystem::path DocsDirectory() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs";
}

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string TrimLeft(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Lines without their trailing blanks, and without empty lines at either end.
std::string NormalizeListing(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(TrimRight(line));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
  std::string joined;
  for (auto it = first; it != lines.end(); ++it) joined += *it + "\n";
  return joined;
}

void ReadAnnotations(GuideExample& example) {
  static const std::regex error(R"(^\s*; error: (.*)$)");
  static const std::regex warning(R"(; warning: (.*)$)");
  static const std::regex bytes(R"(; bytes at \$([0-9A-Fa-f]+):((?: [0-9A-Fa-f]{2})+)\s*$)");
  std::istringstream in(example.source);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_search(line, match, error)) example.error = TrimRight(match[1]);
    if (std::regex_search(line, match, warning)) example.warnings.push_back(TrimRight(match[1]));
    if (std::regex_search(line, match, bytes)) {
      ExpectedBytes expected{std::stoi(match[1], nullptr, 16), {}};
      std::istringstream values(match[2].str());
      for (std::string value; values >> value;) {
        expected.bytes.push_back(static_cast<std::uint8_t>(std::stoi(value, nullptr, 16)));
      }
      example.bytes.push_back(expected);
    }
  }
  if (example.mustFail && example.error.empty()) example.problem = "an error example without an \"; error: \" line";
}

// One fenced block: its info string and its lines.
struct FencedBlock {
  int line = 0;
  std::string info;
  std::string body;
};

std::vector<FencedBlock> ReadFencedBlocks(const std::filesystem::path& path) {
  std::vector<FencedBlock> blocks;
  std::ifstream in(path);
  std::optional<FencedBlock> open;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::string trimmed = TrimRight(TrimLeft(line));
    if (trimmed.rfind("```", 0) == 0) {
      if (open) {
        blocks.push_back(*open);
        open.reset();
      } else {
        open = FencedBlock{lineNumber, TrimLeft(trimmed.substr(3)), ""};
      }
    } else if (open) {
      open->body += TrimRight(line) + "\n";
    }
  }
  return blocks;
}

// The info string of a fence: "asm veltro /MPASM" is language "asm", kind
// "veltro" and the switches " /MPASM".
struct BlockInfo {
  std::string language;
  std::string kind;
  std::string switches;
};

BlockInfo ReadBlockInfo(const std::string& text) {
  BlockInfo info;
  std::istringstream in(text);
  in >> info.language >> info.kind;
  std::getline(in, info.switches);
  info.switches = TrimRight(TrimLeft(info.switches));
  if (!info.switches.empty()) info.switches = " " + info.switches;
  return info;
}

GuideExample ExampleFrom(const std::string& file, const FencedBlock& block, const BlockInfo& info) {
  GuideExample example;
  example.file = file;
  example.line = block.line;
  example.mustFail = info.kind == "veltro-error";
  example.switches = info.switches;
  example.source = block.body;
  ReadAnnotations(example);
  return example;
}

void AddExamplesOf(const std::filesystem::path& path, std::vector<GuideExample>& examples) {
  const std::string file = path.filename().string();
  bool previousWasExample = false;
  for (const FencedBlock& block : ReadFencedBlocks(path)) {
    const BlockInfo info = ReadBlockInfo(block.info);
    if (info.language == "text" && info.kind == "veltro-listing") {
      if (previousWasExample && !examples.back().listing) {
        examples.back().listing = block.body;
      } else {
        GuideExample orphan;
        orphan.file = file;
        orphan.line = block.line;
        orphan.problem = "a listing block that does not follow an example";
        examples.push_back(orphan);
      }
      previousWasExample = false;
      continue;
    }
    previousWasExample = info.language == "asm" && (info.kind == "veltro" || info.kind == "veltro-error");
    if (previousWasExample) examples.push_back(ExampleFrom(file, block, info));
  }
}

std::vector<GuideExample> LoadExamples() {
  std::error_code ignored;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(DocsDirectory(), ignored)) {
    if (entry.path().extension() == ".md") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<GuideExample> examples;
  for (const auto& path : files) AddExamplesOf(path, examples);
  return examples;
}

const std::vector<GuideExample>& Examples() {
  static const std::vector<GuideExample> examples = LoadExamples();
  return examples;
}

// Names an example by its place in the guide in gtest's messages.
void PrintTo(const GuideExample& example, std::ostream* out) { *out << example.file << ":" << example.line; }

class GuideExampleTest : public testing::TestWithParam<GuideExample> {};

TEST_P(GuideExampleTest, AssemblesAsTheGuideSays) {
  const GuideExample& example = GetParam();
  SCOPED_TRACE(example.file + ":" + std::to_string(example.line));
  ASSERT_TRUE(example.problem.empty()) << example.problem;
  const std::string switches = example.switches + (example.listing ? " /LIST" : "");
  const test::CompileRun run = test::CompileSource(example.source, switches);
  if (example.mustFail) {
    EXPECT_FALSE(run.succeeded());
    EXPECT_EQ(run.error(), example.error);
    EXPECT_TRUE(run.image.empty()) << "a failed compilation left an image";
    return;
  }
  ASSERT_TRUE(run.succeeded()) << run.error();
  ASSERT_EQ(run.image.size(), 32768u);
  std::vector<std::string> warnings;
  for (const DiagnosticEntry& entry : run.result.diagnostics) {
    if (entry.severity == DiagnosticSeverity::Warning) warnings.push_back(entry.text);
  }
  EXPECT_EQ(warnings, example.warnings);
  for (const ExpectedBytes& expected : example.bytes) {
    ASSERT_LE(expected.address + expected.bytes.size(), run.image.size());
    const auto from = run.image.begin() + expected.address;
    const std::vector<std::uint8_t> actual(from, from + static_cast<std::ptrdiff_t>(expected.bytes.size()));
    EXPECT_EQ(actual, expected.bytes) << "bytes at $" << std::hex << expected.address;
  }
  if (example.listing) {
    ASSERT_TRUE(run.listingExists);
    EXPECT_EQ(NormalizeListing(run.listing), NormalizeListing(*example.listing));
  }
}

std::string ExampleName(const testing::TestParamInfo<GuideExample>& info) {
  std::string name = info.param.file + "_line_" + std::to_string(info.param.line);
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Docs, GuideExampleTest, testing::ValuesIn(Examples()), ExampleName);

// Guards the extraction itself: a guide that is not found, or whose markings
// the reader no longer recognises, must not pass as "nothing to check".
TEST(GuideExamplesTest, TheGuideIsFoundAndEveryKindOfCheckIsRecognised) {
  ASSERT_TRUE(std::filesystem::exists(DocsDirectory() / "guide.md")) << DocsDirectory();
  const auto& examples = Examples();
  EXPECT_TRUE(std::any_of(examples.begin(), examples.end(), [](const GuideExample& e) { return !e.mustFail; }));
  EXPECT_TRUE(std::any_of(examples.begin(), examples.end(), [](const GuideExample& e) { return e.mustFail; }));
  EXPECT_TRUE(std::any_of(examples.begin(), examples.end(), [](const GuideExample& e) { return !e.bytes.empty(); }));
  EXPECT_TRUE(std::any_of(examples.begin(), examples.end(), [](const GuideExample& e) { return e.listing.has_value(); }));
  EXPECT_TRUE(std::any_of(examples.begin(), examples.end(), [](const GuideExample& e) { return !e.warnings.empty(); }));
}

}  // namespace
}  // namespace veltro
