// Files that must not outlive an interrupted run: temporary files being
// written and outputs whose presence would read as a success. SIGINT,
// SIGTERM and SIGHUP remove every name registered at that moment, then end
// the process by the same signal, so the caller sees the usual 128+signal
// status.
//
// The names live in a fixed table of process-wide slots, because a signal
// handler can reach nothing else; each registration owns its own slot, so
// compilations running side by side never see each other's names.
#pragma once

#include <string>

namespace veltro {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP (a signal that was
// ignored when the program started stays ignored).
void InstallInterruptCleanup();

// Registers a name for removal on interruption while the object lives.
class RemovalOnInterrupt {
 public:
  explicit RemovalOnInterrupt(const std::string& path);
  ~RemovalOnInterrupt();
  RemovalOnInterrupt(const RemovalOnInterrupt&) = delete;
  RemovalOnInterrupt& operator=(const RemovalOnInterrupt&) = delete;

 private:
  int slot_ = -1;  // -1: the name was too long or every slot was taken
};

}  // namespace veltro
