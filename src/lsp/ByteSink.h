// Where the server's messages go: standard output in the program, a string
// in the tests.
#pragma once

#include <string>
#include <string_view>

namespace veltro::lsp {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes` before returning.
  virtual void write(std::string_view bytes) = 0;
};

// Standard output (or any file descriptor), written with write(2). Once a
// write fails nothing more is written: the client cannot be told, and a
// message cut short would make every later one unreadable.
class DescriptorSink : public ByteSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
  bool failed_ = false;
};

// Collects what is written.
class TextSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { text_ += bytes; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace veltro::lsp
