// What a run leaves behind when its outputs are in the way: a source named
// like an output, links, FIFOs and devices at the outputs' names, a stale
// image, an interruption, running out of memory. No source is ever
// overwritten, nothing is written through a link, and no image is left
// that this run did not make.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/OptionString.h"
#include "support/ChildProcess.h"
#include "support/CompileFixture.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::ChildResult;
using test::RunProgram;
using test::TempDir;
using test::TestPlatform;

// The length of the error file, in CRLF-ended lines, that the out-of-memory tests assert before
// they read report[4]. With the ASSERT in front, a shorter report fails the test and nothing is
// read past the vector's end.
constexpr std::size_t kNormalReportLines = 11;
const std::string kNop = "        NOP\n";

// Lists names only, without descending into folders. The set makes the result independent of the
// order in which the directory is iterated, so two snapshots can be compared with ==.
std::set<std::string> EntriesOf(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
  return names;
}

bool AnyTemporaryFileIn(const TempDir& dir) {
  for (const std::string& name : EntriesOf(dir)) {
    // rfind with position 0 can match only at the very start of the name, so this is a prefix
    // test: a name with the text further in does not count.
    if (name.rfind(".veltro-", 0) == 0) return true;
  }
  return false;
}

// Splits at CRLF only and drops whatever follows the last one: "a\r\nb\r\nc" gives {"a", "b"}, and
// an empty text gives no lines. A report with bare LF ends would therefore fail the line count in
// the callers.
std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Compiles inside the test process, so the messages stay in the platform object for inspection.
// Tests that need an exit status, a signal or a timeout start the program as a child instead.
// Callers write their switches with a leading space, as in " /LIST".
CompileResult CompileWith(TestPlatform& platform, const std::string& path, const std::string& switches = "") {
  OptionString options(path, switches);
  return Compile(options, platform);
}

// --- no source is ever an output -------------------------------------------

TEST(OutputSafetyTest, ASourceThatIsOneOfItsOutputsIsRefusedAndKeptByteForByte) {
  // With an empty link field the source itself bears the output's name. Otherwise the output is a
  // second name for the source, which a comparison of the two path strings could not detect.
  struct Case {
    std::string what;
    std::string source;      // the name given
    std::string sameOutput;  // the output that is the same file
    std::string link;        // "hard" or "symbolic": the output is a link to the source
    std::string switches;
  };
  const Case cases[] = {
      {"named like the image", "PROG.EEP", "PROG.EEP", "", ""},
      {"named like the error file", "PROG.ERR", "PROG.ERR", "", ""},
      {"named like the listing, no /LIST", "PROG.LST", "PROG.LST", "", ""},
      {"named like the listing, /LIST", "PROG.LST", "PROG.LST", "", " /LIST"},
      {"the error file a hard link to it", "PROG.ASM", "PROG.ERR", "hard", ""},
      {"the image a symbolic link to it", "PROG.ASM", "PROG.EEP", "symbolic", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The text mixes CRLF and LF line ends, so the content comparison below would also notice a
    // rewrite that changed nothing but line ends.
    const std::string source = "' a source\r\n" + kNop + "        LONG $DEADBEEF\n";
    dir.write(c.source, source);
    if (c.link == "hard") fs::create_hard_link(dir.path() / c.source, dir.path() / c.sameOutput);
    // The link holds the bare file name, which is resolved from the link's own folder and so leads
    // to the source beside it.
    if (c.link == "symbolic") fs::create_symlink(c.source, dir.path() / c.sameOutput);
    // Taken after the link is made, so that the link counts as an existing entry. Equality at the
    // end shows that the refusal came before any output was created or removed.
    const std::set<std::string> before = EntriesOf(dir);
    TestPlatform platform;
    EXPECT_EQ(CompileWith(platform, dir.file(c.source), c.switches).outcome, CompileOutcome::FileNameError)
        << c.what;
    // An ASSERT, because messages[0] is read next and must exist.
    ASSERT_EQ(platform.messages.size(), 1u) << c.what;
    EXPECT_EQ(platform.messages[0].text, "input file is the same as output file\n\n" + dir.file(c.source) + "\n" +
                                             dir.file(c.sameOutput))
        << c.what;
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(dir.read(c.source), source) << c.what;
    EXPECT_EQ(EntriesOf(dir), before) << c.what;
  }
}

TEST(OutputSafetyTest, ASourceThatIsAnOutputExitsWithStatusTwo) {
  TempDir dir;
  dir.write("PROG.EEP", kNop);
  const ChildResult run = RunProgram({dir.file("PROG.EEP")});
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitStatus, 2);
  // The message that the platform gets in several lines is expected here on one line, with both
  // names quoted. The names are equal because the source is its own image file.
  EXPECT_EQ(run.err, "veltro: error: input file is the same as output file: '" + dir.file("PROG.EEP") + "', '" +
                         dir.file("PROG.EEP") + "'\n");
  EXPECT_EQ(dir.read("PROG.EEP"), kNop);
}

