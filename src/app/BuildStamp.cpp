#include "app/BuildStamp.h"

#include <cstdint>
#include <iostream>

#include "base/Text.h"
#include "base/Version.h"

namespace veltro {
namespace {

bool WriteFile(FileSystem& files, const std::string& path, const std::string& text) {
  const std::string error = files.writeWhole(path, text);
  if (error.empty()) return true;
  std::cerr << "veltro: cannot write " << path << ": " << error << '\n';
  return false;
}

std::int32_t NextBuildNumber(Settings& settings) {
  settings.setSettingsFile("");
  settings.setSettingsSection("Version");
  std::int32_t current = settings.readSettingNumber("BuildNumber", 0);
  if (current == 0) current = kBuildNumber;
  // Unsigned, so the largest number wraps instead of overflowing.
  const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(current) + 1u);
  settings.writeSettingNumber("BuildNumber", next);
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
  const std::int32_t number = NextBuildNumber(settings);
  return WriteFile(files, kBuildNumberHeader, BuildNumberDeclaration(number)) ? 0 : 1;
}

}  // namespace veltro
