#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "base/FileSystem.h"
#include "base/Paths.h"

namespace veltro {

// Outside the unnamed namespace, so that readLineOnwards, called from one
// place, stays a function of its own rather than being merged into
// readLineInPlace: the usual line then saves and restores fewer registers.
class FileLineReader final : public LineReader {
 public:
  explicit FileLineReader(int fd) : fd_(fd) {}
  ~FileLineReader() override { ::close(fd_); }

  // The line read in place, copied.
  bool readLine(std::string& line) override {
    std::string_view found;
    if (!readLineInPlace(found)) {
      line.clear();
      return false;
    }
    line.assign(found);
    return true;
  }

  // Most lines lie whole in the buffer: found and shown there, their line
  // end overwritten with the NUL. A refill overwrites the buffer only when
  // another line is found.
  bool readLineInPlace(std::string_view& line) override {
    char* const begin = buffer_ + start_;
    void* const found = std::memchr(begin, '\n', end_ - start_);
    if (found == nullptr) return readLineOnwards(line);
    std::size_t length = static_cast<std::size_t>(static_cast<char*>(found) - begin);
    start_ += length + 1;
    if (length > 0 && begin[length - 1] == '\r') --length;
    begin[length] = '\0';
    line = std::string_view(begin, length);
    return true;
  }

  bool failed() const override { return failed_; }

 private:
  // No line end in the buffer: the rest of it begins a line that runs on
  // past it, or, when it is all read, the next read holds the next line.
  bool readLineOnwards(std::string_view& line);

  // The line goes on past the bytes in the buffer; a last line may end
  // without a line end.
  void readLineAcrossReads(std::string& line) {
    line.assign(buffer_ + start_, end_ - start_);
    start_ = end_;
    for (;;) {
      if (!refill()) return;
      const char* begin = buffer_ + start_;
      const void* found = std::memchr(begin, '\n', end_ - start_);
      if (found == nullptr) {
        line.append(begin, end_ - start_);
        start_ = end_;
        continue;
      }
      const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
      line.append(begin, length);
      start_ += length + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return;
    }
  }

  bool refill() {
    start_ = 0;
    end_ = 0;
    for (;;) {
      const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
      if (got > 0) {
        end_ = static_cast<std::size_t>(got);
        return true;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed_ = true;
      return false;
    }
  }

  int fd_;
  char buffer_[1 << 14];
  // A line that runs on past the buffer, put together.
  std::string across_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool failed_ = false;
};

bool FileLineReader::readLineOnwards(std::string_view& line) {
  if (start_ < end_) {
    readLineAcrossReads(across_);
    line = across_;
    return true;
  }
  return refill() && FileLineReader::readLineInPlace(line);
}

namespace {

class FileTextWriter : public TextWriter {
 public:
  explicit FileTextWriter(std::FILE* file) : file_(file) {}
  ~FileTextWriter() override { close(); }
  void write(std::string_view text) override {
    if (file_ == nullptr) {
      failed_ = true;
    } else if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
      failed_ = true;
    }
  }
  bool failed() const override { return failed_ || (file_ != nullptr && std::ferror(file_) != 0); }
  bool close() override {
    if (file_ == nullptr) return !failed_;
    const bool writeError = std::ferror(file_) != 0;
    const bool closeError = std::fclose(file_) != 0;
    file_ = nullptr;
    if (writeError || closeError) failed_ = true;
    return !failed_;
  }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

// mkstemp creates the file for its owner only; a written file gets the
// permissions an ordinary created file would have.
mode_t DefaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Removes whatever stands at the name (never a directory) and creates a new
// file there. O_EXCL never follows a link nor opens a FIFO or device: a name
// that came back in between is removed again.
int CreateAnew(const std::string& path) {
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return -1;
      }
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Keeps the interrupting signals waiting while a temporary file is created
// and registered for removal, so no interruption falls in between.
class InterruptsHeld {
 public:
  InterruptsHeld() {
    sigset_t held;
    ::sigemptyset(&held);
    ::sigaddset(&held, SIGINT);
    ::sigaddset(&held, SIGTERM);
    ::sigaddset(&held, SIGHUP);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t previous_;
};

class DescriptorLock : public FileLock {
 public:
  explicit DescriptorLock(int fd) : fd_(fd) {}
  ~DescriptorLock() override { ::close(fd_); }  // closing ends the flock

 private:
  int fd_;
};

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool LocalFileSystem::isRegularFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileKind LocalFileSystem::kindOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return FileKind::Missing;
  if (S_ISREG(info.st_mode)) return FileKind::Regular;
  if (S_ISDIR(info.st_mode)) return FileKind::Directory;
  return FileKind::Other;
}

bool LocalFileSystem::sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  const std::optional<std::string> resolvedA = WeaklyCanonicalPath(a);
  const std::optional<std::string> resolvedB = WeaklyCanonicalPath(b);
  if (!resolvedA || !resolvedB) return a == b;
  return *resolvedA == *resolvedB;
}

void LocalFileSystem::deleteFile(const std::string& path) { ::unlink(path.c_str()); }

// Opened without waiting, so a FIFO that slipped past the caller's checks
// is refused instead of blocking until a writer comes.
std::unique_ptr<LineReader> LocalFileSystem::openLines(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<FileLineReader>(fd);
}

std::unique_ptr<TextWriter> LocalFileSystem::createText(const std::string& path) {
  const int fd = CreateAnew(path);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FileTextWriter>(file);
}

std::unique_ptr<FileLock> LocalFileSystem::lockExclusive(const std::string& path, std::string* errorText) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  int result = fd < 0 ? -1 : 0;
  if (fd >= 0) {
    while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
  }
  if (result == 0) return std::make_unique<DescriptorLock>(fd);
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (errorText != nullptr) *errorText = std::strerror(error);
  return nullptr;
}

std::unique_ptr<RemovalOnInterrupt> LocalFileSystem::removeOnInterrupt(const std::string& path) {
  return std::make_unique<RemovalOnInterrupt>(path);
}

std::string LocalFileSystem::writeWhole(const std::string& path, std::string_view bytes) {
  std::string temporary = DirectoryOf(path) + ".veltro-XXXXXX";
  int fd = -1;
  std::unique_ptr<RemovalOnInterrupt> removal;
  {
    const InterruptsHeld held;
    fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::strerror(errno);
    removal = removeOnInterrupt(temporary);
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    written += static_cast<std::size_t>(put);
  }
  const int writeError = written == bytes.size() ? 0 : (errno != 0 ? errno : EIO);
  ::fchmod(fd, DefaultFileMode());
  const bool closed = ::close(fd) == 0;
  if (writeError != 0 || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = writeError != 0 ? writeError : errno;
    ::unlink(temporary.c_str());
    return std::strerror(error != 0 ? error : EIO);
  }
  return {};
}

}  // namespace veltro
