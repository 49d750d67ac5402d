// The spellings of the expression language: alternative operator spellings
// and the words that name built-in functions.
#pragma once

#include <string_view>

namespace veltro {

// The one spelling every test uses ("==" and "IS" read "=", "MOD" "//", ...);
// any other text is returned unchanged.
std::string_view NormalizeOperator(std::string_view upper);

// Whether the normalised word names a built-in function.
bool IsFunctionName(std::string_view upper);

}  // namespace veltro
