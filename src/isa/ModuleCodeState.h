// Code that exists once per cog image or module: the shared literals -1 and
// 128, the stack routine and the located W register. -1 means "not placed
// yet". ORG, MODULE, END MODULE and ORG OVERLAY start it afresh.
#pragma once

#include <cstdint>

namespace veltro {

struct ModuleCodeState {
  std::int32_t sharedLiteralMinusOne = -1;
  std::int32_t sharedLiteral128 = -1;
  std::int32_t stackRoutineBase = -1;
  std::int32_t wRegisterAddress = -1;

  void reset() { *this = ModuleCodeState{}; }
};

}  // namespace veltro
