// A file system that lives in memory: the language server hands the
// editor's text to Compile through it, and whatever the compilation writes
// (error file, image, listing) stays here and is gone with it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/FileSystem.h"

namespace veltro::lsp {

class MemoryFileSystem : public FileSystem {
 public:
  void put(const std::string& path, std::string contents) { files_[path] = std::move(contents); }
  // The file's contents, null when there is none.
  const std::string* contents(const std::string& path) const;

  bool isRegularFile(const std::string& path) override { return files_.count(path) != 0; }
  void deleteFile(const std::string& path) override { files_.erase(path); }
  std::unique_ptr<LineReader> openLines(const std::string& path) override;
  std::unique_ptr<TextWriter> createText(const std::string& path) override;
  std::string writeWhole(const std::string& path, std::string_view bytes) override;

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace veltro::lsp
