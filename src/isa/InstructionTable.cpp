/*
 * Fills and edits the rows that operation words are looked up in. Pass 1 empties the table and
 * loads the rows again; later passes keep them and only drop the memo. Appending a row keeps the
 * array, the name index and the prefix shared by the condition names in step.
 */
#include "isa/InstructionTable.h"

#include <algorithm>

#include "base/Text.h"
#include "isa/TemplateRows.h"

namespace veltro {

void InstructionTable::build(int pass, bool mpasm, SymbolRemover& remover) {
  names_.clearMemo();
  if (pass != 1) return;
  clearRows();
  for (const TemplateRowParts& parts : BuiltInTemplateParts()) {
    addTemplate(parts, std::string(parts.keyword));
  }
  if (mpasm) addPicRows(remover);
  // Last, because removing CALL does a lookup of its own that would otherwise show in the
  // statistics.
  names_.resetStats();
}

// The PIC-style CALL takes its target without "#", so it replaces the
// Propeller row of the same name.
void InstructionTable::addPicRows(SymbolRemover& remover) {
  // Must come before the loop: a later row hides an earlier one, so afterwards this would rename
  // the new CALL.
  removeTemplate("CALL", remover);
  for (const TemplateRowParts& parts : PicTemplateParts()) {
    addTemplate(parts, std::string(parts.keyword));
  }
}

bool InstructionTable::addTemplate(std::string_view rowText) {
  const TemplateRowParts parts = ReadTemplateRow(rowText);
  return addTemplate(parts, ToUpper(parts.keyword));
}

bool InstructionTable::addTemplate(const TemplateRowParts& parts, std::string keyword) {
  // Tested before the increment, so the highest index used is 300, the last of the 301 entries.
  if (keyword.empty() || rowCount_ >= kCapacity) return false;
  ++rowCount_;
  InstructionTemplate& entry = rows_[rowCount_];
  entry.keyword = std::move(keyword);
  entry.operandPattern.assign(parts.operandPattern);
  entry.operands = parts.operands;
  entry.marker.assign(parts.marker);
  entry.bits = parts.bits;
  names_.add(entry.keyword, rowCount_);
  if (entry.isCondition()) narrowConditionPrefix(entry.keyword);
  return true;
}

void InstructionTable::removeTemplate(std::string_view name, SymbolRemover& remover) {
  const int index = find(name);
  if (index == 0) return;
  std::string& keyword = rows_[index].keyword;
  if (EndsWith(keyword, kRemovedSuffix)) return;
  // A copy, since the keyword changes in place while both calls below still need the old name.
  const std::string oldName = keyword;
  if (keyword.size() < 8) keyword.resize(8, ' ');
  keyword += kRemovedSuffix;
  names_.rename(oldName, keyword);
  remover.removeSymbol(oldName);
}

// Only the rows in use can differ from an empty row.
void InstructionTable::clearRows() {
  // The end is exclusive, so this clears rows 0 to rowCount_ and has to run before the count is
  // zeroed.
  std::fill(rows_.begin(), rows_.begin() + rowCount_ + 1, InstructionTemplate{});
  rowCount_ = 0;
  names_.clear();
  conditionPrefix_.reset();
  conditionStart_ = '\0';
}

void InstructionTable::narrowConditionPrefix(const std::string& keyword) {
  if (!conditionPrefix_) {
    conditionPrefix_ = keyword;
  } else {
    // "IF_C" followed by "IF_Z" leaves "IF_". With nothing in common the prefix becomes empty, and
    // mayBeCondition then accepts every word.
    std::size_t common = 0;
    while (common < conditionPrefix_->size() && common < keyword.size() &&
           (*conditionPrefix_)[common] == keyword[common]) {
      ++common;
    }
    conditionPrefix_->resize(common);
  }
  conditionStart_ = conditionPrefix_->empty() ? '\0' : conditionPrefix_->front();
}

int InstructionTable::findQuietly(std::string_view upperName) const {
  // Backwards, so that a later row hides an earlier one here too.
  for (int index = rowCount_; index >= 1; --index) {
    if (rows_[index].keyword == upperName) return index;
  }
  return 0;
}

}  // namespace veltro
