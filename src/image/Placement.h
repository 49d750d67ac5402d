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

  // A negative size pads with zero bytes up to a multiple of -size; a
  // positive size only checks that PC is long aligned. The caller defines
  // the statement's label afterwards.
  void alignTo(int size);

 private:
  void padTo(std::int64_t unit);
  bool fitsUnlisted(int size) const;
  void checkInSync();

  LocationCounters& counters_;
  ImageBuffer& image_;
  ErrorReporter& errors_;
  PlacementListener* listener_ = nullptr;
};

}  // namespace veltro
