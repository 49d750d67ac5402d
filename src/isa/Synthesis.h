// Building instruction words for generated code (stack and PIC-style
// expansions, inline literals). Placing the word is left to the caller.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ErrorReporter.h"
#include "isa/InstructionTable.h"

namespace veltro {

// The mnemonic's instruction field, ORed with `extraBits`, cond << 18, src,
// dest << 9 and zcri << 22. The callers keep the values within their fields.
// An unknown mnemonic reports "Internal Error : Invalid opcode name" and gives 0.
std::uint32_t SynthesizeWord(InstructionTable& table, ErrorReporter& errors, int cond,
                             std::string_view mnemonic, std::uint32_t extraBits,
                             std::uint32_t dest, std::uint32_t zcri, std::uint32_t src);

// A generated instruction that reads OUTA or OUTB as a register source reads
// INA or INB instead: source 0x1F4 becomes 0x1F2 and 0x1F5 becomes 0x1F3,
// unless the source is an immediate or the word is a jump.
std::uint32_t RedirectOutputSource(std::uint32_t word);

}  // namespace veltro
