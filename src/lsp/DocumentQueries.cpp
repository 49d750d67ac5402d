/*
 * Answers the editor's questions from one finished analysis without changing it. A position
 * becomes a name span through spanAt and then a symbol through symbolAt; hover, definition and
 * references start from that pair. Completion instead asks scopeAt for the module and global label
 * in force and filters the symbols by them. Positions arrive 0-based while the analysis counts
 * lines from 1, so they are converted on the way in. The lines and the analysis are held by
 * reference and must outlive the object.
 */
#include "lsp/DocumentQueries.h"

#include <algorithm>

#include "base/Text.h"
#include "lsp/DocumentOutline.h"
#include "lsp/ProtocolRange.h"
#include "lsp/SemanticTokens.h"
#include "lsp/SymbolNames.h"
#include "lsp/WordNotes.h"
#include "output/SymbolListing.h"
#include "symbols/SymbolEntry.h"

namespace veltro::lsp {

using nlohmann::json;

namespace {

// The protocol's kinds.
constexpr int kCompletionFunction = 3;
constexpr int kCompletionVariable = 6;
constexpr int kCompletionModule = 9;
constexpr int kCompletionKeyword = 14;
constexpr int kCompletionConstant = 21;

std::string KindOf(const SymbolInfo& symbol) {
  const std::uint32_t typ = symbol.typ;
  if ((typ & TYP_MODULE) != 0) return "module";
  // The upper 16 bits of org give the length: $00400000 reads as 64 longs. This test comes before
  // the label tests, which would otherwise describe the overlay as a label.
  if ((typ & TYP_OVERLAY) != 0) return "overlay of " + DecimalText(ShiftRight(symbol.org, 16)) + " longs";
  if ((typ & TYP_CONST) != 0) {
    if ((typ & TYP_PREDEF) != 0) return "predefined constant";
    return (typ & TYP_SET) != 0 ? "constant (SET)" : "constant (EQU)";
  }
  if ((typ & TYP_PREDEF) != 0) return "special register";
  if (IsReturnLabel(symbol.key)) return "return label";
  const std::string label = IsLocal(symbol.key) ? "local label" : "label";
  return (typ & TYP_REG) != 0 ? label + " in cog code" : label;
}

// The addresses or the value, as the symbol table of the listing shows them.
std::string AddressText(const SymbolInfo& symbol) {
  // A constant keeps its value in pc, so 10 is shown in hexadecimal and then as (10).
  if ((symbol.typ & TYP_CONST) != 0) {
    return "value $" + FormatHex(symbol.pc, 8) + " (" + DecimalText(symbol.pc) + ")";
  }
  std::string text = "hub $";
  text += (symbol.typ & TYP_HAS_PC) != 0 ? FormatHex(symbol.pc, 4) : "----";
  text += ", cog $";
  text += (symbol.typ & TYP_HAS_ORG) != 0 ? TrimBlanks(CogAddressText(symbol.org)) : "---";
  return text;
}

bool IsEndModuleLine(std::string_view line) {
  // Text after an apostrophe is cut off first, so a comment that mentions END MODULE does not
  // count.
  const std::string upper = ToUpper(line.substr(0, line.find('\'')));
  std::size_t end = upper.find("END");
  while (end != std::string::npos) {
    std::size_t after = end + 3;
    while (after < upper.size() && (upper[after] == ' ' || upper[after] == '\t')) ++after;
    // At least one blank or tab must separate the words: "end  module" matches and "endmodule"
    // does not. After a miss the search goes on from the next END in the line.
    if (after > end + 3 && upper.compare(after, 6, "MODULE") == 0) return true;
    end = upper.find("END", end + 1);
  }
  return false;
}

}  // namespace

DocumentQueries::DocumentQueries(std::string uri, const SourceLines& lines, const DocumentAnalysis& analysis)
    : uri_(std::move(uri)), lines_(lines), analysis_(analysis) {}

json DocumentQueries::range(const NameSpan& span) const { return ProtocolRange(lines_, span); }

json DocumentQueries::location(const NameSpan& span) const { return {{"uri", uri_}, {"range", range(span)}}; }

NameSpan DocumentQueries::spanAt(int line, int character) const {
  const int number = line + 1;
  // The protocol's character counts UTF-16 units, while nameAt wants a byte offset; the two differ
  // once the line holds non-ASCII text.
  return lines_.nameAt(number, lines_.byteOffset(number, character));
}

const SymbolInfo* DocumentQueries::symbolAt(const NameSpan& span) const {
  if (span.empty()) return nullptr;
  // Uses come first because they carry the key the assembler looked up, with its scope. That tells
  // apart two locals spelled alike under different labels.
  for (const NameUse& use : analysis_.uses) {
    if (use.site.line == span.line && use.site.column == span.column()) return analysis_.resolve(use.key);
  }
  // A name at its own definition need not be recorded as a use, so the definition sites are
  // searched next.
  for (const SymbolInfo& symbol : analysis_.symbols) {
    if (symbol.site.line == span.line && symbol.site.column == span.column()) return &symbol;
  }
  // A predefined name is found by its spelling alone.
  const std::string name = ToUpper(lines_.line(span.line).substr(static_cast<std::size_t>(span.begin),
                                                                 static_cast<std::size_t>(span.end - span.begin)));
  const SymbolInfo* predefined = analysis_.find(name);
  // Other symbols are refused here, since a match by spelling alone could come from a comment or
  // from another scope.
  return predefined != nullptr && (predefined->typ & TYP_PREDEF) != 0 ? predefined : nullptr;
}

std::string DocumentQueries::symbolHover(const SymbolInfo& symbol) const {
  std::string text = "**" + WrittenName(symbol) + "**: " + KindOf(symbol) + "\n\n" + AddressText(symbol);
  if ((symbol.typ & TYP_PREDEF) != 0 && (symbol.typ & TYP_CONST) == 0) {
    // A special register has no hub address to show, so the text is replaced. The low 16 bits of
    // org are divided by 4 to get the register number: $07C0 gives $1F0.
    text = "**" + symbol.shown + "**: " + KindOf(symbol) + "\n\ncog $" +
           FormatHex(static_cast<std::int32_t>((static_cast<std::uint32_t>(symbol.org) & 0xFFFFu) >> 2), 3);
  }
  if (symbol.site.line > 0) {
    text += "\n\nline " + DecimalText(symbol.site.line) + ":\n```pasm\n" +
            std::string(lines_.line(symbol.site.line)) + "\n```";
  }
  return text;
}

std::string DocumentQueries::wordsHover(int line) const {
  const std::vector<PlacedWord> words = analysis_.wordsOf(line);
  // An empty answer lets hover leave out the code block altogether.
  if (words.empty()) return {};
  std::string text = "```\n";
  for (const PlacedWord& placed : words) {
    text += FormatHex(static_cast<std::int32_t>(placed.word), 8) + "  " + TrimRightBlanks(analysis_.disassembly(placed));
    text += "\n";
  }
  return text + "```";
}

json DocumentQueries::hover(int line, int character) const {
  const NameSpan span = spanAt(line, character);
  std::string text;
  // A symbol's description stands alone. Otherwise the keyword's note, if there is one, is
  // followed by the words the line placed, so hovering over a blank part of the line still shows
  // its code.
  if (const SymbolInfo* symbol = symbolAt(span)) {
    text = symbolHover(*symbol);
  } else {
    if (!span.empty()) {
      const std::string word = ToUpper(lines_.line(span.line).substr(static_cast<std::size_t>(span.begin),
                                                                     static_cast<std::size_t>(span.end - span.begin)));
      if (const WordNote* note = FindWordNote(word)) text = "**" + word + "**: " + std::string(note->note);
    }
    const std::string words = wordsHover(line + 1);
    if (!words.empty()) text += (text.empty() ? "" : "\n\n") + words;
  }
  // A null answer tells the client that there is nothing to show.
  if (text.empty()) return nullptr;
  json answer = {{"contents", {{"kind", "markdown"}, {"value", text}}}};
  if (!span.empty()) answer["range"] = range(span);
  return answer;
}

json DocumentQueries::definition(int line, int character) const {
  const SymbolInfo* symbol = symbolAt(spanAt(line, character));
  if (symbol == nullptr || symbol->site.line == 0) return nullptr;
  return location(lines_.nameFrom(symbol->site));
}

json DocumentQueries::references(int line, int character, bool withDeclaration) const {
  const SymbolInfo* symbol = symbolAt(spanAt(line, character));
  json found = json::array();
  if (symbol == nullptr) return found;
  if (withDeclaration && symbol->site.line > 0) found.push_back(location(lines_.nameFrom(symbol->site)));
  SourceSite last{};
  for (const NameUse& use : analysis_.uses) {
    // An operand read twice (for a check, then for its value) is one use.
    if (use.site.line == last.line && use.site.column == last.column) continue;
    // resolve returns pointers into the analysis's symbols, so equal pointers mean the same
    // symbol, whatever the case or module prefix of the use.
    if (analysis_.resolve(use.key) != symbol) continue;
    last = use.site;
    found.push_back(location(lines_.nameFrom(use.site)));
  }
  return found;
}

void DocumentQueries::scopeAt(int line, std::string& module, std::string& global) const {
  module.clear();
  global.clear();
  int moduleLine = 0;
  // Symbols come in definition order, so each one at or above the line overrides the one before,
  // and the nearest remains. A new module also clears the global, because labels before it are out
  // of scope.
  for (const SymbolInfo& symbol : analysis_.symbols) {
    if (symbol.site.line == 0 || symbol.site.line > line || (symbol.typ & TYP_PREDEF) != 0) continue;
    if ((symbol.typ & TYP_MODULE) != 0) {
      module = symbol.key;
      moduleLine = symbol.site.line;
      global.clear();
    } else if (!IsLocal(symbol.key) && !IsReturnLabel(symbol.key)) {
      global = std::string(WithoutModule(symbol.key));
    }
  }
  for (int i = moduleLine + 1; !module.empty() && i <= line; ++i) {
    if (IsEndModuleLine(lines_.line(i))) module.clear();
  }
}

// The character is ignored: the list depends only on the line's scope.
json DocumentQueries::completion(int line, int) const {
  json items = json::array();
  for (const WordNote& note : AllWordNotes()) {
    items.push_back({{"label", std::string(note.word)}, {"kind", kCompletionKeyword}, {"detail", std::string(note.note)}});
  }
  std::string module;
  std::string global;
  scopeAt(line + 1, module, global);
  // Local keys start with their scope: under START in module M the prefix is "M START:", and
  // outside modules it is "START:".
  const std::string localPrefix = (module.empty() ? "" : module + " ") + global + ":";
  for (const SymbolInfo& symbol : analysis_.symbols) {
    const std::string_view key = symbol.key;
    bool visible;
    if ((symbol.typ & TYP_PREDEF) != 0) {
      visible = !StartsWith(key, "<");
    } else if (IsReturnLabel(key) || StartsWith(key, "<")) {
      visible = false;
    } else if (IsLocal(key)) {
      visible = !global.empty() && StartsWith(key, localPrefix);
    } else if ((symbol.typ & TYP_MODULE) != 0) {
      visible = true;
    } else {
      // Both sides are empty at the top level, so names without a module prefix match there.
      visible = ModuleOf(key) == module;
    }
    if (!visible) continue;
    int kind = kCompletionVariable;
    if ((symbol.typ & TYP_CONST) != 0) kind = kCompletionConstant;
    else if ((symbol.typ & TYP_MODULE) != 0) kind = kCompletionModule;
    else if ((symbol.typ & TYP_REG) != 0 && (symbol.typ & TYP_PREDEF) == 0) kind = kCompletionFunction;
    items.push_back({{"label", WrittenName(symbol)}, {"kind", kind}, {"detail", KindOf(symbol) + ", " + AddressText(symbol)}});
  }
  return items;
}

std::vector<int> DocumentQueries::semanticTokens() const { return SemanticTokens(lines_); }

json DocumentQueries::documentSymbols() const { return DocumentOutline(lines_, analysis_); }

}  // namespace veltro::lsp
