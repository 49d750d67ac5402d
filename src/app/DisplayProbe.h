// Whether the windows' display can really be reached, found out before Qt
// is started: Qt aborts the program when it cannot open its display.
#pragma once

#include <string>
#include <string_view>

namespace veltro {

// The environment variables the decision reads.
struct DisplayEnvironment {
  std::string qtPlatform;      // QT_QPA_PLATFORM
  std::string x11Display;      // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string runtimeDirectory;  // XDG_RUNTIME_DIR
};

DisplayEnvironment ReadDisplayEnvironment();

// Tries the connections Qt would make: the X server named by DISPLAY, the
// Wayland socket, or a platform of QT_QPA_PLATFORM that needs no display
// server (offscreen, minimal, vnc, eglfs, linuxfb, ...). A platform name Qt
// does not ship counts as unreachable, since Qt could not load it either.
bool DisplayReachable(const DisplayEnvironment& environment);

// Where the X server of a DISPLAY value listens.
struct X11Address {
  bool valid = false;
  std::string host;        // empty: this machine, through its local socket
  int displayNumber = 0;   // the TCP port is 6000 + displayNumber
  std::string socketPath;  // the local socket, "/tmp/.X11-unix/X" + number
};

// "[host]:number[.screen]", also "unix:number" and "tcp/host:number".
X11Address ParseX11Display(std::string_view display);

}  // namespace veltro
