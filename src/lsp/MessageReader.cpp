/*
 * Cuts a byte stream into message bodies and frames outgoing ones. Bytes gather in one buffer
 * until a header block and its body are complete; whatever follows stays there for the next call,
 * so one read may serve several messages.
 */
#include "lsp/MessageReader.h"

#include <charconv>
#include <cstddef>

#include "base/Text.h"

namespace veltro::lsp {

namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
// In capitals because the field name is compared after ToUpper, which makes the match ignore case.
constexpr std::string_view kLengthField = "CONTENT-LENGTH:";
// A length beyond this is taken for garbage rather than waited for.
constexpr std::size_t kMaxContentLength = 64u << 20;

// The value of the Content-Length field, -1 when absent or not a number.
long long ContentLength(std::string_view headers) {
  long long length = -1;
  std::size_t start = 0;
  while (start < headers.size()) {
    std::size_t end = headers.find("\r\n", start);
    if (end == std::string_view::npos) end = headers.size();
    const std::string_view line = headers.substr(start, end - start);
    if (ToUpper(line.substr(0, kLengthField.size())) == kLengthField) {
      const std::string value = TrimBlanks(line.substr(kLengthField.size()));
      long long parsed = -1;
      const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
      // The whole value must be digits: "12x" gives -1. If the field is repeated, the last one
      // counts.
      length = (error == std::errc() && rest == value.data() + value.size() && parsed >= 0) ? parsed : -1;
    }
    start = end + 2;
  }
  return length;
}

}  // namespace

// Once the source has ended it is not read again.
bool MessageReader::fill() {
  if (ended_) return false;
  if (!source_.read(buffer_)) ended_ = true;
  return !ended_;
}

bool MessageReader::pending() { return !buffer_.empty() || (!ended_ && source_.ready()); }

ReadOutcome MessageReader::next(std::string& body) {
  std::size_t headerEnd;
  while ((headerEnd = buffer_.find(kHeaderEnd)) == std::string::npos) {
    if (!fill()) return ReadOutcome::EndOfInput;
  }
  const long long length = ContentLength(std::string_view(buffer_).substr(0, headerEnd));
  // Removed before the length is judged, so a bad header block is not met again on the next call.
  buffer_.erase(0, headerEnd + kHeaderEnd.size());
  if (length < 0 || static_cast<unsigned long long>(length) > kMaxContentLength) return ReadOutcome::BadHeader;
  const auto size = static_cast<std::size_t>(length);
  while (buffer_.size() < size) {
    if (!fill()) return ReadOutcome::EndOfInput;
  }
  body.assign(buffer_, 0, size);
  buffer_.erase(0, size);
  return ReadOutcome::Message;
}

// The length counts bytes, not characters, so the body must already be encoded.
std::string FrameMessage(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace veltro::lsp
