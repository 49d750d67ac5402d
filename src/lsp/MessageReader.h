// The base protocol's framing on input: header lines ending in CR LF, an
// empty line, then exactly Content-Length bytes of JSON.
#pragma once

#include <string>

#include "lsp/ByteSource.h"

namespace veltro::lsp {

enum class ReadOutcome {
  Message,      // `body` holds one message's content
  BadHeader,    // a header block without a usable Content-Length; skipped
  EndOfInput,
};

class MessageReader {
 public:
  explicit MessageReader(ByteSource& source) : source_(source) {}

  ReadOutcome next(std::string& body);
  // A message (or part of one) is waiting, so reading on would not wait.
  bool pending();

 private:
  bool fill();

  ByteSource& source_;
  std::string buffer_;
  bool ended_ = false;
};

// A framed message: its Content-Length header, the empty line and the body.
std::string FrameMessage(const std::string& body);

}  // namespace veltro::lsp
