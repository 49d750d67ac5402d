/*
 * Checks how the program finds its own directory and name, and where its settings go: beside the
 * program on a writable fixed disk, otherwise into the user's configuration directory. Most tests
 * give the decisions plain values, including a made-up mount table, so the results do not depend
 * on the machine. The others ask the running system, through the test program's own path, a
 * scratch directory and a read-only mount.
 */
#include "app/ProgramLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"

namespace veltro {
namespace {

struct ChoiceCase {
  const char* commandLine;
  bool fixedDisk;
  const char* userDirectory;
  const char* expected;
};

TEST(ProgramLocationTest, SettingsLieBesideTheProgramOnlyOnAFixedDiskWithoutNoDisk) {
  // /NODISK is also found when another switch follows it without a space. A user directory without
  // a final slash gets one, and an empty one falls back to the program's directory even when the
  // disk is not fixed.
  const std::vector<ChoiceCase> cases = {
      {"PROG.ASM /LIST", true, "/home/u/.config/veltro/", "/opt/tools/"},
      {"PROG.ASM /NODISK", true, "/home/u/.config/veltro/", "/home/u/.config/veltro/"},
      {"/NODISK/LIST", true, "/home/u/.config/veltro/", "/home/u/.config/veltro/"},
      {"PROG.ASM /nodisk", true, "/home/u/.config/veltro/", "/opt/tools/"},  // exactly this case
      {"PROG.ASM", false, "/home/u/.config/veltro/", "/home/u/.config/veltro/"},
      {"PROG.ASM", false, "/home/u/cfg", "/home/u/cfg/"},
      {"PROG.ASM", false, "", "/opt/tools/"},  // nowhere else to go
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(ChooseSettingsDirectory("/opt/tools/", c.commandLine, c.fixedDisk, c.userDirectory),
              c.expected)
        << c.commandLine << " fixed=" << c.fixedDisk;
  }
}

TEST(ProgramLocationTest, UserDirectoryFollowsXdgConfigHome) {
  // Slashes at the end of the given directory are folded into one before "veltro/" is added.
  EXPECT_EQ(UserSettingsDirectory("/home/u/cfg", "/home/u"), "/home/u/cfg/veltro/");
  EXPECT_EQ(UserSettingsDirectory("/home/u/cfg//", "/home/u"), "/home/u/cfg/veltro/");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  EXPECT_EQ(UserSettingsDirectory("cfg", "/home/u/"), "/home/u/.config/veltro/");
  EXPECT_EQ(UserSettingsDirectory("", "/home/u"), "/home/u/.config/veltro/");
  // With neither value there is no user directory. ChooseSettingsDirectory takes this empty result
  // as a sign to stay beside the program.
  EXPECT_EQ(UserSettingsDirectory("", ""), "");
}

TEST(ProgramLocationTest, ProbeSplitsTheProgramPath) {
  // The facts stand in for the real probe: the program's path, whether its disk is fixed, and the
  // user's settings directory.
  const LocationFacts facts{"/opt/my tools/veltro.bin", true, "/home/u/.config/veltro/"};
  const ProgramLocation here = ProbeProgramLocation("PROG.ASM", facts);
  EXPECT_EQ(here.programDirectory, "/opt/my tools/");
  EXPECT_EQ(here.programName, "veltro");
  EXPECT_EQ(here.settingsDirectory, "/opt/my tools/");

  EXPECT_EQ(ProbeProgramLocation("PROG.ASM /NODISK", facts).settingsDirectory,
            "/home/u/.config/veltro/");
  // Only the last extension is cut off the name, so "b.c.d" gives "b.c".
  EXPECT_EQ(ProbeProgramLocation("", LocationFacts{"/a/b.c.d", true, ""}).programName, "b.c");
}

TEST(ProgramLocationTest, TheRealProbeNamesThisTestProgram) {
  const ProgramLocation here = ProbeProgramLocation("");
  // This is the file name of the test executable; renaming the build target means changing it here
  // too.
  EXPECT_EQ(here.programName, "app_tests");
  EXPECT_EQ(here.programDirectory.front(), '/');
  EXPECT_EQ(here.programDirectory.back(), '/');
  EXPECT_EQ(here.settingsDirectory.back(), '/');
}

// The number of optional fields before the lone "-" varies, and the DISK line has none, so the
// type cannot be read at a fixed position. Mount points write a space as the octal escape \040.
constexpr const char* kMountInfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "30 22 0:40 / /home rw,relatime shared:5 - nfs4 server:/home rw,vers=4.2\n"
    "31 22 8:17 / /media/u/STICK rw,nosuid shared:6 - vfat /dev/sdb1 rw\n"
    "32 22 8:18 / /run/media/u/DISK rw - ext4 /dev/sdc1 rw\n"
    "33 22 0:45 / /mnt/with\\040space rw master:2 - fuse.sshfs u@host: rw\n"
    "34 22 0:46 / /srv rw - xfs /dev/sdd1 rw\n"
    "35 34 0:47 / /srv rw - cifs //host/share rw\n"
    "36 22 0:48 / /opt rw - tmpfs tmpfs rw\n";

struct MountCase {
  const char* path;
  const char* mountPoint;
  const char* type;
  bool networkOrRemovable;
};

TEST(ProgramLocationTest, FindsTheMountOfAPathAndJudgesIt) {
  // The deepest mount point that covers the path wins. Type alone does not decide: ext4 under
  // /run/media counts as removable, while ext4 at "/" does not. A path equal to the mount point
  // belongs to that mount, as the DISK row shows.
  const std::vector<MountCase> cases = {
      {"/usr/local/bin", "/", "ext4", false},
      {"/home/u/bin", "/home", "nfs4", true},
      {"/homework", "/", "ext4", false},  // not under /home
      {"/media/u/STICK/tools", "/media/u/STICK", "vfat", true},
      {"/run/media/u/DISK", "/run/media/u/DISK", "ext4", true},
      {"/mnt/with space/bin", "/mnt/with space", "fuse.sshfs", true},
      {"/srv/bin", "/srv", "cifs", true},  // the later mount lies over the earlier
      {"/opt/tools", "/opt", "tmpfs", false},
  };
  for (const MountCase& c : cases) {
    const std::optional<MountEntry> mount = FindMount(kMountInfo, c.path);
    // Must be an ASSERT, since the lines below dereference the result.
    ASSERT_TRUE(mount.has_value()) << c.path;
    EXPECT_EQ(mount->mountPoint, c.mountPoint) << c.path;
    EXPECT_EQ(mount->fileSystemType, c.type) << c.path;
    EXPECT_EQ(IsNetworkOrRemovableMount(*mount), c.networkOrRemovable) << c.path;
  }
  // Lines that do not parse are passed over; when no entry remains, the result is empty and not an
  // error.
  EXPECT_FALSE(FindMount("garbage line\n\n", "/x").has_value());
}

TEST(ProgramLocationTest, KnowsTheNetworkFileSystemMagicNumbers) {
  EXPECT_TRUE(IsNetworkFileSystemType(0x6969));                   // NFS
  EXPECT_TRUE(IsNetworkFileSystemType(0xFF534D42));               // CIFS
  // As a signed 32-bit value this number is negative, and widening it would fill the upper bits
  // with ones. It still has to match.
  EXPECT_TRUE(IsNetworkFileSystemType(static_cast<std::int32_t>(0xFE534D42)));  // SMB2, 32-bit f_type
  EXPECT_FALSE(IsNetworkFileSystemType(0xEF53));                  // ext2/3/4
  EXPECT_FALSE(IsNetworkFileSystemType(0x01021994));              // tmpfs
}

TEST(ProgramLocationTest, AWritableLocalDirectoryIsAFixedDisk) {
  testing::ScratchDirectory scratch;
  // Holds only where the system's temporary directory lies on a local, writable disk.
  EXPECT_TRUE(IsFixedDisk(scratch.path()));
  EXPECT_FALSE(IsFixedDisk(scratch.path() + "missing/"));
}

// A system mount (/sys or /proc, read-only in most containers) that even
// root cannot write to; "" when this system has none.
std::string ReadOnlyMountPoint() {
  std::ifstream in("/proc/self/mountinfo");
  std::string id, parent, device, root, mountPoint, options;
  std::string rest;
  // Takes the first six fields, up to the mount options; getline then discards the rest of the
  // line, whose length varies.
  while (in >> id >> parent >> device >> root >> mountPoint >> options) {
    std::getline(in, rest);
    // Matches "ro" alone or as the first option, so that another option that merely begins with
    // these letters does not count.
    const bool readOnly = options == "ro" || options.rfind("ro,", 0) == 0;
    const bool system = mountPoint.rfind("/sys", 0) == 0 || mountPoint.rfind("/proc", 0) == 0;
    // Escapes are not decoded here, so a mount point with a backslash would name a path that does
    // not exist.
    if (readOnly && system && mountPoint.find('\\') == std::string::npos) return mountPoint;
  }
  return {};
}

TEST(ProgramLocationTest, AnUnwritableDirectoryIsNotAFixedDisk) {
  if (::geteuid() == 0) {
    // Root may write anywhere except on read-only file systems.
    const std::string readOnly = ReadOnlyMountPoint();
    if (readOnly.empty()) GTEST_SKIP() << "running as root without a read-only mount";
    EXPECT_FALSE(IsFixedDisk(readOnly)) << readOnly;
    return;
  }
  testing::ScratchDirectory scratch;
  const std::string locked = scratch.path() + "locked";
  // Mode 0555 denies writing even to the owner, which holds for any user but root; hence the
  // separate branch above.
  ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
  EXPECT_FALSE(IsFixedDisk(locked));
  ::chmod(locked.c_str(), 0755);
}

}  // namespace
}  // namespace veltro
