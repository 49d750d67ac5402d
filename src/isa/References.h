// Turns names and the special symbols $, ORG, MEM and @ into values while an
// operand is evaluated, and finds the return label of a call target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/Evaluator.h"
#include "image/LocationCounters.h"
#include "lexer/SourcePosition.h"
#include "symbols/LabelScope.h"

namespace veltro {

class ErrorReporter;
class InstructionTable;
class LabelReader;
class SymbolTable;
class TokenStream;

class References : public OperandNameResolver {
 public:
  References(const SourcePosition& position, const LocationCounters& counters, LabelScope& scope,
             TokenStream& tokens, LabelReader& labels, SymbolTable& symbols, InstructionTable& instructions,
             ErrorReporter& errors);

  NameValue resolveOperandName(const NameLookup& lookup) override;

  // The return label's register times 512 plus the target's register; 0 in
  // the first pass.
  std::int32_t parseCallTarget();

 private:
  NameValue resolveConstant();
  NameValue resolveRegister(const NameLookup& lookup);
  NameValue resolveHub(const NameLookup& lookup);
  NameValue resolveHubAddressForm(const NameLookup& lookup);
  // MEM or @ at the current token; resolveHubSymbol reads either.
  bool atHubSymbol() const;
  NameValue resolveHubSymbol(const NameLookup& lookup);
  NameValue registerValueOf(int index);
  NameValue hubValueOf(int index, const char* notFound, const NameLookup& lookup);
  NameValue refuseMissingLabel();
  void skipBadToken();
  // A name (`label`, as read) that is not defined where undefined names are
  // allowed; most are forward references of the first pass, so the check is
  // inline.
  NameValue undefinedValue(const NameLookup& lookup, std::string_view label) {
    if (lookup.allowUndefined && lookup.dataValue && position_.pass == 2) warnOfUndefinedName(label);
    return std::nullopt;
  }
  void warnOfUndefinedName(std::string_view label);
  int findCallTarget(std::string& name, bool scoped);
  std::int32_t registerOfCallLabel(int index, const std::string& offending, const char* wrongType,
                                   const char* misaligned);

  const SourcePosition& position_;
  const LocationCounters& counters_;
  LabelScope& scope_;
  TokenStream& tokens_;
  LabelReader& labels_;
  SymbolTable& symbols_;
  InstructionTable& instructions_;
  ErrorReporter& errors_;
};

}  // namespace veltro
