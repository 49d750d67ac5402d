#include "image/Placement.h"

namespace veltro {

namespace {

// x mod unit in 0..unit-1, also for a negative x.
std::int64_t Remainder(std::int64_t x, std::int64_t unit) { return ((x % unit) + unit) % unit; }

}  // namespace

Placement::Placement(LocationCounters& counters, ImageBuffer& image, ErrorReporter& errors)
    : counters_(counters), image_(image), errors_(errors) {}

void Placement::emitByte(std::int32_t value) {
  if (counters_.pc >= ImageBuffer::kSize) {
    errors_.reportError("Image is full");
    return;
  }
  const int byte = static_cast<int>(value & 0xFF);
  if (listener_ != nullptr) listener_->beforeByte(byte);
  image_.put(counters_.pc, byte);
  ++counters_.pc;
  // One listing line per long.
  if (listener_ != nullptr && Remainder(counters_.pc, 4) == 0) listener_->flushLine();

  if (counters_.org >= kCogBytes) {
    errors_.reportError("Cog memory is full");
    return;
  }
  ++counters_.org;
  checkInSync();
}

void Placement::reportOutOfSync() { errors_.reportError("Internal Error : PC and ORG out of sync"); }

void Placement::emitWord(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  emitByte(static_cast<std::int32_t>(bits & 0xFF));
  emitByte(static_cast<std::int32_t>(bits >> 8 & 0xFF));
}

// A long byte by byte, each listed and checked against the limits.
void Placement::emitBytesOf(std::uint32_t bits) {
  for (int shift = 0; shift < 32; shift += 8) {
    emitByte(static_cast<std::int32_t>(bits >> shift & 0xFF));
  }
}

void Placement::reportNotLongAligned() { errors_.reportError("NOt long aligned"); }

void Placement::padTo(int unit) {
  bool padded = false;
  while (Remainder(counters_.pc, unit) != 0) {
    const std::int32_t before = counters_.pc;
    emitByte(0);
    // A full image refuses the byte; stop instead of trying for ever.
    if (counters_.pc == before) break;
    padded = true;
  }
  // The padding gets a listing line of its own.
  if (padded && listener_ != nullptr) listener_->flushLine();
}

}  // namespace veltro
