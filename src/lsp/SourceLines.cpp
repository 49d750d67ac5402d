/*
 * Splits the editor's text into line views once, then answers position questions against them.
 * byteOffset turns a protocol character into a byte offset, nameAt and nameFrom find names on
 * those bytes, and character converts an offset back. The views point into the string given to the
 * constructor, so that string must stay alive and unchanged for as long as the object is used.
 */
#include "lsp/SourceLines.h"

#include <cctype>

namespace veltro::lsp {

namespace {

// How many UTF-16 units the character starting with this byte takes; 0 for
// a continuation byte.
int Utf16Units(unsigned char lead) {
  if ((lead & 0xC0) == 0x80) return 0;
  // Lead bytes from 0xF0 start four-byte UTF-8 sequences, whose code points lie above U+FFFF and
  // need a surrogate pair.
  return lead >= 0xF0 ? 2 : 1;
}

}  // namespace

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

SourceLines::SourceLines(const std::string& text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      // A newline at the very end leaves start equal to the size, and no extra empty line is
      // added.
      if (start < text.size()) lines_.emplace_back(text.data() + start, text.size() - start);
      break;
    }
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(line);
    start = end + 1;
  }
}

std::string_view SourceLines::line(int number) const {
  if (number < 1 || number > count()) return {};
  return lines_[static_cast<std::size_t>(number - 1)];
}

int SourceLines::byteOffset(int lineNumber, int character) const {
  const std::string_view text = line(lineNumber);
  int units = 0;
  std::size_t i = 0;
  // A position inside a surrogate pair moves past the whole character, and one beyond the line
  // stops at its end.
  while (i < text.size() && units < character) {
    units += Utf16Units(static_cast<unsigned char>(text[i]));
    ++i;
    while (i < text.size() && Utf16Units(static_cast<unsigned char>(text[i])) == 0) ++i;
  }
  return static_cast<int>(i);
}

int SourceLines::character(int lineNumber, int offset) const {
  const std::string_view text = line(lineNumber);
  int units = 0;
  for (std::size_t i = 0; i < text.size() && static_cast<int>(i) < offset; ++i) {
    units += Utf16Units(static_cast<unsigned char>(text[i]));
  }
  // Offsets past the end count one unit for each byte beyond it.
  if (offset > static_cast<int>(text.size())) units += offset - static_cast<int>(text.size());
  return units;
}

NameSpan SourceLines::nameAt(int lineNumber, int offset) const {
  const std::string_view text = line(lineNumber);
  NameSpan span{lineNumber, offset, offset};
  if (offset < 0 || offset > static_cast<int>(text.size())) return {lineNumber, 0, 0};
  while (span.begin > 0 && IsNameChar(text[static_cast<std::size_t>(span.begin - 1)])) --span.begin;
  while (span.end < static_cast<int>(text.size()) && IsNameChar(text[static_cast<std::size_t>(span.end)])) ++span.end;
  if (span.empty()) {
    // On the colon of a local label.
    if (offset < static_cast<int>(text.size()) && text[static_cast<std::size_t>(offset)] == ':') {
      // nameFrom takes a 1-based column: in ":loop" offset 0 becomes column 1 and yields bytes 0
      // up to 5.
      NameSpan local = nameFrom({lineNumber, offset + 1});
      if (!local.empty()) return local;
    }
    return {lineNumber, 0, 0};
  }
  if (span.begin > 0 && text[static_cast<std::size_t>(span.begin - 1)] == ':') --span.begin;
  return span;
}

NameSpan SourceLines::nameFrom(SourceSite site) const {
  const std::string_view text = line(site.line);
  NameSpan span{site.line, site.column - 1, site.column - 1};
  if (site.line < 1 || span.begin < 0 || span.begin >= static_cast<int>(text.size())) return {site.line, 0, 0};
  auto at = [&](int i) { return text[static_cast<std::size_t>(i)]; };
  if (at(span.end) == ':') ++span.end;
  while (span.end < static_cast<int>(text.size()) && IsNameChar(at(span.end))) ++span.end;
  return span;
}

}  // namespace veltro::lsp
