// The boot header that makes the chip start the assembled code in cog 0,
// and the checksum byte that makes the image acceptable to the booter.
#pragma once

#include "image/ImageBuffer.h"
#include "image/LocationCounters.h"

namespace veltro {

// Writes the standard (40 bytes) or minimal (32 bytes) header at the bottom
// of the image, leaving the clock and checksum bytes alone, and sets PC to
// the first code address and ORG to 0.
void WriteBootHeader(bool minimal, ImageBuffer& image, LocationCounters& counters);

// Sets byte 5 so that all 32768 bytes sum to 0 modulo 256. Only for an image
// with a boot header.
void ComputeImageChecksum(ImageBuffer& image);

}  // namespace veltro
