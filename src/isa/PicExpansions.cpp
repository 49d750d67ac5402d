#include "isa/PicExpansions.h"

#include <array>
#include <algorithm>

#include "base/ErrorReporter.h"
#include "isa/CodeEmitter.h"
#include "isa/Expansions.h"
#include "isa/InstructionWord.h"

namespace veltro {
namespace {

constexpr std::uint32_t kHighestBit = 8;

// INCF, INCFSZ, INCFSNZ, DECF, DECFSZ, DECFSNZ: P or W for the destination,
// I or D for the direction, then I/D (no skip), Z (skip if zero) or N (skip
// if not zero).
constexpr std::array<std::string_view, 12> kCountingSelectors = {
    "PII", "PIZ", "PIN", "PDD", "PDZ", "PDN", "WII", "WIZ", "WIN", "WDD", "WDZ", "WDN"};

std::uint32_t WithDest(std::uint32_t word, std::uint32_t reg) {
  return (word & ~WORD_DEST_MASK) | ((reg & WORD_FIELD_MASK) << WORD_DEST_SHIFT);
}

std::uint32_t WithSource(std::uint32_t word, std::uint32_t reg) {
  return (word & ~WORD_SOURCE_MASK) | (reg & WORD_FIELD_MASK);
}

std::uint32_t WithoutImmediate(std::uint32_t word) { return word & ~WORD_I_BIT; }

int Condition(std::uint32_t word) { return static_cast<int>(ConditionCode(word)); }

bool IsCountingSelector(std::string_view selector) {
  return std::find(kCountingSelectors.begin(), kCountingSelectors.end(), selector) != kCountingSelectors.end();
}

}  // namespace

bool PicExpansions::expand(std::string_view selector, std::uint32_t word) {
  return expandWordForms(selector, word) || expandFlagForms(selector, word) ||
         expandTrisForms(selector, word);
}

// The forms that work on a register and W.
bool PicExpansions::expandWordForms(std::string_view selector, std::uint32_t word) {
  if (selector == "PIC") {
    emit(word);
  } else if (selector == "PWD") {
    emit(WithDest(word, wRegister()));
  } else if (selector == "PRW") {
    emit(WithDest(word, wRegister()));
    parts_.emitter.synthesizeNoWrite(Condition(word), "JMP", 0, ZCRI_IMMEDIATE_SOURCE, 0);
  } else if (selector == "PWS" || selector == "PSU") {
    emit(WithSource(word, wRegister()));
  } else if (selector == "PWX") {
    registerWithW(word);
  } else if (selector == "PW?") {
    moveFile(word);
  } else if (IsCountingSelector(selector)) {
    countAndSkip(selector, word);
  } else if (selector == "WSU") {
    // W := f - W, as NEG W then ADD f.
    const std::uint32_t w = wRegister();
    parts_.emitter.synthesizeWrite(Condition(word), "NEG", w, ZCRI_REGISTER_SOURCE, w);
    parts_.emitter.synthesizeWrite(Condition(word), "ADD", w, ZCRI_REGISTER_SOURCE, DestField(word));
  } else if (selector == "NOT" || selector == "WOT") {
    complement(word, selector == "WOT");
  } else {
    return false;
  }
  return true;
}

// Bit set and clear, and the STATUS forms that work through C and Z.
bool PicExpansions::expandFlagForms(std::string_view selector, std::uint32_t word) {
  if (selector == "BBS" || selector == "BBC") {
    const std::uint32_t bit = SourceField(word);
    emit(WithSource(word, bit <= kHighestBit ? 1u << bit : 0));
  } else if (selector == "CBS" || selector == "CBC" || selector == "ZBS" || selector == "ZBC") {
    setStatusFlag(selector, word);
  } else if (selector == "BSC" || selector == "BSS") {
    parts_.errors.reportError("Unsupported operation");
  } else if (selector == "CSC") {
    skipOnStatusFlag(kConditionIfNc, word);
  } else if (selector == "CSS") {
    skipOnStatusFlag(kConditionIfC, word);
  } else if (selector == "ZSC") {
    skipOnStatusFlag(kConditionIfNz, word);
  } else if (selector == "ZSS") {
    skipOnStatusFlag(kConditionIfZ, word);
  } else {
    return false;
  }
  return true;
}

bool PicExpansions::expandTrisForms(std::string_view selector, std::uint32_t word) {
  if (selector == "TWR") {
    writeTris(word);
  } else if (selector == "TRD") {
    readTris(word);
  } else if (selector == "TCK") {
    testTris(word);
  } else {
    return false;
  }
  return true;
}

// ADDWF, ANDWF, IORWF, XORWF: f is in the source field; the I bit chose W.
void PicExpansions::registerWithW(std::uint32_t word) {
  const std::uint32_t w = wRegister();
  if ((word & WORD_I_BIT) != 0) {
    emit(WithoutImmediate(WithDest(word, w)));
  } else {
    emit(WithoutImmediate(WithSource(WithDest(word, SourceField(word)), w)));
  }
}

// MOVF f, W loads W; MOVF f, F moves f onto itself to set Z.
void PicExpansions::moveFile(std::uint32_t word) {
  const bool intoW = (word & WORD_I_BIT) != 0;
  const std::uint32_t dest = intoW ? wRegister() : SourceField(word);
  emit(WithoutImmediate(WithDest(word, dest)));
}

void PicExpansions::countAndSkip(std::string_view selector, std::uint32_t word) {
  const int cond = Condition(word);
  const bool intoW = selector[0] == 'W';
  const bool decrement = selector[1] == 'D';
  const char skip = selector[2];
  std::uint32_t target = DestField(word);
  if (intoW) {
    const std::uint32_t w = wRegister();
    copyIntoW(cond, target);
    target = w;
  }
  if (decrement && skip == 'N') {
    // DJNZ decrements and skips in one.
    skipNext(cond, "DJNZ", target, true);
    return;
  }
  emit(WithDest(word, target));
  if (skip == 'Z') skipNext(cond, "TJZ", target, false);
  if (skip == 'N') skipNext(cond, "TJNZ", target, false);
}

// COMF and NOTF: XOR with the shared literal -1.
void PicExpansions::complement(std::uint32_t word, bool intoW) {
  std::uint32_t result = word;
  if (intoW) {
    const std::uint32_t w = wRegister();
    copyIntoW(Condition(word), DestField(word));
    result = WithDest(word, w);
  }
  emit(WithSource(result, literalMinusOne()));
}

// The instruction reads its own register: its source field's low bit is 1
// for CBS and 0 for CBC, and ROR by it moves that bit into C; TEST with #0
// gives a zero result (Z set), with #1 the set low bit (Z clear).
void PicExpansions::setStatusFlag(std::string_view selector, std::uint32_t word) {
  const auto self = static_cast<std::uint32_t>(parts_.emitter.cogLongAddress());
  const int cond = Condition(word);
  if (selector[0] == 'C') {
    parts_.emitter.synthesize(cond, "ROR", WORD_C_BIT, self, ZCRI_IMMEDIATE_SOURCE, selector == "CBS" ? 1 : 0);
  } else {
    parts_.emitter.synthesize(cond, "TEST", WORD_Z_BIT, self, ZCRI_IMMEDIATE_SOURCE, selector == "ZBS" ? 0 : 1);
  }
}

// The skip needs the flags to decide, so the line may not carry a condition.
void PicExpansions::skipOnStatusFlag(int skipCondition, std::uint32_t word) {
  const int cond = RequireAlways(skipCondition, Condition(word), parts_.errors);
  skipNext(cond, "JMP", 0, false);
}

// MOVWF TRISx: DIRx := NOT W, with W restored afterwards.
void PicExpansions::writeTris(std::uint32_t word) {
  const int cond = Condition(word);
  const std::uint32_t w = wRegister();
  const auto invert = [&] {
    parts_.emitter.synthesizeWrite(cond, "XOR", w, ZCRI_REGISTER_SOURCE, literalMinusOne());
  };
  invert();
  emit(WithSource(word, w));
  invert();
}

// MOVF TRISx, W: W := NOT DIRx.
void PicExpansions::readTris(std::uint32_t word) {
  const int cond = Condition(word);
  const std::uint32_t w = wRegister();
  parts_.emitter.synthesizeWrite(cond, "MOV", w, ZCRI_REGISTER_SOURCE, SourceField(word));
  const std::uint32_t minusOne = literalMinusOne();
  parts_.emitter.synthesizeWrite(cond, "XOR", w, ZCRI_REGISTER_SOURCE, minusOne);
}

// MOVF TRISx, F: Z is set when the TRIS value is 0, that is DIRx is all ones.
void PicExpansions::testTris(std::uint32_t word) {
  const std::uint32_t minusOne = literalMinusOne();
  parts_.emitter.synthesize(Condition(word), "CMP", WORD_Z_BIT, SourceField(word), ZCRI_REGISTER_SOURCE, minusOne);
}

std::uint32_t PicExpansions::wRegister() {
  return LocateWRegister(parts_.moduleCode, parts_.scope, parts_.position, parts_.symbols, parts_.errors);
}

std::uint32_t PicExpansions::literalMinusOne() {
  return static_cast<std::uint32_t>(parts_.emitter.placeInlineLiteral(-1)) & WORD_FIELD_MASK;
}

void PicExpansions::emit(std::uint32_t word) { parts_.emitter.emitGeneratedWord(word); }

void PicExpansions::skipNext(int cond, std::string_view mnemonic, std::uint32_t reg, bool write) {
  const auto skipTarget = static_cast<std::uint32_t>(parts_.emitter.cogLongAddress() + 2) & WORD_FIELD_MASK;
  if (write) {
    parts_.emitter.synthesizeWrite(cond, mnemonic, reg, ZCRI_IMMEDIATE_SOURCE, skipTarget);
  } else {
    parts_.emitter.synthesizeNoWrite(cond, mnemonic, reg, ZCRI_IMMEDIATE_SOURCE, skipTarget);
  }
}

void PicExpansions::copyIntoW(int cond, std::uint32_t file) {
  const std::uint32_t w = wRegister();
  parts_.emitter.synthesizeWrite(cond, "MOV", w, ZCRI_REGISTER_SOURCE, file);
}

}  // namespace veltro
