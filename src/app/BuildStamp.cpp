#include "app/BuildStamp.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "app/ConsoleOutput.h"
#include "base/Text.h"
#include "base/Version.h"

namespace veltro {
namespace {

bool WriteFile(FileSystem& files, const std::string& path, const std::string& text) {
  const std::string error = files.writeWhole(path, text);
  if (error.empty()) return true;
  PrintToStandardError("veltro: cannot write " + path + ": " + error + '\n');
  return false;
}

// Reads, advances and stores the counter; nothing when it cannot be stored
// or has no next number (the reason goes to standard error). The caller
// holds the settings file's lock.
std::optional<std::int32_t> NextBuildNumber(Settings& settings) {
  std::int32_t current = settings.readSettingNumber("BuildNumber", 0);
  if (current == 0) current = kBuildNumber;
  if (current == std::numeric_limits<std::int32_t>::max()) {
    PrintToStandardError("veltro: the build number " + DecimalText(current) + " in " + settings.settingsFile() +
                         " is the largest there is\n");
    return std::nullopt;
  }
  const std::int32_t next = current + 1;
  const std::string error = settings.writeSettingNumber("BuildNumber", next);
  if (!error.empty()) {
    PrintToStandardError("veltro: cannot write " + settings.settingsFile() + ": " + error + '\n');
    return std::nullopt;
  }
  return next;
}

std::string BuildNumberDeclaration(std::int32_t number) {
  std::string text = "// Written by build stamping (veltro /?:MAKE:VERSION).";
  text += CRLF;
  text += "#pragma once";
  text += CRLF;
  text += CRLF;
  text += "constexpr int buildNumber = " + DecimalText(number) + ";";
  text += CRLF;
  return text;
}

}  // namespace

int StampBuild(Settings& settings, const std::string& versionText, const std::string& dateText,
               FileSystem& files) {
  std::string batch = "SET VERSION=" + versionText + " " + dateText;
  batch += CRLF;
  if (!WriteFile(files, kRunBatchFile, batch)) return 1;
  settings.setSettingsFile("");
  settings.setSettingsSection("Version");
  // Concurrent stamps (a parallel make) each get their own number: the read,
  // increment and write happen under the lock, and so does the header, so
  // the last header written holds the highest number.
  std::string lockError;
  const std::unique_ptr<FileLock> lock = settings.lockSettingsFile(&lockError);
  if (!lock) {
    PrintToStandardError("veltro: cannot lock " + settings.settingsFile() + ".lock: " + lockError + '\n');
    return 1;
  }
  const std::optional<std::int32_t> number = NextBuildNumber(settings);
  if (!number) return 1;
  return WriteFile(files, kBuildNumberHeader, BuildNumberDeclaration(*number)) ? 0 : 1;
}

}  // namespace veltro
