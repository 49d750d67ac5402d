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

// Tries the connections Qt would make and names the platform that answered,
// "" when none did. With QT_QPA_PLATFORM set, its first entry that can be
// had: the X server named by DISPLAY for "xcb", the Wayland socket for
// "wayland...", or a platform that needs no display server (offscreen,
// minimal, vnc, eglfs, linuxfb, ...); a name Qt does not ship counts as
// unreachable, since Qt could not load it either. Without it, "xcb" when the
// X server answers (the platform every Qt installation has), else "wayland"
// when the Wayland socket does.
std::string ReachablePlatform(const DisplayEnvironment& environment);
inline bool DisplayReachable(const DisplayEnvironment& environment) {
  return !ReachablePlatform(environment).empty();
}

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
