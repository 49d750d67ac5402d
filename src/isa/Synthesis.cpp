/*
 * Builds instruction words from table rows and swaps output registers for input registers in words
 * already built. Both functions only compute and return a word, so the order of calls is free.
 */
#include "isa/Synthesis.h"

#include "isa/InstructionWord.h"

namespace veltro {

namespace {

constexpr std::uint32_t kOutA = 0x1F4;
constexpr std::uint32_t kOutB = 0x1F5;
constexpr std::uint32_t kInA = 0x1F2;
constexpr std::uint32_t kInB = 0x1F3;

}  // namespace

std::uint32_t SynthesizeWord(InstructionTable& table, ErrorReporter& errors, int cond,
                             std::string_view mnemonic, std::uint32_t extraBits,
                             std::uint32_t dest, std::uint32_t zcri, std::uint32_t src) {
  const int index = table.find(mnemonic);
  // Index 0 means not found, so row 0 must never hold an instruction.
  if (index == 0) {
    errors.reportError("Internal Error : Invalid opcode name");
    return 0;
  }
  // Only the instruction field of the row is kept; the caller supplies the rest.
  return (table.row(index).bits & WORD_INSTRUCTION_MASK) | extraBits |
         (static_cast<std::uint32_t>(cond) << WORD_CONDITION_SHIFT) | src |
         (dest << WORD_DEST_SHIFT) | (zcri << WORD_ZCRI_SHIFT);
}

std::uint32_t RedirectOutputSource(std::uint32_t word) {
  // An immediate 0x1F4 is the number 500, not a register, and must survive unchanged; a jump's
  // source is its target address.
  if ((word & WORD_I_BIT) != 0 || IsJumpFamily(word)) return word;
  const std::uint32_t source = SourceField(word);
  if (source == kOutA) return (word & ~WORD_SOURCE_MASK) | kInA;
  if (source == kOutB) return (word & ~WORD_SOURCE_MASK) | kInB;
  return word;
}

}  // namespace veltro
