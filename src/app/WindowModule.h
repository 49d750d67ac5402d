// Opens the window module (veltro-windows.so) and asks its entry point for
// the front end. The module lies next to the program in the build tree and
// in ../lib/veltro/ beside an installed program's bin/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/ProgramLocation.h"

namespace veltro {

// The places looked at, in order, for a program in `programDirectory`
// (which ends with "/").
std::vector<std::string> WindowModuleCandidates(const std::string& programDirectory,
                                                const std::string& moduleName);

// The front end, or null with `failure` saying why (no module found, the
// loader's own message, no entry point, a module of another version). The
// module stays loaded for the rest of the run.
std::unique_ptr<FrontEnd> LoadWindowModule(const std::string& moduleName, int& argc, char** argv,
                                           const ProgramLocation& location, std::string& failure);

}  // namespace veltro
