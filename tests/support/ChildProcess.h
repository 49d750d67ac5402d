// Runs the built veltro program as a child process, for what only a real
// process shows: signals, a FIFO that would block, standard output on a
// full device, memory limits and concurrent runs. Every wait is bounded: a
// child still running at its deadline is killed, so a hang fails the test
// instead of stopping the suite.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace veltro::test {

struct ChildOptions {
  std::string directory;  // the working directory; empty: the test's own
  // Variables set (or, with an empty value, removed) for the child.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string standardOutput;  // a file to write it to; empty: captured
  long dataLimitBytes = 0;     // RLIMIT_DATA; 0: none
};

struct ChildResult {
  bool timedOut = false;
  bool exited = false;
  int exitStatus = -1;  // when exited
  int signal = 0;       // the signal that ended it, else 0
  std::string out;      // captured standard output
  std::string err;      // captured standard error
};

class ChildProcess {
 public:
  // Starts build/veltro with `arguments` (the program name excluded).
  ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running();
  void sendSignal(int signalNumber);
  // Waits until the child ends, killing it when `timeout` passes first.
  ChildResult wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));

 private:
  bool reap(bool block);

  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string outPath_;
  std::string errPath_;
};

// Runs the program to its end (or the timeout).
ChildResult RunProgram(const std::vector<std::string>& arguments, const ChildOptions& options = {},
                       std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The path of the program under test.
std::string ProgramPath();

}  // namespace veltro::test
