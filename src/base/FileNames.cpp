/*
 * Judges and cuts names by their characters alone, without asking the disk; IsLongFileName strips
 * the directories and leaves the verdict to BreaksEightDotThree.
 */
#include "base/FileNames.h"

#include "base/FileSystem.h"

namespace veltro {

bool BreaksEightDotThree(std::string_view name) {
  if (name.find(' ') != std::string_view::npos) return true;
  enum { kStart, kName, kExtension } part = kStart;
  int room = 8;
  bool result = false;
  for (const char c : name) {
    if (c == ':') {
      // A drive is one leading character, so "C:" arrives here with room 7. Room 0 then lets only
      // "\" or "." follow: "C:FOO" breaks the rule.
      if (part != kStart || room != 7) result = true;
      room = 0;
      part = kName;
    } else if (c == '\\') {
      room = 8;
      part = kName;
    } else if (c == '.') {
      if (part == kExtension) result = true;
      room = 3;
      part = kExtension;
    } else {
      room -= 1;
      if (room < 0) result = true;
    }
  }
  return result;
}

bool IsLongFileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return BreaksEightDotThree(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string BareFileName(std::string_view path, bool dropExtension) {
  const std::size_t separator = path.find_last_of("/\\");
  std::string name(separator == std::string_view::npos ? path : path.substr(separator + 1));
  if (dropExtension) {
    // Searched in the bare name, so a dot in a directory is never cut. "A.B.ASM" gives "A.B",
    // ".ASM" an empty name.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
  }
  return name;
}

}  // namespace veltro
