/*
 * Finds the running program's path and decides which directory holds its settings. The path comes
 * from the link under /proc, with the current directory as fallback; the environment or the user
 * database supplies the user's directory. ProbeProgramLocation gathers these as LocationFacts and
 * hands them to its overload, which decides from the facts alone without asking the system. The
 * disk test asks for write permission, then the statfs type, then searches the text of mountinfo
 * line by line for the mount holding the directory.
 */
#include "app/ProgramLocation.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/FileNames.h"
#include "base/Paths.h"
#include "base/Text.h"

namespace veltro {
namespace {

std::string WithFinalSlash(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

std::string WithoutFinalSlashes(std::string_view directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.remove_suffix(1);
  return std::string(directory);
}

// The link's target, "" when it cannot be read (or is longer than any path).
std::string LinkTarget(const char* link) {
  std::array<char, 8192> target;
  const ssize_t length = ::readlink(link, target.data(), target.size());
  // readlink adds no closing zero and cuts a long target without an error, so a completely filled
  // buffer is taken as cut and refused.
  if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return {};
  return std::string(target.data(), static_cast<std::size_t>(length));
}

std::string ExecutablePath() {
  std::string path = LinkTarget("/proc/self/exe");
  if (path.empty()) {
    std::string fallback = CurrentDirectory();
    if (!fallback.empty() && fallback.back() != '/') fallback += '/';
    return fallback + "veltro";
  }
  // A program file replaced while it runs reads as "... (deleted)".
  static constexpr std::string_view kDeleted = " (deleted)";
  if (EndsWith(path, kDeleted)) path.resize(path.size() - kDeleted.size());
  return path;
}

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string HomeDirectory() {
  std::string home = EnvironmentText("HOME");
  if (!home.empty()) return home;
  // getpwuid_r puts the strings of entry into this buffer, so pw_dir must be copied into home
  // before the function returns.
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    home = found->pw_dir;
  }
  return home;
}

// What can be read of the file; "" when it cannot be opened.
std::string ReadWholeFile(const char* path) {
  std::string text;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  std::array<char, 1 << 14> buffer;
  // Reads to the end instead of asking for a size first, since files under /proc report a size of
  // 0. An interrupted read is repeated; another error keeps what has been read so far.
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

// mountinfo writes blanks, tabs, line breaks and backslashes in paths as
// three-digit octal escapes.
bool IsOctalEscape(std::string_view text) {
  // The first digit stops at 3 because \377 is 255, the largest value of a byte.
  return text.size() >= 4 && text[0] == '\\' && text[1] >= '0' && text[1] <= '3' &&
         text[2] >= '0' && text[2] <= '7' && text[3] >= '0' && text[3] <= '7';
}

std::string UnescapeMountPath(std::string_view field) {
  std::string path;
  for (std::size_t k = 0; k < field.size(); ++k) {
    if (!IsOctalEscape(field.substr(k))) {
      path += field[k];
      continue;
    }
    // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. Adding 3 moves k to the last digit, and the
    // loop's ++k goes past it.
    path += static_cast<char>((field[k + 1] - '0') * 64 + (field[k + 2] - '0') * 8 + (field[k + 3] - '0'));
    k += 3;
  }
  return path;
}

std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// Fields: id, parent, major:minor, root, mount point, options, optional
// fields, "-", file system type, source, super options.
std::optional<MountEntry> ParseMountLine(std::string_view line) {
  const std::vector<std::string_view> fields = SplitBlanks(line);
  if (fields.size() < 5) return std::nullopt;
  // The number of optional fields varies, even down to none, so the type is located by the "-"
  // before it. A line that ends at the "-" has no type and is dropped.
  for (std::size_t k = 5; k + 1 < fields.size(); ++k) {
    if (fields[k] == "-") return MountEntry{UnescapeMountPath(fields[4]), std::string(fields[k + 1])};
  }
  return std::nullopt;
}

// "/media/usb" lies under "/media", "/mediafiles" does not: the character after the prefix must be
// a slash. The root needs its own case, as it already ends with that slash.
bool PathLiesUnder(std::string_view path, std::string_view directory) {
  if (directory == "/") return StartsWith(path, "/");
  return path == directory ||
         (StartsWith(path, directory) && path.size() > directory.size() && path[directory.size()] == '/');
}

std::string CanonicalDirectory(const std::string& directory) {
  const std::optional<std::string> canonical = CanonicalPath(directory);
  return canonical ? *canonical : WithoutFinalSlashes(directory);
}

}  // namespace

ProgramLocation ProbeProgramLocation(const std::string& commandLine) {
  LocationFacts facts;
  facts.executablePath = ExecutablePath();
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the directory comes out empty
  // and the disk test looks at ".".
  const std::string directory = facts.executablePath.substr(0, facts.executablePath.rfind('/') + 1);
  facts.fixedDisk = IsFixedDisk(directory.empty() ? "." : directory);
  facts.userSettingsDirectory = UserSettingsDirectory(EnvironmentText("XDG_CONFIG_HOME"), HomeDirectory());
  return ProbeProgramLocation(commandLine, facts);
}

ProgramLocation ProbeProgramFile() {
  LocationFacts facts;
  facts.executablePath = ExecutablePath();
  ProgramLocation location = ProbeProgramLocation("", facts);
  // The default facts name no user directory, so the overload has put the program's directory
  // here; it is cleared because no disk was tested.
  location.settingsDirectory.clear();
  return location;
}

ProgramLocation ProbeProgramLocation(const std::string& commandLine, const LocationFacts& facts) {
  ProgramLocation location;
  const std::string& path = facts.executablePath;
  const std::size_t slash = path.rfind('/');
  location.programDirectory = slash == std::string::npos ? "./" : WithFinalSlash(path.substr(0, slash + 1));
  location.programName = BareFileName(path, true);
  location.settingsDirectory = ChooseSettingsDirectory(location.programDirectory, commandLine,
                                                       facts.fixedDisk, facts.userSettingsDirectory);
  return location;
}

std::string ChooseSettingsDirectory(const std::string& programDirectory,
                                    const std::string& commandLine, bool fixedDisk,
                                    const std::string& userSettingsDirectory) {
  const bool besideProgram = fixedDisk && commandLine.find("/NODISK") == std::string::npos;
  if (besideProgram || userSettingsDirectory.empty()) return WithFinalSlash(programDirectory);
  return WithFinalSlash(userSettingsDirectory);
}

std::string UserSettingsDirectory(std::string_view xdgConfigHome, std::string_view home) {
  // A relative or empty value is passed over. "/srv/cfg//" becomes "/srv/cfg/veltro/", since the
  // final slashes are first removed and then one is added.
  if (StartsWith(xdgConfigHome, "/")) return WithFinalSlash(WithoutFinalSlashes(xdgConfigHome)) + "veltro/";
  if (home.empty()) return {};
  return WithFinalSlash(WithoutFinalSlashes(home)) + ".config/veltro/";
}

bool IsFixedDisk(const std::string& directory) {
  if (::access(directory.c_str(), W_OK) != 0) return false;
  struct statfs info {};
  if (::statfs(directory.c_str(), &info) != 0) return false;
  if (IsNetworkFileSystemType(static_cast<std::int64_t>(info.f_type))) return false;
  // FUSE file systems share one statfs type, and that type says nothing of removable media, so the
  // mount's type name and place are looked at too. A directory whose mount is not found counts as
  // fixed.
  const std::optional<MountEntry> mount =
      FindMount(ReadWholeFile("/proc/self/mountinfo"), CanonicalDirectory(directory));
  return !(mount && IsNetworkOrRemovableMount(*mount));
}

bool IsNetworkFileSystemType(std::int64_t statfsType) {
  static constexpr std::array<std::uint32_t, 8> kNetworkMagic = {
      0x6969,      // NFS
      0x517B,      // SMB
      0xFF534D42,  // CIFS
      0xFE534D42,  // SMB2
      0x5346414F,  // AFS
      0x73757245,  // Coda
      0x564C,      // NCP
      0x00C36400,  // Ceph
  };
  // On 32-bit systems f_type is a signed 32-bit value; compare the pattern.
  const auto magic = static_cast<std::uint32_t>(statfsType);
  for (std::uint32_t known : kNetworkMagic) {
    if (magic == known) return true;
  }
  return false;
}

std::optional<MountEntry> FindMount(std::string_view mountInfo, std::string_view path) {
  std::optional<MountEntry> best;
  while (!mountInfo.empty()) {
    const std::size_t end = std::min(mountInfo.find('\n'), mountInfo.size());
    std::optional<MountEntry> entry = ParseMountLine(mountInfo.substr(0, end));
    mountInfo.remove_prefix(std::min(end + 1, mountInfo.size()));
    if (!entry || !PathLiesUnder(path, entry->mountPoint)) continue;
    // For "/home/u/bin" a mount at "/" gives way to one at "/home", 5 characters against 1. The >=
    // lets a later mount on the same point win.
    if (!best || entry->mountPoint.size() >= best->mountPoint.size()) best = std::move(entry);
  }
  return best;
}

bool IsNetworkOrRemovableMount(const MountEntry& mount) {
  static constexpr std::array<std::string_view, 17> kNetworkTypes = {
      "nfs",         "nfs4",      "cifs",         "smb3",           "smbfs",          "ncpfs",
      "afs",         "coda",      "ceph",         "glusterfs",      "davfs",          "sshfs",
      "fuse.sshfs",  "fuse.rclone", "fuse.s3fs",  "fuse.gcsfuse",   "fuse.curlftpfs"};
  // Types are compared whole, so a FUSE type outside the list is judged by its mount point alone.
  for (std::string_view type : kNetworkTypes) {
    if (mount.fileSystemType == type) return true;
  }
  return PathLiesUnder(mount.mountPoint, "/media") || PathLiesUnder(mount.mountPoint, "/run/media");
}

}  // namespace veltro
