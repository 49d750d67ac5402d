// veltro: a two-pass cross-assembler for the Propeller 1.
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "base/InterruptCleanup.h"

#ifdef VELTRO_WINDOW_MODULE
#include "app/WindowModule.h"
#endif

int main(int argc, char** argv) {
  veltro::InstallInterruptCleanup();
  // Skips the program name, so argc must be at least 1.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  veltro::FrontEndFactory makeFrontEnd;
#ifdef VELTRO_WINDOW_MODULE
  // The factory holds argc by reference, so it may run only while main is active. Without the
  // macro, makeFrontEnd stays default-constructed.
  makeFrontEnd = [&argc, argv](const veltro::ProgramLocation& location, std::string& failure) {
    return veltro::LoadWindowModule(VELTRO_WINDOW_MODULE, argc, argv, location, failure);
  };
#endif
  return veltro::StartUp(arguments, makeFrontEnd);
}
