#include "base/Version.h"

#include "base/Text.h"

namespace veltro {

std::string VersionText() { return "0.00 (" + FormatDecimal(kBuildNumber, 5) + ")"; }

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
