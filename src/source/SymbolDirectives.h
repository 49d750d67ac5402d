// MODULE and END MODULE, OVERLAY, ORG OVERLAY, EQU, SET and EXPORT.
#pragma once

#include <cstdint>
#include <string>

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
  // Reports when the statement has no label; true when it has one.
  bool requireLineLabel(const char* missingMessage);
  // MODULE without a statement label: the name after the word, if any.
  void readModuleName();
  // The name an EXPORT makes available: the label without its scope.
  std::string exportedName() const;
  void defineExport();
  // END MODULE: the module's return label; without an open module only the
  // trackers are reset.
  void closeModule();

  AssemblerParts& parts_;
};

}  // namespace veltro
