/*
 * Rejects the current token with a message that depends on its kind, then steps past it so reading
 * continues behind it.
 */
#include "expr/ConstantOnlyResolver.h"

namespace veltro {

NameValue ConstantOnlyResolver::resolveOperandName(const NameLookup& /*lookup*/) {
  const bool isName = tokens_.current().kind == TokenKind::Name;
  errors_.reportError(isName ? "No such constant defined" : "Constant*");
  tokens_.advance();
  return std::nullopt;
}

}  // namespace veltro
