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
  void emitLong(std::int32_t value);

  // Pads with zero bytes until PC is a multiple of `unit` bytes (1, 2 or
  // 4). The caller defines the statement's label afterwards.
  void padTo(int unit);
  // Reports when PC is not a multiple of 4; places nothing.
  void checkLongAligned();

 private:
  bool fitsUnlisted(int size) const;
  void emitBytesOf(std::uint32_t bits);
  void checkInSync();

  LocationCounters& counters_;
  ImageBuffer& image_;
  ErrorReporter& errors_;
  PlacementListener* listener_ = nullptr;
};

}  // namespace veltro
