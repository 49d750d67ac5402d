// The program's version and build identity.
#pragma once

#include <string>

namespace veltro {

// The build number compiled into this program; build stamping produces the
// next one.
inline constexpr int kBuildNumber = 11;

// The project's version and the build number: "0.2.0 (00011)".
std::string VersionText();

// Names the platform the binary was built for, e.g. "Linux x86-64".
std::string BuildLabel();

}  // namespace veltro
