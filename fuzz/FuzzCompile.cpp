// libFuzzer entry: compiles an arbitrary byte string as a source file with
// arbitrary switches, through the same Compile call as the program.
//
// Input layout: the first two bytes are a bit mask that selects switches
// from kSwitches (bit 15 joins them without blanks); the rest is the source,
// written as FUZZ.ASM into a directory of this process's own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "SilentPlatform.h"
#include "base/OptionString.h"
#include "driver/Compile.h"

namespace {

constexpr std::string_view kSwitches[] = {
    "/STRICT", "/DEBUG",    "/IDE:VELTRO", "/MPASM",    "/BOOT:MIN", "/LIST",      "/LIST:CODE",
    "/LIST:PASS1", "/LIST:SYM", "/LIST:ALL", "/LIST:SORT", "/LIST:STAT", "/LIST:VIEW",
};
constexpr unsigned kJoinWithoutBlanks = 1u << 15;

// A fresh directory for this process, removed when the fuzzer exits normally.
class WorkDirectory {
 public:
  WorkDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltro-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  // Leaves the directory empty, so no run sees what an earlier one left.
  void clear() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string SelectedSwitches(unsigned mask) {
  std::string switches;
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
    if ((mask & (1u << i)) == 0) continue;
    if ((mask & kJoinWithoutBlanks) == 0) switches += ' ';
    switches += kSwitches[i];
  }
  return switches;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const WorkDirectory directory;
  unsigned mask = 0;
  if (size >= 2) {
    mask = data[0] | (static_cast<unsigned>(data[1]) << 8);
    data += 2;
    size -= 2;
  }
  directory.clear();
  const std::string sourcePath = directory.file("FUZZ.ASM");
  {
    std::ofstream source(sourcePath, std::ios::binary);
    source.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::string switches = SelectedSwitches(mask);
  veltro::fuzz::SilentPlatform platform("veltro " + sourcePath + switches);
  veltro::OptionString options(sourcePath, switches);
  veltro::Compile(options, platform);
  return 0;
}
