// Places instruction words: those of ordinary lines, the generated words of
// the expansions, and inline literals.
#pragma once

#include <cstdint>
#include <string_view>

#include "image/LocationCounters.h"
#include "image/Placement.h"
#include "isa/ModuleCodeState.h"
#include "lexer/SourcePosition.h"

namespace veltro {

class ErrorReporter;
class InstructionTable;
class PlacementListener;

inline constexpr int kConditionAlways = 15;

enum class PlacedWordKind { Instruction, Literal };

// Told about every instruction word and inline literal placed, with the
// source line that placed it (the language server's hover shows them).
class PlacedWordListener {
 public:
  virtual ~PlacedWordListener() = default;
  virtual void wordPlaced(std::uint32_t word, PlacedWordKind kind, int line) = 0;
};

class CodeEmitter {
 public:
  // The disassembly of each word goes to the placement's listener.
  CodeEmitter(const SourcePosition& position, const LocationCounters& counters, ModuleCodeState& moduleCode,
              InstructionTable& instructions, Placement& placement, ErrorReporter& errors);

  // The word of an ordinary instruction line, placed as it stands. Every
  // instruction comes here, and most are neither listed nor told to anybody:
  // those are placed at once, inline.
  void emitInstruction(std::uint32_t word) {
    if (placement_.isListening() || words_ != nullptr) {
      emitToldInstruction(word);
      return;
    }
    placement_.emitUnlistedLong(static_cast<std::int32_t>(word));
  }

  // A generated word: a register source of OUTA/OUTB reads INA/INB instead.
  void emitGeneratedWord(std::uint32_t word);

  void synthesize(int condition, std::string_view mnemonic, std::uint32_t extraBits,
                  std::uint32_t dest, std::uint32_t zcri, std::uint32_t src);
  void synthesizeNoWrite(int condition, std::string_view mnemonic, std::uint32_t dest,
                         std::uint32_t zcri, std::uint32_t src);
  void synthesizeWrite(int condition, std::string_view mnemonic, std::uint32_t dest,
                       std::uint32_t zcri, std::uint32_t src);

  // Places `value` as a long in the cog code (behind a jump when it would
  // execute) and returns its register; -1 and 128 are shared per cog image.
  std::int32_t placeInlineLiteral(std::int32_t value);

  // The cog register of the next long.
  std::int32_t cogLongAddress() const { return counters_.org / 4; }

  // Placed words go to `listener` too (none: nobody is told).
  void setWordListener(PlacedWordListener* listener) { words_ = listener; }

 private:
  void setDisassembly(PlacementListener& listener, std::uint32_t word);
  // emitInstruction for a word that is listed or told to the word listener.
  void emitToldInstruction(std::uint32_t word);

  const SourcePosition& position_;
  const LocationCounters& counters_;
  ModuleCodeState& moduleCode_;
  InstructionTable& instructions_;
  Placement& placement_;
  ErrorReporter& errors_;
  PlacedWordListener* words_ = nullptr;
};

}  // namespace veltro
