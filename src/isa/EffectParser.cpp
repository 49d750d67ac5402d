#include "isa/EffectParser.h"

#include <string>

#include "isa/InstructionWord.h"

namespace veltro {

namespace {

// Each modifier as one bit of a set.
constexpr unsigned kWC = 1;
constexpr unsigned kWZ = 2;
constexpr unsigned kWR = 4;
constexpr unsigned kNR = 8;

struct Modifier {
  std::string_view name;
  unsigned bit;
  // Taken once, a modifier rules out itself; WR and NR rule out each other.
  unsigned closes;
  std::uint32_t setsBits;
  std::uint32_t clearsBits;
};

constexpr Modifier kModifiers[] = {
    {"WC", kWC, kWC, WORD_C_BIT, 0},
    {"WZ", kWZ, kWZ, WORD_Z_BIT, 0},
    {"WR", kWR, kWR | kNR, WORD_R_BIT, 0},
    {"NR", kNR, kWR | kNR, 0, WORD_R_BIT},
};

// The modifiers whose entries stand between blanks in the row's text; an
// ordinary row (no text) takes all four.
unsigned OpenModifiers(std::string_view allowedEffects) {
  if (allowedEffects.empty()) return kWC | kWZ | kWR | kNR;
  unsigned open = 0;
  for (const Modifier& modifier : kModifiers) {
    const char entry[] = {' ', modifier.name[0], modifier.name[1], ' '};
    if (allowedEffects.find(std::string_view(entry, sizeof entry)) != std::string_view::npos) open |= modifier.bit;
  }
  return open;
}

// The modifier at the current token, nullptr if it is none.
const Modifier* CurrentModifier(const TokenStream& tokens) {
  const Token& token = tokens.current();
  if (token.kind == TokenKind::String || token.upper.size() != 2) return nullptr;
  for (const Modifier& modifier : kModifiers) {
    if (token.upper == modifier.name) return &modifier;
  }
  return nullptr;
}

// Steps over a "," and returns the modifier after it; there must be one.
const Modifier* ModifierAfterComma(TokenStream& tokens, ErrorReporter& errors) {
  tokens.advance();
  const Modifier* modifier = CurrentModifier(tokens);
  if (modifier == nullptr) errors.reportError("Effect modifier*");
  return modifier;
}

// The modifier at the current token, stepping over a "," before it.
const Modifier* NextModifier(TokenStream& tokens, ErrorReporter& errors) {
  const Modifier* modifier = CurrentModifier(tokens);
  if (modifier == nullptr && tokens.is(",")) return ModifierAfterComma(tokens, errors);
  return modifier;
}

std::string RefusalMessage(const Modifier& modifier, unsigned given) {
  const std::string name(modifier.name);
  if ((given & modifier.bit) != 0) return name + " already specified";
  if (modifier.bit == kWR && (given & kNR) != 0) return name + " conflicts with previous NR";
  if (modifier.bit == kNR && (given & kWR) != 0) return name + " conflicts with previous WR";
  return name + " cannot be used with this opcode";
}

}  // namespace

std::uint32_t ParseEffectList(std::uint32_t word, std::string_view allowedEffects,
                              TokenStream& tokens, ErrorReporter& errors) {
  const Modifier* modifier = NextModifier(tokens, errors);
  if (modifier == nullptr) return word;
  unsigned open = OpenModifiers(allowedEffects);
  unsigned given = 0;
  while (modifier != nullptr) {
    if ((open & modifier->bit) != 0) {
      word = (word | modifier->setsBits) & ~modifier->clearsBits;
      open &= ~modifier->closes;
      given |= modifier->bit;
    } else {
      errors.reportError(RefusalMessage(*modifier, given));
    }
    tokens.advance();
    modifier = NextModifier(tokens, errors);
  }
  return word;
}

}  // namespace veltro
