// MODULE and END MODULE, OVERLAY, ORG OVERLAY, EQU, SET and EXPORT.
#pragma once

#include "source/AssemblerParts.h"

namespace veltro {

class SymbolDirectives {
 public:
  explicit SymbolDirectives(AssemblerParts& parts) : parts_(parts) {}

  // Each is called with its directive word as the current token (END MODULE:
  // with MODULE current) and the statement's label already read.
  void module();
  void endModule();
  void overlay();
  void orgOverlay();
  void equ();
  void set();
  void exportLabel();

 private:
  AssemblerParts& parts_;
};

}  // namespace veltro
