#include "lsp/DocumentAnalysis.h"

#include "driver/Compile.h"
#include "driver/CompileObserver.h"
#include "base/OptionString.h"
#include "lsp/ListingReader.h"
#include "lsp/ServerPlatform.h"
#include "symbols/SymbolTable.h"
#include "base/Text.h"

namespace veltro::lsp {

namespace {

// The name the text is compiled under: any document name is fine, but the
// file-name rule wants 8.3, so a fixed one is used.
constexpr const char* kSourcePath = "/veltro-lsp/SOURCE.ASM";
constexpr const char* kListingPath = "/veltro-lsp/SOURCE.LST";
// The listing with its disassembly column gives the words of each line.
constexpr const char* kListingSwitches = " /LIST /LIST:CODE";

class AnalysisObserver : public CompileObserver {
 public:
  explicit AnalysisObserver(DocumentAnalysis& analysis) : analysis_(analysis) {}

  void passStarted(int) override { analysis_.uses.clear(); }
  void nameUsed(std::string_view key, SourceSite site) override {
    analysis_.uses.push_back({ToUpper(key), site});
  }
  void compilationEnded(const SymbolTable& symbols) override {
    for (int i = 1; i <= symbols.count(); ++i) {
      const SymbolEntry& entry = symbols.entry(i);
      if ((entry.typ & TYP_OPCODE) != 0) continue;
      analysis_.indexByKey.emplace(entry.key, analysis_.symbols.size());
      analysis_.symbols.push_back({entry.key, entry.shownName(), entry.pc, entry.org, entry.typ, entry.site});
    }
  }

 private:
  DocumentAnalysis& analysis_;
};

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

void RecordError(DocumentAnalysis& analysis, const CompileResult& result, const std::string& text) {
  if (result.outcome != CompileOutcome::Failed || result.errorText.empty()) return;
  Finding finding;
  finding.text = result.errorText;
  const int line = result.errorLine > 0 ? result.errorLine : LineCount(text);
  finding.site = {line, FirstNonBlankColumn(text, line)};
  analysis.findings.push_back(std::move(finding));
}

}  // namespace

const SymbolInfo* DocumentAnalysis::find(const std::string& key) const {
  const auto found = indexByKey.find(key);
  return found == indexByKey.end() ? nullptr : &symbols[found->second];
}

const SymbolInfo* DocumentAnalysis::resolve(const std::string& key) const {
  if (const SymbolInfo* symbol = find(key)) return symbol;
  const std::size_t blank = key.find(' ');
  if (blank == std::string::npos) return nullptr;
  return find(key.substr(blank + 1));
}

DocumentAnalysis AnalyseDocument(const std::string& text, const std::string& switches) {
  DocumentAnalysis analysis;
  ServerPlatform platform;
  platform.files().put(kSourcePath, text);
  OptionString options(kSourcePath, kListingSwitches + (switches.empty() ? std::string() : " " + switches));
  AnalysisObserver observer(analysis);
  const CompileResult result = Compile(options, platform, &observer);
  RecordError(analysis, result, text);
  if (const std::string* listing = platform.files().contents(kListingPath)) {
    analysis.wordsByLine = ReadListingWords(*listing, text);
  }
  return analysis;
}

}  // namespace veltro::lsp
