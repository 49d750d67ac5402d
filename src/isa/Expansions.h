// Rows with a marker are not placed as one word: the stack pseudo-
// instructions and the PIC-style rows expand into sequences of real
// instructions. This class picks the expansion by the marker; the two
// families live in StackExpansions and PicExpansions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "isa/ExpansionParts.h"
#include "isa/PicExpansions.h"
#include "isa/PicOperands.h"
#include "isa/StackExpansions.h"

namespace veltro {

class ErrorReporter;
class SymbolTable;

// The condition codes of the skip forms, as 4-bit codes.
inline constexpr int kConditionIfC = 0b1100;
inline constexpr int kConditionIfNc = 0b0011;
inline constexpr int kConditionIfZ = 0b1010;
inline constexpr int kConditionIfNz = 0b0101;

// `newCondition`, after reporting when the line carries a condition of its
// own: the expansion needs every flag state for itself.
int RequireAlways(int newCondition, int lineCondition, ErrorReporter& errors);

// The register address of W, found once per module and kept in the module
// code state. Inside a module W is looked up as a module name first. In the
// first pass a W that is not defined yet gives a provisional 0, so W may be
// defined behind the code that uses it.
std::uint32_t LocateWRegister(ModuleCodeState& moduleCode, const LabelScope& scope, const SourcePosition& position,
                              SymbolTable& symbols, ErrorReporter& errors);

class Expansions {
 public:
  explicit Expansions(const ExpansionParts& parts);

  // The word as its operands were assembled; the marker selects the
  // expansion by its characters 2 to 4.
  void expandMarked(std::uint32_t word, std::string_view marker);

  // The operands of a PIC-style row (pattern beginning with "*"); may change
  // the marker.
  void parsePicOperands(std::uint32_t& word, std::string_view pattern, std::string& marker);

 private:
  // A copy: the line parser builds the parts for this object alone.
  const ExpansionParts parts_;
  StackExpansions stack_;
  PicExpansions pic_;
  PicOperands picOperands_;
};

}  // namespace veltro
