// Turns names and the special symbols $, ORG, MEM and @ into values while an
// operand is evaluated, and finds the return label of a call target.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "driver/CompileState.h"
#include "expr/Evaluator.h"

namespace veltro {

class ErrorReporter;
class InstructionTable;
class LabelReader;
class SymbolTable;
class TokenStream;

class References : public OperandNameResolver {
 public:
  References(CompileState& state, TokenStream& tokens, LabelReader& labels, SymbolTable& symbols,
             InstructionTable& instructions, ErrorReporter& errors);

  ExprValue resolveOperandName() override;
  bool provisionalValues() const override;

  // The return label's register times 512 plus the target's register; 0 in
  // the first pass.
  std::int32_t parseCallTarget();

 private:
  ExprValue resolveConstant();
  ExprValue resolveRegister();
  ExprValue resolveHub();
  ExprValue resolveHubAddressForm();
  std::optional<ExprValue> resolveHubSymbol();
  ExprValue registerValueOf(int index);
  ExprValue hubValueOf(int index, const char* notFound);
  int findLabel(const std::string& name);
  int findWithoutModulePrefix(const std::string& name);
  bool readReferencedLabel();
  void skipBadToken();
  ExprValue undefinedValue();
  int findCallTarget(std::string& name, bool scoped);
  std::int32_t registerOfCallLabel(int index, const std::string& offending, const char* wrongType,
                                   const char* misaligned);

  CompileState& state_;
  TokenStream& tokens_;
  LabelReader& labels_;
  SymbolTable& symbols_;
  InstructionTable& instructions_;
  ErrorReporter& errors_;
  // The column where the label being looked up begins.
  int referenceColumn_ = 0;
};

}  // namespace veltro
