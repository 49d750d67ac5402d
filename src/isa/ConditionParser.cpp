#include "isa/ConditionParser.h"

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

void ReportRefusedCondition(ErrorReporter& errors) {
  errors.reportError("Can only use IF_ALWAYS condition on this opcode");
}

}  // namespace veltro
