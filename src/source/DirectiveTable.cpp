#include "source/DirectiveTable.h"

#include "base/Text.h"
#include "source/ClockDirectives.h"
#include "source/ControlDirectives.h"
#include "source/DataDirectives.h"
#include "source/SymbolDirectives.h"

namespace veltro {
namespace {

constexpr unsigned kAnywhere = kInCogCode | kInLayoutData;

// The search goes in order, so the directives that make most directive
// lines come first: data, then EQU and SET, then ORG.
constexpr DirectiveRow kDirectives[] = {
    {"LONG", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"BYTE", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"WORD", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"RES", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"EQU", [](DirectiveHandlers& h) { h.symbols.equ(); }, kAnywhere},
    {"SET", [](DirectiveHandlers& h) { h.symbols.set(); }, kAnywhere},
    {"ORG", [](DirectiveHandlers& h) { h.control.org(); }, kAnywhere},
    {"TEXT", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"LINK", [](DirectiveHandlers& h) { h.data.linkStatement(); }, kAnywhere},
    {"FIT", [](DirectiveHandlers& h) { h.control.fit(); }, kInCogCode},
    {"END", [](DirectiveHandlers& h) { h.control.end(); }, kInCogCode},
    {"ALIGN", [](DirectiveHandlers& h) { h.control.align(); }, kInCogCode},
    {"MODULE", [](DirectiveHandlers& h) { h.symbols.module(); }, kInCogCode},
    {"OVERLAY", [](DirectiveHandlers& h) { h.symbols.overlay(); }, kInCogCode},
    {"EXPORT", [](DirectiveHandlers& h) { h.symbols.exportLabel(); }, kAnywhere},
    {"OPTION", [](DirectiveHandlers& h) { h.control.option(); }, kAnywhere},
    {"OPTIONS", [](DirectiveHandlers& h) { h.control.option(); }, kAnywhere},
    {"_CLKMODE", [](DirectiveHandlers& h) { h.clock.clockMode(); }, kAnywhere},
    {"_XINFREQ", [](DirectiveHandlers& h) { h.clock.inputFrequency(); }, kAnywhere},
    {"_CLKFREQ", [](DirectiveHandlers& h) { h.clock.clockFrequency(); }, kAnywhere},
};

}  // namespace

std::span<const DirectiveRow> DirectiveRows() { return kDirectives; }

// The names are a few characters long: compared in place, most rows are
// ruled out by their length or first character without a library call.
const DirectiveRow* FindDirective(std::string_view upperName) {
  for (const DirectiveRow& row : kDirectives) {
    if (SameText(row.name, upperName)) return &row;
  }
  return nullptr;
}

}  // namespace veltro
