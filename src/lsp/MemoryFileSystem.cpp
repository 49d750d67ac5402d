/*
 * Keeps files as strings in a map and gives out line readers and writers that work directly on the
 * stored strings. Readers and writers hold references, so they must not be used after their file
 * is deleted; adding other files does not disturb them.
 */
#include "lsp/MemoryFileSystem.h"

namespace veltro::lsp {

namespace {

// Reads lines out of a text that outlives the reader.
class TextLineReader : public LineReader {
 public:
  explicit TextLineReader(const std::string& text) : text_(text) {}

  // "a\r\nb\n" gives "a", "b" and then false: a final newline makes no extra empty line.
  bool readLine(std::string& line) override {
    if (position_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', position_);
    if (end == std::string::npos) end = text_.size();
    line.assign(text_, position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    position_ = end + 1;
    return true;
  }
  bool failed() const override { return false; }

 private:
  const std::string& text_;
  std::size_t position_ = 0;
};

class TextAppender : public TextWriter {
 public:
  explicit TextAppender(std::string& text) : text_(text) {}
  void write(std::string_view text) override { text_ += text; }
  bool failed() const override { return false; }

 private:
  std::string& text_;
};

}  // namespace

// The pointer shows later writes to the file and dangles once it is deleted.
const std::string* MemoryFileSystem::contents(const std::string& path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? nullptr : &found->second;
}

std::unique_ptr<LineReader> MemoryFileSystem::openLines(const std::string& path) {
  const auto found = files_.find(path);
  if (found == files_.end()) return nullptr;
  return std::make_unique<TextLineReader>(found->second);
}

// An existing file is emptied at once, before the first write.
std::unique_ptr<TextWriter> MemoryFileSystem::createText(const std::string& path) {
  std::string& file = files_[path];
  file.clear();
  return std::make_unique<TextAppender>(file);
}

std::string MemoryFileSystem::writeWhole(const std::string& path, std::string_view bytes) {
  files_[path] = std::string(bytes);
  return {};
}

}  // namespace veltro::lsp
