// What one compilation of the editor's text found out: the diagnostics, the
// symbols with the places they are defined, the places names are used, and
// the instruction words each line placed. Made once per change; every
// query of the editor reads it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "isa/CodeEmitter.h"
#include "isa/InstructionTable.h"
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
  std::string key;  // as the assembler looked it up, in the case written
  SourceSite site;
};

struct PlacedWord {
  int line = 0;
  std::uint32_t word = 0;
  PlacedWordKind kind = PlacedWordKind::Instruction;
};

struct DocumentAnalysis {
  std::vector<Finding> findings;
  std::vector<SymbolInfo> symbols;  // definition order, keywords left out
  std::vector<NameUse> uses;
  std::vector<PlacedWord> words;  // in the order placed, so by line

  // The words placed by the 1-based line.
  std::vector<PlacedWord> wordsOf(int line) const;

  const SymbolInfo* find(const std::string& upperKey) const;
  // The symbol a use stands for: its key (any case), else (inside a module)
  // the name without the module prefix, as the assembler falls back to it.
  const SymbolInfo* resolve(const std::string& key) const;

  // The word as the listing's disassembly column shows it.
  std::string disassembly(const PlacedWord& placed) const;

  std::unordered_map<std::string, std::size_t> indexByKey;
  // The instruction table of the compilation's dialect, for the disassembly.
  std::shared_ptr<InstructionTable> instructions;
};

// Compiles `text` as an in-memory source; `switches` are added after the
// file name (the client's choice, such as "/MPASM").
DocumentAnalysis AnalyseDocument(const std::string& text, const std::string& switches = "");

}  // namespace veltro::lsp
