/*
 * Carries out the directives that move the code address, end the source or change switches. Each
 * handler starts on its own directive word, steps past it and reads what follows from the shared
 * token stream. Results go into the shared counters, scope and options, which later lines read.
 * END MODULE and ORG OVERLAY are handed on to the symbol directives. The line's label is defined
 * here too, so its place among the steps decides which address it gets.
 */
#include "source/ControlDirectives.h"

#include <string>

#include "base/ErrorReporter.h"
#include "base/KnownSwitches.h"
#include "base/OptionString.h"
#include "expr/Evaluator.h"
#include "image/Placement.h"
#include "lexer/TokenStream.h"
#include "source/OptionSwitches.h"
#include "source/SymbolDirectives.h"

namespace veltro {

// Only looks at the current token; padAndDefineLabel steps over it once the padding is done.
int PaddingUnit(const TokenStream& tokens, bool pluralWords) {
  struct Unit {
    const char* word;
    const char* plural;
    int size;
  };
  for (const Unit& unit : {Unit{"BYTE", "BYTES", 1}, Unit{"WORD", "WORDS", 2}, Unit{"LONG", "LONGS", 4}}) {
    if (tokens.is(unit.word) || (pluralWords && tokens.is(unit.plural))) return unit.size;
  }
  return 0;
}

void ControlDirectives::end() {
  parts_.tokens.advance();
  if (parts_.tokens.is("MODULE")) {
    symbols_.endModule();
    return;
  }
  // Clearing the name after the report closes the module, so it is not reported again.
  if (!parts_.scope.moduleName.empty()) {
    parts_.errors.reportError("Previous MODULE '" + parts_.scope.moduleName + "' is missing an END MODULE");
    parts_.scope.moduleName.clear();
  }
  parts_.defineLineLabel(parts_.scope.lineLabel);
  parts_.counters.sourceMode = MODE_ENDED;
}

void ControlDirectives::align() {
  parts_.tokens.advance();
  padAndDefineLabel(PaddingUnit(parts_.tokens, true));
}

bool ControlDirectives::padAndDefineLabel(int unit) {
  TokenStream& tokens = parts_.tokens;
  if (unit != 0) {
    // Padding comes before the label, so the label names the aligned address and not the gap
    // before it.
    parts_.placement.padTo(unit);
    parts_.defineLineLabel(parts_.scope.lineLabel);
    tokens.advance();
    return true;
  }
  parts_.errors.reportError(tokens.atEnd() ? "Incomplete ALIGN directive" : "Invalid ALIGN directive");
  return false;
}

// Code shared within the previous cog image (literals, the stack routine,
// the W register) does not exist in the new one.
void ControlDirectives::org() {
  TokenStream& tokens = parts_.tokens;
  parts_.placement.checkLongAligned();
  tokens.advance();
  // Must be tested before the resets below, since an overlay stays within the current cog image.
  if (tokens.is("OVERLAY")) {
    symbols_.orgOverlay();
    return;
  }
  parts_.moduleCode.reset();
  parts_.counters.startCogImage();
  if (tokens.atEnd()) {
    parts_.counters.org = 0;
    parts_.defineLineLabel(parts_.scope.lineLabel);
    return;
  }
  if (!parts_.scope.moduleName.empty()) parts_.errors.reportError("Only ORG OVERLAY can be used within MODULE");
  const std::int32_t address = parts_.evaluator.evaluateNonNegative();
  // The operand counts longs and the counter bytes: ORG 16 sets 64. 496 itself passes and gives
  // 1984, the very end of the general registers.
  if (address > 496) {
    parts_.errors.reportError("Invalid address value");
    return;
  }
  parts_.counters.org = address * 4;
  parts_.defineLineLabel(parts_.scope.lineLabel);
}

// Without a value FIT checks against the 496 general registers.
void ControlDirectives::fit() {
  TokenStream& tokens = parts_.tokens;
  parts_.defineLineLabel(parts_.scope.lineLabel);
  tokens.advance();
  // 64 bits wide, so that four times a large operand cannot overflow in the comparison.
  const std::int64_t limit = tokens.atEnd() ? 496 : parts_.evaluator.evaluateNonNegative();
  // An exactly full range fits: FIT 16 accepts address 64 and reports 68.
  if (parts_.counters.org > 4 * limit) parts_.errors.reportError("Current code address exceeds that specified");
}

void ControlDirectives::option() {
  TokenStream& tokens = parts_.tokens;
  tokens.advance();
  optionItem();
  while (tokens.is(",")) {
    tokens.advance();
    optionItem();
  }
  // Runs once after the whole list, so the switches take effect together.
  ApplyOptionSwitches(parts_.options, parts_.operands, parts_.listing, parts_.warnings);
}

// Reads switches up to a comma or the line's end; "-A +B:C" removes "/A" and adds "/B:C". A switch
// without a sign is turned on.
void ControlDirectives::optionItem() {
  TokenStream& tokens = parts_.tokens;
  do {
    const bool switchedOn = !tokens.is("-");
    if (tokens.is("+") || tokens.is("-") || tokens.is("/")) tokens.advance();
    if (tokens.current().kind != TokenKind::Name) {
      parts_.errors.reportError("Option name*");
      // Stepping over the bad token keeps the loop moving; "continue" still tests the loop's end
      // condition.
      tokens.advance();
      continue;
    }
    std::string name(tokens.current().upper);
    // Taken before the name is passed, so the warning points at the name.
    const int nameColumn = tokens.current().startPos;
    tokens.advance();
    if (tokens.is(":")) {
      tokens.advance();
      if (tokens.current().kind == TokenKind::Name) {
        name.append(":").append(tokens.current().upper);
        tokens.advance();
      } else {
        parts_.errors.reportError("Option setting*");
      }
    }
    // An unknown switch only draws a warning and is still added or removed below.
    if (!IsKnownSwitch("/" + name)) parts_.errors.reportWarning("Unknown switch '/" + name + "'", nameColumn);
    if (switchedOn) {
      parts_.options.add("/" + name);
    } else {
      parts_.options.remove("/" + name);
    }
  } while (!tokens.atEnd() && !tokens.is(","));
}

}  // namespace veltro
