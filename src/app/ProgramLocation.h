// Where the program was started from and where its settings file lives:
// beside the program when it runs from a usable local disk, otherwise (or
// with "/NODISK") in the user's configuration directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltro {

struct ProgramLocation {
  std::string programDirectory;   // ends with "/"
  std::string programName;        // without directory and extension
  std::string settingsDirectory;  // ends with "/"
};

// What the location is decided from; the probe reads it from the system.
struct LocationFacts {
  std::string executablePath;         // the program file
  bool fixedDisk = false;             // its directory is a writable local disk
  std::string userSettingsDirectory;  // ends with "/"; empty when unknown
};

// Probes the running system: /proc/self/exe, the program directory's disk,
// $XDG_CONFIG_HOME and $HOME.
ProgramLocation ProbeProgramLocation(const std::string& commandLine);
// Only the program's directory and name, from /proc/self/exe; the settings
// directory stays empty. What a compilation needs, without the disk probe.
ProgramLocation ProbeProgramFile();
ProgramLocation ProbeProgramLocation(const std::string& commandLine, const LocationFacts& facts);

// The program's directory unless the command line holds "/NODISK" (exactly
// this case) or the disk is not fixed; then the user's directory, or the
// program's directory after all when no user directory is known.
std::string ChooseSettingsDirectory(const std::string& programDirectory,
                                    const std::string& commandLine, bool fixedDisk,
                                    const std::string& userSettingsDirectory);

// "$XDG_CONFIG_HOME/veltro/" when that is an absolute path, else
// "$HOME/.config/veltro/"; empty when neither is known.
std::string UserSettingsDirectory(std::string_view xdgConfigHome, std::string_view home);

// A directory counts as a fixed disk when the user may write to it and it
// lies neither on a network file system nor on removable media.
bool IsFixedDisk(const std::string& directory);

// statfs f_type values of network file systems (NFS, SMB, CIFS, ...).
bool IsNetworkFileSystemType(std::int64_t statfsType);

// One line of /proc/self/mountinfo, as far as the disk test needs it.
struct MountEntry {
  std::string mountPoint;
  std::string fileSystemType;
};

// The mount that holds `path` (absolute, without symbolic links): the one
// with the longest mount point containing it; the later of equal ones,
// which lies over the earlier.
std::optional<MountEntry> FindMount(std::string_view mountInfo, std::string_view path);

// Network file systems by name (including FUSE ones such as sshfs) and
// mounts under /media or /run/media, where desktops put removable media.
bool IsNetworkOrRemovableMount(const MountEntry& mount);

}  // namespace veltro
