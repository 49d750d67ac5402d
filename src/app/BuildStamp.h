// Build stamping ("/?:MAKE:VERSION"): records the version for the build
// scripts and advances the build counter for the next build of the program.
#pragma once

#include <string>

#include "app/Settings.h"
#include "base/FileSystem.h"

namespace veltro {

inline constexpr const char* kRunBatchFile = "${RUN}.BAT";
inline constexpr const char* kBuildNumberHeader = "build_number.h";

// Writes "${RUN}.BAT" ("SET VERSION=<version> <date>"), takes "BuildNumber"
// of the settings section "Version" (0 means the compiled-in number), adds
// 1, stores it, and writes build_number.h declaring it; both files in the
// working directory. The settings file is locked meanwhile, so concurrent
// stamps add one each. Returns the exit status: 0, or 1 when a file could
// not be written, the lock not taken or the number is already 2147483647
// (the reason goes to standard error).
int StampBuild(Settings& settings, const std::string& versionText, const std::string& dateText,
               FileSystem& files);

}  // namespace veltro