// --- outputs replace, never write through ------------------------------------

TEST(OutputSafetyTest, LinksAtTheErrorFileAndListingAreReplacedAndTheirTargetsUntouched) {
  // When dangling is set, the link's target is never created. Opening the output through such a
  // link would create the target, which is what the test looks for afterwards.
  struct Case {
    std::string what;
    std::string output;
    bool dangling;
    std::string source;
  };
  const Case cases[] = {
      {"error file, success", "PROG.ERR", false, kNop},
      {"error file, failure", "PROG.ERR", false, kNop + "x       MOVX a\n"},
      {"error file, dangling", "PROG.ERR", true, kNop + "x       MOVX a\n"},
      {"listing", "PROG.LST", false, kNop},
      {"listing, dangling", "PROG.LST", true, kNop},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TempDir elsewhere;
    const std::string target = elsewhere.file("TARGET.TXT");
    if (!c.dangling) elsewhere.write("TARGET.TXT", "precious");
    dir.write("PROG.ASM", c.source);
    fs::create_symlink(target, dir.path() / c.output);
    TestPlatform platform;
    CompileWith(platform, dir.file("PROG.ASM"), " /LIST");
    // Both checks are needed. is_symlink looks at the entry itself, while is_regular_file follows
    // links and would be true for an untouched link to TARGET.TXT.
    EXPECT_FALSE(fs::is_symlink(dir.path() / c.output)) << c.what;
    EXPECT_TRUE(fs::is_regular_file(dir.path() / c.output)) << c.what;
    if (c.dangling) {
      EXPECT_FALSE(fs::exists(target)) << c.what;
    } else {
      EXPECT_EQ(elsewhere.read("TARGET.TXT"), "precious") << c.what;
    }
  }
}

// Runs without /LIST, so the name of the listing has to be cleared even when no listing is asked
// for. is_symlink is false for a missing entry as well as for a regular file; the target's text
// shows that the removal did not go through the link.
TEST(OutputSafetyTest, ALinkAtTheListingIsRemovedWithoutTouchingItsTarget) {
  TempDir dir;
  TempDir elsewhere;
  elsewhere.write("TARGET.TXT", "precious");
  dir.write("PROG.ASM", kNop);
  fs::create_symlink(elsewhere.file("TARGET.TXT"), dir.path() / "PROG.LST");
  TestPlatform platform;
  EXPECT_EQ(CompileWith(platform, dir.file("PROG.ASM")).outcome, CompileOutcome::Success);
  EXPECT_FALSE(fs::is_symlink(dir.path() / "PROG.LST"));
  EXPECT_EQ(elsewhere.read("TARGET.TXT"), "precious");
}

// A FIFO at an output's name would block its opening until a reader came:
// the program runs as a child, so a hang ends at the timeout and fails.
TEST(OutputSafetyTest, AFifoAtAnOutputsNameIsReplacedWithoutWaiting) {
  for (const std::string output : {"PROG.ERR", "PROG.LST"}) {
    TempDir dir;
    dir.write("PROG.ASM", kNop);
    ASSERT_EQ(::mkfifo(dir.file(output).c_str(), 0644), 0);
    // /LIST is given for both names, so that the run has a listing to write when the FIFO sits at
    // PROG.LST.
    const ChildResult run = RunProgram({dir.file("PROG.ASM"), "/LIST"}, {}, std::chrono::seconds(10));
    EXPECT_FALSE(run.timedOut) << output;
    EXPECT_EQ(run.exitStatus, 0) << output << ": " << run.err;
    EXPECT_TRUE(fs::is_regular_file(dir.path() / output)) << output;
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "PROG.EEP")) << output;
  }
}

