#include "source/SymbolDirectives.h"

#include "base/ErrorReporter.h"
#include "base/Text.h"
#include "expr/Evaluator.h"
#include "image/Placement.h"
#include "lexer/TokenStream.h"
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
  if (!parts_.scope.lineLabel.empty()) return true;
  parts_.errors.reportError(missingMessage);
  return false;
}

void SymbolDirectives::module() {
  // The return label of the routine before the module is made now.
  parts_.labels.closeLabelScope();
  if (!parts_.scope.moduleName.empty()) {
    parts_.errors.reportError("Previous MODULE '" + parts_.scope.moduleName + "' is missing an END MODULE");
    parts_.scope.moduleName.clear();
  }
  parts_.scope.moduleLine = parts_.position.lineNumber;
  parts_.scope.moduleColumn = parts_.tokens.current().startPos;
  parts_.tokens.advance();
  if (parts_.scope.lineLabel.empty()) readModuleName();
  SourceSite site = parts_.labels.labelSite();
  if (parts_.scope.lineLabel.empty()) {
    ++parts_.scope.anonymousModuleCount;
    parts_.scope.lineLabel = AnonymousModuleName(parts_.scope.anonymousModuleCount);
    site = {};
  } else if (parts_.scope.lineLabelIsLocal) {
    parts_.errors.reportError("Cannot use local label names as Module names");
  }
  parts_.placement.checkLongAligned();
  parts_.scope.moduleName = parts_.scope.lineLabel;
  parts_.symbols.define(parts_.scope.moduleName, parts_.counters.pc, parts_.counters.org, LabelType(parts_.counters.sourceMode) | TYP_MODULE,
                        parts_.position.pass, site);
  parts_.scope.lastGlobalLabel.clear();
  parts_.scope.moduleRetOrg = -1;
  parts_.moduleCode.reset();
}

void SymbolDirectives::readModuleName() {
  if (parts_.tokens.atEnd()) return;
  parts_.labels.readLabelName(LabelUse::Referencing);
  if (parts_.scope.lineLabel.empty()) parts_.errors.reportError("Module name*");
}

void SymbolDirectives::endModule() {
  // A label on END MODULE still belongs to the module.
  parts_.defineLineLabel(parts_.scope.lineLabel);
  if (parts_.scope.moduleName.empty()) parts_.errors.reportError("No previous MODULE");
  parts_.labels.closeLabelScope();
  closeModule();
  parts_.scope.moduleName.clear();
  parts_.scope.lastGlobalLabel.clear();
  parts_.tokens.advance();
}

void SymbolDirectives::closeModule() {
  if (!parts_.scope.moduleName.empty()) {
    parts_.labels.closeModuleScope();
  } else {
    parts_.scope.moduleRetOrg = -1;
  }
  parts_.moduleCode.reset();
}

// An overlay names an area of cog memory: its size in longs is kept above
// the cog address, and the area is filled with zero longs.
void SymbolDirectives::overlay() {
  if (!requireLineLabel("Label must preceed OVERLAY")) return;
  parts_.placement.checkLongAligned();
  parts_.tokens.advance();
  const std::int32_t size = parts_.evaluator.evaluatePositive();
  const std::int32_t limit = kCogLongs - parts_.counters.org / 4;
  if (size > limit) {
    parts_.errors.reportError("Overlay size is too large ( max sixe  " + DecimalText(limit) + " )");
    return;
  }
  parts_.symbols.define(parts_.scope.lineLabel, parts_.counters.pc, size * kOverlaySizeShift + parts_.counters.org,
                        LabelType(parts_.counters.sourceMode) | TYP_HAS_PC | TYP_HAS_ORG | TYP_OVERLAY, parts_.position.pass,
                        parts_.labels.labelSite());
  for (std::int32_t i = 0; i < size; ++i) parts_.placement.emitLong(0);
}

void SymbolDirectives::orgOverlay() {
  parts_.defineLineLabel(parts_.scope.lineLabel);
  parts_.labels.closeLabelScope();
  parts_.moduleCode.reset();
  parts_.tokens.advance();
  if (!parts_.tokens.atEnd()) {
    parts_.labels.readLabelName(LabelUse::Referencing);
    parts_.labels.noteReference(parts_.scope.lineLabel);
  }
  parts_.errors.reportError("ORG OVERLAY not supported yet");
}

void SymbolDirectives::equ() {
  if (!requireLineLabel("Label must preceed EQU")) return;
  parts_.tokens.advance();
  const std::int32_t value = parts_.evaluator.evaluateNumber();
  // In the second pass this checks that the value did not change.
  parts_.symbols.define(parts_.scope.lineLabel, value, value, parts_.counters.sourceMode | TYP_CONST, parts_.position.pass,
                        parts_.labels.labelSite());
}

// A SET symbol holds, at each point of the source, the value of the last SET
// before it. The second pass starts without SET symbols and makes them anew.
void SymbolDirectives::set() {
  if (!requireLineLabel("Label must preceed SET")) return;
  parts_.tokens.advance();
  const std::int32_t value = parts_.evaluator.evaluateNumber();
  const int index = parts_.symbols.find(parts_.scope.lineLabel);
  if (index == 0) {
    parts_.symbols.define(parts_.scope.lineLabel, value, value, parts_.counters.sourceMode | TYP_CONST | TYP_SET, 1,
                          parts_.labels.labelSite());
    parts_.symbols.noteSetMadeNewSymbol();
    return;
  }
  SymbolEntry& entry = parts_.symbols.entry(index);
  if ((entry.typ & TYP_SET) == 0) {
    parts_.errors.reportError("Label '" + parts_.scope.lineLabel + "' was not previous defined by SET");
    return;
  }
  entry.pc = value;
  entry.org = value;
}

void SymbolDirectives::exportLabel() {
  parts_.tokens.advance();
  if (!parts_.scope.lineLabel.empty()) {
    // A label on the statement is defined here and is the one exported.
    parts_.defineLineLabel(parts_.scope.lineLabel);
  } else if (!parts_.tokens.atEnd()) {
    parts_.labels.readLabelName(LabelUse::Referencing);
    parts_.labels.noteReference(parts_.scope.lineLabel);
  }
  if (parts_.scope.lineLabel.empty()) {
    parts_.errors.reportError("Label name*");
    return;
  }
  // Exports are made once; the second pass does not make them again.
  if (parts_.position.pass == 1) defineExport();
}

std::string SymbolDirectives::exportedName() const {
  const std::string& label = parts_.scope.lineLabel;
  const std::size_t colon = label.find(':');
  if (parts_.scope.lineLabelIsLocal && colon != std::string::npos) return label.substr(colon + 1);
  const std::size_t blank = label.find(' ');
  if (blank != std::string::npos) return label.substr(blank + 1);
  return label;
}

void SymbolDirectives::defineExport() {
  const std::string& label = parts_.scope.lineLabel;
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
  parts_.symbols.define(name, original.pc, original.org, original.typ & ~TYP_SET, parts_.position.pass,
                        parts_.labels.labelSite());
}

}  // namespace veltro
