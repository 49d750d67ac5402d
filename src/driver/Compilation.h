// One compilation: owns every part that lives for it (the position in the
// source, the location counters, the label scope, the per-image code state,
// the token stream, the tables, the image and the listing) and runs the
// passes.
#pragma once

#include <memory>
#include <string>

#include "base/FileSystem.h"
#include "base/OptionString.h"
#include "base/Platform.h"
#include "driver/Compile.h"
#include "driver/Diagnostics.h"
#include "expr/Evaluator.h"
#include "image/ImageBuffer.h"
#include "image/LocationCounters.h"
#include "image/Placement.h"
#include "isa/CodeEmitter.h"
#include "isa/InstructionTable.h"
#include "isa/ModuleCodeState.h"
#include "isa/OperandParser.h"
#include "isa/References.h"
#include "lexer/SourcePosition.h"
#include "lexer/TokenStream.h"
#include "output/Listing.h"
#include "source/AssemblerParts.h"
#include "source/LineParser.h"
#include "symbols/LabelReader.h"
#include "symbols/LabelScope.h"
#include "symbols/SymbolTable.h"

namespace veltro {

// The output names of a source: base name plus ".ERR", ".EEP", ".LST".
struct OutputNames {
  std::string errorFile;
  std::string imageFile;
  std::string listingFile;
};
OutputNames DeriveOutputNames(const std::string& sourceName);

class Compilation {
 public:
  Compilation(OptionString& options, Platform& platform, CompileObserver* observer = nullptr);

  // The first pass places ordinary instructions without reading their
  // operands (LineParser::sizeInstructionsInFirstPass). A run that then
  // meets an error or starts a listing stops short of its outputs and
  // asks to be made again whole: mustRunWhole.
  void sizeInstructionsInFirstPass();
  CompileOutcome run();
  bool mustRunWhole() const { return mustRunWhole_; }

  // The recorded error, for the standard-error line and the editor.
  const Diagnostics& diagnostics() const { return diagnostics_; }
  Diagnostics& diagnostics() { return diagnostics_; }
  const std::string& sourceName() const { return sourceName_; }
  CompileSummary summary() const;

 private:
  bool checkFileName();
  bool checkOutputsSpareTheSource();
  void reportOutOfMemory();
  bool leaveForWholeRun(bool needed);
  void runPass();
  void definePredefinedSymbols();
  void processSourceLines();
  void finishPass();
  void finishCompilation();
  void applyOptionSwitches();
  void resetForPass();

  OptionString& options_;
  Platform& platform_;
  CompileObserver* observer_;
  std::string sourceName_;
  OutputNames outputs_;
  bool sizesOnlyInFirstPass_ = false;
  bool mustRunWhole_ = false;

  // The reader that holds the line the token stream shows.
  std::unique_ptr<LineReader> source_;

  SourcePosition position_;
  LocationCounters counters_;
  LabelScope scope_;
  ModuleCodeState moduleCode_;
  WarningSwitches warnings_;
  Diagnostics diagnostics_;
  TokenStream tokens_;
  SymbolTable symbols_;
  InstructionTable instructions_;
  ImageBuffer image_;
  Placement placement_;
  Listing listing_;
  LabelReader labels_;
  References references_;
  Evaluator evaluator_;
  CodeEmitter emitter_;
  OperandParser operands_;
  AssemblerParts parts_;
  LineParser lineParser_;
};

}  // namespace veltro
