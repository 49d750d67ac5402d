// The windows, opened the first time one is needed: only then is the
// display tried, the settings location probed and the window module loaded.
// When the windows cannot be had, the caller does what the command-line
// build does without a display.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/FrontEnd.h"
#include "app/ProgramLocation.h"

namespace veltro {

// Makes the windows for the program at `location`, or returns null with
// `failure` saying why. Absent in a build without the window module.
using FrontEndFactory =
    std::function<std::unique_ptr<FrontEnd>(const ProgramLocation& location, std::string& failure)>;

class WindowsOnDemand {
 public:
  WindowsOnDemand(const FrontEndFactory& makeFrontEnd, std::string commandLine);

  // The windows, or null: no window module in this build, no reachable
  // display, or a module that failed (then one note on standard error,
  // "veltro: note: windows unavailable: ..."). Decided on the first call.
  FrontEnd* open();

  bool built() const { return static_cast<bool>(makeFrontEnd_); }
  // Whether open() found a display and failed only for want of the module.
  bool moduleFailed() const { return moduleFailed_; }

 private:
  const FrontEndFactory& makeFrontEnd_;
  std::string commandLine_;
  bool tried_ = false;
  bool moduleFailed_ = false;
  std::unique_ptr<FrontEnd> frontEnd_;
};

}  // namespace veltro
