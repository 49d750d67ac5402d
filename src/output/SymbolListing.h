// The symbol table and lookup statistics at the end of a pass's listing,
// built as text (lines ending in CR LF) that the listing appends.
#pragma once

#include <cstdint>
#include <string>

#include "symbols/SymbolEntry.h"

namespace veltro {

class SymbolTable;
class InstructionTable;

struct SymbolListingOptions {
  bool all = false;         // "/LIST:ALL": the predefined names too
  bool sorted = false;      // "/LIST:SORT": grouped by first character
  bool statistics = false;  // "/LIST:STAT": the lookup statistics after the table
};

// One table's lookup counters as the statistics block shows them.
struct LookupCounts {
  std::int64_t hits = 0;
  std::int64_t miss = 0;
  std::int64_t fast = 0;
  std::int64_t seek = 0;
};

// The heading, the symbol lines and, if asked for, the statistics block.
void WriteSymbolTable(std::string& out, const SymbolTable& symbols,
                      const InstructionTable& instructions, const SymbolListingOptions& choice);

// Appends the symbol's line and returns true, unless it is predefined and
// `all` is false.
bool WriteSymbolLine(std::string& out, const SymbolEntry& symbol, bool all);

// The cog register of a byte address in five characters: three hex digits
// and two blanks, or ".n" for byte n within the register.
std::string CogAddressText(std::int32_t org);

// The seven lines of the statistics block.
void WriteStatistics(std::string& out, const LookupCounts& symbols, const LookupCounts& opcodes);

}  // namespace veltro
