// The compile-state flags that follow the option string: read at the start
// of a compilation and after every OPTION directive.
#pragma once

#include "driver/CompileState.h"
#include "base/OptionString.h"

namespace veltro {

inline void ReadOptionFlags(CompileState& state, const OptionString& options) {
  state.strictMode = options.has("/STRICT");
  state.listCode = options.has("/LIST:CODE") && options.has("/LIST");
  state.warningsAsErrors = options.has("/WERROR");
  state.noWarnings = options.has("/NOWARN");
}

}  // namespace veltro
