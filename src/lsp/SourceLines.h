// The editor's text as lines, with the conversions between the protocol's
// positions (0-based line, UTF-16 code units) and the assembler's (1-based
// line, 1-based byte column), and the extent of the name at a position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "symbols/SymbolEntry.h"

namespace veltro::lsp {

// A name's place on a line: 0-based byte offsets, `end` past its last byte.
struct NameSpan {
  int line = 0;  // 1-based
  int begin = 0;
  int end = 0;
  bool empty() const { return begin >= end; }
  int column() const { return begin + 1; }
};

class SourceLines {
 public:
  explicit SourceLines(const std::string& text);

  int count() const { return static_cast<int>(lines_.size()); }
  // The line without its line end; empty past the end. 1-based.
  std::string_view line(int number) const;

  // Protocol character (UTF-16 units) to byte offset on a 1-based line, and back.
  int byteOffset(int line, int character) const;
  int character(int line, int byteOffset) const;

  // The name (letters, digits, "_"), with a local label's leading colon,
  // that covers or ends at the byte offset; empty when there is none.
  NameSpan nameAt(int line, int byteOffset) const;
  // The name written at a site the assembler recorded (its first column).
  NameSpan nameFrom(SourceSite site) const;

 private:
  std::vector<std::string_view> lines_;
};

bool IsNameChar(char c);

}  // namespace veltro::lsp
