// Where the server's input comes from: standard input in the program, a
// string in the tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// Fixed texts, one piece per read. A piece stands for input that arrives
// once the server has dealt with the one before: it is never ready early.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  bool read(std::string& into) override;
  bool ready() override { return false; }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
};

}  // namespace veltro::lsp
