/*
 * Keeps symbols in one vector, where a symbol's position is its index, and records that index
 * twice: in a linked chain per first character and in the name index that answers searches. Index
 * 0 means "not found", so a filler entry sits there and real symbols start at 1. In pass 1 a
 * definition appends an entry and links it at the head of its chain; from pass 2 on, define()
 * compares the values with the stored entry instead. Code that drops or moves entries has to
 * rebuild both records with them.
 */
#include "symbols/SymbolTable.h"

#include <utility>

#include "base/Text.h"

namespace veltro {

namespace {

constexpr std::size_t kInitialRoom = 1024;  // the predefined names and the labels of most programs
constexpr std::string_view kRemovedSuffix = " ( Removed )";

struct PredefinedConstant {
  std::string_view name;
  std::uint32_t bits;
};

// clang-format off
constexpr PredefinedConstant kPredefinedConstants[] = {
    {"POSX", 0x7FFFFFFF}, {"NEGX", 0x80000000},
    {"PI", 0x40490FDB},  // 3.1415927 as a single-precision float
    {"RCFAST", 1}, {"RCSLOW", 2}, {"XINPUT", 4},
    {"XTAL1", 8}, {"XTAL2", 16}, {"XTAL3", 32},
    {"PLL1X", 64}, {"PLL2X", 128}, {"PLL4X", 256}, {"PLL8X", 512}, {"PLL16X", 1024},
    {"TRUE", 0xFFFFFFFF}, {"FALSE", 0},
};
// clang-format on

struct SpecialRegister {
  std::string_view name;
  int number;  // the cog register is 0x1F0 + number
};

// clang-format off
constexpr SpecialRegister kSpecialRegisters[] = {
    {"PAR", 0},   {"CNT", 1},   {"INA", 2},   {"INB", 3},
    {"OUTA", 4},  {"OUTB", 5},  {"DIRA", 6},  {"DIRB", 7},
    {"CTRA", 8},  {"CTRB", 9},  {"FRQA", 10}, {"FRQB", 11},
    {"PHSA", 12}, {"PHSB", 13}, {"VCFG", 14}, {"VSCL", 15},
    {"PORTA", 4}, {"PORTB", 5},  // the same registers as OUTA and OUTB
};
// clang-format on

unsigned char FirstCharacter(std::string_view key) { return static_cast<unsigned char>(key[0]); }

}  // namespace

SymbolTable::SymbolTable(ErrorReporter& errors) : errors_(errors) { reset(); }

// The filler entry goes back in first, because count() is the vector's size less one. The
// statistics need their own reset, since clearing the index leaves them.
void SymbolTable::reset() {
  entries_.clear();
  entries_.shrink_to_fit();
  entries_.reserve(kInitialRoom);
  entries_.emplace_back();  // "not found"
  clearChains();
  names_.resetStats();
  setMadeNewSymbol_ = false;
}

// Resizing to 1 drops every symbol but keeps the filler. In a later pass the indices of pass 1
// stay valid unless the purge runs.
void SymbolTable::beginPass(int pass) {
  names_.clearMemo();
  if (pass <= 1) {
    entries_.resize(1);
    clearChains();
  } else if (setMadeNewSymbol_) {
    purgeSetSymbols();
  }
  setMadeNewSymbol_ = false;
}

void SymbolTable::definePredefinedConstants(int pass) {
  for (const PredefinedConstant& constant : kPredefinedConstants) {
    // The bits are reinterpreted as signed: TRUE, 0xFFFFFFFF, is stored as -1.
    const auto value = static_cast<std::int32_t>(constant.bits);
    if (pass <= 1) {
      definePredefined(constant.name, value, value, TYP_CONST | TYP_PREDEF);
    } else {
      define(constant.name, value, value, TYP_CONST | TYP_PREDEF, pass);
    }
  }
}

void SymbolTable::definePredefinedRegisters(int pass) {
  for (const SpecialRegister& reg : kSpecialRegisters) {
    // Cog addresses are kept in bytes, four to a register: PAR is 0x1F0 * 4 = 0x7C0 and VSCL is
    // 0x1FF * 4 = 0x7FC.
    const std::int32_t org = (0x1F0 + reg.number) * 4;
    if (pass <= 1) {
      definePredefined(reg.name, 0, org, TYP_REG | TYP_HAS_ORG | TYP_PREDEF);
    } else {
      define(reg.name, 0, org, TYP_REG | TYP_HAS_ORG | TYP_PREDEF, pass);
    }
  }
}

void SymbolTable::resetStats() { names_.resetStats(); }

void SymbolTable::define(std::string_view name, std::int32_t pc, std::int32_t org,
                         std::uint32_t typ, int pass, SourceSite site) {
  // The chains are chosen by the first character, which an empty name lacks.
  if (name.empty()) return;
  if (pass >= 2) {
    checkAgainstFirstPass(name, pc, org, typ);
    return;
  }
  // The key is folded once, for the search for a duplicate and the entry.
  std::string key = ToUpper(name);
  if (names_.find(key) != 0) {
    errors_.reportErrorAbout(name, "Duplicate label");
    return;
  }
  // Predefined names count towards the limit, though adding them through definePredefined() does
  // not test it.
  if (count() >= kMaxSymbols) {
    errors_.reportError("Too many symbols defined");
    return;
  }
  addEntry(std::move(key), name, pc, org, typ, site);
}

int SymbolTable::find(std::string_view name) { return names_.findAnyCase(name); }

void SymbolTable::remove(std::string_view name) {
  const int index = find(name);
  if (index == 0) return;
  SymbolEntry& symbol = entry(index);
  if (EndsWith(symbol.key, kRemovedSuffix)) return;
  // A copy, because the key is changed before the index is told. The suffix goes at the end, so
  // the first character, and with it the chain, stays the same, as rename() requires.
  const std::string oldKey = symbol.key;
  symbol.key += kRemovedSuffix;
  names_.rename(oldKey, symbol.key);
  if (!symbol.name.empty()) symbol.name += kRemovedSuffix;
}

void SymbolTable::addEntry(std::string key, std::string_view name, std::int32_t pc, std::int32_t org,
                           std::uint32_t typ, SourceSite site) {
  // Made in place: a label costs no moves of its strings.
  SymbolEntry& symbol = entries_.emplace_back();
  symbol.key = std::move(key);
  if (symbol.key != name) symbol.name = name;
  symbol.pc = pc;
  symbol.org = org;
  symbol.typ = typ;
  symbol.site = site;
  // The entry is already in the vector, so count() is its index: 1 for the first symbol after the
  // filler.
  linkAtChainHead(count());
}

// Reports the first difference only, so a label whose PC and ORG both moved gives just the PC
// error.
void SymbolTable::checkAgainstFirstPass(std::string_view name, std::int32_t pc, std::int32_t org,
                                        std::uint32_t typ) {
  const int index = find(name);
  if (index == 0) {
    errors_.reportErrorAbout(name, "Internal Error : Lost label between compilation passes");
    return;
  }
  const SymbolEntry& symbol = entry(index);
  if (symbol.pc != pc) {
    errors_.reportErrorAbout(
        name, "Internal Error : Label's image location (PC) changed between compilation passes");
  } else if (symbol.org != org) {
    errors_.reportErrorAbout(
        name, "Internal Error : Label's memory location (ORG) changed between compilation passes");
  } else if (symbol.typ != typ) {
    errors_.reportErrorAbout(
        name, "Internal Error : Label's type (TYP) changed between compilation passes");
  }
}

void SymbolTable::linkAtChainHead(int index) {
  SymbolEntry& symbol = entry(index);
  const unsigned char first = FirstCharacter(symbol.key);
  // The old head is saved in `next` before it is overwritten; the other way round the entry would
  // link to itself and the older ones would be lost.
  symbol.next = chainHeads_[first];
  chainHeads_[first] = index;
  names_.add(symbol.key, index);
}

// Closes the gaps in place: with a SET symbol at 2, the entry at 3 moves to 2, so indices taken
// earlier no longer hold. Relinking from oldest to newest leaves the newest at each chain head
// again.
void SymbolTable::purgeSetSymbols() {
  clearChains();
  std::size_t kept = 1;
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    if ((entries_[i].typ & TYP_SET) != 0) continue;
    // Moved before it is linked, since linking reads the key at the new position. The test avoids
    // moving an entry onto itself.
    if (kept != i) entries_[kept] = std::move(entries_[i]);
    linkAtChainHead(static_cast<int>(kept));
    ++kept;
  }
  entries_.resize(kept);
  // Each relinked name was put in the memo by add(), so it is emptied again for the pass to start
  // without one.
  names_.clearMemo();
}

void SymbolTable::clearChains() {
  chainHeads_.fill(0);
  names_.clear();
}

}  // namespace veltro
