/*
 * Turns the flat symbol list into nested outline nodes. DefinedSymbols filters the symbols and
 * sorts them by line, and OutlineBuilder takes them one by one through add, keeping at most one
 * open module and the globals whose last entry can still gain locals. A module or global becomes
 * JSON only when it is closed, because its range depends on what follows it. finish closes what is
 * left and moves the result out, so it must come last.
 */
#include "lsp/DocumentOutline.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lsp/ProtocolRange.h"
#include "lsp/SymbolNames.h"
#include "symbols/SymbolEntry.h"

namespace veltro::lsp {

using nlohmann::json;

namespace {

// The protocol's symbol kinds.
constexpr int kSymbolModule = 2;
constexpr int kSymbolField = 8;
constexpr int kSymbolFunction = 12;
constexpr int kSymbolVariable = 13;
constexpr int kSymbolConstant = 14;

// The first match wins: a local name that is a constant is shown as a constant, not as a field.
int KindOf(const SymbolInfo& symbol) {
  if ((symbol.typ & TYP_MODULE) != 0) return kSymbolModule;
  if ((symbol.typ & TYP_CONST) != 0) return kSymbolConstant;
  if (IsLocal(symbol.key)) return kSymbolField;
  return (symbol.typ & TYP_REG) != 0 ? kSymbolFunction : kSymbolVariable;
}

// The symbols defined in the text, by line.
std::vector<const SymbolInfo*> DefinedSymbols(const DocumentAnalysis& analysis) {
  std::vector<const SymbolInfo*> defined;
  for (const SymbolInfo& symbol : analysis.symbols) {
    if (symbol.site.line > 0 && (symbol.typ & TYP_PREDEF) == 0 && !IsReturnLabel(symbol.key)) defined.push_back(&symbol);
  }
  std::stable_sort(defined.begin(), defined.end(),
                   [](const SymbolInfo* a, const SymbolInfo* b) { return a->site.line < b->site.line; });
  return defined;
}

// Builds the tree in definition order: a module holds the globals defined
// in it, a global the locals that follow it. Each node's range runs from
// its line to the last line of its last child.
class OutlineBuilder {
 public:
  explicit OutlineBuilder(const SourceLines& lines) : lines_(lines) {}

  void add(const SymbolInfo& symbol) {
    const std::string_view module = ModuleOf(symbol.key);
    if ((symbol.typ & TYP_MODULE) != 0) {
      closeModule();
      // If a module was open, its globals are already gone with it; what is left here belongs to
      // the top level and must be stored before the new module starts.
      closeGlobals(top_);
      module_ = Node{&symbol, json::array(), symbol.site.line};
      return;
    }
    // A key with another module prefix, or with none, shows that the open module has ended.
    if (module_ && module != module_->symbol->key) closeModule();
    if (!module_ && !module.empty()) return;  // a module whose name is not in the table
    if (module_) module_->lastLine = std::max(module_->lastLine, symbol.site.line);
    // A local with no global before it is listed at the global level instead of being lost.
    if (IsLocal(symbol.key) && !globals_.empty()) {
      Node& owner = globals_.back();
      owner.children.push_back(item(symbol, symbol.site.line, json::array()));
      owner.lastLine = std::max(owner.lastLine, symbol.site.line);
    } else {
      globals_.push_back({&symbol, json::array(), symbol.site.line});
    }
  }

  json finish() {
    closeModule();
    closeGlobals(top_);
    return std::move(top_);
  }

 private:
  struct Node {
    const SymbolInfo* symbol;
    json children;
    int lastLine;
  };

  json item(const SymbolInfo& symbol, int lastLine, json children) const {
    const NameSpan name = lines_.nameFrom(symbol.site);
    json whole = ProtocolRange(lines_, name);
    whole["start"]["character"] = 0;
    whole["end"] = {{"line", lastLine - 1}, {"character", lines_.character(lastLine, static_cast<int>(lines_.line(lastLine).size()))}};
    json entry = {{"name", WrittenName(symbol)}, {"kind", KindOf(symbol)}, {"range", whole},
                  {"selectionRange", ProtocolRange(lines_, name)}};
    if (!children.empty()) entry["children"] = std::move(children);
    return entry;
  }

  void closeGlobals(json& into) {
    for (Node& node : globals_) into.push_back(item(*node.symbol, node.lastLine, std::move(node.children)));
    globals_.clear();
  }

  void closeModule() {
    if (!module_) return;
    // The globals must go in first, since the next step moves the module's children into its
    // finished entry.
    closeGlobals(module_->children);
    top_.push_back(item(*module_->symbol, module_->lastLine, std::move(module_->children)));
    module_.reset();
  }

  const SourceLines& lines_;
  json top_ = json::array();
  std::optional<Node> module_;
  std::vector<Node> globals_;  // of the open module, or of the top level
};

}  // namespace

json DocumentOutline(const SourceLines& lines, const DocumentAnalysis& analysis) {
  OutlineBuilder outline(lines);
  for (const SymbolInfo* symbol : DefinedSymbols(analysis)) outline.add(*symbol);
  return outline.finish();
}

}  // namespace veltro::lsp
