// Reads the operands that an instruction row's pattern prescribes and ORs
// the encoded fields into the instruction word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image/LocationCounters.h"
#include "isa/InstructionTable.h"
#include "lexer/SourcePosition.h"
#include "symbols/LabelScope.h"

namespace veltro {

class CodeEmitter;
class ErrorReporter;
class Evaluator;
class Platform;
class References;
class TokenStream;

class OperandParser {
 public:
  OperandParser(const SourcePosition& position, const LocationCounters& counters, LabelScope& scope,
                TokenStream& tokens, Evaluator& evaluator, References& references, CodeEmitter& emitter,
                ErrorReporter& errors, Platform& platform);

  // "/STRICT": the operand forms of standard Propeller assembly only.
  void setStrictMode(bool strict) { strictMode_ = strict; }

  // Reads the operands of a row in `form` into the word; `pattern` is the
  // row's pattern text, named when the form is not one an instruction has.
  void parseOperands(std::uint32_t& word, OperandForm form, std::string_view pattern);

  // One field: 'd' destination, 's' source register, 'a' jump address,
  // '#' immediate, 'r' and 'k' other register-sized values.
  std::uint32_t parseField(char kind);

  // An expression in the register context, tolerating undefined names as
  // the first pass does; a provisional value's arithmetic faults are not
  // reported.
  std::int32_t evaluateRegisterValue(bool allowUndefined, bool provisional);

 private:
  // parseField, for the operand forms of this class.
  std::uint32_t readField(char kind);
  std::uint32_t parseSourceOrImmediate();
  std::uint32_t parseJumpTarget();
  std::uint32_t parseHubAddress();
  std::uint32_t parseCallTarget();
  std::uint32_t parseBracketedConstant();
  std::uint32_t parseShiftCount();
  void warnRegisterCount(std::string_view number, std::int32_t value, int column);
  std::uint32_t parseOpcodeWord();
  void recordReturnInstruction();
  void reportUnsupported(std::string_view pattern);

  const SourcePosition& position_;
  const LocationCounters& counters_;
  LabelScope& scope_;
  bool strictMode_ = false;
  TokenStream& tokens_;
  Evaluator& evaluator_;
  References& references_;
  CodeEmitter& emitter_;
  ErrorReporter& errors_;
  Platform& platform_;
};

}  // namespace veltro
