/*
 * Colours a source text by scanning it line by line into spans and encoding them as the protocol's
 * flat list of integers, five to a token. The scanner works on byte offsets, which are turned into
 * protocol characters only when a token is written. An open block comment is the one state carried
 * from line to line, so lines must be scanned in order from the first.
 */
#include "lsp/SemanticTokens.h"

#include <string_view>

#include "base/Text.h"
#include "lsp/WordNotes.h"

namespace veltro::lsp {

namespace {

// The order is part of the output: a class is sent as its number, which the client looks up in the
// legend. Mnemonic is 3 and so "keyword"; reordering one list means reordering the other.
enum class TokenClass { Comment, String, Number, Mnemonic, Condition, Directive, Effect };

// The protocol's names for the classes, by TokenClass.
constexpr const char* kTypeNames[] = {"comment", "string", "number", "keyword", "modifier", "macro", "operator"};

struct Span {
  int start;
  int end;
  TokenClass kind;
};

// The block comment open at the end of a line; the next line starts in it.
enum class OpenComment { None, Brace, DoubleBrace, SlashStar };

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameCharacter(char c) { return IsLetter(c) || IsDigit(c); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsRadixLetter(char c) { return std::string_view("XHBODQxhbodq").find(c) != std::string_view::npos; }
bool IsTypeSuffix(char c) { return std::string_view("$!%#&").find(c) != std::string_view::npos; }

// Gives NUL outside the line, which none of the character tests accept, so look-ahead needs no
// bounds check.
char At(std::string_view line, int index) {
  return index >= 0 && index < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(index)] : '\0';
}

std::string_view CloserOf(OpenComment open) {
  switch (open) {
    case OpenComment::Brace: return "}";
    case OpenComment::DoubleBrace: return "}}";
    case OpenComment::SlashStar: return "*/";
    case OpenComment::None: break;
  }
  return {};
}

// Two quotes in a row stand for one; a string ends with its line.
int StringEnd(std::string_view line, int start) {
  // For "a""b" the scan stops at the quote at 2, finds another at 3, goes on from 4 and returns 6,
  // just past the closing quote at 5.
  int at = start + 1;
  for (;;) {
    while (at < static_cast<int>(line.size()) && At(line, at) != '"') ++at;
    if (at >= static_cast<int>(line.size())) return at;
    ++at;
    if (At(line, at) != '"') return at;
    ++at;
  }
}

// Decimal and real numbers, $hex, %binary, %%quaternary, 0x.. and &h..
// forms; `start` when no number starts there.
int NumberEnd(std::string_view line, int start) {
  const char first = At(line, start);
  int at = start;
  // Letters are taken along, so 0x1F is one token. A point belongs only before a digit: 1.5 is
  // taken whole, 1.x ends after the 1.
  if (IsDigit(first)) {
    while (IsNameCharacter(At(line, at)) || (At(line, at) == '.' && IsDigit(At(line, at + 1)))) ++at;
    return at;
  }
  if (first == '$' && IsHexDigit(At(line, start + 1))) {
    at = start + 1;
    while (IsHexDigit(At(line, at)) || At(line, at) == '_') ++at;
    return at;
  }
  if (first == '%') {
    const bool quaternary = At(line, start + 1) == '%';
    at = start + (quaternary ? 2 : 1);
    const std::string_view digits = quaternary ? "0123_" : "01._";
    const int firstDigit = at;
    while (at < static_cast<int>(line.size()) && digits.find(At(line, at)) != std::string_view::npos) ++at;
    // Without a digit straight after the sign, the percent sign is no number and the caller steps
    // over it.
    return at > firstDigit && IsDigit(At(line, firstDigit)) ? at : start;
  }
  if (first == '&' && IsRadixLetter(At(line, start + 1)) && IsHexDigit(At(line, start + 2))) {
    at = start + 2;
    while (IsNameCharacter(At(line, at))) ++at;
    return at;
  }
  return start;
}

// When the closer is not on this line, `open` stays set and the comment runs to the line's end;
// the next line then resumes it.
int BlockCommentEnd(std::string_view line, int searchFrom, OpenComment& open) {
  const std::string_view closer = CloserOf(open);
  const std::size_t found = line.find(closer, static_cast<std::size_t>(searchFrom));
  if (found == std::string_view::npos) return static_cast<int>(line.size());
  open = OpenComment::None;
  return static_cast<int>(found + closer.size());
}

int WordEnd(std::string_view line, int start, std::vector<Span>& spans) {
  // A radix letter right before a quote is a quoted number such as H'1F'.
  if (IsRadixLetter(At(line, start)) && At(line, start + 1) == '\'') {
    int end = start + 2;
    while (IsNameCharacter(At(line, end)) || At(line, end) == '.') ++end;
    if (At(line, end) == '\'') ++end;
    spans.push_back({start, end, TokenClass::Number});
    return end;
  }
  int end = start;
  while (IsNameCharacter(At(line, end))) ++end;
  // The suffix is part of the word that is looked up; & and # may be doubled.
  if (IsTypeSuffix(At(line, end))) {
    const char suffix = At(line, end++);
    if ((suffix == '&' || suffix == '#') && At(line, end) == suffix) ++end;
  }
  const std::string word = ToUpper(line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
  if (const WordNote* note = FindWordNote(word)) {
    // Indexed by the note's kind, so the order must follow that enum. Words without a note get no
    // span but are still skipped whole.
    constexpr TokenClass kByWordClass[] = {TokenClass::Mnemonic, TokenClass::Directive, TokenClass::Condition,
                                           TokenClass::Effect};
    spans.push_back({start, end, kByWordClass[static_cast<int>(note->kind)]});
  }
  return end;
}

std::vector<Span> ScanLine(std::string_view line, OpenComment& open) {
  std::vector<Span> spans;
  int at = 0;
  const int size = static_cast<int>(line.size());
  if (open != OpenComment::None) {
    at = BlockCommentEnd(line, 0, open);
    // An empty line inside a comment has nothing to colour.
    if (at > 0) spans.push_back({0, at, TokenClass::Comment});
  }
  while (at < size) {
    const char c = At(line, at);
    const char next = At(line, at + 1);
    if (c == '\'' || c == ';') {
      spans.push_back({at, size, TokenClass::Comment});
      break;
    }
    if (c == '{' || (c == '/' && next == '*')) {
      const bool doubled = c == '{' && next == '{';
      open = c == '/' ? OpenComment::SlashStar : doubled ? OpenComment::DoubleBrace : OpenComment::Brace;
      const int end = BlockCommentEnd(line, at + (c == '{' && !doubled ? 1 : 2), open);
      spans.push_back({at, end, TokenClass::Comment});
      at = end;
    } else if (c == '"') {
      const int end = StringEnd(line, at);
      spans.push_back({at, end, TokenClass::String});
      at = end;
    } else if (IsLetter(c)) {
      at = WordEnd(line, at, spans);
    } else if (const int end = NumberEnd(line, at); end > at) {
      spans.push_back({at, end, TokenClass::Number});
      at = end;
    } else {
      // Nothing recognised: one step forward keeps the loop moving.
      ++at;
    }
  }
  return spans;
}

}  // namespace

nlohmann::json SemanticTokenLegend() {
  return {{"tokenTypes", kTypeNames}, {"tokenModifiers", nlohmann::json::array()}};
}

std::vector<int> SemanticTokens(const SourceLines& lines) {
  std::vector<int> data;
  OpenComment open = OpenComment::None;
  int previousLine = 0;
  int previousStart = 0;
  for (int number = 1; number <= lines.count(); ++number) {
    for (const Span& span : ScanLine(lines.line(number), open)) {
      const int start = lines.character(number, span.start);
      const int length = lines.character(number, span.end) - start;
      if (length <= 0) continue;
      const int line = number - 1;
      // Positions are relative to the last token written. After a token at character 4, one at 10
      // on the same line is sent as 0, 6; one at 2 on the next line as 1, 2. Skipped spans must
      // therefore leave the previous position alone.
      data.push_back(line - previousLine);
      data.push_back(line == previousLine ? start - previousStart : start);
      data.push_back(length);
      data.push_back(static_cast<int>(span.kind));
      data.push_back(0);
      previousLine = line;
      previousStart = start;
    }
  }
  return data;
}

}  // namespace veltro::lsp
