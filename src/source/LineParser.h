// Takes one source line at a time: decides what kind of source the file is,
// splits each statement into label, condition, operation and operands, and
// hands it to the instruction encoder or a directive handler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "isa/Expansions.h"
#include "source/AssemblerParts.h"
#include "source/ClockDirectives.h"
#include "source/ControlDirectives.h"
#include "source/DataDirectives.h"
#include "source/DirectiveTable.h"
#include "source/SymbolDirectives.h"

namespace veltro {

struct InstructionTemplate;

class LineParser {
 public:
  explicit LineParser(AssemblerParts& parts);

  // The statement of the line whose first token the token stream has just
  // made current (TokenStream::startLine). Called only while no error is
  // recorded: the compilation stops at its first. The caller begins and
  // flushes the listing's line and asks for the note below after an error,
  // as it asks its own error recorder without a virtual call.
  void processLine();
  // After an error in the line: a note where an instruction word was meant
  // as a label.
  void noteInstructionAsLabel();

  // From now on the first pass places an ordinary instruction without
  // reading its operands: only its size and label matter there. The
  // compilation must then be run again whole when it meets an error or
  // writes a listing, as only the whole first pass finds its errors in the
  // order the source gives them and counts its lookups.
  void sizeInstructionsInFirstPass() { sizesOnlyInFirstPass_ = true; }

  ClockDirectives& clock() { return clock_; }
  const ClockDirectives& clock() const { return clock_; }

 private:
  void chooseSourceMode();
  void assembleLine();
  void assembleStatement();
  void layoutLine();
  void layoutAlign();
  // The directive at the current token, through the directive table.
  void dispatchDirective();
  void finishLabelOnlyLine(std::string_view name, int column);
  void warnIndentedLabel(std::string_view name, int column);
  bool mayLeaveOperandsUnread(const InstructionTemplate& row) const;

  // A copy of the references: every statement reads many of them, and each
  // read is one step shorter from here than through a reference to them.
  AssemblerParts parts_;
  DataDirectives data_;
  SymbolDirectives symbols_;
  ClockDirectives clock_;
  ControlDirectives control_;
  DirectiveHandlers handlers_;
  Expansions expansions_;
  // The expansion a PIC-style row chooses while its operands are read.
  std::string picMarker_;
  bool sizesOnlyInFirstPass_ = false;
};

}  // namespace veltro
