#include "source/DirectiveTable.h"

#include "source/ClockDirectives.h"
#include "source/ControlDirectives.h"
#include "source/DataDirectives.h"
#include "source/SymbolDirectives.h"

namespace veltro {
namespace {

constexpr unsigned kAnywhere = kInCogCode | kInLayoutData;

constexpr DirectiveRow kDirectives[] = {
    {"END", [](DirectiveHandlers& h) { h.control.end(); }, kInCogCode},
    {"ALIGN", [](DirectiveHandlers& h) { h.control.align(); }, kInCogCode},
    {"MODULE", [](DirectiveHandlers& h) { h.symbols.module(); }, kInCogCode},
    {"OVERLAY", [](DirectiveHandlers& h) { h.symbols.overlay(); }, kInCogCode},
    {"FIT", [](DirectiveHandlers& h) { h.control.fit(); }, kInCogCode},
    {"ORG", [](DirectiveHandlers& h) { h.control.org(); }, kAnywhere},
    {"LINK", [](DirectiveHandlers& h) { h.data.linkStatement(); }, kAnywhere},
    {"BYTE", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"WORD", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"LONG", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"TEXT", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"RES", [](DirectiveHandlers& h) { h.data.dataStatement(); }, kAnywhere},
    {"EQU", [](DirectiveHandlers& h) { h.symbols.equ(); }, kAnywhere},
    {"SET", [](DirectiveHandlers& h) { h.symbols.set(); }, kAnywhere},
    {"EXPORT", [](DirectiveHandlers& h) { h.symbols.exportLabel(); }, kAnywhere},
    {"OPTION", [](DirectiveHandlers& h) { h.control.option(); }, kAnywhere},
    {"OPTIONS", [](DirectiveHandlers& h) { h.control.option(); }, kAnywhere},
    {"_CLKMODE", [](DirectiveHandlers& h) { h.clock.clockMode(); }, kAnywhere},
    {"_XINFREQ", [](DirectiveHandlers& h) { h.clock.inputFrequency(); }, kAnywhere},
    {"_CLKFREQ", [](DirectiveHandlers& h) { h.clock.clockFrequency(); }, kAnywhere},
};

}  // namespace

std::span<const DirectiveRow> DirectiveRows() { return kDirectives; }

// Most lines that reach here are data and EQU lines, so the first character
// and the length rule out nearly every row before the text is compared.
const DirectiveRow* FindDirective(std::string_view upperName) {
  if (upperName.empty()) return nullptr;
  for (const DirectiveRow& row : kDirectives) {
    if (row.name[0] == upperName[0] && row.name.size() == upperName.size() && row.name == upperName) return &row;
  }
  return nullptr;
}

}  // namespace veltro
