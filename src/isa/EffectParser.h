// Reading the effect modifiers WC, WZ, WR and NR after the operands.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ErrorReporter.h"
#include "lexer/TokenStream.h"

namespace veltro {

// The modifiers an ordinary row accepts, each between blanks.
inline constexpr std::string_view ALL_EFFECTS = " WC WZ WR NR ";

// Reads the modifiers at the current token and returns the word with their
// bits set or cleared. `allowedEffects` is the row's marker for an expanded
// row (which accepts no modifier), or empty for an ordinary row.
std::uint32_t ParseEffects(std::uint32_t word, std::string_view allowedEffects,
                           TokenStream& tokens, ErrorReporter& errors);

}  // namespace veltro
