// Reading the effect modifiers WC, WZ, WR and NR after the operands.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ErrorReporter.h"
#include "lexer/TokenStream.h"

namespace veltro {

// The modifiers an ordinary row accepts, each between blanks.
inline constexpr std::string_view ALL_EFFECTS = " WC WZ WR NR ";

// ParseEffects once the current token may start the modifiers.
std::uint32_t ParseEffectList(std::uint32_t word, std::string_view allowedEffects,
                              TokenStream& tokens, ErrorReporter& errors);

// Reads the modifiers at the current token and returns the word with their
// bits set or cleared. `allowedEffects` is the row's marker for an expanded
// row (which accepts no modifier), or empty for an ordinary row.
// Asked once an instruction, and most have no modifier: a token that is
// neither a two-letter word nor a "," is ruled out here without a call.
inline std::uint32_t ParseEffects(std::uint32_t word, std::string_view allowedEffects,
                                  TokenStream& tokens, ErrorReporter& errors) {
  const Token& token = tokens.current();
  if (token.kind == TokenKind::String || (token.upper.size() != 2 && !tokens.is(","))) return word;
  return ParseEffectList(word, allowedEffects, tokens, errors);
}

}  // namespace veltro
