// Turns an instruction word back into the short text of the listing's
// "Disassembled Code" column.
#pragma once

#include <cstdint>
#include <string>

#include "isa/InstructionTable.h"

namespace veltro {

// "C     ADD     00A,#001 ZW": condition (5), blank, mnemonic (8),
// destination, ",", "#" or blank, source, blank, then Z, C and W or N.
std::string DisassembleWord(std::uint32_t word, const InstructionTable& table);

// An inline literal's long: "      LONG    00001234", or "NEVER LONG ..."
// when its condition field is 0000 and it is placed without a jump around it.
std::string LiteralLongText(std::uint32_t value);

}  // namespace veltro
