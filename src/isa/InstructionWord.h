// Field layout of a 32-bit Propeller instruction word.
#pragma once

#include <cstdint>

namespace veltro {

inline constexpr std::uint32_t WORD_INSTRUCTION_MASK = 0xFC000000;
inline constexpr int WORD_INSTRUCTION_SHIFT = 26;
inline constexpr std::uint32_t WORD_Z_BIT = 0x02000000;  // write the zero flag
inline constexpr std::uint32_t WORD_C_BIT = 0x01000000;  // write the carry flag
inline constexpr std::uint32_t WORD_R_BIT = 0x00800000;  // write the result
inline constexpr std::uint32_t WORD_I_BIT = 0x00400000;  // source is an immediate
inline constexpr int WORD_ZCRI_SHIFT = 22;               // the 4-bit group Z C R I
inline constexpr std::uint32_t WORD_CONDITION_MASK = 0x003C0000;
inline constexpr int WORD_CONDITION_SHIFT = 18;
inline constexpr std::uint32_t WORD_DEST_MASK = 0x0003FE00;
inline constexpr int WORD_DEST_SHIFT = 9;
inline constexpr std::uint32_t WORD_SOURCE_MASK = 0x000001FF;
// A 9-bit field: a cog register or an immediate, before it is shifted in place.
inline constexpr std::uint32_t WORD_FIELD_MASK = 0x1FF;

// The Z C R I group given for a generated word: nothing but the kind of
// its source.
inline constexpr std::uint32_t ZCRI_REGISTER_SOURCE = 0;
inline constexpr std::uint32_t ZCRI_IMMEDIATE_SOURCE = 1;

// Condition field values: 1111 executes always, 0000 never.
inline constexpr std::uint32_t CONDITION_ALWAYS = 0x003C0000;
inline constexpr std::uint32_t CONDITION_NEVER = 0;

// Instruction field 010111: JMP, JMPRET, CALL and RET.
inline constexpr std::uint32_t JUMP_FAMILY_BITS = 0x5C000000;

constexpr bool IsJumpFamily(std::uint32_t word) {
  return (word & WORD_INSTRUCTION_MASK) == JUMP_FAMILY_BITS;
}

constexpr std::uint32_t ConditionCode(std::uint32_t word) {
  return (word & WORD_CONDITION_MASK) >> WORD_CONDITION_SHIFT;
}

constexpr std::uint32_t DestField(std::uint32_t word) {
  return (word & WORD_DEST_MASK) >> WORD_DEST_SHIFT;
}

constexpr std::uint32_t SourceField(std::uint32_t word) { return word & WORD_SOURCE_MASK; }

}  // namespace veltro
