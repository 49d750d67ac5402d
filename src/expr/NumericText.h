// The numeric reading of a text, as the VAL function does it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace veltro {

// Blanks and tabs are ignored wherever they stand. Reads an optional sign,
// decimal digits, an optional point with digits and an optional exponent
// ("E" or "D", optional sign, digits) up to the first character that does
// not fit, or "&H"/"&O" and hexadecimal/octal digits as a 32-bit pattern. The
// value is rounded to the nearest integer, a tie to the even one; a text that
// does not start with a number reads as 0. Empty when the value does not fit
// in 32 bits.
std::optional<std::int32_t> ReadNumericText(std::string_view text);

}  // namespace veltro
