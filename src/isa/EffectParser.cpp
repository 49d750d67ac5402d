#include "isa/EffectParser.h"

#include <algorithm>
#include <string>

#include "isa/InstructionWord.h"

namespace veltro {

namespace {

bool Contains(const std::string& allowed, std::string_view entry) {
  return allowed.find(entry) != std::string::npos;
}

// While a modifier is allowed its upper-case entry stands between blanks in
// the allowed text; an accepted one turns lower case, and the opposite write
// modifier becomes "**".
bool IsAllowed(const std::string& allowed, std::string_view modifier) {
  const char entry[] = {' ', modifier[0], modifier[1], ' '};
  return Contains(allowed, std::string_view(entry, sizeof entry));
}

// Entries and their replacements are both two characters long.
void Mark(std::string& allowed, std::string_view entry, std::string_view replacement) {
  const std::size_t at = allowed.find(entry);
  if (at != std::string::npos) std::copy(replacement.begin(), replacement.end(), allowed.begin() + at);
}

// The modifier at the current token, "" if it is none.
std::string_view CurrentModifier(const TokenStream& tokens) {
  const Token& token = tokens.current();
  if (token.kind == TokenKind::String || token.upper.size() != 2) return "";
  for (std::string_view modifier : {"WC", "WZ", "WR", "NR"}) {
    if (token.upper == modifier) return modifier;
  }
  return "";
}

// Steps over a "," and returns the modifier after it; there must be one.
std::string_view ModifierAfterComma(TokenStream& tokens, ErrorReporter& errors) {
  tokens.advance();
  const std::string_view modifier = CurrentModifier(tokens);
  if (modifier.empty()) errors.reportError("Effect modifier*");
  return modifier;
}

// The modifier at the current token, stepping over a "," before it.
std::string_view NextModifier(TokenStream& tokens, ErrorReporter& errors) {
  const std::string_view modifier = CurrentModifier(tokens);
  if (modifier.empty() && tokens.is(",")) return ModifierAfterComma(tokens, errors);
  return modifier;
}

std::string RefusalMessage(const std::string& allowed, std::string_view modifier) {
  const std::string name(modifier);
  if (modifier == "WC" || modifier == "WZ") {
    const std::string lower = modifier == "WC" ? "wc" : "wz";
    return name + (Contains(allowed, lower) ? " already specified" : " cannot be used with this opcode");
  }
  const bool isWrite = modifier == "WR";
  if (Contains(allowed, isWrite ? "wr" : "nr")) return name + " already specified";
  if (Contains(allowed, isWrite ? "nr" : "wr")) {
    return name + (isWrite ? " conflicts with previous NR" : " conflicts with previous WR");
  }
  return name + " cannot be used with this opcode";
}

std::uint32_t Encode(std::uint32_t word, std::string& allowed, std::string_view modifier) {
  if (modifier == "WC") {
    Mark(allowed, "WC", "wc");
    return word | WORD_C_BIT;
  }
  if (modifier == "WZ") {
    Mark(allowed, "WZ", "wz");
    return word | WORD_Z_BIT;
  }
  if (modifier == "WR") {
    Mark(allowed, "WR", "wr");
    Mark(allowed, "NR", "**");
    return word | WORD_R_BIT;
  }
  Mark(allowed, "WR", "**");
  Mark(allowed, "NR", "nr");
  return word & ~WORD_R_BIT;
}

}  // namespace

std::uint32_t ParseEffects(std::uint32_t word, std::string_view allowedEffects,
                           TokenStream& tokens, ErrorReporter& errors) {
  std::string_view modifier = NextModifier(tokens, errors);
  // Most instructions have no modifiers: nothing to copy or mark then.
  if (modifier.empty()) return word;
  std::string allowed(allowedEffects.empty() ? ALL_EFFECTS : allowedEffects);
  while (!modifier.empty()) {
    if (IsAllowed(allowed, modifier)) {
      word = Encode(word, allowed, modifier);
    } else {
      errors.reportError(RefusalMessage(allowed, modifier));
    }
    tokens.advance();
    modifier = NextModifier(tokens, errors);
  }
  return word;
}

}  // namespace veltro
