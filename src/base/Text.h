// Text and bit helpers shared by every part of the assembler.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltro {

inline constexpr char CR = '\r';
inline constexpr char LF = '\n';
inline constexpr std::string_view CRLF = "\r\n";
inline constexpr char TAB = '\t';

// Shifts on the 32-bit pattern; a negative count shifts the other way and a
// count of 32 or more gives 0.
std::int32_t ShiftLeft(std::int32_t x, std::int64_t n);
std::int32_t ShiftRight(std::int32_t x, std::int64_t n);

// "-5", "0", "123".
std::string DecimalText(std::int64_t x);

// Upper-case hex without leading zeros (negatives as their 8-digit pattern).
// width > 0 pads with zeros or cuts to exactly width digits; width < 0
// right-aligns in a field of -width blanks, cutting when longer.
std::string FormatHex(std::int32_t x, std::int32_t width);
// DecimalText with the same width rules ("00-5" for -5 at width 4).
std::string FormatDecimal(std::int32_t x, std::int32_t width);

// Applies the width rules shared by FormatHex and FormatDecimal.
std::string FitToWidth(std::string digits, std::int32_t width);

std::string TrimLeftBlanks(std::string_view text);
std::string TrimRightBlanks(std::string_view text);
std::string TrimBlanks(std::string_view text);

std::string ToUpper(std::string_view text);
// ToUpper into `out`, reusing its storage.
void AssignUpper(std::string_view text, std::string& out);
namespace text_detail {
constexpr std::array<char, 256> BuildUpperCase() {
  std::array<char, 256> table{};
  for (int code = 0; code < 256; ++code) {
    table[code] = static_cast<char>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
  }
  return table;
}
// A table lookup per character: names are short, and a plain loop over
// them beats a vectorised one.
inline constexpr std::array<char, 256> kUpperCase = BuildUpperCase();
}  // namespace text_detail

// ToUpper into the front of `buffer`, which only ever grows, so a buffer
// reused for name after name is not resized each time. The view lasts
// until the buffer is used again. Every lower-case name comes here, so it
// is inline.
inline std::string_view UpperInto(std::string_view text, std::string& buffer) {
  if (buffer.size() < text.size()) buffer.resize(text.size());
  char* const upper = buffer.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    upper[i] = text_detail::kUpperCase[static_cast<unsigned char>(text[i])];
  }
  return std::string_view(upper, text.size());
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Compared in place: the prefixes are a few characters, shorter than the
// call to a library comparison.
constexpr bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != prefix[i]) return false;
  }
  return true;
}
// Equal texts, compared in place: the names and words compared are a few
// characters long, where a call to a library comparison costs more.
constexpr bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWith(a, b);
}
bool EndsWith(std::string_view text, std::string_view suffix);

}  // namespace veltro
