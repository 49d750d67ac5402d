// The fixed classification of the 256 character codes that drives the
// scanner: each code has one primary class and a set of class bits.
#pragma once

#include <array>
#include <cstdint>

namespace veltro {

// A primary class is one of these values; the bit set of a character holds
// the bit of its primary class (Blank has none) plus extra bits.
struct CharClass {
  static constexpr std::uint16_t Blank = 0;
  static constexpr std::uint16_t EndOfLine = 1;
  static constexpr std::uint16_t Other = 2;
  static constexpr std::uint16_t Letter = 4;
  static constexpr std::uint16_t Quote = 8;
  static constexpr std::uint16_t Digit = 16;
  static constexpr std::uint16_t TypeSuffix = 32;
  static constexpr std::uint16_t Zero = 64;
  static constexpr std::uint16_t Dollar = 128;
  static constexpr std::uint16_t Percent = 256;
  static constexpr std::uint16_t Hash = 512;
  static constexpr std::uint16_t Ampersand = 1024;
  static constexpr std::uint16_t Dot = 2048;
  static constexpr std::uint16_t RadixLetter = 4096;
  static constexpr std::uint16_t HexDigit = 8192;
  static constexpr std::uint16_t BinaryDigit = 16384;
  static constexpr std::uint16_t OctalDigit = 32768;
};

struct CharInfo {
  std::uint16_t primary = CharClass::Blank;
  std::uint16_t bits = 0;
};

using CharClassTable = std::array<CharInfo, 256>;

// Built at compile time and never changed.
extern const CharClassTable kCharClasses;

inline const CharInfo& ClassOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }

// For a character that may stand in a name (letters, digits, "_"), its upper
// case; 0 for any other, so one lookup both ends a name and folds it.
extern const std::array<char, 256> kNameUpper;

inline char NameUpperOf(char c) { return kNameUpper[static_cast<unsigned char>(c)]; }

// Whether the character may stand in a name and is its own upper case
// (upper-case letters, digits, "_"): most names are such runs, which need
// no folding.
extern const std::array<bool, 256> kUnfoldedNameChar;

inline bool IsUnfoldedNameChar(char c) { return kUnfoldedNameChar[static_cast<unsigned char>(c)]; }

// For a hex digit of either case, its value; above every radix for any
// other character, so one lookup both ends a run of digits and converts it.
inline constexpr std::uint8_t NotADigit = 0xFF;
extern const std::array<std::uint8_t, 256> kDigitValue;

inline std::uint8_t DigitValueOf(char c) { return kDigitValue[static_cast<unsigned char>(c)]; }

}  // namespace veltro
