#include "isa/InstructionTable.h"

#include "base/Text.h"
#include "isa/TemplateRows.h"

namespace veltro {

namespace {

// Row kinds are told apart by length.
constexpr std::size_t kConditionRowLength = 16;
constexpr std::size_t kInstructionRowLength = 20;
constexpr std::size_t kBitTemplateStart = 15;
constexpr std::size_t kMarkerLength = 4;

constexpr struct {
  std::string_view pattern;
  OperandForm form;
} kOperandForms[] = {
    {"", OperandForm::None},
    {"ret", OperandForm::Return},
    {"d", OperandForm::Register},
    {"d,{#}s", OperandForm::DestSourceOrImmediate},
    {"d,s", OperandForm::DestSource},
    {"s,d", OperandForm::SourceDest},
    {"{#}s,d", OperandForm::SourceOrImmediateDest},
    {"s{,d}", OperandForm::SourceOptionalDest},
    {"d,{#}a", OperandForm::DestJump},
    {"?,{#}a", OperandForm::OptionalImmediateDestJump},
    {"{#}a", OperandForm::Jump},
    {"#c", OperandForm::Call},
    {"d,#c", OperandForm::DestCall},
    {"d,{#}m", OperandForm::DestHubAddress},
    {"d{,#n}", OperandForm::DestShiftCount},
    {"{#}k", OperandForm::OpcodeWord},
};

OperandForm FormOf(std::string_view pattern) {
  for (const auto& entry : kOperandForms) {
    if (entry.pattern == pattern) return entry.form;
  }
  return OperandForm::Other;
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
    entry.operands = OperandForm::Other;
    return entry;
  }
  int finalShift = 0;
  if (text.size() < kInstructionRowLength) {
    entry.keyword = ToUpper(TrimBlanks(text.substr(0, 15)));
    entry.operandPattern = "IF";
    entry.operands = OperandForm::Other;
    finalShift = 18;
  } else {
    entry.keyword = ToUpper(TrimBlanks(text.substr(0, 7)));
    entry.operandPattern = TrimBlanks(text.substr(8, 6));
    entry.operands = FormOf(entry.operandPattern);
  }
  ScanBitTemplate(text.substr(kBitTemplateStart), entry);
  entry.bits <<= finalShift;
  return entry;
}

}  // namespace

void InstructionTable::build(int pass, bool mpasm, SymbolRemover& remover) {
  names_.clearMemo();
  if (pass != 1) return;
  clearRows();
  for (std::string_view text : BuiltInTemplateRows()) addTemplate(text);
  if (mpasm) addPicRows(remover);
  names_.resetStats();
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
  ++rowCount_;
  rows_[rowCount_] = std::move(entry);
  const std::string& keyword = rows_[rowCount_].keyword;
  names_.add(keyword, rowCount_);
  if (rows_[rowCount_].isCondition()) narrowConditionPrefix(keyword);
  return true;
}

void InstructionTable::removeTemplate(std::string_view name, SymbolRemover& remover) {
  const int index = find(name);
  if (index == 0) return;
  std::string& keyword = rows_[index].keyword;
  if (EndsWith(keyword, kRemovedSuffix)) return;
  const std::string oldName = keyword;
  if (keyword.size() < 8) keyword.resize(8, ' ');
  keyword += kRemovedSuffix;
  names_.rename(oldName, keyword);
  remover.removeSymbol(oldName);
}

void InstructionTable::clearRows() {
  rows_.fill(InstructionTemplate{});
  rowCount_ = 0;
  names_.clear();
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

int InstructionTable::findQuietly(std::string_view upperName) const {
  for (int index = rowCount_; index >= 1; --index) {
    if (rows_[index].keyword == upperName) return index;
  }
  return 0;
}

}  // namespace veltro
