// Lets a caller of Compile look inside the compilation: the names looked
// up and the words placed while the passes run, and the symbol table they
// leave. The language server builds its hovers and references from it; the
// command line passes none.
#pragma once

#include "isa/CodeEmitter.h"
#include "symbols/SymbolUseListener.h"

namespace veltro {

class SymbolTable;

class CompileObserver : public SymbolUseListener, public PlacedWordListener {
 public:
  // Each pass notes its own uses and words; the last pass that runs has the
  // final say.
  virtual void passStarted(int pass) = 0;
  // After the passes, failed or not; the table is valid only during the call.
  virtual void compilationEnded(const SymbolTable& symbols) = 0;
};

}  // namespace veltro
