// Resolves names where only constant expressions are allowed: no name has a
// value there, so every name is reported and reads as the error value.
#pragma once

#include "base/ErrorReporter.h"
#include "expr/Evaluator.h"
#include "lexer/TokenStream.h"

namespace veltro {

class ConstantOnlyResolver : public OperandNameResolver {
 public:
  ConstantOnlyResolver(TokenStream& tokens, ErrorReporter& errors) : tokens_(tokens), errors_(errors) {}

  NameValue resolveOperandName(const NameLookup& lookup) override;

 private:
  TokenStream& tokens_;
  ErrorReporter& errors_;
};

}  // namespace veltro
