// The assembler's vocabulary for the operation word of a line: every
// mnemonic, directive keyword and condition prefix, each with its bit
// template, operand pattern and expansion marker.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "isa/TemplateRowReader.h"
#include "symbols/NameIndex.h"
#include "symbols/ReservedNames.h"

namespace veltro {

struct InstructionTemplate {
  std::string keyword;         // upper case
  std::string operandPattern;  // "" none, "IF" condition, "*" directive, else the pattern
  OperandForm operands = OperandForm::None;
  std::string marker;          // "" or 4 chars beginning with '*': expanded, not emitted
  std::uint32_t bits = 0;      // fixed 1-bits; for a condition, the code shifted left by 18

  bool isDirective() const { return std::string_view(operandPattern) == "*"; }
  bool isCondition() const { return std::string_view(operandPattern) == "IF"; }
};

// Called back by removeTemplate so the symbol table renames the same name.
class SymbolRemover {
 public:
  virtual ~SymbolRemover() = default;
  virtual void removeSymbol(std::string_view name) = 0;
};

class InstructionTable final : public ReservedNames {
 public:
  static constexpr int kCapacity = 300;
  static constexpr std::string_view kRemovedSuffix = " ( Removed )";

  // Every name of the table is reserved: no label may take it.
  InstructionTable() : ReservedNames(names_) {}

  // Clears the memo; in pass 1 also rebuilds the table from the built-in
  // rows (plus the PIC-style rows when `mpasm`) and zeroes the statistics.
  void build(int pass, bool mpasm, SymbolRemover& remover);

  // Parses one row text and appends it; a later row hides an earlier one of
  // the same name. Returns false, leaving the table unchanged, when the row
  // has no keyword or the table is full.
  bool addTemplate(std::string_view rowText);
  // As addTemplate, for a row already read whose keyword is upper case.
  bool addTemplate(const TemplateRowParts& parts, std::string keyword);

  // Index of the row with that name (any case), 0 if there is none.
  int find(std::string_view name) { return names_.findAnyCase(name); }
  // As find, for a name already in upper case, such as a token's upper
  // text: it is not folded again.
  int findUpper(std::string_view upperName) { return names_.find(upperName); }
  // findUpper once more for the name the memo holds, whose row `index` the
  // caller kept from the last findUpper: counted, not searched.
  int findUpperAgain(int index) {
    names_.countMemoHit();
    return index;
  }
  // As findUpper, but the memo and the listing's statistics stay as they
  // are: for the hints of notes and warnings, which must not change the
  // listing.
  int findQuietly(std::string_view upperName) const;

  // Renames the row so no source name matches it any more, and has the
  // symbol table do the same.
  void removeTemplate(std::string_view name, SymbolRemover& remover);

  // False when no condition row can have this (upper-case) name: the
  // condition names share a prefix, so most words need no lookup to rule
  // them out.
  // Asked of most words of a line, so it is inline; most differ from the
  // prefix in their first character.
  bool mayBeCondition(std::string_view upperName) const {
    if (conditionStart_ != '\0' && (upperName.empty() || upperName[0] != conditionStart_)) return false;
    return !conditionPrefix_ || StartsWith(upperName, *conditionPrefix_);
  }

  // Rows are numbered 1 to rowCount(); any other index gives an empty row.
  const InstructionTemplate& row(int index) const {
    return index < 1 || index > rowCount_ ? rows_[0] : rows_[index];
  }
  int rowCount() const { return rowCount_; }
  const LookupStats& stats() const { return names_.stats(); }

 private:
  void clearRows();
  void narrowConditionPrefix(const std::string& keyword);
  void addPicRows(SymbolRemover& remover);

  // Entry 0 is the empty row that stands for "not found".
  std::array<InstructionTemplate, kCapacity + 1> rows_;
  int rowCount_ = 0;
  // The longest prefix that every condition row's name begins with; none
  // before the first condition row.
  std::optional<std::string> conditionPrefix_;
  // The prefix's first character; '\0' while there is no such character.
  char conditionStart_ = '\0';
  // The keywords, each with its row number; a later row hides an earlier
  // one of the same name.
  NameIndex names_{kCapacity};
};

}  // namespace veltro
