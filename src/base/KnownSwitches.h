// The switches the program reads, so that a mistyped one ("/LSIT") can be
// pointed out instead of being ignored in silence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltro {

// Whether some switch test of the program would see `option` (one switch,
// "/" and its name), by the same matching rules as the switch test itself:
// "/LISTING" counts as "/LIST", "/DEBUG:FOO" as nothing.
bool IsKnownSwitch(std::string_view option);

// The switches of a switch text ("/LIST /LSIT/FOO") that no test would see,
// in order, as written.
std::vector<std::string> UnknownSwitches(std::string_view switches);

}  // namespace veltro
