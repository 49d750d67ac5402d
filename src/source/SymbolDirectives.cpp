#include "source/SymbolDirectives.h"

#include "driver/ErrorReporter.h"

namespace veltro {

void SymbolDirectives::module() { parts_.errors.reportError("Unavailable directive"); }
void SymbolDirectives::endModule() { parts_.errors.reportError("Unavailable directive"); }
void SymbolDirectives::overlay() { parts_.errors.reportError("Unavailable directive"); }
void SymbolDirectives::orgOverlay() { parts_.errors.reportError("Unavailable directive"); }
void SymbolDirectives::equ() { parts_.errors.reportError("Unavailable directive"); }
void SymbolDirectives::set() { parts_.errors.reportError("Unavailable directive"); }
void SymbolDirectives::exportLabel() { parts_.errors.reportError("Unavailable directive"); }

}  // namespace veltro
