// The windows of the window module, as start-up sees them. The application
// object is made only when a window is really shown.
#pragma once

#include <memory>

#include "app/FrontEnd.h"
#include "app/ProgramLocation.h"

namespace veltro {

// `argc` and `argv` must outlive the front end (Qt keeps them).
std::unique_ptr<FrontEnd> MakeQtFrontEnd(int& argc, char** argv, const ProgramLocation& location);

}  // namespace veltro

// The module's entry point (kWindowModuleEntryName), for dlopen and dlsym.
extern "C" veltro::FrontEnd* veltro_windows_front_end(const char* versionText, int* argc, char** argv,
                                                      const veltro::ProgramLocation* location);
