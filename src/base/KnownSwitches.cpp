/*
 * Splits a switch text at "/" and blanks and collects the pieces that match nothing in a fixed
 * table; HasUpperOptionIn decides each match.
 */
#include "base/KnownSwitches.h"

#include <array>

#include "base/OptionString.h"
#include "base/Text.h"

namespace veltro {
namespace {

// Each form with ":" needs its own entry: "/LIST" inside "/LIST:CODE" is followed by ":" and so
// does not match it.
constexpr std::array<std::string_view, 22> kKnownSwitches = {
    "/STRICT",    "/NOSTRICT",  "/DEBUG",     "/IDE:VELTRO", "/MPASM",      "/BOOT:MIN",
    "/LIST",      "/LIST:CODE", "/LIST:PASS1", "/LIST:SYM",  "/LIST:ALL",   "/LIST:SORT",
    "/LIST:STAT", "/LIST:VIEW", "/?",          "/DEBUG:EDIT", "/DEBUG:ARGS", "/?:MAKE:VERSION",
    "/NODISK",    "/WERROR",    "/NOWARN",     "/VERBOSE",
};

bool IsSwitchBreak(char c) { return c == '/' || c == ' ' || c == '\t'; }

}  // namespace

// The known switches are written in upper case already.
bool IsKnownSwitch(std::string_view option) {
  const std::string upperOption = ToUpper(option);
  for (const std::string_view known : kKnownSwitches) {
    if (HasUpperOptionIn(upperOption, known)) return true;
  }
  return false;
}

std::vector<std::string> UnknownSwitches(std::string_view switches) {
  std::vector<std::string> unknown;
  std::size_t at = 0;
  while (at < switches.size()) {
    if (switches[at] != '/') {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < switches.size() && !IsSwitchBreak(switches[end])) ++end;
    const std::string_view option = switches.substr(at, end - at);
    // A lone "/" is passed over; a repeated unknown switch is listed each time.
    if (option.size() > 1 && !IsKnownSwitch(option)) unknown.emplace_back(option);
    // Not end + 1, as the break may itself open the next switch: in "/LSIT/FOO" end is 5, the
    // second "/".
    at = end;
  }
  return unknown;
}

}  // namespace veltro
