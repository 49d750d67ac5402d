// Reading IF_ condition prefixes and putting them into the instruction word.
#pragma once

#include <cstdint>

#include "base/ErrorReporter.h"
#include "isa/InstructionTable.h"
#include "isa/InstructionWord.h"
#include "lexer/TokenStream.h"

namespace veltro {

// A condition value: -1 when none was written, else the code shifted left by 18.
inline constexpr std::int32_t NO_CONDITION = -1;

// If the current token names a condition row, consumes it and returns its
// value; a second condition on the line reports "Multiple IF conditions not
// allowed" first. Any other token is left alone and `current` returned.
std::int32_t ParseConditionWord(std::int32_t current, TokenStream& tokens, InstructionTable& table,
                                ErrorReporter& errors);

// Asked four times a line; most words are ruled out here without a call.
inline std::int32_t ParseCondition(std::int32_t current, TokenStream& tokens,
                                   InstructionTable& table, ErrorReporter& errors) {
  const Token& token = tokens.current();
  if (token.kind != TokenKind::Name || !table.mayBeCondition(token.upper)) return current;
  return ParseConditionWord(current, tokens, table, errors);
}

// The conditions before a statement's operation: none, one, or two (which
// reports "Multiple IF conditions not allowed"). Most statements have none,
// and their first word is ruled out once, here.
inline std::int32_t ParseLeadingConditions(TokenStream& tokens, InstructionTable& table, ErrorReporter& errors) {
  const Token& token = tokens.current();
  if (token.kind != TokenKind::Name || !table.mayBeCondition(token.upper)) return NO_CONDITION;
  const std::int32_t condition = ParseConditionWord(NO_CONDITION, tokens, table, errors);
  return ParseCondition(condition, tokens, table, errors);
}

// As ParseLeadingConditions for a first word whose row `index` the label
// reader has just looked up: the lookup of that word is counted, not repeated.
inline std::int32_t ParseLeadingConditionsOfRow(int index, TokenStream& tokens, InstructionTable& table,
                                                ErrorReporter& errors) {
  if (!table.mayBeCondition(tokens.current().upper)) return NO_CONDITION;
  const InstructionTemplate& row = table.row(table.findUpperAgain(index));
  if (!row.isCondition()) return NO_CONDITION;
  tokens.advance();
  return ParseCondition(static_cast<std::int32_t>(row.bits), tokens, table, errors);
}

// Reports a condition other than IF_ALWAYS on a word whose field is not 1111.
void ReportRefusedCondition(ErrorReporter& errors);

// Puts a written condition into the word's condition field. Only IF_ALWAYS
// may be written on a word whose field is not already 1111 (NOP, OPCODE).
// Asked once an instruction, so it is inline.
inline std::uint32_t ApplyCondition(std::uint32_t word, std::int32_t condition, ErrorReporter& errors) {
  if (condition < 0) return word;
  const auto written = static_cast<std::uint32_t>(condition);
  if ((word & WORD_CONDITION_MASK) != CONDITION_ALWAYS && written != CONDITION_ALWAYS) {
    ReportRefusedCondition(errors);
  }
  return word & (written | ~WORD_CONDITION_MASK);
}

}  // namespace veltro
