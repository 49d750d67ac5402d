// Everything that lives for one compilation and is shared by the parts that
// read and place a source line. Owned by the Compilation; the parts receive it
// by reference.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace veltro {

// Source modes; the low 16 bits double as the type flags of labels.
inline constexpr std::uint32_t MODE_NONE = 0;
inline constexpr std::uint32_t MODE_SPIN = 0x10000;
inline constexpr std::uint32_t MODE_ASM = 0x20301;
inline constexpr std::uint32_t MODE_LAYOUT = 0x30000;
inline constexpr std::uint32_t MODE_LAYOUT_ASM = 0x30001;
inline constexpr std::uint32_t MODE_LAYOUT_SPIN = 0x30002;
inline constexpr std::uint32_t MODE_LAYOUT_DATA = 0x30004;
inline constexpr std::uint32_t MODE_ENDED = 0x40000;

// How names inside one expression evaluation resolve.
enum class ValueContext { None, Register, Hub };

// Code that exists once per cog image or module: shared literals, the stack
// routine and the located W register. -1 means "not placed yet".
struct ModuleCodeState {
  std::int32_t sharedLiteralMinusOne = -1;
  std::int32_t sharedLiteral128 = -1;
  std::int32_t stackRoutineBase = -1;
  std::int32_t wRegisterAddress = -1;
};

struct CompileState {
  int pass = 0;
  bool errorFlag = false;
  bool debugMode = false;
  bool ideMode = false;
  bool strictMode = false;
  bool listCode = false;
  bool warningsAsErrors = false;  // "/WERROR"
  bool noWarnings = false;        // "/NOWARN"

  int lineNumber = 0;
  int statementNumber = 0;

  std::int32_t pc = 0;   // hub address of the next byte
  std::int32_t org = 0;  // cog address of the next byte, in bytes
  std::int32_t objectBase = 0;
  std::uint32_t sourceMode = MODE_NONE;
  bool hasBootHeader = false;
  // The header variant of the first pass, kept for the second: an OPTION
  // BOOT:MIN met during the first pass would otherwise move every label.
  bool minimalBootHeader = false;

  std::string moduleName;
  // Where the open module's MODULE statement stands, for the note of a
  // missing END MODULE.
  int moduleLine = 0;
  int moduleColumn = 0;
  int anonymousModuleCount = 0;
  std::string lastGlobalLabel;
  std::int32_t labelRetOrg = -1;
  std::int32_t moduleRetOrg = -1;

  std::string clockModeName;
  int pllMultiplier = 1;
  // Where _CLKMODE was set, for the note of a missing frequency.
  int clockModeLine = 0;
  int clockModeColumn = 0;

  ModuleCodeState moduleCode;

  // The label of the statement being read.
  std::string lineLabel;
  bool lineLabelIsLocal = false;
  int lineLabelColumn = 0;  // where the label read last starts; 0 when none

  // The extent in longs of each cog image of the pass: a new one starts at
  // each ORG that follows placed cog code.
  std::vector<std::int32_t> cogImageLongs;

  ValueContext valueContext = ValueContext::None;
  bool allowUndefined = false;
  // Set while a first-pass value is provisional: names not defined yet count
  // as 0, so an arithmetic fault that follows (a division by zero) is not
  // reported; the second pass computes the value again.
  bool provisionalValue = false;
  // A BYTE, WORD or LONG value is being read.
  bool readingDataValue = false;

  bool inCogCodeMode() const { return (sourceMode & 1u) != 0; }
  void resetModuleCodeState() { moduleCode = ModuleCodeState{}; }

  void startCogImage() {
    if (cogImageLongs.empty() || cogImageLongs.back() > 0) cogImageLongs.push_back(0);
  }
  // After each statement: cog code widens the current image to ORG.
  void noteCogExtent() {
    if (!inCogCodeMode()) return;
    if (cogImageLongs.empty()) cogImageLongs.push_back(0);
    cogImageLongs.back() = std::max(cogImageLongs.back(), (org + 3) / 4);
  }

  // The per-pass fields, as the driver resets them before each pass.
  void resetForPass() {
    pc = 0;
    org = 0;
    objectBase = 0;
    lastGlobalLabel.clear();
    labelRetOrg = -1;
    moduleRetOrg = -1;
    anonymousModuleCount = 0;
    moduleName.clear();
    moduleLine = 0;
    moduleColumn = 0;
    sourceMode = MODE_NONE;
    hasBootHeader = false;
    clockModeName.clear();
    pllMultiplier = 1;
    clockModeLine = 0;
    clockModeColumn = 0;
    lineLabel.clear();
    lineLabelIsLocal = false;
    lineLabelColumn = 0;
    valueContext = ValueContext::None;
    allowUndefined = false;
    provisionalValue = false;
    readingDataValue = false;
    cogImageLongs.clear();
    resetModuleCodeState();
  }
};

}  // namespace veltro
