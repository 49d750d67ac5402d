// The program's persistent values (window positions, the build counter) in
// its settings file: a current file and section, and reads and writes of
// text and number values. The file is read afresh for every read and written
// whole for every write, so other programs' changes are never lost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/ProgramLocation.h"
#include "base/FileSystem.h"

namespace veltro {

class Settings {
 public:
  explicit Settings(ProgramLocation location);

  // The empty path selects the default file at the next setSettingsSection.
  void setSettingsFile(std::string path);
  // Also fills in the default file when none is set.
  void setSettingsSection(std::string name);

  // A missing or empty value gives the default; a value is cut to 254
  // characters, as the 255-character buffer of the profile functions does.
  std::string readSettingText(std::string_view key, std::string_view defaultText);
  // The number at the start of the value (ParseSettingNumber).
  std::int32_t readSettingNumber(std::string_view key, std::int32_t defaultValue);

  // Creates the file, its directory and the section as needed, replacing
  // the file through a temporary file and a rename. A file the user may not
  // write is left alone. Returns an error text, empty on success.
  std::string writeSettingText(std::string_view key, std::string_view value);
  std::string writeSettingNumber(std::string_view key, std::int32_t value);

  // An exclusive lock on "<current file>.lock" beside the current file, for
  // a read, change and write that other processes must not interleave. Null,
  // with *errorText set, when the lock cannot be had.
  std::unique_ptr<FileLock> lockSettingsFile(std::string* errorText);

  // settingsDirectory + programName + ".INI".
  std::string defaultSettingsFile() const;
  const std::string& settingsFile() const { return file_; }
  const std::string& settingsSection() const { return section_; }

 private:
  std::string currentFile() const;

  ProgramLocation location_;
  std::string file_;
  std::string section_;
  LocalFileSystem files_;
};

// Leading blanks skipped, an optional sign, decimal digits with an optional
// fraction, rounded to the nearest whole number (halves away from zero) and
// kept within 32 bits; 0 when there are no digits ("1200abc" is 1200).
std::int32_t ParseSettingNumber(std::string_view text);

}  // namespace veltro
