// The bodies of the built-in functions. Each parses its own arguments.
#pragma once

#include <string_view>

#include "base/ErrorReporter.h"
#include "expr/Evaluator.h"
#include "expr/ExprValue.h"

namespace veltro {

// Called on the first token after the function's "(" and returns on the
// closing ")". `name` is the upper-case function name. Names without a body
// report "Unsupported function" and parse nothing.
ExprValue CallFunction(std::string_view name, Evaluator& arguments, const NameLookup& lookup,
                       ErrorReporter& errors);

}  // namespace veltro
