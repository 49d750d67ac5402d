/*
 * Builds the listing text of one long from the word's bit fields. The jump family is named by its
 * flags, other words by a search of the instruction table. Condition and mnemonic are brought to
 * fixed widths, and literals follow the same columns, so the lines of a listing stay aligned.
 */
#include "isa/Disassembler.h"

#include <array>
#include <string_view>

#include "base/Text.h"
#include "isa/InstructionWord.h"

namespace veltro {

namespace {

constexpr std::size_t kConditionWidth = 5;
constexpr std::size_t kMnemonicWidth = 8;

// Longer text is cut and shorter text filled with blanks: "NC" at width 5 gets three blanks.
std::string PadOrCut(std::string_view text, std::size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

std::string_view ConditionText(std::uint32_t word) {
  // Indexed by the condition code, so the order matters; 15, which always executes, shows as
  // blanks.
  static constexpr std::array<std::string_view, 16> kTexts = {
      "NEVER", "NZ&NC", "Z&NC", "NC", "NZ&C", "NZ",   "Z<>C", "NZ|NC",
      "Z&C",   "Z=C",   "Z",    "Z|NC", "C", "NZ|C", "Z|C",  ""};
  // A word of 0 is padding, not an instruction that never executes.
  if (word == 0) return "";
  return kTexts[ConditionCode(word)];
}

// JMP, JMPRET, CALL and RET share one instruction field; the flags tell them apart.
std::string_view JumpMnemonic(std::uint32_t word) {
  const bool writesResult = (word & WORD_R_BIT) != 0;
  if ((word & WORD_I_BIT) == 0) return writesResult ? "JMPRET" : "JMP";
  if (writesResult) return "CALL";
  // An immediate jump to 0 that writes no result is listed as RET, even if the source said JMP.
  return SourceField(word) == 0 ? "RET" : "JMP";
}

// The first row in table order with the same instruction field names it.
std::string_view TableMnemonic(std::uint32_t word, const InstructionTable& table) {
  const std::uint32_t field = word & WORD_INSTRUCTION_MASK;
  // Rows count from 1, so rowCount() is itself a valid index.
  for (int index = 1; index <= table.rowCount(); ++index) {
    const InstructionTemplate& entry = table.row(index);
    if ((entry.bits & WORD_INSTRUCTION_MASK) == field) return entry.keyword;
  }
  // Without a match the mnemonic column stays blank.
  return "";
}

std::string EffectLetters(std::uint32_t word) {
  std::string letters;
  if (word & WORD_Z_BIT) letters += 'Z';
  if (word & WORD_C_BIT) letters += 'C';
  letters += (word & WORD_R_BIT) ? 'W' : 'N';
  return letters;
}

}  // namespace

std::string DisassembleWord(std::uint32_t word, const InstructionTable& table) {
  const std::string_view mnemonic =
      IsJumpFamily(word) ? JumpMnemonic(word) : TableMnemonic(word, table);
  std::string text = PadOrCut(ConditionText(word), kConditionWidth);
  text += ' ';
  text += PadOrCut(mnemonic, kMnemonicWidth);
  text += FormatHex(static_cast<std::int32_t>(DestField(word)), 3);
  text += ',';
  text += (word & WORD_I_BIT) ? '#' : ' ';
  text += FormatHex(static_cast<std::int32_t>(SourceField(word)), 3);
  text += ' ';
  text += EffectLetters(word);
  return text;
}

std::string LiteralLongText(std::uint32_t value) {
  // Keep this the same test as in CodeEmitter::placeInlineLiteral, which places the jump by it.
  const bool executes = (value & WORD_CONDITION_MASK) != 0;
  return std::string(executes ? "     " : "NEVER") + " LONG    " + FormatHex(static_cast<std::int32_t>(value), 8);
}

}  // namespace veltro
