/*
 * Writes a source into a directory, runs Compile on it with a TestPlatform and reads the .EEP,
 * .ERR and .LST files beside it into a CompileRun. CompileIn does the work; CompileSource lends it
 * a directory that is deleted on return, so the run holds copies of the file contents. The
 * platform's timestamp is built on a constant clock, so the date and time it gives do not vary
 * between runs.
 */
#include "support/CompileFixture.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "base/OptionString.h"

namespace veltro::test {
namespace {

// "A\r\n\r\nB\r\n" gives "A", "" and "B": empty lines keep their place, which error() needs to
// pick a line by number, but a final CR LF adds no extra line. A last line without CR LF is kept.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

RunTimestamp::Reading FixedClock() { return {"2026-12-22", "10:20:30"}; }

// With VELTRO_RECORD_SOURCES naming a directory, every compiled source is
// also copied there, named by a hash of its text, so tools/record-outputs.sh
// can assemble the same sources with the program itself.
void RecordSource(const std::string& source) {
  const char* directory = std::getenv("VELTRO_RECORD_SOURCES");
  if (directory == nullptr || *directory == '\0') return;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, stable across runs
  for (const char c : source) {
    // The cast matters for bytes from 0x80 up: where char is signed, sign extension would change
    // the upper bits of the hash as well.
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.ASM", static_cast<unsigned long long>(hash));
  const std::filesystem::path path = std::filesystem::path(directory) / name;
  std::error_code ignored;
  // An equal hash is taken for an equal source, so a source that several tests compile is written
  // once.
  if (std::filesystem::exists(path, ignored)) return;
  // Written under a name of its own first, so a test program running in
  // parallel never reads half a file.
  const std::filesystem::path partial = path.string() + "." + std::to_string(::getpid()) + ".part";
  {
    std::ofstream out(partial, std::ios::binary);
    out << source;
  }
  std::filesystem::rename(partial, path, ignored);
}

}  // namespace

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test programs apart, the counter the directories within one
  // program. Ids are reused, so a leftover of the same name is removed before the directory is
  // made.
  path_ = std::filesystem::temp_directory_path() /
          ("veltro-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have made the directory read-only, which would stop the removal. The error_code
  // overloads report failure without throwing from the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& contents) const {
  std::ofstream out(file(name), std::ios::binary);
  out << contents;
}

std::string TempDir::read(const std::string& name) const {
  // A file that cannot be opened reads as an empty string; CompileIn relies on this when there is
  // no .ERR file.
  std::ifstream in(file(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

TestPlatform::TestPlatform(std::string commandLine)
    : facts_{std::move(commandLine), "/opt/veltro/bin/", "veltro"}, timestamp_(FixedClock) {}

void TestPlatform::showMessage(const std::string& text, MessageKind kind, const std::string& title) {
  messages.push_back({text, kind, title});
}

std::string CompileRun::error() const { return errorLines.size() >= 5 ? errorLines[4] : std::string(); }

std::uint32_t CompileRun::longAt(int address) const {
  // All four bytes must lie in the image: with 44 bytes, 40 is the last valid address. Beyond that
  // the result is 0, the same as for a stored zero.
  if (address < 0 || static_cast<std::size_t>(address) + 4 > image.size()) return 0;
  const auto at = static_cast<std::size_t>(address);
  // The lowest byte comes first: 01 02 00 00 reads as 0x0201. The top byte is widened to unsigned
  // before the shift, since from 0x80 up it would reach the sign bit of an int.
  return image[at] | (image[at + 1] << 8) | (image[at + 2] << 16) | (static_cast<std::uint32_t>(image[at + 3]) << 24);
}

std::vector<std::uint32_t> CompileRun::codeLongs(int count, int headerLength) const {
  std::vector<std::uint32_t> longs;
  for (int i = 0; i < count; ++i) longs.push_back(longAt(headerLength + 4 * i));
  return longs;
}

CompileRun CompileIn(const TempDir& dir, const std::string& source, const std::string& switches,
                     const std::string& name) {
  dir.write(name, source);
  RecordSource(source);
  const std::string path = dir.file(name);
  // The switches are joined to the path as they are, so the caller supplies any space in front of
  // them.
  TestPlatform platform("veltro " + path + switches);
  OptionString options(path, switches);
  CompileRun run;
  run.result = Compile(options, platform);
  // "PROG.ASM" gives "PROG"; a name without a dot is used whole.
  const std::string stem = name.substr(0, name.rfind('.'));
  if (dir.exists(stem + ".EEP")) {
    const std::string bytes = dir.read(stem + ".EEP");
    run.image.assign(bytes.begin(), bytes.end());
  }
  run.errorFileExists = dir.exists(stem + ".ERR");
  run.errorLines = SplitCrLf(dir.read(stem + ".ERR"));
  run.listingExists = dir.exists(stem + ".LST");
  if (run.listingExists) run.listing = dir.read(stem + ".LST");
  run.messages = platform.messages;
  run.listingsShown = platform.listingsShown;
  return run;
}

CompileRun CompileSource(const std::string& source, const std::string& switches, const std::string& name) {
  TempDir dir;
  return CompileIn(dir, source, switches, name);
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace veltro::test
