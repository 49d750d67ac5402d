#include "expr/ConstantOnlyResolver.h"

namespace veltro {

ExprValue ConstantOnlyResolver::resolveOperandName(const NameLookup& /*lookup*/) {
  const bool isName = tokens_.current().kind == TokenKind::Name;
  errors_.reportError(isName ? "No such constant defined" : "Constant*");
  tokens_.advance();
  return ExprValue::error();
}

}  // namespace veltro
