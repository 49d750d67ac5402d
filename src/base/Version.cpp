#include "base/Version.h"

#include "base/Text.h"

// The build passes project(VERSION ...) of the top CMakeLists.txt, the one
// place the version is written.
#ifndef VELTRO_VERSION
#error "VELTRO_VERSION is defined by the build, from project(VERSION) in CMakeLists.txt"
#endif

namespace veltro {

std::string VersionText() { return VELTRO_VERSION " (" + FormatDecimal(kBuildNumber, 5) + ")"; }

std::string BuildLabel() {
#if defined(__x86_64__)
  return "Linux x86-64";
#elif defined(__aarch64__)
  return "Linux AArch64";
#elif defined(__i386__)
  return "Linux x86";
#else
  return "Linux";
#endif
}

}  // namespace veltro
