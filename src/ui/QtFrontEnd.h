// The windows of the Qt build, as start-up sees them. The application
// object is made only when a window is really shown, so a plain compilation
// never starts Qt.
#pragma once

#include <memory>

#include "app/FrontEnd.h"
#include "app/ProgramLocation.h"
#include "app/Settings.h"

namespace veltro {

// `argc` and `argv` must outlive the front end (Qt keeps them).
std::unique_ptr<FrontEnd> MakeQtFrontEnd(int& argc, char** argv, const ProgramLocation& location,
                                         Settings& settings);

}  // namespace veltro
