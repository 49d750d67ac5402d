#include "symbols/SymbolTable.h"

#include <utility>

#include "shell/Text.h"

namespace veltro {

namespace {

constexpr std::size_t kInitialRoom = 301;  // entries 0 to 300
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

// The same folding as ToUpper, one character at a time.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when name, folded to upper case, is key. Allocates nothing.
bool MatchesUpperKey(std::string_view name, std::string_view key) {
  if (name.size() != key.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (UpperAscii(name[i]) != key[i]) return false;
  }
  return true;
}

unsigned char FirstCharacter(std::string_view key) { return static_cast<unsigned char>(key[0]); }

// FNV-1a: cheap for short keys, and it spreads them well.
std::uint32_t KeyHash(std::string_view key) {
  std::uint32_t hash = 2166136261u;
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace

SymbolTable::SymbolTable(ErrorReporter& errors) : errors_(errors) { reset(); }

void SymbolTable::reset() {
  entries_.clear();
  entries_.shrink_to_fit();
  entries_.reserve(kInitialRoom);
  entries_.emplace_back();  // "not found"
  chainHeads_.fill(0);
  for (std::vector<ChainLink>& links : chainLinks_) links.clear();
  clearCache();
  stats_ = SymbolLookupStats{};
  setMadeNewSymbol_ = false;
}

void SymbolTable::beginPass(int pass) {
  clearCache();
  if (pass <= 1) {
    entries_.resize(1);
    chainHeads_.fill(0);
    for (std::vector<ChainLink>& links : chainLinks_) links.clear();
  } else if (setMadeNewSymbol_) {
    purgeSetSymbols();
  }
  setMadeNewSymbol_ = false;
}

void SymbolTable::definePredefinedConstants(int pass) {
  for (const PredefinedConstant& constant : kPredefinedConstants) {
    const auto value = static_cast<std::int32_t>(constant.bits);
    define(constant.name, value, value, TYP_CONST | TYP_PREDEF, pass);
  }
}

void SymbolTable::definePredefinedRegisters(int pass) {
  for (const SpecialRegister& reg : kSpecialRegisters) {
    define(reg.name, 0, (0x1F0 + reg.number) * 4, TYP_REG | TYP_HAS_ORG | TYP_PREDEF, pass);
  }
}

void SymbolTable::resetStats() { stats_ = SymbolLookupStats{}; }

void SymbolTable::define(std::string_view name, std::int32_t pc, std::int32_t org,
                         std::uint32_t typ, int pass) {
  if (name.empty()) return;
  if (pass >= 2) {
    checkAgainstFirstPass(name, pc, org, typ);
    return;
  }
  if (find(name) != 0) {
    errors_.reportErrorAbout(name, "Duplicate label");
    return;
  }
  if (count() >= kMaxSymbols) {
    errors_.reportError("Too many symbols defined");
    return;
  }
  addEntry(name, pc, org, typ);
}

int SymbolTable::find(std::string_view name) {
  if (name.empty()) return 0;
  CacheSlot& slot = cache_[static_cast<unsigned char>(UpperAscii(name[0]))];
  if (MatchesUpperKey(name, slot.key)) {
    ++stats_.hits;
    return slot.index;
  }
  ++stats_.misses;

  std::string& key = foldedKey_;
  key.assign(name);
  for (char& c : key) c = UpperAscii(c);
  const std::uint32_t hash = KeyHash(key);
  const std::vector<ChainLink>& links = chainLinks_[FirstCharacter(key)];
  std::size_t left = links.size();
  while (left > 0 && !linkMatches(links[left - 1], key, hash)) --left;
  const int index = left > 0 ? links[left - 1].index : 0;
  // Counted as the walk along `next` from the head would go: found at the
  // head, or an empty chain, is fast; every other step is a seek, the last
  // one of an unsuccessful walk reaching the end.
  const std::size_t steps = links.size() - left;
  if (steps == 0) {
    ++stats_.fast;
  } else {
    stats_.seek += static_cast<std::int64_t>(steps);
  }
  slot.key = key;
  slot.index = index;
  return index;
}

bool SymbolTable::linkMatches(const ChainLink& link, const std::string& key,
                              std::uint32_t hash) const {
  return link.hash == hash && entries_[static_cast<std::size_t>(link.index)].key == key;
}

void SymbolTable::remove(std::string_view name) {
  const int index = find(name);
  if (index == 0) return;
  SymbolEntry& symbol = entry(index);
  if (EndsWith(symbol.key, kRemovedSuffix)) return;
  // The cached answer for this character names the old key; drop it.
  cache_[FirstCharacter(symbol.key)] = CacheSlot{};
  symbol.key += kRemovedSuffix;
  for (ChainLink& link : chainLinks_[FirstCharacter(symbol.key)]) {
    if (link.index == index) link.hash = KeyHash(symbol.key);
  }
  if (!symbol.name.empty()) symbol.name += kRemovedSuffix;
}

void SymbolTable::addEntry(std::string_view name, std::int32_t pc, std::int32_t org,
                           std::uint32_t typ) {
  SymbolEntry symbol;
  symbol.key = ToUpper(name);
  if (symbol.key != name) symbol.name = std::string(name);
  symbol.pc = pc;
  symbol.org = org;
  symbol.typ = typ;
  entries_.push_back(std::move(symbol));

  const int index = count();
  linkAtChainHead(index);
  CacheSlot& slot = cache_[FirstCharacter(entry(index).key)];
  slot.key = entry(index).key;
  slot.index = index;
}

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
  symbol.next = chainHeads_[first];
  chainHeads_[first] = index;
  chainLinks_[first].push_back(ChainLink{KeyHash(symbol.key), index});
}

void SymbolTable::purgeSetSymbols() {
  chainHeads_.fill(0);
  for (std::vector<ChainLink>& links : chainLinks_) links.clear();
  std::size_t kept = 1;
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    if ((entries_[i].typ & TYP_SET) != 0) continue;
    if (kept != i) entries_[kept] = std::move(entries_[i]);
    linkAtChainHead(static_cast<int>(kept));
    ++kept;
  }
  entries_.resize(kept);
  clearCache();
}

void SymbolTable::clearCache() { cache_.fill(CacheSlot{}); }

}  // namespace veltro
