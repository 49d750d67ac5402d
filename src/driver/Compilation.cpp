#include "driver/Compilation.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/KnownSwitches.h"
#include "driver/CompileObserver.h"
#include "image/BootHeader.h"
#include "image/ImageFile.h"
#include "lexer/CharClasses.h"
#include "source/OptionSwitches.h"
#include "symbols/SymbolEntry.h"

namespace veltro {
namespace {

// Lets the instruction table withdraw a name from the symbol table.
class SymbolTableRemover : public SymbolRemover {
 public:
  explicit SymbolTableRemover(SymbolTable& symbols) : symbols_(symbols) {}
  void removeSymbol(std::string_view name) override { symbols_.remove(name); }

 private:
  SymbolTable& symbols_;
};

bool IsControlLine(std::string_view line) { return line.size() >= 2 && line[0] == '\'' && line[1] == '#'; }

// An empty line, or one that starts with a comment character: outside a
// block comment it holds no token. Only the first character is looked at,
// as most lines are statements and pass the test with that one look; an
// indented comment is scanned as usual.
bool StartsWithoutToken(std::string_view line) {
  return line.empty() || ClassOf(line[0]).primary == CharClass::EndOfLine;
}

}  // namespace

// The dot that starts a hidden file's name ".prog" begins no extension.
OutputNames DeriveOutputNames(const std::string& sourceName) {
  const std::size_t dot = sourceName.rfind('.');
  const std::size_t slash = sourceName.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  const std::string base = hasExtension ? sourceName.substr(0, dot) : sourceName;
  return {base + ".ERR", base + ".EEP", base + ".LST"};
}

Compilation::Compilation(OptionString& options, Platform& platform, CompileObserver* observer)
    : options_(options),
      platform_(platform),
      observer_(observer),
      diagnostics_(position_, warnings_, tokens_, platform),
      tokens_(diagnostics_),
      symbols_(diagnostics_),
      placement_(counters_, image_, diagnostics_),
      listing_(position_, counters_, options_, platform.fileSystem(), diagnostics_),
      labels_(scope_, position_, tokens_, instructions_, symbols_, diagnostics_),
      references_(position_, counters_, scope_, tokens_, labels_, symbols_, instructions_, diagnostics_),
      evaluator_(tokens_, diagnostics_, references_, platform.timestamp()),
      emitter_(position_, counters_, moduleCode_, instructions_, placement_, diagnostics_),
      operands_(position_, counters_, scope_, tokens_, evaluator_, references_, emitter_, diagnostics_, platform),
      parts_{position_,    counters_, scope_,     moduleCode_, warnings_,   options_,
             platform_,    diagnostics_, tokens_, evaluator_, symbols_,    instructions_,
             image_,       placement_, listing_,  labels_,    references_, emitter_,
             operands_},
      lineParser_(parts_) {
  placement_.setListener(&listing_);
  labels_.setUseListener(observer_);
  emitter_.setWordListener(observer_);
}

void Compilation::sizeInstructionsInFirstPass() {
  sizesOnlyInFirstPass_ = true;
  lineParser_.sizeInstructionsInFirstPass();
}

// A run with the short first pass that failed, or whose listing counts
// lookups, leaves its outputs to the whole run.
bool Compilation::leaveForWholeRun(bool needed) {
  mustRunWhole_ = sizesOnlyInFirstPass_ && needed;
  return mustRunWhole_;
}

void Compilation::applyOptionSwitches() { ApplyOptionSwitches(options_, operands_, listing_, warnings_); }

// The per-pass parts start afresh; the header variant and the option
// settings stay.
void Compilation::resetForPass() {
  counters_.resetForPass();
  scope_.resetForPass();
  moduleCode_.reset();
  lineParser_.clock().resetForPass();
}

// The file-name failures are shown at once and change no file. Any name of
// an existing regular file is a source on this platform, long, dotted or
// holding blanks.
bool Compilation::checkFileName() {
  sourceName_ = options_.fileName();
  if (sourceName_.empty()) {
    platform_.showMessage("No file Specified", MessageKind::Error, kAppTitle);
    return false;
  }
  switch (platform_.fileSystem().kindOf(sourceName_)) {
    case FileKind::Regular:
      return true;
    case FileKind::Missing:
      platform_.showMessage("Cannot find file\n\n" + sourceName_, MessageKind::Error, kAppTitle);
      return false;
    case FileKind::Directory:
    case FileKind::Other:
      break;
  }
  // A FIFO would block the reading, a device never ends.
  platform_.showMessage("Not a regular file\n\n" + sourceName_, MessageKind::Error, kAppTitle);
  return false;
}

// A source named like one of its outputs (PROG.EEP, or a link to it) would
// be overwritten or deleted: refused before any file is touched.
bool Compilation::checkOutputsSpareTheSource() {
  FileSystem& files = platform_.fileSystem();
  for (const std::string* output : {&outputs_.errorFile, &outputs_.imageFile, &outputs_.listingFile}) {
    if (!files.sameFile(sourceName_, *output)) continue;
    platform_.showMessage("input file is the same as output file\n\n" + sourceName_ + "\n" + *output,
                          MessageKind::Error, kAppTitle);
    return false;
  }
  return true;
}

CompileOutcome Compilation::run() {
  const std::vector<std::string> unknownSwitches = UnknownSwitches(options_.switches());
  // Standard operand syntax unless the command line asked for the relaxed one.
  if (!options_.has("/NOSTRICT")) options_.add("/STRICT");
  diagnostics_.setDebugMode(options_.has("/DEBUG"));
  diagnostics_.setIdeMode(options_.has("/IDE:VELTRO"));
  applyOptionSwitches();
  if (!checkFileName()) return CompileOutcome::FileNameError;

  outputs_ = DeriveOutputNames(sourceName_);
  if (!options_.imageFile().empty()) outputs_.imageFile = options_.imageFile();
  if (!checkOutputsSpareTheSource()) return CompileOutcome::FileNameError;
  listing_.setPath(outputs_.listingFile);
  FileSystem& files = platform_.fileSystem();
  // The image of an earlier run goes before the first pass, so only this
  // run's success can leave one; an interruption removes this run's.
  const std::unique_ptr<RemovalOnInterrupt> imageRemoval = files.removeOnInterrupt(outputs_.imageFile);
  files.deleteFile(outputs_.imageFile);
  const std::unique_ptr<TextWriter> errorFile = files.createText(outputs_.errorFile);
  if (!errorFile) {
    files.deleteFile(outputs_.imageFile);
    platform_.showMessage("Cannot create the error file\n\n" + outputs_.errorFile, MessageKind::Error, kAppTitle);
    return CompileOutcome::Failed;
  }
  diagnostics_.attach(errorFile.get(), sourceName_);
  position_.pass = 0;
  for (const std::string& option : unknownSwitches) {
    diagnostics_.reportCommandLineWarning("Unknown switch '" + option + "'");
  }

  try {
    if (!diagnostics_.errorReported()) runPass();
    if (!diagnostics_.errorReported()) runPass();
    if (leaveForWholeRun(diagnostics_.errorReported() || listing_.wasStarted())) return CompileOutcome::Failed;
    finishCompilation();
    if (observer_ != nullptr) observer_->compilationEnded(symbols_);
  } catch (const std::bad_alloc&) {
    if (leaveForWholeRun(true)) return CompileOutcome::Failed;
    reportOutOfMemory();
  }
  if (!errorFile->close()) {
    platform_.showMessage("Cannot write the error file\n\n" + outputs_.errorFile, MessageKind::Error, kAppTitle);
  }
  return diagnostics_.errorReported() ? CompileOutcome::Failed : CompileOutcome::Success;
}

void Compilation::finishCompilation() {
  if (!diagnostics_.errorReported() && image_.highestAddress() < 0) {
    diagnostics_.reportError("Program Produced No Image Code");
  }
  listing_.closeIfOpen();
  FileSystem& files = platform_.fileSystem();
  if (!diagnostics_.errorReported()) {
    if (counters_.hasBootHeader) ComputeImageChecksum(image_);
    std::string failure;
    if (!WriteImageFile(files, outputs_.imageFile, image_, &failure)) diagnostics_.reportError(failure);
  }
  if (diagnostics_.errorReported()) {
    files.deleteFile(outputs_.imageFile);
    return;
  }
  if (options_.has("/LIST:VIEW")) {
    platform_.showListing(outputs_.listingFile);
    platform_.showMessage("Compilation Successful", MessageKind::Information, "");
  }
}

// The unwinding has freed what the failed allocation was for (a huge line,
// say), so the report can be composed. The token stream may show a line
// that is gone: it starts afresh on an empty one, and no line is named.
void Compilation::reportOutOfMemory() {
  std::string noLine;
  tokens_.takeLine(noLine);
  position_.lineNumber = 0;
  diagnostics_.reportError("Out of memory");
  listing_.closeIfOpen();
  platform_.fileSystem().deleteFile(outputs_.imageFile);
}

void Compilation::definePredefinedSymbols() {
  const int rows = instructions_.rowCount();
  for (int i = 1; i <= rows; ++i) {
    const InstructionTemplate& row = instructions_.row(i);
    if (row.isDirective()) continue;
    const auto value = static_cast<std::int32_t>(row.bits);
    symbols_.definePredefined(row.keyword, value, value, TYP_CONST | TYP_OPCODE | TYP_PREDEF);
  }
  symbols_.definePredefinedConstants(1);
  for (int i = 1; i <= rows; ++i) {
    const InstructionTemplate& row = instructions_.row(i);
    if (row.isDirective()) symbols_.definePredefined(row.keyword, 0, 0, TYP_OPCODE | TYP_PREDEF);
  }
  symbols_.definePredefinedRegisters(1);
  symbols_.resetStats();
}

void Compilation::runPass() {
  position_.pass += 1;
  if (observer_ != nullptr) observer_->passStarted(position_.pass);
  tokens_.initCharClasses();
  SymbolTableRemover remover(symbols_);
  instructions_.build(position_.pass, options_.has("/MPASM"), remover);
  symbols_.beginPass(position_.pass);
  if (position_.pass == 1) definePredefinedSymbols();
  // The image is made clear; only the second pass finds one written.
  if (position_.pass > 1) image_.clear();
  resetForPass();
  listing_.open(position_.pass);
  processSourceLines();
  finishPass();
}

// The token stream reads each line where the reader holds it, so a reader
// stays until the next pass has read a line of its own: the reports at the
// end of a pass, and those of the next pass before its first line, show the
// last line read.
void Compilation::processSourceLines() {
  position_.lineNumber = 0;
  position_.statementNumber = 0;
  std::unique_ptr<LineReader> source = platform_.fileSystem().openLines(sourceName_);
  if (!source) {
    diagnostics_.reportErrorAbout(sourceName_, "Cannot read the source file");
    return;
  }
  std::unique_ptr<LineReader> previous = std::exchange(source_, std::move(source));
  std::string_view line;
  // Comment lines and blank ones are frequent. Without a listing to show
  // them they are passed over, not even given to the token stream; the
  // reports after the loop see the last line as it would have been scanned.
  std::string_view unscannedLine;
  bool lineUnscanned = false;
  while (!diagnostics_.errorReported() && source_->readLineInPlace(line)) {
    lineUnscanned = false;
    position_.lineNumber += 1;
    if (IsControlLine(line)) {
      tokens_.viewLine(line);
      if (line == "'#DONE") break;
      continue;
    }
    position_.statementNumber += 1;
    if (StartsWithoutToken(line) && tokens_.commentState() == 0 && !listing_.isOpen()) {
      unscannedLine = line;
      lineUnscanned = true;
      continue;
    }
    // The listing shows the line with what it placed; an error's note comes
    // before, as writing the listing may record an error of its own.
    tokens_.startLine(line, position_.lineNumber);
    if (listing_.isOpen()) listing_.beginLine(line);
    lineParser_.processLine();
    if (diagnostics_.errorReported()) lineParser_.noteInstructionAsLabel();
    if (listing_.isOpen()) listing_.flushLine();
    counters_.noteCogExtent();
  }
  if (lineUnscanned) tokens_.startLine(unscannedLine, position_.lineNumber);
  if (source_->failed()) diagnostics_.reportErrorAbout(sourceName_, "Cannot read the source file");
  if (position_.lineNumber == 0 && previous) source_ = std::move(previous);
}

void Compilation::finishPass() {
  position_.lineNumber = 0;
  position_.statementNumber = 0;
  if (position_.pass == 2) {
    const int eof = symbols_.find("<EOF>");
    if (eof != 0) symbols_.entry(eof).typ &= ~TYP_PREDEF;
  }
  parts_.defineLineLabel("<EOF>");
  const int eof = symbols_.find("<EOF>");
  if (eof != 0) symbols_.entry(eof).typ |= TYP_PREDEF;
  if (tokens_.commentState() != 0) {
    const bool first = !diagnostics_.errorReported();
    diagnostics_.reportError("Fell off end of program in multi-line comment");
    if (first) {
      diagnostics_.addNote("the comment began here", tokens_.commentStartLine(), tokens_.commentStartColumn());
    }
  }
  labels_.closeLabelScope();
  if (!scope_.moduleName.empty()) {
    const bool first = !diagnostics_.errorReported();
    diagnostics_.reportError("MODULE '" + scope_.moduleName + "' is missing an END MODULE");
    if (first) diagnostics_.addNote("the MODULE began here", scope_.moduleLine, scope_.moduleColumn);
  }
  if (position_.pass == 1) lineParser_.clock().checkEndOfPass();
  if (options_.has("/LIST:SYM") || options_.has("/LIST:ALL")) listing_.writeSymbolTable(symbols_, instructions_);
  listing_.close(position_.pass);
}

CompileSummary Compilation::summary() const {
  CompileSummary summary;
  summary.cogImageLongs = counters_.cogImageLongs;
  summary.hubEnd = counters_.pc;
  summary.hasClock = counters_.hasBootHeader;
  std::uint32_t input = 0;
  for (int byte = 3; byte >= 0; --byte) input = input << 8 | static_cast<std::uint32_t>(std::max(0, image_.get(byte)));
  summary.clockHertz = std::int64_t{input} * lineParser_.clock().pllMultiplier();
  summary.clockMode = lineParser_.clock().modeName();
  summary.imageFile = outputs_.imageFile;
  return summary;
}

namespace {

// A listing shows what the first pass looked up, a debug run shows every
// error as it is found, and an observer is told every name the passes use:
// those need the first pass whole.
bool MaySizeInstructionsInFirstPass(const OptionString& options, const CompileObserver* observer) {
  return observer == nullptr && !options.has("/LIST") && !options.has("/DEBUG");
}

CompileResult ResultOf(Compilation& compilation, CompileOutcome outcome) {
  CompileResult result;
  result.outcome = outcome;
  result.sourceName = compilation.sourceName();
  if (result.outcome == CompileOutcome::Failed) {
    result.errorLine = compilation.diagnostics().firstErrorLine();
    result.errorColumn = compilation.diagnostics().firstErrorColumn();
    result.errorText = compilation.diagnostics().firstErrorText();
  }
  result.diagnostics = compilation.diagnostics().takeEntries();
  if (result.outcome == CompileOutcome::Success) result.summary = compilation.summary();
  return result;
}

}  // namespace

// The operands of an ordinary instruction never change its size, and a
// fault the first pass finds in them the second pass finds as well, as
// it reads them again with every name known. So a source that compiles
// without error gives the same outputs when its first pass skips them. One
// that has an error is compiled again whole, from the options as given,
// for the first pass to find the error that comes first.
CompileResult Compile(OptionString& options, Platform& platform, CompileObserver* observer) {
  if (MaySizeInstructionsInFirstPass(options, observer)) {
    OptionString asGiven = options;
    Compilation quick(options, platform);
    quick.sizeInstructionsInFirstPass();
    const CompileOutcome outcome = quick.run();
    if (!quick.mustRunWhole()) return ResultOf(quick, outcome);
    options = std::move(asGiven);
  }
  Compilation compilation(options, platform, observer);
  return ResultOf(compilation, compilation.run());
}

}  // namespace veltro
