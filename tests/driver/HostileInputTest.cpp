// Sources and output directories that no sane program would offer: the
// assembler must fail with one clear report (or assemble), never crash, hang
// or leave a partial file behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "base/OptionString.h"
#include "support/CompileFixture.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;
using test::CompileIn;
using test::CompileRun;
using test::CompileSource;
using test::TempDir;
using test::TestPlatform;

constexpr std::size_t kNormalReportLines = 11;
constexpr int kHeaderLength = 40;

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The same bytes on every run, all 256 values about equally often.
std::string PseudoRandomBytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

// The lines of an error file, each ended by CR LF.
std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::set<std::string> EntriesOf(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
  return names;
}

// After any failure: exactly one report in the .ERR file and no image.
void ExpectOneReportAndNoImage(const CompileRun& run, const std::string& what) {
  EXPECT_EQ(run.result.outcome, CompileOutcome::Failed) << what;
  EXPECT_TRUE(run.image.empty()) << what;
  EXPECT_EQ(run.errorLines.size(), kNormalReportLines) << what;
  EXPECT_EQ(run.error(), run.result.errorText) << what;
}

TEST(HostileInputTest, SourcesThatFailLeaveOneReportAndNoImage) {
  std::string tooManySymbols;
  for (int i = 0; i < 10'001; ++i) tooManySymbols += "s" + std::to_string(i) + " EQU " + std::to_string(i) + "\n";
  struct Case {
    std::string what;
    std::string source;
    std::string error;  // empty: any error
    int line;           // -1: any line
  };
  const Case cases[] = {
      {"empty", "", "Program Produced No Image Code", 0},
      {"binary", PseudoRandomBytes(1 << 16), "", -1},
      {"a 10 MB line of data", "        LONG " + Repeated("1,", 5'000'000) + "1\n", "Cog memory is full ( ',' )", 1},
      {"an error in line 1,000,000", Repeated("' comment\n", 999'999) + "x       MOVX\n",
       "Opcode expected ( 'MOVX' )", 1'000'000},
      {"100,000 nested parentheses",
       "        LONG " + Repeated("(", 100'000) + "1" + Repeated(")", 100'000) + "\n",
       "Expression too complex ( '(' )", 1},
      {"10,001 symbols", tooManySymbols + "        LONG s10000\n", "Too many symbols defined", -1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("PROG.EEP", "a stale image");
    const CompileRun run = CompileIn(dir, c.source);
    ExpectOneReportAndNoImage(run, c.what);
    if (!c.error.empty()) {
      EXPECT_EQ(run.error(), c.error) << c.what;
    }
    if (c.line >= 0) {
      EXPECT_EQ(run.result.errorLine, c.line) << c.what;
    }
  }
}

TEST(HostileInputTest, StrangeButSoundSourcesAssemble) {
  std::string millionLines;
  for (int i = 0; i < 333'333; ++i) millionLines += "v SET " + std::to_string(i) + "\n' comment\n\n";
  millionLines += "        LONG v\n";
  constexpr char kWithNuls[] = "\0        LONG 7\0, 8\0\n        LONG \"a\0b\"\n";
  struct Case {
    std::string what;
    std::string source;
    std::vector<std::uint32_t> longs;
  };
  const Case cases[] = {
      // A NUL byte ends neither the line, the file nor a string.
      {"NUL bytes", std::string(kWithNuls, sizeof kWithNuls - 1), {7, 8, 0x61, 0, 0x62}},
      {"a 10 MB comment", "        LONG 3 ' " + std::string(10'000'000, 'x') + "\n", {3}},
      {"a 10 MB expression", "        LONG " + Repeated("1+", 5'000'000) + "1\n", {5'000'001}},
      {"1,000,000 lines", millionLines, {333'332}},
  };
  for (const Case& c : cases) {
    const CompileRun run = CompileSource(c.source);
    ASSERT_TRUE(run.succeeded()) << c.what << ": " << run.error();
    EXPECT_EQ(run.codeLongs(static_cast<int>(c.longs.size())), c.longs) << c.what;
  }
}

// "x LONG x" places x's own cog register, so it shows where ORG and RES
// left the cog address.
TEST(HostileInputTest, OrgValuesAndResCountsOfEverySize) {
  struct Case {
    std::string value;
    std::string orgError;  // empty: ORG value assembles, x is register value
    std::string resError;  // empty: RES value assembles, x follows the space
    int errorLineOfRes;
  };
  const Case cases[] = {
      {"0", "", "", 0},
      {"1", "", "", 0},
      {"495", "", "", 0},
      {"496", "Cog memory is full", "Cog memory is full", 3},
      {"497", "Invalid address value", "Cog memory is full", 2},
      {"1984", "Invalid address value", "Cog memory is full", 2},
      {"$7FFF_FFFF", "Invalid address value", "Cog memory is full", 2},
      {"-1", "Expression must be greater or equal to zero", "Expression must be greater or equal to zero", 2},
      {"$8000_0000", "Expression must be greater or equal to zero", "Expression must be greater or equal to zero", 2},
      {"2147483648", "Number too big ( '2147483648' )", "Number too big ( '2147483648' )", 2},
  };
  for (const Case& c : cases) {
    const CompileRun org = CompileSource("        ORG " + c.value + "\nx       LONG x\n");
    const CompileRun res = CompileSource("        ORG 0\n        RES " + c.value + "\nx       LONG x\n");
    if (c.orgError.empty()) {
      ASSERT_TRUE(org.succeeded()) << "ORG " << c.value << ": " << org.error();
      EXPECT_EQ(std::to_string(org.longAt(kHeaderLength)), c.value);
    } else {
      ExpectOneReportAndNoImage(org, "ORG " + c.value);
      EXPECT_EQ(org.error(), c.orgError) << "ORG " << c.value;
    }
    if (c.resError.empty()) {
      ASSERT_TRUE(res.succeeded()) << "RES " << c.value << ": " << res.error();
      const int count = std::stoi(c.value);
      EXPECT_EQ(res.longAt(kHeaderLength + 4 * count), static_cast<std::uint32_t>(count));
    } else {
      ExpectOneReportAndNoImage(res, "RES " + c.value);
      EXPECT_EQ(res.error(), c.resError) << "RES " << c.value;
      EXPECT_EQ(res.result.errorLine, c.errorLineOfRes) << "RES " << c.value;
    }
  }
}

TEST(HostileInputTest, HugeRepeatCountsOfEmptyStringsAreNotWorkedThrough) {
  const CompileRun run = CompileSource("        LONG 1\n        BYTE \"\"[$7FFF_FFFF], WORD \"\"[$7FFF_FFFF]\n");
  ASSERT_TRUE(run.succeeded()) << run.error();
  EXPECT_EQ(run.codeLongs(1), std::vector<std::uint32_t>{1});
}

// Every switch switched on and off by the source, as the first statement
// and after code: both passes must agree (no label may move between them)
// and the change outlasts the compilation.
TEST(HostileInputTest, OptionDirectivesMayAddOrRemoveEverySwitch) {
  const std::vector<std::string> switches = {
      "/STRICT",     "/DEBUG",    "/IDE:VELTRO", "/MPASM",     "/BOOT:MIN",  "/LIST",      "/LIST:CODE",
      "/LIST:PASS1", "/LIST:SYM", "/LIST:ALL",   "/LIST:SORT", "/LIST:STAT", "/LIST:VIEW",
  };
  std::string everySwitch;
  for (const std::string& option : switches) everySwitch += " " + option;
  for (const std::string& option : switches) {
    for (const bool adding : {true, false}) {
      const std::string directive = std::string("        OPTION ") + (adding ? "+" : "-") + option.substr(1) + "\n";
      for (const bool first : {true, false}) {
        const std::string source =
            first ? directive + "        LONG 1\nx       LONG x\n" : "        LONG 1\n" + directive + "x       LONG x\n";
        const std::string what = directive + (first ? " as the first statement" : " after code");
        TempDir dir;
        dir.write("PROG.ASM", source);
        TestPlatform platform;
        OptionString options(dir.file("PROG.ASM"), adding ? "" : everySwitch);
        const CompileResult result = Compile(options, platform);
        EXPECT_EQ(result.outcome, CompileOutcome::Success) << what << result.errorText;
        EXPECT_EQ(options.has(option), adding) << what;
        EXPECT_TRUE(dir.exists("PROG.EEP")) << what;
      }
    }
  }
}

TEST(HostileInputTest, SourceThatIsADirectoryChangesNoFile) {
  TempDir dir;
  fs::create_directory(dir.path() / "PROG.ASM");
  dir.write("PROG.EEP", "an old image");
  TestPlatform platform;
  OptionString options(dir.file("PROG.ASM"), " /LIST");
  EXPECT_EQ(Compile(options, platform).outcome, CompileOutcome::FileNameError);
  EXPECT_EQ(EntriesOf(dir), (std::set<std::string>{"PROG.ASM", "PROG.EEP"}));
  EXPECT_EQ(dir.read("PROG.EEP"), "an old image");
}

TEST(HostileInputTest, UnreadableSourceLeavesOneReportAndNoImage) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  dir.write("PROG.EEP", "a stale image");
  dir.write("PROG.ASM", "        NOP\n");
  fs::permissions(dir.path() / "PROG.ASM", fs::perms::none);
  TestPlatform platform;
  OptionString options(dir.file("PROG.ASM"), "");
  EXPECT_EQ(Compile(options, platform).outcome, CompileOutcome::Failed);
  EXPECT_FALSE(dir.exists("PROG.EEP"));
  const std::string report = dir.read("PROG.ERR");
  EXPECT_NE(report.find("Cannot read the source file"), std::string::npos);
}

struct Process {
  int status;
  std::string err;
};

Process RunVeltro(const std::vector<std::string>& arguments) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = StartUp(arguments, nullptr);
  ::testing::internal::GetCapturedStdout();
  return {status, ::testing::internal::GetCapturedStderr()};
}

// An output file that cannot be written is a failure of the whole
// compilation: exit status 1, a clear message, no image and no temporary
// file left behind. A read-only directory would be the natural case, but it
// stays writable for root, so the outputs are blocked by a directory of the
// same name (a link to a full device would be replaced, not written through;
// the full disk has its own test below).
TEST(HostileInputTest, OutputsThatCannotBeWrittenFailTheCompilation) {
  struct Case {
    std::string what;
    std::string source;
    std::string blockedFile;
    std::string switches;
    std::string error;  // the report in the .ERR file ("..." ends a prefix); empty: no .ERR
    std::string shown;  // the start of the text on the standard error stream
  };
  const std::string nop = "        NOP\n";
  const Case cases[] = {
      {"image blocked", nop, "PROG.EEP", "", "Cannot write image file {dir}/PROG.EEP: ...",
       "{dir}/PROG.ASM: error: Cannot write image file {dir}/PROG.EEP: "},
      {"listing blocked", nop, "PROG.LST", "/LIST", "Cannot create listing file ( '{dir}/PROG.LST' )",
       "{dir}/PROG.ASM: error: Cannot create listing file"},
      {"error file blocked", nop, "PROG.ERR", "", "", "Cannot create the error file\n\n{dir}/PROG.ERR"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto expand = [&dir](std::string text) {
      const std::string marker = "{dir}";
      for (std::size_t at; (at = text.find(marker)) != std::string::npos;) text.replace(at, marker.size(), dir.path().string());
      return text;
    };
    dir.write("PROG.ASM", c.source);
    if (c.blockedFile != "PROG.EEP") dir.write("PROG.EEP", "a stale image");
    fs::create_directory(dir.path() / c.blockedFile);
    std::vector<std::string> arguments = {dir.file("PROG.ASM")};
    if (!c.switches.empty()) arguments.push_back(c.switches);
    const Process veltro = RunVeltro(arguments);
    EXPECT_EQ(veltro.status, 1) << c.what;
    EXPECT_EQ(veltro.err.rfind(expand(c.shown), 0), 0u) << c.what << ": " << veltro.err;
    EXPECT_FALSE(fs::is_regular_file(dir.path() / "PROG.EEP")) << c.what;
    std::set<std::string> expected = {"PROG.ASM", c.blockedFile};
    if (!c.error.empty()) expected.insert("PROG.ERR");
    if (!c.switches.empty()) expected.insert("PROG.LST");
    EXPECT_EQ(EntriesOf(dir), expected) << c.what;
    if (c.error.empty()) continue;
    const std::vector<std::string> report = ReportLines(dir.read("PROG.ERR"));
    ASSERT_EQ(report.size(), kNormalReportLines) << c.what;
    const std::string error = expand(c.error);
    if (test::EndsWithText(error, "...")) {
      EXPECT_EQ(report[4].rfind(error.substr(0, error.size() - 3), 0), 0u) << c.what << ": " << report[4];
    } else {
      EXPECT_EQ(report[4], error) << c.what;
    }
  }
}

// Creates one chosen output on the full device, as a full disk takes it:
// the file opens, the text is lost at the writes or at the close.
class FullDiskFor : public LocalFileSystem {
 public:
  explicit FullDiskFor(std::string path) : path_(std::move(path)) {}
  std::unique_ptr<TextWriter> createText(const std::string& path) override {
    if (path != path_) return LocalFileSystem::createText(path);
    class FullDeviceWriter : public TextWriter {
     public:
      FullDeviceWriter() : file_(std::fopen("/dev/full", "wb")) {}
      ~FullDeviceWriter() override { close(); }
      void write(std::string_view text) override {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
      }
      bool failed() const override { return failed_ || std::ferror(file_) != 0; }
      bool close() override {
        if (file_ != nullptr && std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
        return !failed_;
      }

     private:
      std::FILE* file_;
      bool failed_ = false;
    };
    return std::make_unique<FullDeviceWriter>();
  }

 private:
  std::string path_;
};

TEST(HostileInputTest, OutputsOnAFullDiskFailTheCompilation) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    std::string what;
    std::string source;
    std::string fullFile;
    std::string switches;
    std::string error;  // the report in the .ERR file; empty: the message shown
  };
  const Case cases[] = {
      {"listing", "        NOP\n", "PROG.LST", " /LIST", "Cannot write listing file ( '{dir}/PROG.LST' )"},
      {"error file", "        NOP\nx       MOVX\n", "PROG.ERR", "", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("PROG.ASM", c.source);
    dir.write("PROG.EEP", "a stale image");
    FullDiskFor files(dir.file(c.fullFile));
    TestPlatform platform;
    platform.useFileSystem(files);
    OptionString options(dir.file("PROG.ASM"), c.switches);
    EXPECT_EQ(Compile(options, platform).outcome, CompileOutcome::Failed) << c.what;
    EXPECT_FALSE(dir.exists("PROG.EEP")) << c.what;
    if (c.error.empty()) {
      ASSERT_EQ(platform.messages.size(), 1u) << c.what;
      EXPECT_EQ(platform.messages[0].text, "Cannot write the error file\n\n" + dir.file("PROG.ERR"));
      continue;
    }
    std::string error = c.error;
    error.replace(error.find("{dir}"), 5, dir.path().string());
    const std::vector<std::string> report = ReportLines(dir.read("PROG.ERR"));
    ASSERT_EQ(report.size(), kNormalReportLines) << c.what;
    EXPECT_EQ(report[4], error) << c.what;
  }
}

TEST(HostileInputTest, ReadOnlyOutputDirectoryFailsTheCompilation) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories; see the blocked outputs above";
  TempDir dir;
  dir.write("PROG.ASM", "        NOP\n");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const Process veltro = RunVeltro({dir.file("PROG.ASM")});
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(veltro.status, 1);
  EXPECT_EQ(veltro.err.rfind("Cannot create the error file", 0), 0u) << veltro.err;
  EXPECT_EQ(EntriesOf(dir), std::set<std::string>{"PROG.ASM"});
}

// The second pass finds the source unreadable or emptied: the reports show
// the last line the first pass read. A failed compilation may be made again
// whole, so every first pass reads the file.
class SecondPassReadsNoLine : public LocalFileSystem {
 public:
  explicit SecondPassReadsNoLine(bool failing) : failing_(failing) {}
  std::unique_ptr<LineReader> openLines(const std::string& path) override {
    if (++opened_ % 2 == 1) return LocalFileSystem::openLines(path);
    class NoLines : public LineReader {
     public:
      explicit NoLines(bool failing) : failing_(failing) {}
      bool readLine(std::string& line) override {
        line.clear();
        return false;
      }
      bool failed() const override { return failing_; }

     private:
      bool failing_;
    };
    return std::make_unique<NoLines>(failing_);
  }

 private:
  bool failing_;
  int opened_ = 0;
};

TEST(HostileInputTest, ReportsOfASecondPassWithoutLinesShowTheLastLineOfTheFirst) {
  struct Case {
    bool failing;
    std::string error;
  };
  const Case cases[] = {
      {true, "Cannot read the source file"},
      {false, "Internal Error : Label's image location (PC) changed between compilation passes"},  // at <EOF>
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("PROG.ASM", "        NOP\n        NOP ' the last\n");
    SecondPassReadsNoLine files(c.failing);
    TestPlatform platform;
    platform.useFileSystem(files);
    OptionString options(dir.file("PROG.ASM"), "");
    EXPECT_EQ(Compile(options, platform).outcome, CompileOutcome::Failed) << c.error;
    const std::vector<std::string> report = ReportLines(dir.read("PROG.ERR"));
    ASSERT_EQ(report.size(), kNormalReportLines) << c.error;
    EXPECT_EQ(report[0], "        NOP ' the last") << c.error;
    EXPECT_EQ(report[4].rfind(c.error, 0), 0u) << report[4];
  }
}

}  // namespace
}  // namespace veltro
