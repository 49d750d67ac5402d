/*
 * Pushes bytes to a descriptor until all are taken, looping because write(2) may accept only part
 * of them or be interrupted.
 */
#include "lsp/ByteSink.h"

#include <cerrno>

#include <unistd.h>

namespace veltro::lsp {

void DescriptorSink::write(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failed_ = true;
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }
}

}  // namespace veltro::lsp
