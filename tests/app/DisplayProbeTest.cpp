/*
 * Checks how an X11 display value is parsed, whether a display server answers, and which Qt
 * platform is chosen from that. The tests fill a DisplayEnvironment by hand, so the variables of
 * the real session play no part. FreeDisplay supplies a display number that nobody answers;
 * listening sockets opened by the tests act as servers. No real X or Wayland server is needed.
 */
#include "app/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "ScratchDirectory.h"

namespace veltro {
namespace {

// One display value and the address expected from it. An empty socketPath goes with a display on a
// named host, which has no local socket.
struct DisplayCase {
  const char* display;
  bool valid;
  const char* host;
  int number;
  const char* socketPath;
};

TEST(DisplayProbeTest, DisplayValuesNameTheServersSocket) {
  // The screen after the dot is dropped, so ":12.1" is display 12. The "unix" host means the local
  // machine, and a "tcp/" prefix is cut off the host. A value without a colon, without digits or
  // with seven digits is refused.
  const std::vector<DisplayCase> cases = {
      {":0", true, "", 0, "/tmp/.X11-unix/X0"},
      {":12.1", true, "", 12, "/tmp/.X11-unix/X12"},
      {"unix:3", true, "", 3, "/tmp/.X11-unix/X3"},
      {"remote.example:2.0", true, "remote.example", 2, ""},
      {"tcp/10.0.0.5:1", true, "10.0.0.5", 1, ""},
      {"", false, "", 0, ""},
      {"0", false, "", 0, ""},
      {":", false, "", 0, ""},
      {":x", false, "", 0, ""},
      {":1234567", false, "", 0, ""},
  };
  for (const DisplayCase& c : cases) {
    const X11Address address = ParseX11Display(c.display);
    EXPECT_EQ(address.valid, c.valid) << c.display;
    if (!c.valid) continue;
    EXPECT_EQ(address.host, c.host) << c.display;
    EXPECT_EQ(address.displayNumber, c.number) << c.display;
    EXPECT_EQ(address.socketPath, c.socketPath) << c.display;
  }
}

// A display number with neither a local socket nor an abstract one.
std::string FreeDisplay() {
  // High numbers stay clear of the displays in ordinary use; 917 to 1016 gives a hundred tries.
  for (int number = 917; number < 1017; ++number) {
    DisplayEnvironment environment;
    environment.x11Display = ":" + std::to_string(number);
    if (!DisplayReachable(environment)) return environment.x11Display;
  }
  // Every candidate answered. Tests that depend on a silent display assert that the result is not
  // empty.
  return "";
}

TEST(DisplayProbeTest, NothingToConnectToIsNoDisplay) {
  EXPECT_FALSE(DisplayReachable({}));
  DisplayEnvironment environment;
  environment.x11Display = FreeDisplay();
  ASSERT_FALSE(environment.x11Display.empty());
  EXPECT_FALSE(DisplayReachable(environment));
  // The environment is reused and its fields stay set, so the silent X display is still named in
  // all the checks that follow.
  environment.qtPlatform = "xcb";
  EXPECT_FALSE(DisplayReachable(environment));
  environment.qtPlatform = "wayland";
  environment.runtimeDirectory = "/nonexistent-runtime";
  EXPECT_FALSE(DisplayReachable(environment));
  environment.qtPlatform = "not-a-qt-platform";
  EXPECT_FALSE(DisplayReachable(environment));
}

TEST(DisplayProbeTest, HeadlessPlatformsNeedNoServer) {
  DisplayEnvironment environment;
  environment.x11Display = FreeDisplay();
  // The chosen entry comes back whole, with its options after the colon. From a list separated by
  // semicolons only that one entry is returned: xcb has no server here, so offscreen is taken.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"offscreen", "offscreen"}, {"minimal", "minimal"}, {"vnc:size=800x600", "vnc:size=800x600"},
      {"xcb;offscreen", "offscreen"},  // the first entry that can be had
  };
  for (const auto& [platform, chosen] : cases) {
    environment.qtPlatform = platform;
    EXPECT_EQ(ReachablePlatform(environment), chosen) << platform;
  }
}

// A listening socket in Linux's abstract namespace, where X servers listen
// too; closed with the test.
class AbstractListener {
 public:
  explicit AbstractListener(const std::string& name) : descriptor_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name begins with a zero byte. The address is zeroed, so copying from the second
    // byte leaves that zero in place.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // The length must end with the name, because trailing zeros would count as part of an abstract
    // name. "/tmp/.X11-unix/X917" has 19 characters, which gives 2 + 1 + 19 = 22 on Linux.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    listening_ = descriptor_ >= 0 && bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                 listen(descriptor_, 4) == 0;
  }
  ~AbstractListener() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  bool listening() const { return listening_; }

 private:
  int descriptor_;
  bool listening_ = false;
};

TEST(DisplayProbeTest, AnAnsweringXServerMeansXcb) {
  const std::string display = FreeDisplay();
  ASSERT_FALSE(display.empty());
  // substr(1) drops the colon: ":917" becomes the socket name ending in X917. No socket file
  // exists, so the probe has to find the server by its abstract name.
  const AbstractListener server("/tmp/.X11-unix/X" + display.substr(1));
  ASSERT_TRUE(server.listening());
  DisplayEnvironment environment;
  environment.x11Display = display;
  EXPECT_EQ(ReachablePlatform(environment), "xcb");
  environment.qtPlatform = "xcb";
  EXPECT_EQ(ReachablePlatform(environment), "xcb");
  environment.qtPlatform = "wayland;xcb";  // no Wayland socket: the next entry
  EXPECT_EQ(ReachablePlatform(environment), "xcb");
}

TEST(DisplayProbeTest, AListeningWaylandSocketIsADisplay) {
  testing::ScratchDirectory directory;
  const std::string path = directory.path() + "wayland-7";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, since the copy below takes the terminating zero along.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Nothing accepts here, so the connections wait in the queue. A test with more probes may need a
  // larger backlog than 4.
  ASSERT_EQ(listen(listener, 4), 0);

  DisplayEnvironment environment;
  environment.waylandDisplay = "wayland-7";
  environment.runtimeDirectory = directory.path();
  EXPECT_EQ(ReachablePlatform(environment), "wayland");
  environment.x11Display = FreeDisplay();  // an X server that does not answer changes nothing
  EXPECT_EQ(ReachablePlatform(environment), "wayland");
  environment.waylandDisplay = path;  // an absolute name needs no runtime directory
  environment.runtimeDirectory.clear();
  EXPECT_TRUE(DisplayReachable(environment));
  environment.qtPlatform = "wayland";
  EXPECT_TRUE(DisplayReachable(environment));
  // Closing a socket does not delete its file; that goes with the scratch directory.
  close(listener);
}

}  // namespace
}  // namespace veltro
