// The windows, as start-up sees them. The Qt build provides one; the plain
// command-line build has none.
#pragma once

#include <string>

#include "base/Platform.h"

namespace veltro {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Whether windows can be shown at all (a display is reachable).
  virtual bool hasDisplay() = 0;

  // Shows the About window; returns the exit status when it is closed.
  virtual int runAbout() = 0;

  // Opens the source editor; returns the exit status when it is closed.
  // `settingsDirectory` ends with "/"; its Run writes "${CODE}.ASM" there.
  virtual int runEditor(const std::string& settingsDirectory) = 0;

  // A modal message box.
  virtual void showMessage(const std::string& text, MessageKind kind, const std::string& title) = 0;

  // Shows the listing window of a command-line compilation and returns when
  // it is closed.
  virtual void showListing(const std::string& path) = 0;
};

}  // namespace veltro
