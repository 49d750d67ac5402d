#include "isa/StackExpansions.h"

#include "base/ErrorReporter.h"
#include "image/Placement.h"
#include "isa/CodeEmitter.h"
#include "isa/InstructionWord.h"

namespace veltro {
namespace {

// The stack routine: an immediate move and a register move, each followed
// by its return. Callers patch the move's fields and JMPRET to it.
constexpr std::uint32_t kImmediateMove = 0;
constexpr std::uint32_t kRegisterMove = 2;
constexpr int kStackRoutineLongs = 4;

// An inline patched move sits three longs after the first patch: the MOVS,
// the MOVD and a spacer long come before it, so the last patch is two
// instructions ahead of the move as the cog's pipeline requires.
constexpr std::uint32_t kInlineMoveDistance = 3;

// The fields of the word the operand parser assembled.
struct StackOperands {
  int cond;
  bool immediate;
  std::uint32_t dest;
  std::uint32_t source;
};

StackOperands Decode(std::uint32_t word) {
  return {static_cast<int>(ConditionCode(word)), (word & WORD_I_BIT) != 0, DestField(word), SourceField(word)};
}

}  // namespace

bool StackExpansions::expand(std::string_view selector, std::uint32_t word) {
  const StackOperands operands = Decode(word);
  if (selector == "STK") {
    stackInit(word);
  } else if (selector == "PSH" || selector == "PTS") {
    putOnTop(word, selector == "PSH");
  } else if (selector == "POP" || selector == "GTS") {
    takeFromTop(word, selector == "POP");
  } else if (selector == "PUR") {
    pushReturn(word);
  } else if (selector == "POR") {
    popReturn(word);
  } else if (selector == "GTI") {
    moveIndirect(word, {operands.source, false}, {operands.dest, true});
  } else if (selector == "STI") {
    moveIndirect(word, {operands.source, true}, {operands.dest, false});
  } else if (selector == "MVI") {
    moveIndirect(word, {operands.source, false}, {operands.dest, false});
  } else if (selector == "RST") {
    reboot(word);
  } else {
    return false;
  }
  return true;
}

// STKINIT sp, base: sp points one below the first stack register.
void StackExpansions::stackInit(std::uint32_t word) {
  const StackOperands op = Decode(word);
  CodeEmitter& emitter = parts_.emitter;
  if (op.immediate) {
    emitter.synthesizeWrite(op.cond, "MOV", op.dest, ZCRI_IMMEDIATE_SOURCE, (op.source - 1) & WORD_FIELD_MASK);
  } else {
    emitter.synthesizeWrite(op.cond, "MOV", op.dest, ZCRI_REGISTER_SOURCE, op.source);
    adjustPointer(op.cond, "SUB", op.dest);
  }
  if (parts_.moduleCode.stackRoutineBase < 0) placeStackRoutine();
}

// Placed once per module behind a jump, so straight-line code passes it.
void StackExpansions::placeStackRoutine() {
  CodeEmitter& emitter = parts_.emitter;
  const auto here = static_cast<std::uint32_t>(emitter.cogLongAddress());
  emitter.synthesizeNoWrite(kConditionAlways, "JMP", 0, ZCRI_IMMEDIATE_SOURCE, here + 1 + kStackRoutineLongs);
  parts_.moduleCode.stackRoutineBase = emitter.cogLongAddress();
  emitter.synthesizeWrite(kConditionAlways, "MOV", 0, ZCRI_IMMEDIATE_SOURCE, 0);
  emitter.synthesizeNoWrite(kConditionAlways, "JMP", 0, ZCRI_IMMEDIATE_SOURCE, 0);
  emitter.synthesizeWrite(kConditionAlways, "MOV", 0, ZCRI_REGISTER_SOURCE, 0);
  emitter.synthesizeNoWrite(kConditionAlways, "JMP", 0, ZCRI_IMMEDIATE_SOURCE, 0);
}

// PUSH/PSH (sp first moves up) and PUTTOS/SETTOS: the value or the
// register's contents go into the register sp points to.
void StackExpansions::putOnTop(std::uint32_t word, bool push) {
  if (!haveStackRoutine()) return;
  const StackOperands op = Decode(word);
  if (push) adjustPointer(op.cond, "ADD", op.dest);
  const auto base = static_cast<std::uint32_t>(parts_.moduleCode.stackRoutineBase);
  const std::uint32_t entry = base + (op.immediate ? kImmediateMove : kRegisterMove);
  // The register form patches the register's address in as the move's source.
  callRoutine(op.cond, entry, {op.source, true}, {op.dest, false});
}

// POP sp{, register} and GETTOS sp, register: sp is in the source field. A
// POP without a register only drops the top.
void StackExpansions::takeFromTop(std::uint32_t word, bool pop) {
  if (!haveStackRoutine()) return;
  const StackOperands op = Decode(word);
  const bool hasDestination = !op.immediate;
  if (hasDestination) {
    const auto base = static_cast<std::uint32_t>(parts_.moduleCode.stackRoutineBase);
    callRoutine(op.cond, base + kRegisterMove, {op.source, false}, {op.dest, true});
  }
  if (pop) adjustPointer(op.cond, "SUB", op.source);
}

// PUSHRET sp, #routine: pushes the routine's return instruction, and with it
// the return address of the call in progress, so the routine may call itself.
void StackExpansions::pushReturn(std::uint32_t word) {
  if (!haveStackRoutine()) return;
  const StackOperands op = Decode(word);
  adjustPointer(op.cond, "ADD", op.dest);
  const auto base = static_cast<std::uint32_t>(parts_.moduleCode.stackRoutineBase);
  callRoutine(op.cond, base + kRegisterMove, {op.source, true}, {op.dest, false});
}

// POPRET sp, #routine: restores the routine's return instruction.
void StackExpansions::popReturn(std::uint32_t word) {
  if (!haveStackRoutine()) return;
  const StackOperands op = Decode(word);
  const auto base = static_cast<std::uint32_t>(parts_.moduleCode.stackRoutineBase);
  callRoutine(op.cond, base + kRegisterMove, {op.dest, false}, {op.source, true});
  adjustPointer(op.cond, "SUB", op.dest);
}

// GTI, STI and MOVII: through the stack routine's register move when there
// is one, else through a move placed inline.
void StackExpansions::moveIndirect(std::uint32_t word, PatchValue source, PatchValue dest) {
  const int cond = static_cast<int>(ConditionCode(word));
  const std::int32_t base = parts_.moduleCode.stackRoutineBase;
  if (base < 0) {
    patchInline(cond, source, dest);
  } else {
    callRoutine(cond, static_cast<std::uint32_t>(base) + kRegisterMove, source, dest);
  }
}

// REBOOT and RESET: CLKSET with the reset bit.
void StackExpansions::reboot(std::uint32_t word) {
  const int cond = static_cast<int>(ConditionCode(word));
  const auto resetBit = static_cast<std::uint32_t>(parts_.emitter.placeInlineLiteral(128));
  parts_.emitter.synthesizeWrite(cond, "CLKSET", resetBit & WORD_FIELD_MASK, ZCRI_IMMEDIATE_SOURCE, 0);
}

bool StackExpansions::haveStackRoutine() {
  if (parts_.moduleCode.stackRoutineBase >= 0) return true;
  parts_.errors.reportError("No previous STACK opcode");
  return false;
}

void StackExpansions::callRoutine(int cond, std::uint32_t entry, PatchValue source, PatchValue dest) {
  patch(cond, "MOVS", entry, source);
  patch(cond, "MOVD", entry, dest);
  parts_.emitter.synthesizeWrite(cond, "JMPRET", entry + 1, ZCRI_IMMEDIATE_SOURCE, entry);
}

void StackExpansions::patchInline(int cond, PatchValue source, PatchValue dest) {
  const auto move = static_cast<std::uint32_t>(parts_.emitter.cogLongAddress()) + kInlineMoveDistance;
  patch(cond, "MOVS", move, source);
  patch(cond, "MOVD", move, dest);
  parts_.placement.emitLong(0);  // condition never: executes as a no-operation
  parts_.emitter.synthesizeWrite(cond, "MOV", 0, ZCRI_REGISTER_SOURCE, 0);
}

void StackExpansions::patch(int cond, std::string_view mnemonic, std::uint32_t target, PatchValue value) {
  parts_.emitter.synthesizeWrite(cond, mnemonic, target & WORD_FIELD_MASK,
                                 value.immediate ? ZCRI_IMMEDIATE_SOURCE : ZCRI_REGISTER_SOURCE, value.value);
}

void StackExpansions::adjustPointer(int cond, std::string_view mnemonic, std::uint32_t pointer) {
  parts_.emitter.synthesizeWrite(cond, mnemonic, pointer, ZCRI_IMMEDIATE_SOURCE, 1);
}

}  // namespace veltro
