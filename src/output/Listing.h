// The .LST file: one line per placed long with its hub address, cog address
// and bytes, an optional disassembly, and the source statement with its
// number; at the end of a pass the symbol table and lookup statistics.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/ErrorReporter.h"
#include "base/FileSystem.h"
#include "base/OptionString.h"
#include "image/LocationCounters.h"
#include "image/PlacementListener.h"
#include "lexer/SourcePosition.h"

namespace veltro {

class SymbolTable;
class InstructionTable;

class Listing : public PlacementListener {
 public:
  Listing(const SourcePosition& position, const LocationCounters& counters, const OptionString& options,
          FileSystem& files, ErrorReporter& errors);

  // "/LIST:CODE" with "/LIST": a disassembly column between the code and
  // the source.
  void setShowsCode(bool showsCode) { showsCode_ = showsCode; }

  // The .LST name of this compilation.
  void setPath(std::string path);

  // Start of a pass. Without "/LIST" the file is deleted; otherwise it is
  // created with its heading, unless "/LIST:PASS1" keeps the first pass's
  // file open for the second pass.
  void open(int pass);
  bool isOpen() const { return file_ != nullptr; }
  // Whether this compilation has begun a listing file, even one closed since.
  bool wasStarted() const { return started_; }

  // Start of a statement: forget the previous line's texts.
  void beginLine(std::string_view sourceText);
  // A byte about to be placed at the current PC.
  void beforeByte(int value) override;
  // Writes the line being built, if there is anything to write.
  void flushLine() override;
  bool isListening() const override { return isOpen(); }
  // A statement with only a label: shows the label's address as if a byte
  // were being placed there.
  void startCodeColumn();
  bool wantsDisassembly() const override { return showsCode_ && isOpen(); }
  void setDisassembly(std::string text) override;

  // Appends the symbol table (and statistics with "/LIST:STAT"); the caller
  // decides whether it is wanted. Writes nothing when no file is open.
  void writeSymbolTable(const SymbolTable& symbols, const InstructionTable& instructions);

  // End of a pass: closes the file unless "/LIST:PASS1" keeps it for pass 2.
  void close(int pass);
  void closeIfOpen();

 private:
  void createFile();
  void writeLine(std::string_view text);
  void writeText(std::string_view text);
  int sourceColumnWidth() const;

  const SourcePosition& position_;
  const LocationCounters& counters_;
  bool showsCode_ = false;
  const OptionString& options_;
  FileSystem& files_;
  ErrorReporter& errors_;
  std::string path_;
  std::unique_ptr<TextWriter> file_;
  bool started_ = false;

  std::string codeText_;    // address and bytes; empty until the column starts
  std::string disasmText_;  // disassembly of the long being built
  std::string sourceText_;  // the statement as read; emptied once written
};

}  // namespace veltro
