// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veltro::testing {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    // mkdtemp replaces the six X in place, so each object gets a directory of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "veltro-shell-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDirectory() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same directory a second time, while the other object still uses it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory, ending with "/".
  std::string path() const { return path_ + "/"; }

  // A missing file reads as "", just like an empty one.
  std::string read(const std::string& name) const {
    std::ifstream in(path() + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Replaces the whole file but makes no directories.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path() + name, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

}  // namespace veltro::testing