// None of these sources can simply be read: opening a FIFO for reading waits for a writer,
// /dev/zero never ends, and a directory has no text. The timeout turns a wait or an endless read
// into a failure.
TEST(OutputSafetyTest, SourcesThatAreNotRegularFilesAreRefusedByName) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("PIPE.ASM").c_str(), 0644), 0);
  fs::create_directory(dir.path() / "DIR.ASM");
  struct Case {
    std::string name;
    std::string leftOver;  // the entry the refusal leaves
  };
  const Case cases[] = {{dir.file("PIPE.ASM"), "PIPE.ASM"}, {"/dev/zero", ""}, {"DIR.ASM", "DIR.ASM"}};
  for (const Case& c : cases) {
    test::ChildOptions options;
    // The relative name DIR.ASM is resolved from the child's working directory, so the child has
    // to start in the folder that holds it.
    options.directory = dir.path().string();
    const ChildResult run = RunProgram({c.name, "/LIST"}, options, std::chrono::seconds(10));
    EXPECT_FALSE(run.timedOut) << c.name;
    EXPECT_EQ(run.exitStatus, 2) << c.name;
    // The name appears exactly as it was given: the relative DIR.ASM is not expanded to a full
    // path.
    EXPECT_EQ(run.err, "veltro: error: Not a regular file: '" + c.name + "'\n") << c.name;
  }
  // Checked once after all the runs: even with /LIST, no error file, listing or image has joined
  // the two entries made above.
  EXPECT_EQ(EntriesOf(dir), (std::set<std::string>{"PIPE.ASM", "DIR.ASM"}));
}

// --- no stale success --------------------------------------------------------

// Sees whether the image of an earlier run is still there when the first
// pass opens the source.
class ImageWatchingFiles : public LocalFileSystem {
 public:
  explicit ImageWatchingFiles(std::string image) : image_(std::move(image)) {}
  std::unique_ptr<LineReader> openLines(const std::string& path) override {
    // The post-increment lets only the first call look at the disk, so later openings of the
    // source cannot overwrite the answer.
    if (opened_++ == 0) imageAtFirstPass = fs::exists(image_);
    return LocalFileSystem::openLines(path);
  }
  // Starts as true so that a run which never opens the source through this object fails the
  // EXPECT_FALSE, where false would let it pass unnoticed.
  bool imageAtFirstPass = true;

 private:
  std::string image_;
  int opened_ = 0;
};

TEST(OutputSafetyTest, AnEarlierImageIsRemovedBeforeTheFirstPass) {
  TempDir dir;
  dir.write("PROG.ASM", kNop);
  dir.write("PROG.EEP", "the image of an earlier run");
  ImageWatchingFiles files(dir.file("PROG.EEP"));
  TestPlatform platform;
  platform.useFileSystem(files);
  EXPECT_EQ(CompileWith(platform, dir.file("PROG.ASM")).outcome, CompileOutcome::Success);
  EXPECT_FALSE(files.imageAtFirstPass);
  // The stale text is only 27 bytes long, so this size shows that a new image has taken its place.
  EXPECT_EQ(fs::file_size(dir.path() / "PROG.EEP"), 32768u);
}

// About a second of assembling in a release build: long enough to be
// interrupted in the middle.
std::string SlowSource() {
  std::string source;
  const std::string line = "X SET (3 * 7 + 100) / 2 - 5\n";
  constexpr int kLines = 600'000;
  // Each line is 28 bytes, so 600,000 of them make 16.8 MB. Reserving the whole size first avoids
  // repeated reallocation while the text grows.
  source.reserve(line.size() * kLines + kNop.size());
  for (int i = 0; i < kLines; ++i) source += line;
  // The closing NOP gives the program something to assemble, as a source without any code is an
  // error of its own.
  return source + kNop;
}

TEST(OutputSafetyTest, AnInterruptedCompilationLeavesNoImageAndNoTemporaryFile) {
  const std::string source = SlowSource();
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    TempDir dir;
    dir.write("PROG.ASM", source);
    dir.write("PROG.EEP", "the image of an earlier run");
    ChildProcess child({dir.file("PROG.ASM"), "/LIST"});
    // The error file is created after the old image is gone, just before the
    // first pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The error file's appearance is the sign to go on. The loop also stops when the child ends by
    // itself or after ten seconds, so it cannot spin forever; the ASSERT below then tells an early
    // end apart.
    while (!dir.exists("PROG.ERR") && child.running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(child.running()) << "the compilation ended before the signal; the source is too quick";
    child.sendSignal(signalNumber);
    const ChildResult run = child.wait(std::chrono::seconds(10));
    EXPECT_FALSE(run.timedOut);
    // The child must be seen as killed by this signal. Cleaning up and then leaving with an
    // ordinary exit status would not satisfy this.
    EXPECT_EQ(run.signal, signalNumber) << "ended by the signal, which the shell shows as 128+signal";
    EXPECT_FALSE(dir.exists("PROG.EEP")) << signalNumber;
    EXPECT_FALSE(AnyTemporaryFileIn(dir)) << signalNumber;
  }
}

