/*
 * Computes the scanner's four lookup tables at compile time, each indexed by a character code from
 * 0 to 255. Classify decides the classes, the name tables are derived from its Letter bit, and the
 * digit values are worked out separately. A change to what may stand in a name therefore belongs
 * in Classify.
 */
#include "lexer/CharClasses.h"

#include <string_view>

namespace veltro {

namespace {

constexpr bool Contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

constexpr CharInfo Classify(char c) {
  using C = CharClass;
  const bool hex = (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    if (Contains("XHBODQxhbodq", c)) {
      // B and D are hex digits as well as radix letters, so B gets 4096 + 4 + 8192 = 12292, while
      // X gets only 4100.
      return {C::RadixLetter, static_cast<std::uint16_t>(C::RadixLetter | C::Letter | (hex ? C::HexDigit : 0))};
    }
    return {C::Letter, static_cast<std::uint16_t>(C::Letter | (hex ? C::HexDigit : 0))};
  }
  if (c == '0') {
    return {C::Zero, C::Zero | C::Digit | C::Letter | C::HexDigit | C::OctalDigit | C::BinaryDigit};
  }
  if (c >= '1' && c <= '9') {
    std::uint16_t bits = C::Digit | C::Letter | C::HexDigit;
    if (c <= '7') bits |= C::OctalDigit;
    if (c == '1') bits |= C::BinaryDigit;
    return {C::Digit, bits};
  }
  switch (c) {
    // The underscore has the digit bits of every radix, yet its entry in kDigitValue is NotADigit,
    // so a loop over digit values stops at it.
    case '_': return {C::Letter, C::Letter | C::Digit | C::HexDigit | C::OctalDigit | C::BinaryDigit};
    case '"': return {C::Quote, C::Quote};
    case '\'':
    case ';': return {C::EndOfLine, C::EndOfLine};
    case '$': return {C::Dollar, C::Dollar | C::TypeSuffix};
    case '%': return {C::Percent, C::Percent | C::TypeSuffix};
    case '#': return {C::Hash, C::Hash | C::TypeSuffix};
    case '&': return {C::Ampersand, C::Ampersand | C::TypeSuffix};
    case '.': return {C::Dot, C::Dot | C::BinaryDigit};
    case '!': return {C::Other, C::Other | C::TypeSuffix};
    default: break;
  }
  const auto code = static_cast<unsigned char>(c);
  if (code > 32 && code < 127) return {C::Other, C::Other};
  // Codes 0 to 32 and 127 to 255 end here, carriage return and line feed included.
  return {C::Blank, 0};
}

constexpr CharClassTable BuildCharClasses() {
  CharClassTable table{};
  for (int code = 0; code < 256; ++code) table[code] = Classify(static_cast<char>(code));
  return table;
}

constexpr std::array<char, 256> BuildNameUpper() {
  std::array<char, 256> table{};
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    // Digits and the underscore carry the Letter bit too, so they pass and map to themselves.
    if ((Classify(c).bits & CharClass::Letter) == 0) continue;
    table[code] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return table;
}

constexpr std::array<bool, 256> BuildUnfoldedNameChars() {
  const std::array<char, 256> upper = BuildNameUpper();
  std::array<bool, 256> table{};
  // The test against 0 matters for code 0 alone, whose entry equals its own code although it
  // cannot stand in a name.
  for (int code = 0; code < 256; ++code) table[code] = upper[code] != 0 && upper[code] == static_cast<char>(code);
  return table;
}

constexpr std::array<std::uint8_t, 256> BuildDigitValues() {
  std::array<std::uint8_t, 256> table{};
  for (int code = 0; code < 256; ++code) {
    if (code >= '0' && code <= '9') {
      table[code] = static_cast<std::uint8_t>(code - '0');
    } else if (code >= 'A' && code <= 'F') {
      table[code] = static_cast<std::uint8_t>(code - 'A' + 10);
    } else if (code >= 'a' && code <= 'f') {
      table[code] = static_cast<std::uint8_t>(code - 'a' + 10);
    } else {
      table[code] = NotADigit;
    }
  }
  return table;
}

}  // namespace

// A constexpr variable has internal linkage by default; the extern declarations in the header make
// these four visible to other sources.
constexpr CharClassTable kCharClasses = BuildCharClasses();
constexpr std::array<char, 256> kNameUpper = BuildNameUpper();
constexpr std::array<bool, 256> kUnfoldedNameChar = BuildUnfoldedNameChars();
constexpr std::array<std::uint8_t, 256> kDigitValue = BuildDigitValues();

}  // namespace veltro
