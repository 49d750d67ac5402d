/*
 * Carries instruction words and inline literals to the placement, telling the listing and the word
 * listener first. A generated word is built from its mnemonic by synthesize, has its source
 * redirected by emitGeneratedWord and is placed by emitInstruction. A literal goes to the
 * placement directly; only the jump around it takes the instruction path. Registers are worked out
 * from ORG, which the placement advances with every long, so the order of reading and placing
 * matters.
 */
#include "isa/CodeEmitter.h"

#include "base/Text.h"
#include "image/Placement.h"
#include "isa/Disassembler.h"
#include "isa/InstructionTable.h"
#include "isa/InstructionWord.h"
#include "isa/Synthesis.h"

namespace veltro {

CodeEmitter::CodeEmitter(const SourcePosition& position, const LocationCounters& counters,
                         ModuleCodeState& moduleCode, InstructionTable& instructions, Placement& placement,
                         ErrorReporter& errors)
    : position_(position),
      counters_(counters),
      moduleCode_(moduleCode),
      instructions_(instructions),
      placement_(placement),
      errors_(errors) {}

void CodeEmitter::setDisassembly(PlacementListener& listener, std::uint32_t word) {
  listener.setDisassembly(DisassembleWord(word, instructions_));
}

void CodeEmitter::emitToldInstruction(std::uint32_t word) {
  PlacementListener* listener = placement_.listener();
  // The text has to be handed over before emitLong, because the listener takes it for the long
  // about to be placed.
  if (listener != nullptr && listener->wantsDisassembly()) setDisassembly(*listener, word);
  if (words_ != nullptr) words_->wordPlaced(word, PlacedWordKind::Instruction, position_.lineNumber);
  placement_.emitLong(static_cast<std::int32_t>(word));
}

void CodeEmitter::emitGeneratedWord(std::uint32_t word) { emitInstruction(RedirectOutputSource(word)); }

void CodeEmitter::synthesize(int condition, std::string_view mnemonic, std::uint32_t extraBits,
                             std::uint32_t dest, std::uint32_t zcri, std::uint32_t src) {
  emitGeneratedWord(SynthesizeWord(instructions_, errors_, condition, mnemonic, extraBits, dest, zcri, src));
}

void CodeEmitter::synthesizeNoWrite(int condition, std::string_view mnemonic, std::uint32_t dest,
                                    std::uint32_t zcri, std::uint32_t src) {
  synthesize(condition, mnemonic, 0, dest, zcri, src);
}

void CodeEmitter::synthesizeWrite(int condition, std::string_view mnemonic, std::uint32_t dest,
                                  std::uint32_t zcri, std::uint32_t src) {
  synthesize(condition, mnemonic, WORD_R_BIT, dest, zcri, src);
}

std::int32_t CodeEmitter::placeInlineLiteral(std::int32_t value) {
  ModuleCodeState& shared = moduleCode_;
  // A register of 0 or more means this value already has its long, so nothing is placed and ORG
  // stays put.
  if (value == -1 && shared.sharedLiteralMinusOne >= 0) return shared.sharedLiteralMinusOne;
  if (value == 128 && shared.sharedLiteral128 >= 0) return shared.sharedLiteral128;
  const auto word = static_cast<std::uint32_t>(value);
  const bool executes = (word & WORD_CONDITION_MASK) != 0;
  // With ORG at 40 bytes the jump lies in register 10 and the literal in 11, so it goes to 12. The
  // value 128 has an empty condition field and needs no jump.
  if (executes) synthesizeNoWrite(kConditionAlways, "JMP", 0, 1, static_cast<std::uint32_t>(cogLongAddress() + 2));
  // Read after the jump, which has moved ORG on by one long.
  const std::int32_t address = cogLongAddress();
  if (value == -1) shared.sharedLiteralMinusOne = address;
  if (value == 128) shared.sharedLiteral128 = address;
  PlacementListener* listener = placement_.listener();
  if (listener != nullptr && listener->wantsDisassembly()) listener->setDisassembly(LiteralLongText(word));
  if (words_ != nullptr) words_->wordPlaced(word, PlacedWordKind::Literal, position_.lineNumber);
  placement_.emitLong(value);
  return address;
}

}  // namespace veltro
