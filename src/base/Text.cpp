/*
 * Implements the shifts, number formatting, trimming and case helpers. Both number formatters
 * produce their digits first and leave padding and cutting to FitToWidth. Upper-casing goes
 * through the table in the header, whereas the case-blind comparison uses the C library's toupper,
 * which follows the current locale.
 */
#include "base/Text.h"

#include <algorithm>
#include <cctype>

namespace veltro {

std::int32_t ShiftLeft(std::int32_t x, std::int64_t n) {
  if (n < 0) return ShiftRight(x, -n);
  if (n >= 32) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) << n);
}

std::int32_t ShiftRight(std::int32_t x, std::int64_t n) {
  if (n < 0) return ShiftLeft(x, -n);
  if (n >= 32) return 0;
  // The unsigned cast brings in zeros instead of copies of the sign bit: -1 shifted right by 28
  // gives 15.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) >> n);
}

std::string DecimalText(std::int64_t x) { return std::to_string(x); }

std::string FitToWidth(std::string digits, std::int32_t width) {
  if (width == 0) return digits;
  const char pad = width > 0 ? '0' : ' ';
  // Widened before negating, as the lowest 32-bit value has no positive 32-bit counterpart.
  const std::size_t size = width > 0 ? static_cast<std::size_t>(width)
                                     : static_cast<std::size_t>(-static_cast<std::int64_t>(width));
  if (digits.size() < size) digits.insert(0, size - digits.size(), pad);
  // Cutting keeps the rightmost characters: "12345" at width 3 gives "345".
  return digits.substr(digits.size() - size);
}

std::string FormatHex(std::int32_t x, std::int32_t width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto bits = static_cast<std::uint32_t>(x);
  std::string digits;
  // The body runs before the test so that 0 still yields one digit.
  do {
    digits.insert(digits.begin(), kDigits[bits & 15u]);
    bits >>= 4;
  } while (bits != 0);
  return FitToWidth(std::move(digits), width);
}

std::string FormatDecimal(std::int32_t x, std::int32_t width) {
  return FitToWidth(DecimalText(x), width);
}

static bool IsBlankOrTab(char c) { return c == ' ' || c == TAB; }

std::string TrimLeftBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlankOrTab(text[start])) ++start;
  return std::string(text.substr(start));
}

std::string TrimRightBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlankOrTab(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string TrimBlanks(std::string_view text) { return TrimLeftBlanks(TrimRightBlanks(text)); }

std::string ToUpper(std::string_view text) {
  std::string upper;
  AssignUpper(text, upper);
  return upper;
}

void AssignUpper(std::string_view text, std::string& out) {
  // UpperInto never shrinks its buffer, so without this resize the tail of a longer earlier text
  // would remain in out.
  out.resize(text.size());
  UpperInto(text, out);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}



bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first because the unsigned subtraction would wrap for a suffix longer than
  // the text.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace veltro
