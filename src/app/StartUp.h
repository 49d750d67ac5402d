// The program's entry: reads the command line and either compiles, shows
// the About window, opens the editor or stamps a build.
#pragma once

#include <string>
#include <vector>

#include "app/WindowsOnDemand.h"

namespace veltro {

// `arguments` excludes the program name. Returns the exit status.
// `makeFrontEnd` is called only when a window is to be shown and a display
// can be reached; a compilation never calls it.
int StartUp(const std::vector<std::string>& arguments, const FrontEndFactory& makeFrontEnd);

}  // namespace veltro
