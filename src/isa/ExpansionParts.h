// What the expansions of the marked rows (stack and PIC-style) work with,
// handed to them directly by the line parser.
#pragma once

#include "isa/ModuleCodeState.h"
#include "lexer/SourcePosition.h"
#include "symbols/LabelScope.h"

namespace veltro {

class CodeEmitter;
class ErrorReporter;
class Evaluator;
class OperandParser;
class Placement;
class Platform;
class References;
class SymbolTable;
class TokenStream;

struct ExpansionParts {
  const SourcePosition& position;
  const LabelScope& scope;
  ModuleCodeState& moduleCode;
  Platform& platform;
  ErrorReporter& errors;
  TokenStream& tokens;
  Evaluator& evaluator;
  SymbolTable& symbols;
  Placement& placement;
  References& references;
  CodeEmitter& emitter;
  OperandParser& operands;
};

}  // namespace veltro
