#include "lsp/ListingReader.h"

#include <cctype>

#include "base/Text.h"

namespace veltro::lsp {

namespace {

// Columns of a listing line with the disassembly column (0-based).
constexpr std::size_t kFirstByte = 13;        // the four bytes at 13, 16, 19 and 22
constexpr std::size_t kDisassembly = 26;      // after the code column and two blanks
constexpr std::size_t kStatementNumber = 54;  // five digits, two blanks, the source
constexpr std::size_t kNumberDigits = 5;

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The statement number a listing line starts its source text with, 0 for a
// line that carries only code.
int StatementOf(const std::string& line) {
  if (line.size() < kStatementNumber + kNumberDigits + 2) return 0;
  int number = 0;
  for (std::size_t i = kStatementNumber; i < kStatementNumber + kNumberDigits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return 0;
    number = number * 10 + (line[i] - '0');
  }
  return line.compare(kStatementNumber + kNumberDigits, 2, "  ") == 0 ? number : 0;
}

// The long a line's code column holds, when all four of its bytes are there.
bool ReadLong(const std::string& line, std::uint32_t& word) {
  word = 0;
  for (int byte = 0; byte < 4; ++byte) {
    const std::size_t at = kFirstByte + 3 * static_cast<std::size_t>(byte);
    if (line.size() < at + 2 || line[at - 1] != ' ' || !IsHexDigit(line[at]) || !IsHexDigit(line[at + 1])) {
      return false;
    }
    word |= static_cast<std::uint32_t>(std::stoul(line.substr(at, 2), nullptr, 16)) << (8 * byte);
  }
  return true;
}

std::string DisassemblyOf(const std::string& line, bool hasSource) {
  if (line.size() <= kDisassembly) return {};
  const std::size_t end = hasSource ? kStatementNumber : line.size();
  return TrimBlanks(std::string_view(line).substr(kDisassembly, end - kDisassembly));
}

// The source line of each statement number: control lines ("'#") are not
// statements, and "'#DONE" ends the source.
std::vector<int> StatementLines(const std::string& source) {
  std::vector<int> lines{0};
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < source.size()) {
    std::size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    std::string_view line = std::string_view(source).substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    if (line.size() >= 2 && line[0] == '\'' && line[1] == '#') {
      if (line == "'#DONE") break;
    } else {
      lines.push_back(lineNumber);
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::map<int, std::vector<PlacedWord>> ReadListingWords(const std::string& listing, const std::string& source) {
  const std::vector<int> statementLines = StatementLines(source);
  std::map<int, std::vector<PlacedWord>> words;
  int currentLine = 0;
  int lastStatement = 0;
  std::size_t start = 0;
  while (start < listing.size()) {
    std::size_t end = listing.find("\r\n", start);
    if (end == std::string::npos) end = listing.size();
    const std::string line = listing.substr(start, end - start);
    start = end + 2;
    if (line == "Symbol Table") break;
    const int statement = StatementOf(line);
    if (statement != 0) {
      // A second pass listed after the first starts again from 1.
      if (statement < lastStatement) words.clear();
      lastStatement = statement;
      currentLine = statement < static_cast<int>(statementLines.size()) ? statementLines[statement] : 0;
    }
    std::uint32_t word = 0;
    if (currentLine == 0 || !ReadLong(line, word)) continue;
    words[currentLine].push_back({word, DisassemblyOf(line, statement != 0)});
  }
  return words;
}

}  // namespace veltro::lsp
