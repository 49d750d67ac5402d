// The stack pseudo-instructions, end to end: the expected words are built
// here from the instruction fields of the rows they expand into, with the
// stack routine's addresses worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::CompileSource;
using test::Lines;

// The Z C R I group.
constexpr std::uint32_t kR = 2, kI = 1;
constexpr std::uint32_t kAlways = 0b1111;
constexpr std::uint32_t kIfC = 0b1100;

// Instruction fields.
constexpr std::uint32_t kMov = 0b101000, kAdd = 0b100000, kSub = 0b100001, kMovs = 0b010100,
                        kMovd = 0b010101, kJump = 0b010111, kHubOp = 0b000011;

std::uint32_t Word(std::uint32_t instruction, std::uint32_t zcri, std::uint32_t dest, std::uint32_t src,
                   std::uint32_t cond = kAlways) {
  return instruction << 26 | zcri << 22 | cond << 18 | dest << 9 | src;
}

// Registers at fixed addresses, so the expected words do not depend on
// where the code ends.
constexpr std::uint32_t kSp = 20, kX = 21, kP = 22, kQ = 23, kStack = 100;
const std::string kRegisters = Lines({"sp EQU 20", "x EQU 21", "p EQU 22", "q EQU 23", "stack EQU 100", "  ORG 0"});

// STKINIT at cog long 0 puts the routine at 2 to 5; a routine with its
// return label follows at 6 and 7, so the line under test starts at 8.
constexpr std::uint32_t kH = 2, kWorkRet = 7;
const std::vector<std::string> kWithRoutine = {"  STKINIT sp, #stack", "work  NOP", "work_ret RET"};
constexpr int kWithRoutineLongs = 8;

const std::vector<std::uint32_t> kRoutineAt2 = {
    Word(kJump, kI, 0, 6),     // over the routine
    Word(kMov, kR | kI, 0, 0),  // H: immediate move
    Word(kJump, kI, 0, 0),     // H+1: its return
    Word(kMov, kR, 0, 0),      // H+2: register move
    Word(kJump, kI, 0, 0),     // H+3: its return
};

// Patch the routine's move at `entry` and call it.
std::vector<std::uint32_t> CallRoutine(std::uint32_t entry, std::uint32_t movsZcri, std::uint32_t source,
                                       std::uint32_t movdZcri, std::uint32_t dest, std::uint32_t cond = kAlways) {
  return {Word(kMovs, kR | movsZcri, entry, source, cond), Word(kMovd, kR | movdZcri, entry, dest, cond),
          Word(kJump, kR | kI, entry + 1, entry, cond)};
}

