// End-to-end test support: writes a source into a fresh temporary directory,
// compiles it through the same entry point as the program and collects the
// files and messages it left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "driver/Compile.h"

namespace veltro::test {

// A directory that is removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void write(const std::string& name, const std::string& contents) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

struct ShownMessage {
  std::string text;
  MessageKind kind;
  std::string title;
};

// Records message boxes and listing windows instead of showing them.
class TestPlatform : public Platform {
 public:
  explicit TestPlatform(std::string commandLine = "veltro PROG.ASM");

  void showMessage(const std::string& text, MessageKind kind, const std::string& title) override;
  void showListing(const std::string& path) override { listingsShown.push_back(path); }
  FileSystem& fileSystem() override { return replacedFiles_ != nullptr ? *replacedFiles_ : files_; }
  const ProcessFacts& process() const override { return facts_; }
  RunTimestamp& timestamp() override { return timestamp_; }

  // Files go through `files` from now on (a test's own file system).
  void useFileSystem(FileSystem& files) { replacedFiles_ = &files; }

  std::vector<ShownMessage> messages;
  std::vector<std::string> listingsShown;

 private:
  LocalFileSystem files_;
  FileSystem* replacedFiles_ = nullptr;
  ProcessFacts facts_;
  RunTimestamp timestamp_;
};

struct CompileRun {
  CompileResult result;
  std::vector<std::uint8_t> image;       // the .EEP file; empty when none was left
  std::vector<std::string> errorLines;   // the .ERR file split at CR LF
  bool errorFileExists = false;
  std::string listing;                   // the .LST file; empty when none
  bool listingExists = false;
  std::vector<ShownMessage> messages;
  std::vector<std::string> listingsShown;

  bool succeeded() const { return result.outcome == CompileOutcome::Success; }
  // The composed text of the error, line 5 of the normal error file.
  std::string error() const;
  std::uint32_t longAt(int address) const;
  // The longs placed after the standard header.
  std::vector<std::uint32_t> codeLongs(int count, int headerLength = 40) const;
};

// Compiles `source` (written as given) as `name` in `dir`, with `switches`
// after the file name.
CompileRun CompileIn(const TempDir& dir, const std::string& source, const std::string& switches = "",
                     const std::string& name = "PROG.ASM");
CompileRun CompileSource(const std::string& source, const std::string& switches = "",
                         const std::string& name = "PROG.ASM");

inline bool EndsWithText(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Joins lines with LF, for readable multi-line sources in tests.
std::string Lines(std::initializer_list<std::string> lines);

}  // namespace veltro::test
