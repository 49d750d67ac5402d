#include "app/WindowsOnDemand.h"

#include <iostream>

#include "app/DisplayProbe.h"

namespace veltro {

WindowsOnDemand::WindowsOnDemand(const FrontEndFactory& makeFrontEnd, std::string commandLine)
    : makeFrontEnd_(makeFrontEnd), commandLine_(std::move(commandLine)) {}

FrontEnd* WindowsOnDemand::open() {
  if (tried_) return frontEnd_.get();
  tried_ = true;
  if (!makeFrontEnd_ || !DisplayReachable(ReadDisplayEnvironment())) return nullptr;
  std::string failure;
  frontEnd_ = makeFrontEnd_(ProbeProgramLocation(commandLine_), failure);
  if (frontEnd_ == nullptr) {
    moduleFailed_ = true;
    std::cerr << "veltro: note: windows unavailable: " << failure << '\n';
  }
  return frontEnd_.get();
}

}  // namespace veltro
