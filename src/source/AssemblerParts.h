// The parts that the statement handlers work with, gathered so that each
// handler receives them in one reference. The Compilation owns them all.
#pragma once

namespace veltro {

struct CompileState;
class OptionString;
class Platform;
class ErrorReporter;
class TokenStream;
class Evaluator;
class SymbolTable;
class InstructionTable;
class Placement;
class Listing;
class LabelReader;
class References;
class CodeEmitter;
class OperandParser;
class ImageBuffer;

struct AssemblerParts {
  CompileState& state;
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
};

}  // namespace veltro
