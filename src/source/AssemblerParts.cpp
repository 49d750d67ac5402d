/*
 * Passes a label's name to the label reader with the current PC, ORG and source mode.
 */
#include "source/AssemblerParts.h"

#include "image/LocationCounters.h"
#include "lexer/SourcePosition.h"
#include "symbols/LabelReader.h"

namespace veltro {

void AssemblerParts::defineLineLabel(std::string_view name) const {
  labels.defineLabel(name, counters.pc, counters.org, counters.sourceMode);
}

}  // namespace veltro
