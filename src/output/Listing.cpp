#include "output/Listing.h"

#include <cstdint>

#include "base/Text.h"
#include "output/SymbolListing.h"

namespace veltro {

namespace {

constexpr std::string_view kTitle = "Addr   Org   Instruction        Source Code";
constexpr std::string_view kUnderline = "----   ---   -----------        -----------";
constexpr std::string_view kTitleWithCode =
    "Addr   Org   Instruction        Disassembled Code     Source Code";
constexpr std::string_view kUnderlineWithCode =
    "----   ---   -----------        -----------------     -----------";

// Where the statement number starts, less one: after the code column, and
// after the disassembly column too when there is one.
constexpr int kSourceColumnWidth = 32;
constexpr int kSourceColumnWidthWithCode = 54;

// Only cog code has a cog address worth showing, and only at a long.
bool ShowsCogAddress(const LocationCounters& counters) {
  const bool cogCode = counters.sourceMode == MODE_ASM || counters.sourceMode == MODE_LAYOUT_ASM;
  return cogCode && (static_cast<std::uint32_t>(counters.org) & 3u) == 0;
}

std::string FixedWidth(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

Listing::Listing(const SourcePosition& position, const LocationCounters& counters, const OptionString& options,
                 FileSystem& files, ErrorReporter& errors)
    : position_(position), counters_(counters), options_(options), files_(files), errors_(errors) {}

void Listing::setPath(std::string path) { path_ = std::move(path); }

void Listing::open(int pass) {
  codeText_.clear();
  disasmText_.clear();
  sourceText_.clear();
  if (!options_.has("/LIST")) {
    // A file kept open from pass 1 is closed first, so nothing is written
    // to the deleted file.
    file_.reset();
    files_.deleteFile(path_);
    return;
  }
  // The second pass writes on after the first when "/LIST:PASS1" kept the
  // file open; if there is no such file (the listing was switched on during
  // pass 1), the second pass starts one so its lines are not lost.
  if (pass == 1 || !options_.has("/LIST:PASS1") || !isOpen()) createFile();
}

void Listing::createFile() {
  // The old writer goes first: its buffered text must not land in the new
  // file.
  file_.reset();
  started_ = true;
  file_ = files_.createText(path_);
  if (file_ == nullptr) {
    errors_.reportErrorAbout(path_, "Cannot create listing file");
    return;
  }
  writeLine("");
  writeLine(showsCode_ ? kTitleWithCode : kTitle);
  writeLine(showsCode_ ? kUnderlineWithCode : kUnderline);
  writeLine("");
}

void Listing::beginLine(std::string_view sourceText) {
  codeText_.clear();
  disasmText_.clear();
  sourceText_ = sourceText;
}

void Listing::beforeByte(int value) {
  if (!isOpen()) return;
  startCodeColumn();
  codeText_ += ' ';
  codeText_ += FormatHex(value, 2);
}

void Listing::startCodeColumn() {
  if (!codeText_.empty()) return;
  codeText_ = FormatHex(counters_.pc, 4) + "   ";
  codeText_ += ShowsCogAddress(counters_)
                   ? FormatHex(ShiftRight(counters_.org, 2), 3) + "  "
                   : std::string(5, ' ');
  // Each byte of a long keeps its own column.
  const auto byteInLong = static_cast<std::uint32_t>(counters_.pc) & 3u;
  codeText_.append(3 * byteInLong, ' ');
}

void Listing::setDisassembly(std::string text) { disasmText_ = std::move(text); }

int Listing::sourceColumnWidth() const {
  return showsCode_ ? kSourceColumnWidthWithCode : kSourceColumnWidth;
}

void Listing::flushLine() {
  if (!isOpen()) return;
  if (!disasmText_.empty()) codeText_ += "  " + disasmText_;
  if (sourceText_.empty()) {
    if (!codeText_.empty()) writeLine(codeText_);
  } else {
    const auto width = static_cast<std::size_t>(sourceColumnWidth());
    writeLine(FixedWidth(codeText_, width) + FormatDecimal(position_.statementNumber, 5) + "  " +
              sourceText_);
  }
  codeText_.clear();
  disasmText_.clear();
  sourceText_.clear();
}

void Listing::writeSymbolTable(const SymbolTable& symbols, const InstructionTable& instructions) {
  if (!isOpen()) return;
  SymbolListingOptions choice;
  choice.all = options_.has("/LIST:ALL");
  choice.sorted = options_.has("/LIST:SORT");
  choice.statistics = options_.has("/LIST:STAT");
  std::string text;
  WriteSymbolTable(text, symbols, instructions, choice);
  writeText(text);
}

void Listing::close(int pass) {
  if (pass == 2 || !options_.has("/LIST:PASS1")) closeIfOpen();
}

// Buffered text that cannot be written is only known to be lost at the close.
void Listing::closeIfOpen() {
  if (!isOpen()) return;
  const bool written = file_->close();
  file_.reset();
  if (!written) errors_.reportErrorAbout(path_, "Cannot write listing file");
}

void Listing::writeLine(std::string_view text) {
  std::string line(text);
  line += CRLF;
  writeText(line);
}

void Listing::writeText(std::string_view text) {
  if (!isOpen()) return;
  file_->write(text);
  // The first failure is reported and ends the listing; the rest of the
  // compilation does not pile up further write attempts.
  if (file_->failed()) {
    file_.reset();
    errors_.reportErrorAbout(path_, "Cannot write listing file");
  }
}

}  // namespace veltro
