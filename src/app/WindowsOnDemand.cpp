#include "app/WindowsOnDemand.h"

#include <stdlib.h>

#include "app/ConsoleOutput.h"
#include "app/DisplayProbe.h"

namespace veltro {

WindowsOnDemand::WindowsOnDemand(const FrontEndFactory& makeFrontEnd, std::string commandLine)
    : makeFrontEnd_(makeFrontEnd), commandLine_(std::move(commandLine)) {}

FrontEnd* WindowsOnDemand::open() {
  if (tried_) return frontEnd_.get();
  tried_ = true;
  if (!makeFrontEnd_) return nullptr;
  const DisplayEnvironment environment = ReadDisplayEnvironment();
  const std::string platform = ReachablePlatform(environment);
  if (platform.empty()) return nullptr;
  // Qt is to use the platform that answered, not one it would pick by the
  // desktop session and that might not be there.
  if (environment.qtPlatform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  std::string failure;
  frontEnd_ = makeFrontEnd_(ProbeProgramLocation(commandLine_), failure);
  if (frontEnd_ == nullptr) {
    moduleFailed_ = true;
    PrintToStandardError("veltro: note: windows unavailable: " + failure + '\n');
  }
  return frontEnd_.get();
}

}  // namespace veltro
