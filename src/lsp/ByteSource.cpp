/*
 * Appends input to the caller's string, from a descriptor in chunks of up to 65536 bytes or from
 * prepared pieces.
 */
#include "lsp/ByteSource.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace veltro::lsp {

bool DescriptorSource::read(std::string& into) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

bool DescriptorSource::ready() {
  // Timeout 0 makes poll answer at once; a hangup also counts as ready.
  pollfd wanted{fd_, POLLIN, 0};
  return ::poll(&wanted, 1, 0) > 0;
}

bool TextSource::read(std::string& into) {
  if (next_ >= pieces_.size()) return false;
  into += pieces_[next_++];
  return true;
}

}  // namespace veltro::lsp
