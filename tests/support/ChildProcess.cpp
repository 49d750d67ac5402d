/*
 * Forks, execs the program with its output sent to two temporary files, then polls for its end and
 * gathers exit status, signal and text into a ChildResult. The capture files are made before the
 * fork, so parent and child both know their paths. All calls to waitpid go through reap, and
 * reaped_ records that the pid has been collected, which sendSignal and the destructor check
 * before they signal. wait reads and deletes the capture files, so the output can be collected
 * only once.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace veltro::test {
namespace {

std::string ReadAndRemove(const std::string& path) {
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ::unlink(path.c_str());
  return text;
}

// mkstemp fills in the X's in place and creates the file, so the child can later open it without
// O_CREAT.
std::string TemporaryCapture() {
  std::string path = "/tmp/veltro-child-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd >= 0) ::close(fd);
  return path;
}

// In the child: only calls that are safe after fork, then exec.
[[noreturn]] void BecomeProgram(const std::vector<std::string>& arguments, const ChildOptions& options,
                                const std::string& outPath, const std::string& errPath) {
  // Exit status 126 means the setup failed and 127 that exec did. _exit skips the exit handlers
  // and stdio buffers copied from the test runner.
  if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) ::_exit(126);
  for (const auto& [name, value] : options.environment) {
    if (value.empty()) {
      ::unsetenv(name.c_str());
    } else {
      ::setenv(name.c_str(), value.c_str(), 1);
    }
  }
  if (options.dataLimitBytes > 0) {
    const rlimit limit{static_cast<rlim_t>(options.dataLimitBytes), static_cast<rlim_t>(options.dataLimitBytes)};
    ::setrlimit(RLIMIT_DATA, &limit);
  }
  // A file named by the options is opened without O_CREAT, so it must already exist. The capture
  // file then stays empty, and so does result.out.
  const std::string& out = options.standardOutput.empty() ? outPath : options.standardOutput;
  const int outFd = ::open(out.c_str(), O_WRONLY | O_TRUNC);
  const int errFd = ::open(errPath.c_str(), O_WRONLY | O_TRUNC);
  const int inFd = ::open("/dev/null", O_RDONLY);
  if (outFd < 0 || errFd < 0 || inFd < 0) ::_exit(126);
  ::dup2(inFd, 0);
  ::dup2(outFd, 1);
  ::dup2(errFd, 2);
  // The test runner may ignore or block signals; the program must start with
  // the usual dispositions.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) ::signal(signalNumber, SIG_DFL);
  std::vector<char*> argv;
  const std::string program = ProgramPath();
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

std::string ProgramPath() { return VELTRO_PROGRAM; }

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options)
    : outPath_(TemporaryCapture()), errPath_(TemporaryCapture()) {
  pid_ = ::fork();
  if (pid_ == 0) BecomeProgram(arguments, options, outPath_, errPath_);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    reap(true);
  }
  ::unlink(outPath_.c_str());
  ::unlink(errPath_.c_str());
}

bool ChildProcess::reap(bool block) {
  if (reaped_) return true;
  // After a failed fork pid_ is -1, and waitpid(-1) would collect any child of the test runner, so
  // the child counts as ended.
  if (pid_ <= 0) return reaped_ = true;
  const pid_t done = ::waitpid(pid_, &status_, block ? 0 : WNOHANG);
  if (done == pid_) reaped_ = true;
  return reaped_;
}

bool ChildProcess::running() { return !reap(false); }

void ChildProcess::sendSignal(int signalNumber) {
  if (pid_ > 0 && !reaped_) ::kill(pid_, signalNumber);
}

ChildResult ChildProcess::wait(std::chrono::milliseconds timeout) {
  ChildResult result;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!reap(false)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      ::kill(pid_, SIGKILL);
      // Collects the killed child so that no zombie remains. The result keeps exited false and
      // signal 0; only timedOut tells of the kill.
      reap(true);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child that exits with 3 gives exited true and exitStatus 3; one ended by SIGTERM gives
  // exited false and signal 15.
  if (!result.timedOut && pid_ > 0) {
    result.exited = WIFEXITED(status_);
    if (result.exited) result.exitStatus = WEXITSTATUS(status_);
    if (WIFSIGNALED(status_)) result.signal = WTERMSIG(status_);
  }
  result.out = ReadAndRemove(outPath_);
  result.err = ReadAndRemove(errPath_);
  return result;
}

ChildResult RunProgram(const std::vector<std::string>& arguments, const ChildOptions& options,
                       std::chrono::milliseconds timeout) {
  ChildProcess child(arguments, options);
  return child.wait(timeout);
}

}  // namespace veltro::test
