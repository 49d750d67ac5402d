// The editor's questions about one analysed document: hover, definition,
// references, completion and the outline. Answers are the protocol's JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/DocumentAnalysis.h"
#include "lsp/SourceLines.h"

namespace veltro::lsp {

class DocumentQueries {
 public:
  DocumentQueries(std::string uri, const SourceLines& lines, const DocumentAnalysis& analysis);

  // `line` and `character` as the protocol counts them (0-based, UTF-16).
  nlohmann::json hover(int line, int character) const;
  nlohmann::json definition(int line, int character) const;
  nlohmann::json references(int line, int character, bool withDeclaration) const;
  nlohmann::json completion(int line, int character) const;
  nlohmann::json documentSymbols() const;
  // The data of the semantic tokens: the editor window's colour classes.
  std::vector<int> semanticTokens() const;

  // A protocol range for a name's span.
  nlohmann::json range(const NameSpan& span) const;

 private:
  // The symbol the name at the position stands for, with the name's span.
  const SymbolInfo* symbolAt(const NameSpan& span) const;
  NameSpan spanAt(int line, int character) const;
  nlohmann::json location(const NameSpan& span) const;
  std::string symbolHover(const SymbolInfo& symbol) const;
  std::string wordsHover(int line) const;
  // The module and the global label in force on a line, as the assembler's
  // scopes would have them.
  void scopeAt(int line, std::string& module, std::string& global) const;

  std::string uri_;
  const SourceLines& lines_;
  const DocumentAnalysis& analysis_;
};

}  // namespace veltro::lsp
