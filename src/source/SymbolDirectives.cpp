#include "source/SymbolDirectives.h"

#include "driver/CompileState.h"
#include "base/ErrorReporter.h"
#include "expr/Evaluator.h"
#include "image/Placement.h"
#include "lexer/TokenStream.h"
#include "base/Text.h"
#include "symbols/LabelReader.h"
#include "symbols/SymbolEntry.h"
#include "symbols/SymbolTable.h"

namespace veltro {
namespace {

// The general cog registers an overlay may occupy.
constexpr std::int32_t kCogLongs = 496;
constexpr std::int32_t kOverlaySizeShift = 65536;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// "<1>", "<2>", ...: names no source can write.
std::string AnonymousModuleName(int number) {
  std::string name(1, '<');
  name.append(DecimalText(number)).push_back('>');
  return name;
}

}  // namespace

bool SymbolDirectives::requireLineLabel(const char* missingMessage) {
  if (!parts_.state.lineLabel.empty()) return true;
  parts_.errors.reportError(missingMessage);
  return false;
}

void SymbolDirectives::module() {
  CompileState& state = parts_.state;
  // The return label of the routine before the module is made now.
  parts_.labels.closeLabelScope();
  if (!state.moduleName.empty()) {
    parts_.errors.reportError("Previous MODULE '" + state.moduleName + "' is missing an END MODULE");
    state.moduleName.clear();
  }
  state.moduleLine = state.lineNumber;
  state.moduleColumn = parts_.tokens.current().startPos;
  parts_.tokens.advance();
  if (state.lineLabel.empty()) readModuleName();
  SourceSite site = parts_.labels.labelSite();
  if (state.lineLabel.empty()) {
    ++state.anonymousModuleCount;
    state.lineLabel = AnonymousModuleName(state.anonymousModuleCount);
    site = {};
  } else if (state.lineLabelIsLocal) {
    parts_.errors.reportError("Cannot use local label names as Module names");
  }
  parts_.placement.alignTo(4);
  state.moduleName = state.lineLabel;
  parts_.symbols.define(state.moduleName, state.pc, state.org, LabelType(state.sourceMode) | TYP_MODULE,
                        state.pass, site);
  state.lastGlobalLabel.clear();
  state.moduleRetOrg = -1;
  state.resetModuleCodeState();
}

void SymbolDirectives::readModuleName() {
  if (parts_.tokens.atEnd()) return;
  parts_.labels.readLabelName(LabelUse::Referencing);
  if (parts_.state.lineLabel.empty()) parts_.errors.reportError("Module name*");
}

void SymbolDirectives::endModule() {
  CompileState& state = parts_.state;
  // A label on END MODULE still belongs to the module.
  parts_.labels.defineLineLabel(state.lineLabel);
  if (state.moduleName.empty()) parts_.errors.reportError("No previous MODULE");
  parts_.labels.closeLabelScope();
  closeModule();
  state.moduleName.clear();
  state.lastGlobalLabel.clear();
  parts_.tokens.advance();
}

void SymbolDirectives::closeModule() {
  CompileState& state = parts_.state;
  if (!state.moduleName.empty()) {
    parts_.labels.closeModuleScope();
    return;
  }
  state.moduleRetOrg = -1;
  state.resetModuleCodeState();
}

// An overlay names an area of cog memory: its size in longs is kept above
// the cog address, and the area is filled with zero longs.
void SymbolDirectives::overlay() {
  CompileState& state = parts_.state;
  if (!requireLineLabel("Label must preceed OVERLAY")) return;
  parts_.placement.alignTo(4);
  parts_.tokens.advance();
  const std::int32_t size = parts_.evaluator.evaluatePositive();
  const std::int32_t limit = kCogLongs - state.org / 4;
  if (size > limit) {
    parts_.errors.reportError("Overlay size is too large ( max sixe  " + DecimalText(limit) + " )");
    return;
  }
  parts_.symbols.define(state.lineLabel, state.pc, size * kOverlaySizeShift + state.org,
                        LabelType(state.sourceMode) | TYP_HAS_PC | TYP_HAS_ORG | TYP_OVERLAY, state.pass,
                        parts_.labels.labelSite());
  for (std::int32_t i = 0; i < size; ++i) parts_.placement.emitLong(0);
}

void SymbolDirectives::orgOverlay() {
  CompileState& state = parts_.state;
  parts_.labels.defineLineLabel(state.lineLabel);
  parts_.labels.closeLabelScope();
  state.resetModuleCodeState();
  parts_.tokens.advance();
  if (!parts_.tokens.atEnd()) {
    parts_.labels.readLabelName(LabelUse::Referencing);
    parts_.labels.noteReference(state.lineLabel);
  }
  parts_.errors.reportError("ORG OVERLAY not supported yet");
}

void SymbolDirectives::equ() {
  CompileState& state = parts_.state;
  if (!requireLineLabel("Label must preceed EQU")) return;
  parts_.tokens.advance();
  const std::int32_t value = parts_.evaluator.evaluateNumber();
  // In the second pass this checks that the value did not change.
  parts_.symbols.define(state.lineLabel, value, value, state.sourceMode | TYP_CONST, state.pass,
                        parts_.labels.labelSite());
}

// A SET symbol holds, at each point of the source, the value of the last SET
// before it. The second pass starts without SET symbols and makes them anew.
void SymbolDirectives::set() {
  CompileState& state = parts_.state;
  if (!requireLineLabel("Label must preceed SET")) return;
  parts_.tokens.advance();
  const std::int32_t value = parts_.evaluator.evaluateNumber();
  const int index = parts_.symbols.find(state.lineLabel);
  if (index == 0) {
    parts_.symbols.define(state.lineLabel, value, value, state.sourceMode | TYP_CONST | TYP_SET, 1,
                          parts_.labels.labelSite());
    parts_.symbols.noteSetMadeNewSymbol();
    return;
  }
  SymbolEntry& entry = parts_.symbols.entry(index);
  if ((entry.typ & TYP_SET) == 0) {
    parts_.errors.reportError("Label '" + state.lineLabel + "' was not previous defined by SET");
    return;
  }
  entry.pc = value;
  entry.org = value;
}

void SymbolDirectives::exportLabel() {
  CompileState& state = parts_.state;
  parts_.tokens.advance();
  if (!state.lineLabel.empty()) {
    // A label on the statement is defined here and is the one exported.
    parts_.labels.defineLineLabel(state.lineLabel);
  } else if (!parts_.tokens.atEnd()) {
    parts_.labels.readLabelName(LabelUse::Referencing);
    parts_.labels.noteReference(state.lineLabel);
  }
  if (state.lineLabel.empty()) {
    parts_.errors.reportError("Label name*");
    return;
  }
  // Exports are made once; the second pass does not make them again.
  if (state.pass == 1) defineExport();
}

std::string SymbolDirectives::exportedName() const {
  const std::string& label = parts_.state.lineLabel;
  const std::size_t colon = label.find(':');
  if (parts_.state.lineLabelIsLocal && colon != std::string::npos) return label.substr(colon + 1);
  const std::size_t blank = label.find(' ');
  if (blank != std::string::npos) return label.substr(blank + 1);
  return label;
}

void SymbolDirectives::defineExport() {
  const std::string& label = parts_.state.lineLabel;
  const std::string name = exportedName();
  const int index = parts_.symbols.find(label);
  if (index == 0) {
    parts_.errors.reportErrorAbout(label, "Label not found");
    return;
  }
  if (name.empty() || IsDecimalDigit(name[0])) {
    parts_.errors.reportError("Cannot export numeric local label names");
    return;
  }
  if (parts_.symbols.find(name) != 0) {
    parts_.errors.reportErrorAbout(name, "A label with the exported name already exists");
    return;
  }
  // A copy: defining the alias may move the table's entries. The alias of a
  // SET symbol is a plain constant: exports are made in the first pass only,
  // so it must survive the purge of SET symbols before the second.
  const SymbolEntry original = parts_.symbols.entry(index);
  parts_.symbols.define(name, original.pc, original.org, original.typ & ~TYP_SET, parts_.state.pass,
                        parts_.labels.labelSite());
}

}  // namespace veltro