// Runs out of memory at the second line, as a huge line under a memory
// limit does.
class MemoryFailingFiles : public LocalFileSystem {
 public:
  std::unique_ptr<LineReader> openLines(const std::string& path) override {
    class FailingReader : public LineReader {
     public:
      explicit FailingReader(std::unique_ptr<LineReader> lines) : lines_(std::move(lines)) {}
      bool readLine(std::string& line) override {
        // The count belongs to one reader, so every opening of the source starts afresh and fails
        // at its own second line. The first line is still delivered, which places the failure in
        // the middle of a pass.
        if (++count_ == 2) throw std::bad_alloc();
        return lines_->readLine(line);
      }
      bool failed() const override { return lines_->failed(); }

     private:
      std::unique_ptr<LineReader> lines_;
      int count_ = 0;
    };
    std::unique_ptr<LineReader> lines = LocalFileSystem::openLines(path);
    // A file that cannot be opened stays a null result, so the wrapper never holds a null reader
    // to forward to.
    if (!lines) return nullptr;
    return std::make_unique<FailingReader>(std::move(lines));
  }
};

TEST(OutputSafetyTest, OutOfMemoryIsReportedAsAnErrorAndLeavesNoImage) {
  TempDir dir;
  // Two lines, so that the failing second read falls on a real line and not on the end of the
  // file.
  dir.write("PROG.ASM", kNop + kNop);
  dir.write("PROG.EEP", "the image of an earlier run");
  MemoryFailingFiles files;
  TestPlatform platform;
  platform.useFileSystem(files);
  const CompileResult result = CompileWith(platform, dir.file("PROG.ASM"), " /LIST");
  EXPECT_EQ(result.outcome, CompileOutcome::Failed);
  EXPECT_EQ(result.errorText, "Out of memory");
  const std::vector<std::string> report = ReportLines(dir.read("PROG.ERR"));
  ASSERT_EQ(report.size(), kNormalReportLines);
  EXPECT_EQ(report[4], "Out of memory");
  EXPECT_FALSE(dir.exists("PROG.EEP"));
}

// The real thing: a 64 MB line under a 48 MB data limit. Sanitizers reserve
// memory of their own and would fail under the limit first.
#if defined(__SANITIZE_ADDRESS__)
#define VELTRO_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The nested #if keeps a
// preprocessor without __has_feature from having to parse that call.
#define VELTRO_UNDER_SANITIZER 1
#endif
#endif

TEST(OutputSafetyTest, AHugeLineUnderAMemoryLimitEndsWithExitStatusOne) {
#ifdef VELTRO_UNDER_SANITIZER
  GTEST_SKIP() << "the sanitizer's own memory does not fit under the limit";
#endif
  TempDir dir;
  // The huge line is a comment between two valid instructions, so only its length can make the run
  // fail. It holds 64 << 20 = 67,108,864 characters, more than the whole limit of 48 << 20 =
  // 50,331,648 bytes.
  dir.write("PROG.ASM", kNop + "' " + std::string(64 << 20, 'x') + "\n" + kNop);
  dir.write("PROG.EEP", "the image of an earlier run");
  test::ChildOptions options;
  options.dataLimitBytes = 48L << 20;
  const ChildResult run = RunProgram({dir.file("PROG.ASM")}, options);
  EXPECT_TRUE(run.exited);
  // Running out of memory counts as a failed compilation, status 1, unlike the refused file names
  // above, which give 2.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, dir.file("PROG.ASM") + ": error: Out of memory\n");
  EXPECT_FALSE(dir.exists("PROG.EEP"));
  const std::vector<std::string> report = ReportLines(dir.read("PROG.ERR"));
  ASSERT_EQ(report.size(), kNormalReportLines);
  EXPECT_EQ(report[4], "Out of memory");
}

// --- messages -----------------------------------------------------------------

TEST(OutputSafetyTest, AWriteErrorOnStandardOutputFailsHelpVersionAndAbout) {
  // Every write to /dev/full fails with "no space left". Standard output is usually buffered, so
  // such an error may show only when it is flushed, and a program that ignores the flush would
  // report success.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const std::string argument : {"--help", "--version", "/?"}) {
    test::ChildOptions options;
    options.standardOutput = "/dev/full";
    const ChildResult run = RunProgram({argument}, options);
    EXPECT_EQ(run.exitStatus, 1) << argument;
    EXPECT_EQ(run.err, "veltro: write error: No space left on device\n") << argument;
  }
}

}  // namespace
}  // namespace veltro
