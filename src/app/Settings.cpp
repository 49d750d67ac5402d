/*
 * Reads and writes single values of an INI file, keeping the chosen file and section between calls
 * but not the file's contents. Numbers travel as text through readSettingText and
 * writeSettingText, so both kinds share one path to the file. The writes take no lock themselves:
 * a caller that reads a value, changes it and writes it back has to hold lockSettingsFile
 * meanwhile.
 */
#include "app/Settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

#include "app/IniFile.h"
#include "base/Paths.h"
#include "base/Text.h"

namespace veltro {
namespace {

// The profile functions copy into a 255-character buffer that keeps one
// place for the closing zero.
constexpr std::size_t kLongestValue = 254;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Settings::Settings(ProgramLocation location) : location_(std::move(location)) {}

void Settings::setSettingsFile(std::string path) { file_ = std::move(path); }

void Settings::setSettingsSection(std::string name) {
  if (file_.empty()) file_ = defaultSettingsFile();
  section_ = std::move(name);
}

std::string Settings::defaultSettingsFile() const {
  return location_.settingsDirectory + location_.programName + ".INI";
}

std::string Settings::currentFile() const { return file_.empty() ? defaultSettingsFile() : file_; }

std::string Settings::readSettingText(std::string_view key, std::string_view defaultText) {
  const std::optional<std::string> stored = IniFile::Read(files_, currentFile()).value(section_, key);
  std::string copied = stored ? *stored : std::string(defaultText);
  // The buffer ends at its first zero character.
  copied = copied.substr(0, std::min({copied.find('\0'), copied.size(), kLongestValue}));
  // A stored value that is empty or starts with a zero character falls back to the default, which
  // is then returned uncut.
  if (copied.empty()) return std::string(defaultText);
  return copied;
}

std::int32_t Settings::readSettingNumber(std::string_view key, std::int32_t defaultValue) {
  // A stored value without digits gives 0, not the default; the default serves only when the value
  // is missing or empty.
  return ParseSettingNumber(readSettingText(key, DecimalText(defaultValue)));
}

std::string Settings::writeSettingText(std::string_view key, std::string_view value) {
  const std::string path = currentFile();
  // The rename would replace a read-only file; its mode says it is not to
  // be changed.
  if (files_.kindOf(path) == FileKind::Regular && ::access(path.c_str(), W_OK) != 0) {
    return std::strerror(errno);
  }
  IniFile file = IniFile::Read(files_, path);
  file.setValue(section_, key, value);
  return file.write(files_, path);
}

std::string Settings::writeSettingNumber(std::string_view key, std::int32_t value) {
  return writeSettingText(key, DecimalText(value));
}

std::unique_ptr<FileLock> Settings::lockSettingsFile(std::string* errorText) {
  const std::string path = currentFile();
  const std::string directory = ParentPath(path);
  // The lock file cannot be created in a missing directory, and before the first write the
  // directory may not exist yet.
  if (!directory.empty()) CreateDirectories(directory);
  return files_.lockExclusive(path + ".lock", errorText);
}

std::int32_t ParseSettingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == TAB)) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  // Only the first fraction digit matters when halves round away from zero.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t whole = 0;
  bool anyDigit = false;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    anyDigit = true;
    // Capping at 2147483648 after each digit keeps a long number from overflowing 64 bits, and
    // this limit, one above the largest positive result, leaves -2147483648 reachable.
    whole = std::min(whole * 10 + (text[at] - '0'), kLimit);
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (at < text.size() && IsDigit(text[at])) {
      anyDigit = true;
      // "-2.5" gives 2, then 3, then -3; "2.49" stays 2, as its first fraction digit is 4.
      if (text[at] >= '5') whole = std::min(whole + 1, kLimit);
    }
  }
  if (!anyDigit) return 0;
  const std::int64_t value = negative ? -whole : std::min(whole, kLimit - 1);
  return static_cast<std::int32_t>(value);
}

}  // namespace veltro
