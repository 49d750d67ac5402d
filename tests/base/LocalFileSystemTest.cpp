#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::TempDir;

std::vector<std::string> LinesOf(const std::string& text) {
  TempDir dir;
  dir.write("PROG.ASM", text);
  LocalFileSystem files;
  const std::unique_ptr<LineReader> reader = files.openLines(dir.file("PROG.ASM"));
  std::vector<std::string> lines;
  std::string line;
  while (reader->readLine(line)) lines.push_back(line);
  EXPECT_FALSE(reader->failed());
  return lines;
}

// The reader takes the file in blocks of 64 KiB; a line may lie in one
// block or run on into the next ones.
TEST(LocalFileSystemTest, LinesAreTheSameWhereverTheReadsEnd) {
  constexpr std::size_t kBlock = 1 << 16;
  const std::string filler(kBlock - 3, 'x');
  const std::string huge(3 * kBlock, 'y');
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\nb\r\n\nc\rd\n", {"a", "b", "", "c\rd"}},
      {"a\r\nlast", {"a", "last"}},
      {"a\nlast\r", {"a", "last\r"}},  // no line end: the CR stays
      {filler + "\r\nb\n", {filler, "b"}},          // the second line runs on into the next block
      {filler + "z\r\nb\n", {filler + "z", "b"}},   // the LF is the block's last byte
      {filler + "zz\r\nb\n", {filler + "zz", "b"}}, // the CR is; the LF starts the next block
      {"a\n" + huge + "\r\nb", {"a", huge, "b"}},  // over several blocks
      {"a\n" + huge, {"a", huge}},                  // and to the end of the file
  };
  for (const Case& c : cases) EXPECT_EQ(LinesOf(c.text), c.lines) << c.text.size();
}

}  // namespace
}  // namespace veltro
