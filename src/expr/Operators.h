// What every binary and prefix operator computes on signed 32-bit values.
// Results that do not fit in 32 bits keep the operand that was given (the
// left one for binary operators); only division by zero is reported.
#pragma once

#include <cstdint>

#include "base/ErrorReporter.h"

namespace veltro {

enum class BinaryOperator {
  Add, Subtract, Multiply, MultiplyHigh, Divide, Remainder, Min, Max,
  BitAnd, BitOr, BitXor, BitAndNot, BitOrNot, BitXorNot, BitNand, BitNor, BitXnor,
  ShiftLeft, ShiftRight, ArithmeticShiftRight, RotateLeft, RotateRight, Reverse,
  And, Or, Xor, Nand, Nor, Xnor, AndNot, OrNot, XorNot, NandNot, NorNot, XnorNot,
};

enum class UnaryOperator {
  Plus, Negate, Increment, Decrement, Complement, LogicalNot, SignExtendByte, SignExtendWord,
  Decode, Encode, SquareRoot, Absolute, LogicalValue,
};

// How tightly the operator binds in the usual ranking of other languages
// (higher binds tighter): * / before + -, then shifts and rotations, MIN and
// MAX, &, ^, |, then the word operators AND, XOR and OR. This assembler
// takes every chain left to right; the ranking only tells when that reads
// differently.
int UsualRank(BinaryOperator op);

std::int32_t ApplyBinaryOperator(BinaryOperator op, std::int32_t a, std::int32_t b,
                                 ErrorReporter& errors);
std::int32_t ApplyUnaryOperator(UnaryOperator op, std::int32_t x);

}  // namespace veltro
