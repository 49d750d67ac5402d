// veltro: a two-pass cross-assembler for the Propeller 1.
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "base/InterruptCleanup.h"

#ifdef VELTRO_HAVE_UI
#include "ui/QtFrontEnd.h"
#endif

int main(int argc, char** argv) {
  veltro::InstallInterruptCleanup();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  veltro::FrontEndFactory makeFrontEnd;
#ifdef VELTRO_HAVE_UI
  makeFrontEnd = [&argc, argv](const veltro::ProgramLocation& location, veltro::Settings& settings) {
    return veltro::MakeQtFrontEnd(argc, argv, location, settings);
  };
#endif
  return veltro::StartUp(arguments, makeFrontEnd);
}
