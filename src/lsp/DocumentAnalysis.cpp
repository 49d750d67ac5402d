/*
 * Compiles the editor's text from memory and keeps what the compilation reports. AnalyseDocument
 * hands the text to Compile with an observer that writes straight into the analysis, then turns
 * the diagnostics into findings and builds an instruction table for disassembly. The symbols and
 * indexByKey are filled together, so find can turn a key into a position, and resolve builds on
 * find. wordsOf relies on the words being sorted by line.
 */
#include "lsp/DocumentAnalysis.h"

#include <algorithm>

#include "base/OptionString.h"
#include "base/Text.h"
#include "driver/Compile.h"
#include "driver/CompileObserver.h"
#include "isa/Disassembler.h"
#include "lsp/ServerPlatform.h"
#include "symbols/SymbolTable.h"

namespace veltro::lsp {

namespace {

// The name the text is compiled under: any document name is fine, but the
// file-name rule wants 8.3, so a fixed one is used.
constexpr const char* kSourcePath = "/veltro-lsp/SOURCE.ASM";

// Satisfies build's parameter without touching a symbol: the table is made after the compilation
// and serves only the disassembly.
class NoRemover : public SymbolRemover {
 public:
  void removeSymbol(std::string_view) override {}
};

class AnalysisObserver : public CompileObserver {
 public:
  explicit AnalysisObserver(DocumentAnalysis& analysis) : analysis_(analysis) {}

  // Each pass reports its uses and words afresh, so only those of the last pass started remain.
  // Without the clearing, a second pass would add its own to the first's.
  void passStarted(int) override {
    analysis_.uses.clear();
    analysis_.words.clear();
  }
  void wordPlaced(std::uint32_t word, PlacedWordKind kind, int line) override {
    analysis_.words.push_back({line, word, kind});
  }
  void nameUsed(std::string_view key, SourceSite site) override {
    analysis_.uses.push_back({std::string(key), site});
  }
  void compilationEnded(const SymbolTable& symbols) override {
    for (int i = 1; i <= symbols.count(); ++i) {
      const SymbolEntry& entry = symbols.entry(i);
      if ((entry.typ & TYP_OPCODE) != 0) continue;
      // Opcode entries are skipped, so positions here differ from the table's 1-based numbers. The
      // index takes the size before the push, which is where the new symbol will land.
      analysis_.indexByKey.emplace(entry.key, analysis_.symbols.size());
      analysis_.symbols.push_back({entry.key, entry.shownName(), entry.pc, entry.org, entry.typ, entry.site});
    }
  }

 private:
  DocumentAnalysis& analysis_;
};

// A final newline does not open another line: "a\nb" and "a\nb\n" both count 2, and empty text
// counts 0.
int LineCount(const std::string& text) {
  int lines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++lines;
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The column of the first non-blank character of the line, 1 when none.
int FirstNonBlankColumn(const std::string& text, int line) {
  std::size_t start = 0;
  // Skips line - 1 newlines to reach the line; npos means that the text has fewer lines. The
  // column found is in bytes and 1-based, so two blanks before a word give 3.
  for (int i = 1; i < line && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return 1;
  for (std::size_t i = start; i < text.size() && text[i] != '\n'; ++i) {
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r') return static_cast<int>(i - start) + 1;
  }
  return 1;
}

// The error with its notes, and the warnings, as standard error shows them.
// A report after the last line is placed where its first note points, or on
// the last line.
void RecordFindings(DocumentAnalysis& analysis, const CompileResult& result, const std::string& text) {
  for (const DiagnosticEntry& entry : result.diagnostics) {
    const SourceSite site{entry.line, entry.column};
    if (entry.severity == DiagnosticSeverity::Note) {
      // A note belongs to the error or warning before it; one that comes first has no owner and is
      // dropped.
      if (!analysis.findings.empty()) analysis.findings.back().notes.push_back({site, entry.text});
      continue;
    }
    const Severity severity = entry.severity == DiagnosticSeverity::Error ? Severity::Error : Severity::Warning;
    analysis.findings.push_back({severity, site, entry.text, {}});
  }
  const int lastLine = std::max(LineCount(text), 1);
  // Placing waits until all entries are read, because the notes that may supply a line come after
  // their finding.
  for (Finding& finding : analysis.findings) {
    if (finding.site.line > 0) continue;
    const auto noted = std::find_if(finding.notes.begin(), finding.notes.end(),
                                    [](const RelatedNote& note) { return note.site.line > 0; });
    finding.site = noted != finding.notes.end() ? noted->site : SourceSite{lastLine, FirstNonBlankColumn(text, lastLine)};
  }
}

}  // namespace

const SymbolInfo* DocumentAnalysis::find(const std::string& key) const {
  const auto found = indexByKey.find(key);
  return found == indexByKey.end() ? nullptr : &symbols[found->second];
}

std::vector<PlacedWord> DocumentAnalysis::wordsOf(int line) const {
  const auto byLine = [](const PlacedWord& placed, int wanted) { return placed.line < wanted; };
  // The binary search finds the line's first word, and the loop then takes its neighbours; a line
  // that placed nothing gives an empty list.
  auto first = std::lower_bound(words.begin(), words.end(), line, byLine);
  std::vector<PlacedWord> found;
  for (; first != words.end() && first->line == line; ++first) found.push_back(*first);
  return found;
}

const SymbolInfo* DocumentAnalysis::resolve(const std::string& writtenKey) const {
  const std::string key = ToUpper(writtenKey);
  if (const SymbolInfo* symbol = find(key)) return symbol;
  // A key such as "mod loop" is tried as "MOD LOOP" first and as "LOOP" only when that fails, so a
  // module's own name hides an outer one.
  const std::size_t blank = key.find(' ');
  if (blank == std::string::npos) return nullptr;
  return find(key.substr(blank + 1));
}

std::string DocumentAnalysis::disassembly(const PlacedWord& placed) const {
  if (placed.kind == PlacedWordKind::Literal) return LiteralLongText(placed.word);
  // The table is null until AnalyseDocument has built it; an instruction then has no text.
  return instructions ? DisassembleWord(placed.word, *instructions) : std::string();
}

DocumentAnalysis AnalyseDocument(const std::string& text, const std::string& switches) {
  DocumentAnalysis analysis;
  ServerPlatform platform;
  platform.files().put(kSourcePath, text);
  // The leading blank keeps the first switch apart from the file name.
  OptionString options(kSourcePath, switches.empty() ? std::string() : " " + switches);
  AnalysisObserver observer(analysis);
  const CompileResult result = Compile(options, platform, &observer);
  RecordFindings(analysis, result, text);
  // OPTION lines may have changed the dialect; the option string tells.
  analysis.instructions = std::make_shared<InstructionTable>();
  NoRemover remover;
  analysis.instructions->build(1, options.has("/MPASM"), remover);
  return analysis;
}

}  // namespace veltro::lsp
