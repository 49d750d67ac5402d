// Takes one source line at a time: decides what kind of source the file is,
// splits each statement into label, condition, operation and operands, and
// hands it to the instruction encoder or a directive handler.
#pragma once

#include <cstdint>
#include <string>

#include "source/ClockDirectives.h"
#include "isa/Expansions.h"
#include "source/AssemblerParts.h"
#include "source/DataDirectives.h"
#include "source/SymbolDirectives.h"

namespace veltro {

struct InstructionTemplate;
struct Token;

class LineParser {
 public:
  explicit LineParser(AssemblerParts& parts);

  // The line is in the token stream's line buffer.
  void processLine();

  ClockDirectives& clock() { return clock_; }
  const ClockDirectives& clock() const { return clock_; }

 private:
  void chooseSourceMode();
  void assembleLine();
  void assembleStatement();
  void layoutLine();
  void layoutAlign();
  void processDirective();
  void assemblyDirective(const InstructionTemplate& row, std::int32_t condition);
  void assembleInstruction(const InstructionTemplate& row, std::int32_t condition);
  void endDirective();
  void alignDirective();
  void orgDirective();
  void fitDirective();
  void optionDirective();
  void optionItem();
  void noteInstructionAsLabel();
  void warnIndentedLabel(const Token& name);
  void alignAndDefine(int size);
  bool alignTo(int size);

  AssemblerParts& parts_;
  DataDirectives data_;
  SymbolDirectives symbols_;
  ClockDirectives clock_;
  Expansions expansions_;
};

}  // namespace veltro
