#include "isa/Expansions.h"

#include "base/ErrorReporter.h"
#include "isa/CodeEmitter.h"
#include "symbols/SymbolEntry.h"
#include "symbols/SymbolTable.h"

namespace veltro {
namespace {

constexpr std::int32_t kRegisterLimit = 511;

// A W name that may be used: with the module prefix inside a module, else
// the bare name. 0 when neither exists.
int FindWSymbol(const LabelScope& scope, SymbolTable& symbols) {
  if (!scope.moduleName.empty()) {
    const int index = symbols.find(scope.moduleName + " W");
    if (index != 0) return index;
  }
  return symbols.find("W");
}

}  // namespace

int RequireAlways(int newCondition, int lineCondition, ErrorReporter& errors) {
  if (lineCondition != kConditionAlways) {
    errors.reportError("Only IF_ALWAYS supported with this opcode at the present time");
  }
  return newCondition;
}

std::uint32_t LocateWRegister(ModuleCodeState& moduleCode, const LabelScope& scope, const SourcePosition& position,
                              SymbolTable& symbols, ErrorReporter& errors) {
  std::int32_t& located = moduleCode.wRegisterAddress;
  if (located >= 0) return static_cast<std::uint32_t>(located);
  const int index = FindWSymbol(scope, symbols);
  if (index == 0) {
    // The first pass may meet W before its definition; nothing placed
    // depends on its address, so look again next time.
    if (position.pass != 1) errors.reportError("No W register defined");
    return 0;
  }
  const SymbolEntry& entry = symbols.entry(index);
  std::int32_t address = -1;
  if ((entry.typ & TYP_CONST) != 0) {
    address = entry.org;
  } else if ((entry.typ & TYP_HAS_ORG) != 0) {
    address = (entry.org & 0xFFFF) / 4;
  }
  // A constant outside the register range would spill into the
  // neighbouring fields of every word that names W.
  if (address < 0 || address > kRegisterLimit) {
    errors.reportError("W has not been defined appropriately for use");
    return 0;
  }
  located = address;
  return static_cast<std::uint32_t>(address);
}

Expansions::Expansions(const ExpansionParts& parts)
    : parts_(parts), stack_(parts_), pic_(parts_), picOperands_(parts_) {}

void Expansions::expandMarked(std::uint32_t word, std::string_view marker) {
  const std::string_view selector = marker.size() >= 4 ? marker.substr(1, 3) : std::string_view();
  if (stack_.expand(selector, word) || pic_.expand(selector, word)) return;
  parts_.errors.reportErrorAbout(marker, "Internal Error : Unsupported special opcode");
}

void Expansions::parsePicOperands(std::uint32_t& word, std::string_view pattern, std::string& marker) {
  picOperands_.parse(word, pattern, marker);
}

}  // namespace veltro
