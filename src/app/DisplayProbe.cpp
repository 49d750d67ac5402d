/*
 * Finds a usable display by opening real socket connections and closing them again without
 * exchanging any data. ReachablePlatform chooses the probes from a snapshot of the environment: an
 * explicit Qt platform list is decisive, otherwise X11 is tried before Wayland. Both kinds of
 * probe end in ConnectWithin, which bounds the wait for each address.
 */
#include "app/DisplayProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/Text.h"

namespace veltro {
namespace {

// A TCP connection to a remote X server gets this long to be accepted.
constexpr int kConnectTimeoutMs = 2000;

// An unset variable and an empty one both become "", so the decisions below treat them alike.
std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Qt's platform plugins that need no display server of their own.
constexpr std::array<std::string_view, 7> kHeadlessPlatforms = {
    "offscreen", "minimal", "minimalegl", "vnc", "eglfs", "linuxfb", "vkkhrdisplay"};

// Owns one descriptor and closes it on every way out of a probe. A negative value stands for a
// failed socket call and is not closed; copying is barred because two owners would close the same
// descriptor.
class Socket {
 public:
  explicit Socket(int descriptor) : descriptor_(descriptor) {}
  ~Socket() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// Connects without blocking longer than the timeout.
bool ConnectWithin(int descriptor, const sockaddr* address, socklen_t length) {
  const int flags = fcntl(descriptor, F_GETFL);
  // Without O_NONBLOCK, connect itself could wait far longer than the timeout.
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  if (connect(descriptor, address, length) == 0) return true;
  if (errno != EINPROGRESS) return false;
  pollfd waiting{descriptor, POLLOUT, 0};
  // A timeout returns 0 and an interrupted wait -1; both count as not reachable.
  if (poll(&waiting, 1, kConnectTimeoutMs) != 1) return false;
  // Becoming writable only means that the attempt has ended, possibly in a refusal, so the
  // socket's pending error decides.
  int error = 0;
  socklen_t size = sizeof error;
  return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// A local socket by path; `abstract` puts it in Linux's abstract namespace,
// where X servers listen as well.
bool LocalSocketAccepts(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  // One byte beyond the name must fit in either form, the final NUL or the leading one. Both are
  // already zero from the initialisation of the address.
  if (path.empty() || path.size() + offset >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  // A path takes its final NUL; an abstract name its leading one instead.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  // The length has to be exact, because every counted byte belongs to an abstract name.
  // "/tmp/.X11-unix/X0" has 17 characters, so 18 bytes of sun_path count in both forms.
  const Socket socket_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return socket_.get() >= 0 && ConnectWithin(socket_.get(), reinterpret_cast<const sockaddr*>(&address), length);
}

bool TcpAccepts(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool accepted = false;
  // A host may have several addresses, for instance IPv6 and IPv4. They are tried in order until
  // one accepts, each with its own timeout, and the list is freed only after the last use.
  for (const addrinfo* entry = found; entry != nullptr && !accepted; entry = entry->ai_next) {
    const Socket socket_(socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol));
    accepted = socket_.get() >= 0 && ConnectWithin(socket_.get(), entry->ai_addr, entry->ai_addrlen);
  }
  freeaddrinfo(found);
  return accepted;
}

bool X11Reachable(const std::string& display) {
  const X11Address address = ParseX11Display(display);
  if (!address.valid) return false;
  if (!address.host.empty()) return TcpAccepts(address.host, 6000 + address.displayNumber);
  return LocalSocketAccepts(address.socketPath, false) || LocalSocketAccepts(address.socketPath, true);
}

bool WaylandReachable(const DisplayEnvironment& environment) {
  const std::string name = environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
  // An absolute name is the socket's full path; any other name is relative to the runtime
  // directory and cannot be resolved without it.
  if (StartsWith(name, "/")) return LocalSocketAccepts(name, false);
  if (environment.runtimeDirectory.empty()) return false;
  return LocalSocketAccepts(environment.runtimeDirectory + "/" + name, false);
}

// One entry of QT_QPA_PLATFORM, without its ":option" part.
bool PlatformReachable(std::string_view platform, const DisplayEnvironment& environment) {
  // "vnc:size=800x600" is compared as "vnc"; without a colon the whole entry remains.
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") return X11Reachable(environment.x11Display);
  if (StartsWith(platform, "wayland")) return WaylandReachable(environment);
  for (const std::string_view headless : kHeadlessPlatforms) {
    if (platform == headless) return true;
  }
  return false;
}

}  // namespace

DisplayEnvironment ReadDisplayEnvironment() {
  return {EnvironmentText("QT_QPA_PLATFORM"), EnvironmentText("DISPLAY"), EnvironmentText("WAYLAND_DISPLAY"),
          EnvironmentText("XDG_RUNTIME_DIR")};
}

std::string ReachablePlatform(const DisplayEnvironment& environment) {
  if (!environment.qtPlatform.empty()) {
    // Qt tries the platforms of a ";" list in turn.
    std::string_view rest = environment.qtPlatform;
    while (!rest.empty()) {
      const std::size_t end = rest.find(';');
      const std::string_view platform = rest.substr(0, end);
      // The entry is returned as written, including any options after its colon.
      if (PlatformReachable(platform, environment)) return std::string(platform);
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    // An explicit list that yields nothing does not fall back to the DISPLAY and WAYLAND_DISPLAY
    // checks below.
    return "";
  }
  if (!environment.x11Display.empty() && X11Reachable(environment.x11Display)) return "xcb";
  // WAYLAND_DISPLAY must be set here, so the default name "wayland-0" comes into play only when
  // the Qt platform list asks for Wayland.
  if (!environment.waylandDisplay.empty() && WaylandReachable(environment)) return "wayland";
  return "";
}

X11Address ParseX11Display(std::string_view display) {
  X11Address address;
  // The last colon separates the number, so a host that contains colons stays whole: "::1:0" gives
  // host "::1" and display 0.
  const std::size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return address;
  std::string_view host = display.substr(0, colon);
  if (StartsWith(host, "tcp/")) host.remove_prefix(4);
  if (host == "unix") host = {};
  std::string_view number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  // At most six digits keep the value below one million, so the sum in the loop cannot overflow an
  // int.
  if (number.empty() || number.size() > 6) return address;
  int value = 0;
  for (const char digit : number) {
    if (digit < '0' || digit > '9') return address;
    value = value * 10 + (digit - '0');
  }
  // Set only once the number has parsed, so early returns leave the address invalid.
  // "tcp/alpha:10.1" arrives here with host "alpha" and number 10, which means TCP port 6010; the
  // screen is dropped.
  address.valid = true;
  address.host = std::string(host);
  address.displayNumber = value;
  if (host.empty()) address.socketPath = "/tmp/.X11-unix/X" + std::to_string(value);
  return address;
}

}  // namespace veltro
