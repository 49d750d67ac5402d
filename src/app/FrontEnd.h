// The windows, as start-up sees them. They live in the window module
// (veltro-windows.so), which the program opens only when a window is needed.
#pragma once

#include <string>

#include "app/ProgramLocation.h"
#include "base/Platform.h"

namespace veltro {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows the About window; returns the exit status when it is closed.
  virtual int runAbout() = 0;

  // Opens the source editor; returns the exit status when it is closed.
  // Its Run writes "${CODE}.ASM" into the settings directory.
  virtual int runEditor() = 0;

  // A modal message box.
  virtual void showMessage(const std::string& text, MessageKind kind, const std::string& title) = 0;

  // Shows the listing window of a command-line compilation and returns when
  // it is closed.
  virtual void showListing(const std::string& path) = 0;
};

// The window module's one entry point, looked up by this name. It returns a
// new front end (the caller deletes it), or null when `versionText` is not
// the module's own VersionText, so a module of another build is never used.
// `argc` and `argv` must outlive the front end (Qt keeps them).
inline constexpr const char* kWindowModuleEntryName = "veltro_windows_front_end";
using WindowModuleEntry = FrontEnd* (*)(const char* versionText, int* argc, char** argv,
                                        const ProgramLocation* location);

}  // namespace veltro
