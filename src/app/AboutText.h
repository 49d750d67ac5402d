// The texts of the About window, shared by the window and the plain
// command-line build (which prints them).
#pragma once

#include <string>

namespace veltro {

inline constexpr const char* kAboutCaption = "About the Veltro Compiler";
inline constexpr const char* kMakerTrademark = "Veltro is a trademark of the Veltro developers.";
inline constexpr const char* kChipTrademark = "Propeller (TM) is a Trademark of Parallax Inc.";
inline constexpr const char* kSupportNotice =
    "This program is not provided by, not supported by, nor\r\nendorsed by Parallax Inc.";

// BuildLabel, " Version ", VersionText.
std::string AboutVersionText();

}  // namespace veltro
