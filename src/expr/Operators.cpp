/*
 * Computes the operators on 32-bit values without signed overflow. Arithmetic is done in 64 bits
 * and passed through FitsOr, which falls back to the given operand when the result is out of
 * range, while bit operations work on unsigned copies and return through FromBits.
 * ApplyBinaryOperator and ApplyUnaryOperator pick the case and leave the longer calculations to
 * the helpers above them. There is no shared state; the only side effect here is the error
 * reported for a zero divisor.
 */
#include "expr/Operators.h"

#include <bit>
#include <limits>

#include "base/Text.h"

namespace veltro {

namespace {

using B = BinaryOperator;
using U = UnaryOperator;

// The limits are held in 64 bits so that they compare directly with the exact results.
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// The caller must calculate `exact` in 64 bits, where the sum or product of two 32-bit values
// cannot overflow. For 2147483647 + 1 the exact 2147483648 exceeds kMax, so the result stays
// 2147483647.
std::int32_t FitsOr(std::int64_t exact, std::int32_t fallback) {
  return exact < kMin || exact > kMax ? fallback : static_cast<std::int32_t>(exact);
}

std::int32_t FromBits(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

// The exact quotient rounded to the nearest integer, a tie to the even one.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
  // Division truncates toward zero and the remainder takes the sign of `a`; `b` must not be 0. For
  // -7 / 2 the quotient is -3 and the remainder -1; twice 1 equals the divisor and -3 is odd, so
  // the result becomes -4. For 5 / 2 the quotient 2 is even and stays.
  std::int64_t quotient = a / b;
  const std::int64_t remainder = a % b;
  if (remainder == 0) return quotient;
  const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
  const std::int64_t divisor = b < 0 ? -b : b;
  if (twice > divisor || (twice == divisor && quotient % 2 != 0)) {
    // The direction comes from the operands because the truncated quotient may be 0 and carry no
    // sign: -2 / 3 gives 0 and is then moved to -1.
    quotient += ((a < 0) != (b < 0)) ? -1 : 1;
  }
  return quotient;
}

// The 64-bit count lets even the lowest 32-bit count be negated. From 32 on only copies of the
// sign bit are left, and a C++ shift that wide would be undefined.
std::int32_t ArithmeticShiftRight(std::int32_t a, std::int64_t count) {
  if (count < 0) return ShiftLeft(a, -count);
  if (count >= 32) return a < 0 ? -1 : 0;
  return a >> count;
}

// The low `count` bits of `a` in reverse order; beyond 32 the reversed
// pattern moves on to the left.
std::int32_t Reverse(std::int32_t a, std::int64_t count) {
  if (count <= 0) return 0;
  std::uint32_t bits = static_cast<std::uint32_t>(a);
  std::uint32_t reversed = 0;
  // Reverses all 32 bits first, which leaves the wanted ones at the top; the shift below brings
  // them down. For a = 1 and count 4, bit 0 moves to bit 31 and then down to bit 3, giving 8.
  for (int i = 0; i < 32; ++i) {
    reversed = (reversed << 1) | (bits & 1u);
    bits >>= 1;
  }
  if (count <= 32) return FromBits(count == 32 ? reversed : reversed >> (32 - count));
  return ShiftLeft(FromBits(reversed), count - 32);
}

// AND, OR and XOR and their negated forms; the NOT forms negate `b` first.
std::int32_t Logical(BinaryOperator op, std::int32_t a, std::int32_t b) {
  const bool left = a != 0;
  bool right = b != 0;
  bool negate = false;
  BinaryOperator base = op;
  // Reduces each operator to AND, OR or XOR plus two optional negations. With a = 5 and b = 0,
  // NandNot turns `right` to true, the AND is true and the final negation gives 0.
  switch (op) {
    case B::Nand: base = B::And; negate = true; break;
    case B::Nor: base = B::Or; negate = true; break;
    case B::Xnor: base = B::Xor; negate = true; break;
    case B::AndNot: base = B::And; right = !right; break;
    case B::OrNot: base = B::Or; right = !right; break;
    case B::XorNot: base = B::Xor; right = !right; break;
    case B::NandNot: base = B::And; right = !right; negate = true; break;
    case B::NorNot: base = B::Or; right = !right; negate = true; break;
    case B::XnorNot: base = B::Xor; right = !right; negate = true; break;
    default: break;
  }
  bool result = base == B::And ? (left && right) : base == B::Or ? (left || right) : (left != right);
  if (negate) result = !result;
  // True is -1, all bits set, so the result also works as a mask for the bit operators.
  return result ? -1 : 0;
}

// The integer square root, bit by bit: exact for every 32-bit value.
std::int32_t SquareRoot(std::int32_t x) {
  if (x <= 0) return 0;
  auto rest = static_cast<std::uint32_t>(x);
  std::uint32_t root = 0;
  // Tries the powers of four downward from the largest that fits, and the result is rounded down.
  // For 10, bit 4 leaves rest 6 and root 4; bit 1 then leaves rest 1 and root 3.
  for (std::uint32_t bit = 1u << 30; bit != 0; bit >>= 2) {
    if (rest >= root + bit) {
      rest -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return static_cast<std::int32_t>(root);
}

}  // namespace

// Only the order of the ranks matters. Negated forms share the rank of their base operator, so
// that NAND ranks with AND.
int UsualRank(BinaryOperator op) {
  using B = BinaryOperator;
  switch (op) {
    case B::Multiply:
    case B::MultiplyHigh:
    case B::Divide:
    case B::Remainder: return 10;
    case B::Add:
    case B::Subtract: return 9;
    case B::ShiftLeft:
    case B::ShiftRight:
    case B::ArithmeticShiftRight:
    case B::RotateLeft:
    case B::RotateRight:
    case B::Reverse: return 8;
    case B::Min:
    case B::Max: return 7;
    case B::BitAnd:
    case B::BitAndNot:
    case B::BitNand: return 6;
    case B::BitXor:
    case B::BitXorNot:
    case B::BitXnor: return 5;
    case B::BitOr:
    case B::BitOrNot:
    case B::BitNor: return 4;
    case B::And:
    case B::AndNot:
    case B::Nand:
    case B::NandNot: return 3;
    case B::Xor:
    case B::Xnor:
    case B::XorNot:
    case B::XnorNot: return 2;
    case B::Or:
    case B::Nor:
    case B::OrNot:
    case B::NorNot: return 1;
  }
  return 0;
}

std::int32_t ApplyBinaryOperator(BinaryOperator op, std::int32_t a, std::int32_t b,
                                 ErrorReporter& errors) {
  // The wide copies serve exact arithmetic and shift counts, the unsigned ones the bit patterns.
  const std::int64_t wa = a;
  const std::int64_t wb = b;
  const auto ua = static_cast<std::uint32_t>(a);
  const auto ub = static_cast<std::uint32_t>(b);
  switch (op) {
    case B::Add: return FitsOr(wa + wb, a);
    case B::Subtract: return FitsOr(wa - wb, a);
    case B::Multiply: return FitsOr(wa * wb, a);
    case B::MultiplyHigh: return ShiftRight(FitsOr(wa * wb, a), 16);
    case B::Divide:
      if (b == 0) {
        errors.reportError("Division by zero");
        return a;
      }
      // The range check matters for one case, -2147483648 / -1, whose quotient is one above the
      // maximum.
      return FitsOr(RoundedQuotient(wa, wb), a);
    case B::Remainder:
      if (b == 0) {
        errors.reportError("Division by zero");
        return a;
      }
      // The one remainder a 32-bit division cannot produce keeps `a`.
      if (wa == kMin && b == -1) return a;
      // Belongs to the truncated quotient, not the rounded one of Divide: 8 / 3 gives 3 and 8 // 3
      // gives 2. The sign follows `a`.
      return a % b;
    // MIN sets a lower limit and so returns the larger operand: 3 MIN 5 is 5. MAX sets an upper
    // limit and returns the smaller.
    case B::Min: return a > b ? a : b;
    case B::Max: return a < b ? a : b;
    case B::BitAnd: return FromBits(ua & ub);
    case B::BitOr: return FromBits(ua | ub);
    case B::BitXor: return FromBits(ua ^ ub);
    case B::BitAndNot: return FromBits(ua & ~ub);
    case B::BitOrNot: return FromBits(ua | ~ub);
    case B::BitXorNot: return FromBits(ua ^ ~ub);
    case B::BitNand: return FromBits(~(ua & ub));
    case B::BitNor: return FromBits(~(ua | ub));
    case B::BitXnor: return FromBits(~(ua ^ ub));
    case B::ShiftLeft: return ShiftLeft(a, wb);
    case B::ShiftRight: return ShiftRight(a, wb);
    case B::ArithmeticShiftRight: return ArithmeticShiftRight(a, wb);
    // std::rotl and std::rotr turn the other way for a negative count.
    case B::RotateLeft: return FromBits(std::rotl(ua, static_cast<int>(wb % 32)));
    // A full turn of 32 changes nothing, so the count is cut to -31 to 31 and its sign is kept.
    case B::RotateRight: return FromBits(std::rotr(ua, static_cast<int>(wb % 32)));
    case B::Reverse: return Reverse(a, wb);
    // Takes the word operators. Any new operator that is not one of them needs its own case above,
    // or Logical would treat it as XOR.
    default: return Logical(op, a, b);
  }
}

std::int32_t ApplyUnaryOperator(UnaryOperator op, std::int32_t x) {
  const auto ux = static_cast<std::uint32_t>(x);
  switch (op) {
    case U::Plus: return x;
    // -(-2147483648) and its absolute value do not fit and keep the operand.
    case U::Negate: return FitsOr(-static_cast<std::int64_t>(x), x);
    case U::Absolute: return x < 0 ? FitsOr(-static_cast<std::int64_t>(x), x) : x;
    case U::Increment: return FitsOr(static_cast<std::int64_t>(x) + 1, x);
    case U::Decrement: return FitsOr(static_cast<std::int64_t>(x) - 1, x);
    case U::Complement: return FromBits(~ux);
    case U::LogicalNot: return x == 0 ? -1 : 0;
    // Bit 7 decides, and whatever stood above it is replaced: 0x180 gives -128 and 0x17F gives
    // 127.
    case U::SignExtendByte: return FromBits((ux & 0x80u) ? (ux | 0xFFFFFF00u) : (ux & 0xFFu));
    case U::SignExtendWord: return FromBits((ux & 0x8000u) ? (ux | 0xFFFF0000u) : (ux & 0xFFFFu));
    case U::Decode: return ShiftLeft(1, x);
    // The position of the highest set bit counted from 1, and 0 for 0. It is one more than the
    // count Decode takes: 32 encodes to 6. Negative values give 32.
    case U::Encode: return 32 - std::countl_zero(ux);
    case U::SquareRoot: return SquareRoot(x);
    case U::LogicalValue: return x != 0 ? -1 : 0;
  }
  return x;
}

}  // namespace veltro
