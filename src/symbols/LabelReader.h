// Label syntax at the start of a statement and in operands, the scopes of
// local labels and modules, and the automatic " (ret)" return labels.
#pragma once

#include <string_view>

#include "driver/CompileState.h"
#include "symbols/SymbolEntry.h"

namespace veltro {

class ErrorReporter;
class InstructionTable;
class SymbolTable;
class TokenStream;
class SymbolUseListener;

// The type of a label defined in `mode`: the mode's own bits, and in the
// layout modes also a hub address (and in layout cog code a cog address), so
// that layout labels can be referenced at all.
std::uint32_t LabelType(std::uint32_t mode);

enum class LabelUse {
  Defining,     // the label of a statement: a global label opens a scope
  Referencing,  // a name used as an operand: never opens a scope
};

class LabelReader {
 public:
  LabelReader(CompileState& state, TokenStream& tokens, InstructionTable& instructions,
              SymbolTable& symbols, ErrorReporter& errors);

  // Reads a label into state.lineLabel / state.lineLabelIsLocal.
  void readLabelName(LabelUse use);

  // Defines `name` (when not empty) at the current PC and ORG with the
  // source mode as its type.
  void defineLineLabel(std::string_view name);

  void closeLabelScope();
  void closeModuleScope();

  // Where the label read last is written.
  SourceSite labelSite() const { return {state_.lineNumber, state_.lineLabelColumn}; }

  // Uses of names go to `listener` (none: nobody is told).
  void setUseListener(SymbolUseListener* listener) { uses_ = listener; }
  // The label read last was looked up under `key`.
  void noteReference(std::string_view key) { noteReference(key, labelSite()); }
  void noteReference(std::string_view key, SourceSite site);

 private:
  void readLocalLabel();
  void defineReturnLabel(std::string_view owner, std::int32_t returnOrg);

  CompileState& state_;
  TokenStream& tokens_;
  InstructionTable& instructions_;
  SymbolTable& symbols_;
  ErrorReporter& errors_;
  SymbolUseListener* uses_ = nullptr;
};

}  // namespace veltro
