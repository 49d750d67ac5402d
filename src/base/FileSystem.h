// File access as the assembler needs it. The local implementation works on
// the real file system; tests may substitute their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltro {

// Reads a text file line by line. Lines end with LF or CR LF; a final line
// without a line end is still a line.
class LineReader {
 public:
  virtual ~LineReader() = default;
  virtual bool readLine(std::string& line) = 0;
  virtual bool failed() const = 0;  // a read error stopped the reading
};

// A text file being written. Lines are written as given; the caller adds the
// line ends.
class TextWriter {
 public:
  virtual ~TextWriter() = default;
  virtual void write(std::string_view text) = 0;
  virtual bool failed() const = 0;
  // Writes out what is still buffered and closes the file; false when any of
  // the text was lost. A full disk often shows only here.
  virtual bool close() { return !failed(); }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool isRegularFile(const std::string& path) = 0;
  virtual void deleteFile(const std::string& path) = 0;  // failures are ignored
  // Null when the file cannot be opened.
  virtual std::unique_ptr<LineReader> openLines(const std::string& path) = 0;
  // Creates or empties the file; null when that fails.
  virtual std::unique_ptr<TextWriter> createText(const std::string& path) = 0;
  // Writes the whole file through a temporary file and a rename, so a failure
  // never leaves a partial file behind. Returns an error text, empty on success.
  virtual std::string writeWhole(const std::string& path, std::string_view bytes) = 0;
};

class LocalFileSystem : public FileSystem {
 public:
  bool isRegularFile(const std::string& path) override;
  void deleteFile(const std::string& path) override;
  std::unique_ptr<LineReader> openLines(const std::string& path) override;
  std::unique_ptr<TextWriter> createText(const std::string& path) override;
  std::string writeWhole(const std::string& path, std::string_view bytes) override;
};

}  // namespace veltro
