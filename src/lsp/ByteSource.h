// Where the server's input comes from: standard input in the program, a
// string in the tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltro::lsp {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Appends what can be read to `into`, waiting for at least one byte;
  // false at the end of the input.
  virtual bool read(std::string& into) = 0;
  // Whether read would return without waiting.
  virtual bool ready() = 0;
};

// Standard input (or any file descriptor), read with read(2), asked with
// poll(2).
class DescriptorSource : public ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  bool read(std::string& into) override;
  bool ready() override;

 private:
  int fd_;
};

// A fixed text, handed out in one piece.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  bool read(std::string& into) override;
  bool ready() override { return !text_.empty(); }

 private:
  std::string text_;
};

}  // namespace veltro::lsp
