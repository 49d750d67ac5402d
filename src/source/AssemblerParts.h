// The parts that the statement handlers work with, gathered so that each
// handler receives them in one reference. The Compilation owns them all.
#pragma once

#include <string_view>

#include "base/ErrorReporter.h"
#include "image/LocationCounters.h"
#include "isa/ModuleCodeState.h"
#include "lexer/SourcePosition.h"
#include "symbols/LabelReader.h"
#include "symbols/LabelScope.h"

namespace veltro {

class OptionString;
class Platform;
class ErrorReporter;
class TokenStream;
class Evaluator;
class SymbolTable;
class InstructionTable;
class Placement;
class Listing;
class References;
class CodeEmitter;
class OperandParser;
class ImageBuffer;

struct AssemblerParts {
  const SourcePosition& position;
  LocationCounters& counters;
  LabelScope& scope;
  ModuleCodeState& moduleCode;
  WarningSwitches& warnings;
  OptionString& options;
  Platform& platform;
  ErrorReporter& errors;
  TokenStream& tokens;
  Evaluator& evaluator;
  SymbolTable& symbols;
  InstructionTable& instructions;
  ImageBuffer& image;
  Placement& placement;
  Listing& listing;
  LabelReader& labels;
  References& references;
  CodeEmitter& emitter;
  OperandParser& operands;

  // Defines `name` (when not empty) at the current PC and ORG, typed by the
  // source mode. Most statements have no label, which is told here without
  // a call.
  void defineLineLabel(std::string_view name) const {
    if (!name.empty()) labels.defineLabel(name, counters.pc, counters.org, counters.sourceMode);
  }
};

}  // namespace veltro
