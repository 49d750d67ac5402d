#include "isa/InstructionTable.h"

#include "isa/TemplateRows.h"
#include "shell/Text.h"

namespace veltro {

namespace {

// Row kinds are told apart by length.
constexpr std::size_t kConditionRowLength = 16;
constexpr std::size_t kInstructionRowLength = 20;
constexpr std::size_t kBitTemplateStart = 15;
constexpr std::size_t kMarkerLength = 4;

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// FNV-1a: cheap for short keywords, and it spreads them well.
std::uint32_t KeyHash(std::string_view key) {
  std::uint32_t hash = 2166136261u;
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Reads the bit template from `text`: "1" is a set bit, a blank is skipped,
// "*" starts the 4-character marker, every other character is a 0 bit.
void ScanBitTemplate(std::string_view text, InstructionTemplate& entry) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == ' ') continue;
    if (c == '*') {
      entry.marker = std::string(text.substr(k, kMarkerLength));
      k += kMarkerLength - 1;
    } else {
      entry.bits = (entry.bits << 1) | (c == '1' ? 1u : 0u);
    }
  }
}

InstructionTemplate ParseRow(std::string_view text) {
  InstructionTemplate entry;
  if (text.size() < kConditionRowLength) {
    entry.keyword = ToUpper(TrimBlanks(text));
    entry.operandPattern = "*";
    return entry;
  }
  int finalShift = 0;
  if (text.size() < kInstructionRowLength) {
    entry.keyword = ToUpper(TrimBlanks(text.substr(0, 15)));
    entry.operandPattern = "IF";
    finalShift = 18;
  } else {
    entry.keyword = ToUpper(TrimBlanks(text.substr(0, 7)));
    entry.operandPattern = TrimBlanks(text.substr(8, 6));
  }
  ScanBitTemplate(text.substr(kBitTemplateStart), entry);
  entry.bits <<= finalShift;
  return entry;
}

}  // namespace

void InstructionTable::build(int pass, bool mpasm, SymbolRemover& remover) {
  clearMemo();
  if (pass != 1) return;
  clearRows();
  for (std::string_view text : BuiltInTemplateRows()) addTemplate(text);
  if (mpasm) addPicRows(remover);
  stats_ = LookupStats{};
}

// The PIC-style CALL takes its target without "#", so it replaces the
// Propeller row of the same name.
void InstructionTable::addPicRows(SymbolRemover& remover) {
  removeTemplate("CALL", remover);
  for (std::string_view text : PicTemplateRows()) addTemplate(text);
}

bool InstructionTable::addTemplate(std::string_view rowText) {
  InstructionTemplate entry = ParseRow(rowText);
  if (entry.keyword.empty() || rowCount_ >= kCapacity) return false;
  const auto first = static_cast<unsigned char>(entry.keyword[0]);
  ++rowCount_;
  rows_[rowCount_] = std::move(entry);
  const std::uint32_t hash = KeyHash(rows_[rowCount_].keyword);
  chains_[first].push_back(ChainLink{hash, rowCount_});
  if (rows_[rowCount_].isCondition()) narrowConditionPrefix(rows_[rowCount_].keyword);
  remember(first, rows_[rowCount_].keyword, hash, rowCount_);
  return true;
}

int InstructionTable::find(std::string_view name) {
  foldedName_.assign(name);
  for (char& c : foldedName_) c = UpperChar(c);
  return findUpper(foldedName_);
}

int InstructionTable::findUpper(std::string_view upperName) {
  if (upperName.empty()) return 0;
  const auto first = static_cast<unsigned char>(upperName[0]);
  const std::uint32_t hash = KeyHash(upperName);
  if (memoHash_[first] == hash && memoName_[first] == upperName) {
    ++stats_.hits;
    return memoIndex_[first];
  }
  ++stats_.miss;
  // From the most recent row back.
  const std::vector<ChainLink>& chain = chains_[first];
  std::size_t left = chain.size();
  while (left > 0 && !linkMatches(chain[left - 1], upperName, hash)) --left;
  const int index = left > 0 ? chain[left - 1].row : 0;
  // Counted as a walk along linked rows that ends at a "not found" entry:
  // found at the head, or an empty chain, is fast; every other step is a
  // seek, the last one of an unsuccessful walk reaching the end.
  const std::size_t steps = chain.size() - left;
  if (steps == 0) {
    ++stats_.fast;
  } else {
    stats_.seek += static_cast<std::int64_t>(steps);
  }
  remember(first, upperName, hash, index);
  return index;
}

bool InstructionTable::linkMatches(const ChainLink& link, std::string_view upperName,
                                   std::uint32_t hash) const {
  return link.hash == hash && rows_[link.row].keyword == upperName;
}

void InstructionTable::removeTemplate(std::string_view name, SymbolRemover& remover) {
  const int index = find(name);
  if (index == 0) return;
  std::string& keyword = rows_[index].keyword;
  if (EndsWith(keyword, kRemovedSuffix)) return;
  const std::string oldName = keyword;
  if (keyword.size() < 8) keyword.resize(8, ' ');
  keyword += kRemovedSuffix;
  for (ChainLink& link : chains_[static_cast<unsigned char>(keyword[0])]) {
    if (link.row == index) link.hash = KeyHash(keyword);
  }
  // The memo still points at the renamed row; forget it so a lookup of the
  // old name cannot find the row it no longer names.
  remember(static_cast<unsigned char>(oldName[0]), "", KeyHash(""), 0);
  remover.removeSymbol(oldName);
}

const InstructionTemplate& InstructionTable::row(int index) const {
  static const InstructionTemplate kNoRow;
  if (index < 1 || index > rowCount_) return kNoRow;
  return rows_[index];
}

void InstructionTable::clearRows() {
  rows_.fill(InstructionTemplate{});
  rowCount_ = 0;
  for (std::vector<ChainLink>& chain : chains_) chain.clear();
  conditionPrefix_.reset();
}

void InstructionTable::narrowConditionPrefix(const std::string& keyword) {
  if (!conditionPrefix_) {
    conditionPrefix_ = keyword;
    return;
  }
  std::size_t common = 0;
  while (common < conditionPrefix_->size() && common < keyword.size() &&
         (*conditionPrefix_)[common] == keyword[common]) {
    ++common;
  }
  conditionPrefix_->resize(common);
}

bool InstructionTable::mayBeCondition(std::string_view upperName) const {
  return !conditionPrefix_ || upperName.substr(0, conditionPrefix_->size()) == *conditionPrefix_;
}

void InstructionTable::clearMemo() {
  for (std::string& name : memoName_) name.clear();
  memoHash_.fill(KeyHash(""));
  memoIndex_.fill(0);
}

void InstructionTable::remember(unsigned char first, std::string_view upperName, std::uint32_t hash,
                                int index) {
  memoName_[first].assign(upperName);
  memoHash_[first] = hash;
  memoIndex_[first] = index;
}

}  // namespace veltro
