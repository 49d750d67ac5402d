// The path operations give what std::filesystem gives, on texts and on a
// directory with links in it.
#include "base/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "support/CompileFixture.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Texts where normalising has a special case: "a/.." becomes "." and not an empty text, "/../a"
// cannot climb above the root and becomes "/a", and "a/../../b" keeps one step up as "../b".
const std::vector<std::string> kTexts = {
    "",        ".",         "..",        "/",           "//",         "///a//b//", "a",        "a/",
    "a//b",    "./a",       "a/.",       "a/./b",       "a/..",       "a/../b",    "a/b/..",   "a/b/../",
    "../a",    "../..",     "../a/../..", ".././..",    "/..",        "/../a",     "/a/../..", "a/../../b",
    "/a/b/c/../../d", "/a/./b/../c/", "a/..//", "...", "a/.../..",   "x/./",      "/./",      "./",
    "a/b/./../c/.", "../../a/b/../..", "a/../..", "/a/b/", "//a/b",   "a/b//",     "/a",       "../",
    "///",     "//.",       "//..",      "//a/..",      "//./",
};

// The table, and every text of up to five pieces of names, dots and separators.
std::vector<std::string> TextsToTry() {
  // Each round appends each of the five pieces to each text of the round before, which gives 5 +
  // 25 + 125 + 625 + 3125 = 3905 texts besides the table. Some are equal, such as "/" twice and
  // "//" once, which does no harm.
  std::vector<std::string> texts = kTexts;
  std::vector<std::string> shorter = {""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : shorter) {
      for (const char* piece : {"a", ".", "..", "/", "//"}) longer.push_back(text + piece);
    }
    // The round's texts are copied out before the move below empties the vector.
    texts.insert(texts.end(), longer.begin(), longer.end());
    shorter = std::move(longer);
  }
  return texts;
}

TEST(PathsTest, TextsAreNormalisedAndCutAsTheStandardLibraryDoesIt) {
  for (const std::string& text : TextsToTry()) {
    EXPECT_EQ(LexicallyNormal(text), fs::path(text).lexically_normal().string()) << text;
    EXPECT_EQ(ParentPath(text), fs::path(text).parent_path().string()) << text;
  }
}

// A failure becomes an empty optional, so the tests compare whether a name resolves and to what,
// but not which error was met. The error_code overloads keep a failing name from throwing and
// ending the loop.
std::optional<std::string> StandardCanonical(const std::string& path, bool weakly) {
  std::error_code error;
  const fs::path resolved = weakly ? fs::weakly_canonical(path, error) : fs::canonical(path, error);
  if (error) return std::nullopt;
  return resolved.string();
}

// Run from inside the directory, so relative names are tried too.
class InDirectory {
 public:
  // The old directory is read in the initialiser, before the body changes it. The working
  // directory belongs to the whole process, so the destructor must put it back for the tests that
  // follow.
  explicit InDirectory(const fs::path& directory) : previous_(fs::current_path()) { fs::current_path(directory); }
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// The tree holds a link to a directory, one to a file, one to nothing and one to itself, each with
// a relative target. CanonicalPath needs the whole name to exist, while WeaklyCanonicalPath
// accepts a tail that does not, so each name is tried with both.
TEST(PathsTest, NamesAreResolvedAsTheStandardLibraryResolvesThem) {
  TempDir dir;
  fs::create_directories(dir.path() / "d" / "e");
  dir.write("d/f.asm", "");
  fs::create_directory_symlink("d", dir.path() / "to-d");
  fs::create_symlink("d/f.asm", dir.path() / "to-f");
  fs::create_symlink("nowhere", dir.path() / "dangling");
  fs::create_symlink("loop", dir.path() / "loop");
  const std::string root = dir.path().string();
  std::vector<std::string> names = {
      "d", "d/", "d//e", "d/f.asm", "d/f.asm/", "d/missing", "d/missing/../f.asm", "missing/../d/f.asm",
      "to-d/e/..", "to-d/../d/./f.asm", "to-f", "to-f/x", "dangling", "dangling/x", "loop", "loop/x",
      "d/e/../../to-d/missing/x/..", "./d/e/", "../", "missing", "missing/", "d/f.asm/x", ".",
  };
  // And every name of up to three parts, with and without a final separator.
  std::vector<std::string> shorter = {""};
  // Ten parts in up to three places make 10 + 100 + 1000 = 1110 names, and each is added with and
  // without a final separator.
  for (int length = 1; length <= 3; ++length) {
    std::vector<std::string> longer;
    for (const std::string& name : shorter) {
      for (const char* part : {"d", "e", "f.asm", "to-d", "to-f", "missing", "dangling", "loop", ".", ".."}) {
        // The first part gets no separator in front, which would make the name absolute.
        longer.push_back(name.empty() ? part : name + "/" + part);
      }
    }
    for (const std::string& name : longer) {
      names.push_back(name);
      names.push_back(name + "/");
    }
    shorter = std::move(longer);
  }
  // The count is taken before the loop, since the loop appends to the vector it reads. Each
  // relative name gains an absolute twin.
  for (std::size_t i = 0, count = names.size(); i < count; ++i) names.push_back(root + "/" + names[i]);
  names.push_back(root + "//d///e/./");
  names.push_back("//");
  // Declared after the TempDir and so destroyed before it: the process has left the directory by
  // the time the TempDir goes.
  const InDirectory inside(dir.path());
  for (const std::string& name : names) {
    EXPECT_EQ(CanonicalPath(name), StandardCanonical(name, false)) << name;
    EXPECT_EQ(WeaklyCanonicalPath(name), StandardCanonical(name, true)) << name;
  }
}

// Names are taken relative to the top so that two trees in different places can be compared.
// is_directory follows links, hence the second test, which keeps links to directories out.
std::set<std::string> DirectoriesIn(const fs::path& top) {
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    if (entry.is_directory() && !entry.is_symlink()) found.insert(fs::relative(entry.path(), top).string());
  }
  return found;
}

// Two equal trees are built, one by each implementation, and only the directories that result are
// compared. The plain file f stands in the way of "f/x", where both must leave the same tree
// behind.
TEST(PathsTest, MissingDirectoriesAreCreatedAsTheStandardLibraryCreatesThem) {
  for (const std::string name : {"a", "a/b/c", "a/b/c/", "a//b", "a/./b", "a/x/../b", "f/x", "a/b/../../c/d"}) {
    TempDir mine;
    TempDir standard;
    mine.write("f", "");
    standard.write("f", "");
    CreateDirectories(mine.file(name));
    // The error is dropped because "f/x" is expected to fail, and the overload without it would
    // throw.
    std::error_code ignored;
    fs::create_directories(standard.path() / name, ignored);
    EXPECT_EQ(DirectoriesIn(mine.path()), DirectoriesIn(standard.path())) << name;
  }
}

TEST(PathsTest, TheWorkingDirectoryIsTheStandardLibrarysToo) {
  EXPECT_EQ(CurrentDirectory(), fs::current_path().string());
}

}  // namespace
}  // namespace veltro
