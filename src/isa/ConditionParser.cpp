#include "isa/ConditionParser.h"

#include "isa/InstructionWord.h"

namespace veltro {

std::int32_t ParseConditionWord(std::int32_t current, TokenStream& tokens, InstructionTable& table,
                                ErrorReporter& errors) {
  // A name of no row finds the empty row, which is no condition either.
  const InstructionTemplate& row = table.row(table.findUpper(tokens.current().upper));
  if (!row.isCondition()) return current;
  if (current >= 0) errors.reportError("Multiple IF conditions not allowed");
  const auto condition = static_cast<std::int32_t>(row.bits);
  tokens.advance();
  return condition;
}

std::uint32_t ApplyWrittenCondition(std::uint32_t word, std::int32_t condition, ErrorReporter& errors) {
  const auto written = static_cast<std::uint32_t>(condition);
  if ((word & WORD_CONDITION_MASK) != CONDITION_ALWAYS && written != CONDITION_ALWAYS) {
    errors.reportError("Can only use IF_ALWAYS condition on this opcode");
  }
  return word & (written | ~WORD_CONDITION_MASK);
}

}  // namespace veltro
