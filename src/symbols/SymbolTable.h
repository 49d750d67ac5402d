// Every name the assembler knows besides its keywords: labels, constants,
// modules, exports, return labels and the predefined names.
//
// Pass 1 creates the entries; pass 2 makes the same definitions again and
// only checks that they agree, which proves that no forward reference moved
// any code. Lookups go through one chain per first character with a
// one-entry cache per character in front of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorReporter.h"
#include "base/Text.h"
#include "symbols/NameIndex.h"
#include "symbols/SymbolEntry.h"

namespace veltro {

class SymbolTable {
 public:
  static constexpr int kMaxSymbols = 10000;

  explicit SymbolTable(ErrorReporter& errors);

  // Empties the table; called at the start of a compilation.
  void reset();

  // Start of a pass, before the predefined names are defined. Clears the
  // cache. Pass 1 empties the table; pass 2 drops the SET symbols when a SET
  // made a new symbol in pass 1, so they are made afresh in source order.
  void beginPass(int pass);

  // POSX ... FALSE as constants.
  void definePredefinedConstants(int pass);
  // The cog special registers PAR ... VSCL, PORTA and PORTB.
  void definePredefinedRegisters(int pass);

  // Zeroes the lookup counters; called once the predefined names are in, in
  // pass 1 only, so pass 2 adds to the counts of pass 1.
  void resetStats();

  // Pass 1's predefined names (the instruction table's words, the constants
  // and the registers) are all different, so they are added without the
  // search for a duplicate that a source's label needs.
  void definePredefined(std::string_view name, std::int32_t pc, std::int32_t org, std::uint32_t typ) {
    addEntry(ToUpper(name), name, pc, org, typ, SourceSite{});
  }

  // Pass 1 adds the symbol; pass 2 checks that it is unchanged. `site` is
  // kept for readers that point at definitions (the language server).
  void define(std::string_view name, std::int32_t pc, std::int32_t org, std::uint32_t typ,
              int pass, SourceSite site = {});

  // The entry's index, 0 when absent. Case does not matter.
  int find(std::string_view name);
  // As find, for a name already in upper case: it is not folded again.
  int findUpper(std::string_view upperName) { return names_.find(upperName); }
  // What findUpperUnlessReserved gives for a reserved name.
  static constexpr int kReserved = NameIndex::kInWords;
  // As findUpper, but only for a name that is not reserved, one without a
  // value in `keywords`: kReserved when it is. The name is not empty. Both
  // lookups count as if made one after the other, the reserved one first.
  int findUpperUnlessReserved(std::string_view upperName, NameIndex& keywords) {
    return names_.findUnlessIn(keywords, upperName);
  }

  // Renames the entry with a " ( Removed )" suffix so the name can be
  // defined anew; the entry stays in the table and the listing.
  void remove(std::string_view name);

  // Valid for 1 to count(); a reference lasts until the next definition.
  SymbolEntry& entry(int index) { return entries_[static_cast<std::size_t>(index)]; }
  const SymbolEntry& entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  int count() const { return static_cast<int>(entries_.size()) - 1; }

  // The most recently defined entry whose key begins with c, 0 when none.
  int chainHead(unsigned char c) const { return chainHeads_[c]; }

  const LookupStats& stats() const { return names_.stats(); }

  // Recorded by SET when it makes a new symbol.
  void noteSetMadeNewSymbol() { setMadeNewSymbol_ = true; }

 private:
  // `key` is `name` in upper case.
  void addEntry(std::string key, std::string_view name, std::int32_t pc, std::int32_t org,
                std::uint32_t typ, SourceSite site);
  void checkAgainstFirstPass(std::string_view name, std::int32_t pc, std::int32_t org,
                             std::uint32_t typ);
  void linkAtChainHead(int index);
  void purgeSetSymbols();
  void clearChains();

  ErrorReporter& errors_;
  std::vector<SymbolEntry> entries_;  // entries_[0] stands for "not found"
  // Each chain twice: linked through the entries' `next` for readers of the
  // table, and in the index, which finds a key without walking the chain.
  std::array<int, 256> chainHeads_{};
  // Room for the predefined names, the labels of most programs and the
  // names they look up before defining them.
  NameIndex names_{1024};
  bool setMadeNewSymbol_ = false;
};

}  // namespace veltro
