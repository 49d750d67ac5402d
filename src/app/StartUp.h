// The program's entry: reads the command line and either compiles, shows
// the About window, opens the editor or stamps a build.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/ProgramLocation.h"

namespace veltro {

class Settings;

// Makes the windows of the Qt build; absent in the command-line build.
using FrontEndFactory =
    std::function<std::unique_ptr<FrontEnd>(const ProgramLocation& location, Settings& settings)>;

// `arguments` excludes the program name. Returns the exit status.
int StartUp(const std::vector<std::string>& arguments, const FrontEndFactory& makeFrontEnd);

}  // namespace veltro
