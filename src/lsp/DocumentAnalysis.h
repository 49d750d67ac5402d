// What one compilation of the editor's text found out: the diagnostics, the
// symbols with the places they are defined, the places names are used, and
// the words each line placed with their disassembly as the listing shows
// them. Made once per change; every query of the editor reads it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "symbols/SymbolEntry.h"

namespace veltro::lsp {

enum class Severity { Error = 1, Warning = 2 };

struct RelatedNote {
  SourceSite site;  // line 0: after the last line
  std::string text;
};

struct Finding {
  Severity severity = Severity::Error;
  SourceSite site;  // line 0: after the last line
  std::string text;
  std::vector<RelatedNote> notes;
};

struct SymbolInfo {
  std::string key;    // upper case, with module prefix and enclosing label
  std::string shown;  // as first written
  std::int32_t pc = 0;
  std::int32_t org = 0;
  std::uint32_t typ = 0;
  SourceSite site;
};

struct NameUse {
  std::string key;  // as the assembler looked it up
  SourceSite site;
};

struct PlacedWord {
  std::uint32_t word = 0;
  std::string disassembly;  // the listing's column, blanks trimmed
};

struct DocumentAnalysis {
  std::vector<Finding> findings;
  std::vector<SymbolInfo> symbols;  // definition order, keywords left out
  std::vector<NameUse> uses;
  std::map<int, std::vector<PlacedWord>> wordsByLine;

  const SymbolInfo* find(const std::string& key) const;
  // The symbol a use stands for: its key, else (inside a module) the name
  // without the module prefix, as the assembler falls back to it.
  const SymbolInfo* resolve(const std::string& key) const;

  std::unordered_map<std::string, std::size_t> indexByKey;
};

// Compiles `text` as an in-memory source; `switches` are added after the
// file name (the client's choice, such as "/MPASM").
DocumentAnalysis AnalyseDocument(const std::string& text, const std::string& switches = "");

}  // namespace veltro::lsp