std::vector<std::uint32_t> Join(std::vector<std::vector<std::uint32_t>> parts) {
  std::vector<std::uint32_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string Source(const std::vector<std::string>& prelude, const std::vector<std::string>& lines) {
  std::string text = kRegisters;
  for (const std::string& line : prelude) text += line + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct ExpansionCase {
  std::vector<std::string> lines;
  bool withRoutine;
  std::vector<std::uint32_t> expected;  // from cog long 0, or 8 with the routine
};

void ExpectLongs(const ExpansionCase& c) {
  const int skip = c.withRoutine ? kWithRoutineLongs : 0;
  const auto run = CompileSource(Source(c.withRoutine ? kWithRoutine : std::vector<std::string>{}, c.lines));
  ASSERT_TRUE(run.succeeded()) << run.error();
  const auto longs = run.codeLongs(skip + static_cast<int>(c.expected.size()) + 1);
  const std::vector<std::uint32_t> placed(longs.begin() + skip, longs.end() - 1);
  EXPECT_EQ(placed, c.expected);
  EXPECT_EQ(longs.back(), 0u) << "more longs placed than expected";
}

TEST(StackTest, StackInitPlacesTheRoutineOnceBehindAJump) {
  const std::uint32_t sub1 = Word(kSub, kR | kI, kSp, 1);
  const std::vector<ExpansionCase> cases = {
      // sp starts one below the stack's first register.
      {{"  STKINIT sp, #stack"}, false, Join({{Word(kMov, kR | kI, kSp, kStack - 1)}, kRoutineAt2})},
      {{"  STKINIT sp, x"},
       false,
       {Word(kMov, kR, kSp, kX), sub1, Word(kJump, kI, 0, 7), Word(kMov, kR | kI, 0, 0), Word(kJump, kI, 0, 0),
        Word(kMov, kR, 0, 0), Word(kJump, kI, 0, 0)}},
      {{"  STKINIT sp, #0"}, false, Join({{Word(kMov, kR | kI, kSp, 511)}, kRoutineAt2})},
      // A second stack in the same module shares the routine.
      {{"  STKINIT sp, #stack", "  STKINIT q, #200"},
       false,
       Join({{Word(kMov, kR | kI, kSp, kStack - 1)}, kRoutineAt2, {Word(kMov, kR | kI, kQ, 199)}})},
      // A new ORG is a new cog image, which needs its own routine.
      {{"  STKINIT sp, #stack", "  ORG 6", "  STKINIT sp, #stack"},
       false,
       Join({{Word(kMov, kR | kI, kSp, kStack - 1)}, kRoutineAt2, {Word(kMov, kR | kI, kSp, kStack - 1)},
             {Word(kJump, kI, 0, 12), Word(kMov, kR | kI, 0, 0), Word(kJump, kI, 0, 0), Word(kMov, kR, 0, 0),
              Word(kJump, kI, 0, 0)}})},
      {{"  IF_C STKINIT sp, x"},
       false,
       Join({{Word(kMov, kR, kSp, kX, kIfC), Word(kSub, kR | kI, kSp, 1, kIfC), Word(kJump, kI, 0, 7)},
             {Word(kMov, kR | kI, 0, 0), Word(kJump, kI, 0, 0), Word(kMov, kR, 0, 0), Word(kJump, kI, 0, 0)}})},
  };
  for (const ExpansionCase& c : cases) {
    SCOPED_TRACE(c.lines.back());
    ExpectLongs(c);
  }
}

TEST(StackTest, StackOperationsPatchAndCallTheRoutine) {
  const std::uint32_t add1 = Word(kAdd, kR | kI, kSp, 1);
  const std::uint32_t sub1 = Word(kSub, kR | kI, kSp, 1);
  // An immediate goes through the immediate move at H, a register's address
  // through the register move at H+2; MOVD points either at the top.
  const auto putImmediate = CallRoutine(kH, kI, 5, 0, kSp);
  const auto putRegister = CallRoutine(kH + 2, kI, kX, 0, kSp);
  const auto takeInto = CallRoutine(kH + 2, 0, kSp, kI, kX);
  const std::vector<ExpansionCase> cases = {
      {{"  PUSH sp, #5"}, true, Join({{add1}, putImmediate})},
      {{"  PSH sp, x"}, true, Join({{add1}, putRegister})},
      {{"  PUTTOS sp, #5"}, true, putImmediate},
      {{"  SETTOS sp, x"}, true, putRegister},
      {{"  POP sp, x"}, true, Join({takeInto, {sub1}})},
      {{"  POP sp"}, true, {sub1}},
      {{"  GETTOS sp, x"}, true, takeInto},
      // The return instruction of work (at work_ret) is what moves.
      {{"  PUSHRET sp, #work"}, true, Join({{add1}, CallRoutine(kH + 2, kI, kWorkRet, 0, kSp)})},
      {{"  PSHRET sp, #work"}, true, Join({{add1}, CallRoutine(kH + 2, kI, kWorkRet, 0, kSp)})},
      {{"  POPRET sp, #work"}, true, Join({CallRoutine(kH + 2, 0, kSp, kI, kWorkRet), {sub1}})},
      {{"  IF_C PUSH sp, #5"}, true, Join({{Word(kAdd, kR | kI, kSp, 1, kIfC)}, CallRoutine(kH, kI, 5, 0, kSp, kIfC)})},
      // A big constant becomes a literal register and takes the register move.
      {{"  PUSH sp, #[1000]"}, true, Join({{1000, add1}, CallRoutine(kH + 2, kI, 8, 0, kSp)})},
  };
  for (const ExpansionCase& c : cases) {
    SCOPED_TRACE(c.lines.back());
    ExpectLongs(c);
  }
}

TEST(StackTest, IndirectMovesWorkWithAndWithoutTheRoutine) {
  // Without a routine the patched move is the fourth long, behind a zero
  // long that executes as a no-operation.
  const auto inlineMove = [](std::uint32_t movsZcri, std::uint32_t source, std::uint32_t movdZcri,
                             std::uint32_t dest) {
    return std::vector<std::uint32_t>{Word(kMovs, kR | movsZcri, 3, source), Word(kMovd, kR | movdZcri, 3, dest), 0,
                                      Word(kMov, kR, 0, 0)};
  };
  const std::vector<ExpansionCase> cases = {
      {{"  GTI x, p"}, false, inlineMove(0, kP, kI, kX)},
      {{"  STI x, p"}, false, inlineMove(kI, kX, 0, kP)},
      {{"  MOVII q, p"}, false, inlineMove(0, kP, 0, kQ)},
      {{"  GTI x, p"}, true, CallRoutine(kH + 2, 0, kP, kI, kX)},
      {{"  STI x, p"}, true, CallRoutine(kH + 2, kI, kX, 0, kP)},
      {{"  MOVII q, p"}, true, CallRoutine(kH + 2, 0, kP, 0, kQ)},
      {{"  IF_C GTI x, p"},
       false,
       {Word(kMovs, kR, 3, kP, kIfC), Word(kMovd, kR | kI, 3, kX, kIfC), 0, Word(kMov, kR, 0, 0, kIfC)}},
  };
  for (const ExpansionCase& c : cases) {
    SCOPED_TRACE(c.lines.back() + (c.withRoutine ? " with routine" : ""));
    ExpectLongs(c);
  }
}

TEST(StackTest, RebootSharesTheLiteral128) {
  // 128 has the condition never, so it needs no jump; CLKSET names it.
  const std::uint32_t clkset = Word(kHubOp, kR | kI, 0, 0);
  const std::vector<ExpansionCase> cases = {
      {{"  RESET"}, false, {128, clkset}},
      {{"  REBOOT", "  RESET"}, false, {128, clkset, clkset}},
      {{"  REBOOT", "  ORG 2", "  REBOOT"}, false, {128, clkset, 128, Word(kHubOp, kR | kI, 2, 0)}},
  };
  for (const ExpansionCase& c : cases) {
    SCOPED_TRACE(c.lines.back());
    ExpectLongs(c);
  }
}

TEST(StackTest, RejectedLines) {
  struct Case {
    std::string line;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"  PUSH sp, #5", "No previous STACK opcode"},
      {"  PSH sp, x", "No previous STACK opcode"},
      {"  PUTTOS sp, #5", "No previous STACK opcode"},
      {"  SETTOS sp, #5", "No previous STACK opcode"},
      {"  POP sp, x", "No previous STACK opcode"},
      {"  POP sp", "No previous STACK opcode"},
      {"  GETTOS sp, x", "No previous STACK opcode"},
      {"  PUSHRET sp, #work", "No previous STACK opcode"},
      {"  PSHRET sp, #work", "No previous STACK opcode"},
      {"  POPRET sp, #work", "No previous STACK opcode"},
      {"  STKINIT sp, #stack WC", "WC cannot be used with this opcode ( 'WC' )"},
      {"  PUSHRET sp, #work WZ", "WZ cannot be used with this opcode ( 'WZ' )"},
      {"  GTI x, p NR", "NR cannot be used with this opcode ( 'NR' )"},
      {"  RESET WR", "WR cannot be used with this opcode ( 'WR' )"},
      {"  MUL x, p", "Internal Error : Unsupported special opcode ( '*Mk2' )"},
      {"  ENC x, #1", "Internal Error : Unsupported special opcode ( '*Mk2' )"},
  };
  for (const Case& c : cases) {
    const auto run = CompileSource(Source({"work  NOP", "work_ret RET"}, {c.line}));
    EXPECT_EQ(run.error(), c.error) << c.line;
  }
}

TEST(StackTest, TheRoutineOfAModuleEndsWithIt) {
  const std::vector<std::string> lines = {"  MODULE m", "msp EQU 30", "  STKINIT msp, #100", "  END MODULE",
                                          "  PUSH sp, #1"};
  const auto run = CompileSource(Source({}, lines));
  EXPECT_EQ(run.error(), "No previous STACK opcode");
}

}  // namespace
}  // namespace veltro
