// Places bytes, words and longs at the hub address PC and advances the cog
// address ORG with them, checking the limits of hub and cog memory.
#pragma once

#include <cstdint>

#include "base/ErrorReporter.h"
#include "image/ImageBuffer.h"
#include "image/LocationCounters.h"
#include "image/PlacementListener.h"

namespace veltro {

class Placement {
 public:
  // The general cog registers 0 to 495, counted in bytes.
  static constexpr std::int32_t kCogBytes = 496 * 4;

  Placement(LocationCounters& counters, ImageBuffer& image, ErrorReporter& errors);

  // May be null: then nothing is listed.
  void setListener(PlacementListener* listener) { listener_ = listener; }
  PlacementListener* listener() const { return listener_; }

  // The low 8 bits of value at PC.
  void emitByte(std::int32_t value);
  // Little-endian.
  void emitWord(std::int32_t value);
  // Every instruction comes here, and most longs fit in both memories with
  // nothing to list: they go in at once, with the same result as byte by
  // byte, inline.
  void emitLong(std::int32_t value) {
    if (isListening()) {
      emitBytesOf(static_cast<std::uint32_t>(value));
      return;
    }
    emitUnlistedLong(value);
  }
  // emitLong for a caller that has just found isListening() false.
  void emitUnlistedLong(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    if (!fitsBothMemories(4)) {
      emitBytesOf(bits);
      return;
    }
    image_.putLong(counters_.pc, bits);
    counters_.pc += 4;
    counters_.org += 4;
    checkInSync();
  }
  // Whether placed bytes are listed, so each goes to the listener.
  bool isListening() const { return listener_ != nullptr && listener_->isListening(); }

  // Pads with zero bytes until PC is a multiple of `unit` bytes (1, 2 or
  // 4). The caller defines the statement's label afterwards.
  void padTo(int unit);
  // Reports when PC is not a multiple of 4; places nothing. Asked before
  // every instruction, so it is inline.
  void checkLongAligned() {
    if ((counters_.pc & 3) != 0) reportNotLongAligned();
  }

 private:
  bool fitsBothMemories(int size) const {
    return counters_.pc >= 0 && counters_.pc <= ImageBuffer::kSize - size && counters_.org <= kCogBytes - size;
  }
  void emitBytesOf(std::uint32_t bits);
  // PC and ORG advance together, so they stay equal modulo 4.
  void checkInSync() {
    if (((std::int64_t{counters_.pc} - counters_.org) & 3) != 0) reportOutOfSync();
  }
  void reportOutOfSync();
  void reportNotLongAligned();

  LocationCounters& counters_;
  ImageBuffer& image_;
  ErrorReporter& errors_;
  PlacementListener* listener_ = nullptr;
};

}  // namespace veltro
