#include "base/InterruptCleanup.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/CompileFixture.h"

namespace veltro {
namespace {

// Runs `body` in a forked child with the handlers installed and returns its
// wait status; the body ends by a signal or by _exit.
int InChild(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    body();
    ::_exit(99);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(InterruptCleanupTest, ASignalRemovesTheRegisteredNamesAndEndsTheProcessByIt) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    test::TempDir scratch;
    scratch.write("TEMP", "half written");
    scratch.write("WITHDRAWN", "kept");
    scratch.write("OTHER", "kept");
    const int status = InChild([&] {
      ::signal(signalNumber, SIG_DFL);
      InstallInterruptCleanup();
      { const RemovalOnInterrupt withdrawn(scratch.file("WITHDRAWN")); }
      const RemovalOnInterrupt removal(scratch.file("TEMP"));
      ::raise(signalNumber);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << signalNumber;
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("TEMP"))) << signalNumber;
    EXPECT_EQ(scratch.read("WITHDRAWN"), "kept");
    EXPECT_EQ(scratch.read("OTHER"), "kept");
  }
}

// A program started with SIGHUP ignored (nohup) keeps running through it.
TEST(InterruptCleanupTest, ASignalIgnoredAtTheStartStaysIgnored) {
  test::TempDir scratch;
  scratch.write("TEMP", "half written");
  const int status = InChild([&] {
    ::signal(SIGHUP, SIG_IGN);
    InstallInterruptCleanup();
    const RemovalOnInterrupt removal(scratch.file("TEMP"));
    ::raise(SIGHUP);
    ::_exit(3);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(scratch.read("TEMP"), "half written");
}

}  // namespace
}  // namespace veltro
