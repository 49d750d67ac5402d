#include "app/ConsolePlatform.h"

#include <iostream>

namespace veltro {

ConsolePlatform::ConsolePlatform(ProcessFacts facts, FrontEnd* frontEnd)
    : facts_(std::move(facts)), frontEnd_(frontEnd) {}

void ConsolePlatform::showMessage(const std::string& text, MessageKind, const std::string&) {
  std::cerr << text << '\n';
}

void ConsolePlatform::showListing(const std::string& path) {
  if (frontEnd_ != nullptr && frontEnd_->hasDisplay()) {
    frontEnd_->showListing(path);
  } else {
    std::cerr << path << '\n';
  }
}

}  // namespace veltro
