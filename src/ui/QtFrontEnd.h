// The windows of the Qt build, as start-up sees them. The application
// object is made only when a window is really shown, so a plain compilation
// never starts Qt.
#pragma once

#include <memory>

#include "shell/FrontEnd.h"
#include "shell/ProgramLocation.h"
#include "shell/Settings.h"

namespace veltro {

// `argc` and `argv` must outlive the front end (Qt keeps them).
std::unique_ptr<FrontEnd> MakeQtFrontEnd(int& argc, char** argv, const ProgramLocation& location,
                                         Settings& settings);

}  // namespace veltro
