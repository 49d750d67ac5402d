#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "support/CompileFixture.h"

namespace veltro {
namespace {

using test::TempDir;

// A reader of `text`, written to a file in `dir`.
std::unique_ptr<LineReader> ReaderOf(TempDir& dir, const std::string& text) {
  dir.write("PROG.ASM", text);
  LocalFileSystem files;
  return files.openLines(dir.file("PROG.ASM"));
}

std::vector<std::string> LinesOf(const std::string& text) {
  TempDir dir;
  const std::unique_ptr<LineReader> reader = ReaderOf(dir, text);
  std::vector<std::string> lines;
  std::string line;
  while (reader->readLine(line)) lines.push_back(line);
  EXPECT_FALSE(reader->failed());
  return lines;
}

// The same lines read in place, each followed by a NUL; the last one is
// still shown after the reading ended.
std::vector<std::string> LinesInPlaceOf(const std::string& text) {
  TempDir dir;
  const std::unique_ptr<LineReader> reader = ReaderOf(dir, text);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader->readLineInPlace(line)) {
    EXPECT_EQ(line.data()[line.size()], '\0');
    lines.emplace_back(line);
  }
  EXPECT_FALSE(reader->failed());
  if (!lines.empty()) {
    EXPECT_EQ(line, lines.back());
  }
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
  for (const Case& c : cases) {
    EXPECT_EQ(LinesOf(c.text), c.lines) << c.text.size();
    EXPECT_EQ(LinesInPlaceOf(c.text), c.lines) << c.text.size();
  }
}

// A reader of its own lines, read in place through the default.
class ListedLines : public LineReader {
 public:
  explicit ListedLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool readLine(std::string& line) override {
    if (next_ == lines_.size()) {
      line.clear();
      return false;
    }
    line = lines_[next_++];
    return true;
  }
  bool failed() const override { return false; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

TEST(LocalFileSystemTest, ALineReadInPlaceStaysThroughTheNextReadAndTheEnd) {
  ListedLines reader({"first", "second line"});
  std::string_view first;
  std::string_view second;
  ASSERT_TRUE(reader.readLineInPlace(first));
  ASSERT_TRUE(reader.readLineInPlace(second));
  EXPECT_EQ(first, "first");
  std::string_view none;
  EXPECT_FALSE(reader.readLineInPlace(none));
  EXPECT_EQ(second, "second line");
  EXPECT_EQ(second.data()[second.size()], '\0');
}

}  // namespace
}  // namespace veltro
