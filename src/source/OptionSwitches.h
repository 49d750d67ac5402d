// Hands the switches that steer a part to that part: /STRICT to the operand
// parser, /LIST:CODE with /LIST to the listing, /WERROR and /NOWARN to the
// warning switches the reporter reads. Called at the start of a compilation
// and after every OPTION directive.
#pragma once

#include "base/ErrorReporter.h"
#include "base/OptionString.h"
#include "isa/OperandParser.h"
#include "output/Listing.h"

namespace veltro {

inline void ApplyOptionSwitches(const OptionString& options, OperandParser& operands, Listing& listing,
                                WarningSwitches& warnings) {
  operands.setStrictMode(options.has("/STRICT"));
  listing.setShowsCode(options.has("/LIST:CODE") && options.has("/LIST"));
  warnings.asErrors = options.has("/WERROR");
  warnings.none = options.has("/NOWARN");
}

}  // namespace veltro
