// One symbol of the table and the flags that say what it is.
#pragma once

#include <cstdint>
#include <string>

namespace veltro {

// What a symbol is. A label's type also carries the source mode in force
// where it was defined (the MODE_ values of symbols/SourceMode.h).
inline constexpr std::uint32_t TYP_REG = 0x1;        // cog-code label or register
inline constexpr std::uint32_t TYP_CONST = 0x8;      // constant: pc and org hold the value
inline constexpr std::uint32_t TYP_SET = 0x10;       // made by SET; may take new values
inline constexpr std::uint32_t TYP_HAS_ORG = 0x100;  // has a cog address
inline constexpr std::uint32_t TYP_HAS_PC = 0x200;   // has a hub address
inline constexpr std::uint32_t TYP_OVERLAY = 0x400;
inline constexpr std::uint32_t TYP_MODULE = 0x1000;
inline constexpr std::uint32_t TYP_OPCODE = 0x2000;  // mnemonic, condition or directive
inline constexpr std::uint32_t TYP_PREDEF = 0x4000;  // predefined; hidden from the plain listing

// Where a name is written in the source: the 1-based line and the column of
// its first character (a local label's colon). Line 0: nowhere in the
// source (predefined names, return labels, <EOF>).
struct SourceSite {
  int line = 0;
  int column = 0;
};

struct SymbolEntry {
  std::string key;       // upper case; lookups compare this
  std::string name;      // as first written, only when it differs from key
  std::int32_t pc = 0;   // hub address, or the value of a constant
  std::int32_t org = 0;  // cog address in bytes, or the value of a constant
  std::uint32_t typ = 0;
  int next = 0;  // the entry defined before this one with the same first character
  SourceSite site;  // where the first pass defined it

  // The name the listing shows.
  const std::string& shownName() const { return name.empty() ? key : name; }
};

}  // namespace veltro
