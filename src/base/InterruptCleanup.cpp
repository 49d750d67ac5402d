#include "base/InterruptCleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace veltro {
namespace {

// A slot is free, being filled or emptied (the handler leaves it alone), or
// armed (the handler removes its name).
enum SlotState : int { kFree, kBusy, kArmed };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX]{};
};

// More than a compilation's two names (the image and its temporary file)
// times the compilations a process runs at once.
constexpr int kSlotCount = 64;

// Constant-initialised, so the table is complete before any handler runs,
// and all zero, so it sits in untouched memory until a slot is used.
constinit Slot gSlots[kSlotCount];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe calls: unlink, signal, raise.
extern "C" void RemoveAndEnd(int signalNumber) {
  for (int i = 0; i < kSlotCount; ++i) {
    if (gSlots[i].state.load() == kArmed) ::unlink(gSlots[i].path);
  }
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

}  // namespace

void InstallInterruptCleanup() {
  static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots without locks");
  for (const int signalNumber : kSignals) {
    struct sigaction previous {};
    ::sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    ::sigemptyset(&action.sa_mask);
    for (const int other : kSignals) ::sigaddset(&action.sa_mask, other);
    ::sigaction(signalNumber, &action, nullptr);
  }
}

RemovalOnInterrupt::RemovalOnInterrupt(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  for (int i = 0; i < kSlotCount; ++i) {
    int expected = kFree;
    Slot& slot = gSlots[i];
    if (!slot.state.compare_exchange_strong(expected, kBusy)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(kArmed);
    slot_ = i;
    return;
  }
}

RemovalOnInterrupt::~RemovalOnInterrupt() {
  if (slot_ < 0) return;
  gSlots[slot_].state.store(kFree);
}

}  // namespace veltro
