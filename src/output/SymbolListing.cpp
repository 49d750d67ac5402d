#include "output/SymbolListing.h"

#include <initializer_list>

#include "base/Text.h"
#include "isa/InstructionTable.h"
#include "symbols/SymbolTable.h"

namespace veltro {

std::string CogAddressText(std::int32_t org) {
  const auto bits = static_cast<std::uint32_t>(org);
  const std::string reg = FormatHex(static_cast<std::int32_t>((bits & 0xFFFFu) >> 2), 3);
  const auto byte = bits & 3u;
  if (byte == 0) return reg + "  ";
  return reg + "." + static_cast<char>('0' + byte);
}

namespace {

// Items of a statistics line start every 14 columns.
constexpr std::size_t kZoneWidth = 14;

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += CRLF;
}

// Thirteen characters: a constant's value, dashes for a keyword, or the hub
// and cog addresses of anything else.
std::string SymbolPrefix(const SymbolEntry& symbol) {
  if ((symbol.typ & TYP_CONST) != 0) return FormatHex(symbol.pc, 8) + "     ";
  if ((symbol.typ & TYP_OPCODE) != 0) return "---- ---     ";
  std::string prefix = (symbol.typ & TYP_HAS_PC) != 0 ? FormatHex(symbol.pc, 4) : "----";
  prefix += ' ';
  prefix += (symbol.typ & TYP_HAS_ORG) != 0 ? CogAddressText(symbol.org) : "---  ";
  prefix += "   ";
  return prefix;
}

std::string SymbolSuffix(const SymbolEntry& symbol) {
  if ((symbol.typ & TYP_MODULE) != 0) return " MODULE";
  // An overlay keeps its size in the upper half of ORG.
  if ((symbol.typ & TYP_OVERLAY) != 0) return " OVERLAY " + DecimalText(ShiftRight(symbol.org, 16));
  return {};
}

// Walks the chains of the first characters in code order; within a chain
// the most recently defined symbol comes first. Returns whether the last
// non-empty chain wrote a line.
bool WriteSortedSymbols(std::string& out, const SymbolTable& symbols, bool all) {
  bool printed = false;
  for (int c = 0; c < 256; ++c) {
    const int head = symbols.chainHead(static_cast<unsigned char>(c));
    if (head == 0) continue;
    printed = false;
    for (int index = head; index != 0; index = symbols.entry(index).next) {
      if (WriteSymbolLine(out, symbols.entry(index), all)) printed = true;
    }
    if (printed) AppendLine(out, "");
  }
  return printed;
}

bool WriteSymbolsInDefinitionOrder(std::string& out, const SymbolTable& symbols, bool all) {
  bool printed = false;
  for (int index = 1; index <= symbols.count(); ++index) {
    if (WriteSymbolLine(out, symbols.entry(index), all)) printed = true;
  }
  if (printed) AppendLine(out, "");
  return printed;
}

// A count reads as a sign place (blank or minus), the digits and a blank.
std::string CountItem(std::int64_t count) {
  std::string item = count < 0 ? std::string() : std::string(1, ' ');
  item += DecimalText(count);
  item += ' ';
  return item;
}

// Every item but the last is padded to its zone; a longer item is written
// whole and the next follows it directly.
void AppendZonedLine(std::string& out, std::initializer_list<std::string> items) {
  std::string line;
  std::size_t zoneStart = 0;
  for (const std::string& item : items) {
    if (line.size() < zoneStart) line.resize(zoneStart, ' ');
    line += item;
    zoneStart += kZoneWidth;
  }
  AppendLine(out, line);
}

void AppendCountLine(std::string& out, const char* label, std::int64_t symbols,
                     std::int64_t opcodes) {
  AppendZonedLine(out, {label, CountItem(symbols), CountItem(opcodes)});
}

}  // namespace

bool WriteSymbolLine(std::string& out, const SymbolEntry& symbol, bool all) {
  if ((symbol.typ & TYP_PREDEF) != 0 && !all) return false;
  AppendLine(out, SymbolPrefix(symbol) + symbol.shownName() + SymbolSuffix(symbol));
  return true;
}

void WriteStatistics(std::string& out, const LookupCounts& symbols, const LookupCounts& opcodes) {
  AppendZonedLine(out, {"Statistics", "Symbols", "Opcodes"});
  AppendLine(out, "");
  AppendCountLine(out, "Hits", symbols.hits, opcodes.hits);
  AppendCountLine(out, "Miss", symbols.miss, opcodes.miss);
  AppendCountLine(out, "Fast", symbols.fast, opcodes.fast);
  AppendCountLine(out, "Seek", symbols.seek, opcodes.seek);
  AppendLine(out, "");
}

void WriteSymbolTable(std::string& out, const SymbolTable& symbols,
                      const InstructionTable& instructions, const SymbolListingOptions& choice) {
  AppendLine(out, "");
  AppendLine(out, "Symbol Table");
  AppendLine(out, "------------");
  AppendLine(out, "");
  const bool printed = choice.sorted ? WriteSortedSymbols(out, symbols, choice.all)
                                     : WriteSymbolsInDefinitionOrder(out, symbols, choice.all);
  if (!choice.statistics) return;
  if (!printed) AppendLine(out, "");
  const LookupStats& symbolStats = symbols.stats();
  const LookupStats& opcodeStats = instructions.stats();
  WriteStatistics(out, {symbolStats.hits, symbolStats.misses, symbolStats.fast, symbolStats.seek},
                  {opcodeStats.hits, opcodeStats.misses, opcodeStats.fast, opcodeStats.seek});
}

}  // namespace veltro
