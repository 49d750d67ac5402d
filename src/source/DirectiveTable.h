// The directives of the language: each row names a directive, the handler
// that reads it, and the source modes it may be used in. The line parser
// dispatches every directive through this table. The directive rows of the
// instruction table (the predefined names) carry the same names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "symbols/SourceMode.h"

namespace veltro {

class ClockDirectives;
class ControlDirectives;
class DataDirectives;
class SymbolDirectives;

// The handlers a row can call.
struct DirectiveHandlers {
  ControlDirectives& control;
  DataDirectives& data;
  SymbolDirectives& symbols;
  ClockDirectives& clock;
};

// The source modes a directive may be used in, as bits.
enum DirectiveModes : unsigned {
  kInCogCode = 1,     // MODE_ASM and MODE_LAYOUT_ASM
  kInLayoutData = 2,  // MODE_LAYOUT_DATA (after ALIGN STACK or ALIGN OBJECT)
};

struct DirectiveRow {
  std::string_view name;  // upper case
  // Called with the directive word as the current token.
  void (*handle)(DirectiveHandlers& handlers);
  unsigned modes;

  bool allowedIn(std::uint32_t sourceMode) const {
    if (IsCogCodeMode(sourceMode)) return (modes & kInCogCode) != 0;
    if (sourceMode == MODE_LAYOUT_DATA) return (modes & kInLayoutData) != 0;
    return false;
  }
};

std::span<const DirectiveRow> DirectiveRows();

// The row of the directive named `upperName`; nullptr when there is none.
const DirectiveRow* FindDirective(std::string_view upperName);

}  // namespace veltro
