// Told about every name of the source that is looked up as a label or
// constant, so a reader (the language server) can find a symbol's uses.
#pragma once

#include <string_view>

#include "symbols/SymbolEntry.h"

namespace veltro {

class SymbolUseListener {
 public:
  virtual ~SymbolUseListener() = default;
  // The name written at `site` was looked up under `key`: the full name the
  // assembler built (module prefix, enclosing global label), whether or not
  // it was defined at that moment.
  virtual void nameUsed(std::string_view key, SourceSite site) = 0;
};

}  // namespace veltro
