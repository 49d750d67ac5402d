// File access as the assembler needs it. The local implementation works on
// the real file system; tests may substitute their own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/InterruptCleanup.h"

namespace veltro {

enum class FileKind { Missing, Regular, Directory, Other };  // Other: a FIFO, device or socket

// Held while a lock is taken; releasing it (the destructor) ends the lock.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Reads a text file line by line. Lines end with LF or CR LF; a final line
// without a line end is still a line.
class LineReader {
 public:
  virtual ~LineReader() = default;
  virtual bool readLine(std::string& line) = 0;
  // As readLine, but the line is shown where the reader holds it, with a NUL
  // after it, so it is not copied. The text stays while the reader lives,
  // until a later call finds another line. This default reads the lines
  // into two strings in turn.
  virtual bool readLineInPlace(std::string_view& line) {
    std::string& next = held_[nextHeld_];
    if (!readLine(next)) return false;
    nextHeld_ ^= 1;
    line = next;
    return true;
  }
  virtual bool failed() const = 0;  // a read error stopped the reading

 private:
  std::array<std::string, 2> held_;
  int nextHeld_ = 0;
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

  // The functions with a body have defaults that suit the file systems
  // tests plug in: no links, no locks, no signals.
  virtual bool isRegularFile(const std::string& path) = 0;
  // What the name stands for, following symbolic links.
  virtual FileKind kindOf(const std::string& path) {
    return isRegularFile(path) ? FileKind::Regular : FileKind::Missing;
  }
  // True when both names reach the same file: the same device and inode,
  // or, when either is missing, the same path once resolved.
  virtual bool sameFile(const std::string& a, const std::string& b) { return a == b; }
  virtual void deleteFile(const std::string& path) = 0;  // failures are ignored
  // Null when the file cannot be opened or is not a regular file.
  virtual std::unique_ptr<LineReader> openLines(const std::string& path) = 0;
  // Creates the file anew: whatever stands at the name (a file, a symbolic
  // link, a FIFO, a device) is removed first and never opened, so nothing is
  // written through a link. Null when that fails; a directory stays.
  virtual std::unique_ptr<TextWriter> createText(const std::string& path) = 0;
  // Writes the whole file through a temporary file and a rename, so a failure
  // never leaves a partial file behind. Returns an error text, empty on success.
  virtual std::string writeWhole(const std::string& path, std::string_view bytes) = 0;
  // An exclusive lock on the lock file at `path` (created when missing),
  // waiting while another process holds it. Null, with *errorText set, when
  // the lock file cannot be opened or locked.
  virtual std::unique_ptr<FileLock> lockExclusive(const std::string& /*path*/, std::string* /*errorText*/) {
    return std::make_unique<FileLock>();
  }
  // Has the name removed if the process is interrupted while the result
  // lives (see InterruptCleanup); null where no interruption can reach it.
  virtual std::unique_ptr<RemovalOnInterrupt> removeOnInterrupt(const std::string& /*path*/) { return nullptr; }
};

class LocalFileSystem : public FileSystem {
 public:
  bool isRegularFile(const std::string& path) override;
  FileKind kindOf(const std::string& path) override;
  bool sameFile(const std::string& a, const std::string& b) override;
  void deleteFile(const std::string& path) override;
  std::unique_ptr<LineReader> openLines(const std::string& path) override;
  std::unique_ptr<TextWriter> createText(const std::string& path) override;
  std::string writeWhole(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<FileLock> lockExclusive(const std::string& path, std::string* errorText) override;
  std::unique_ptr<RemovalOnInterrupt> removeOnInterrupt(const std::string& path) override;
};

}  // namespace veltro
