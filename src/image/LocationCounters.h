// Where the next byte goes: the hub address PC, the cog address ORG (in
// bytes), the base of the current object, and the source mode that decides
// how labels placed there are typed. Owned by the Compilation; placement
// advances PC and ORG, the directives set them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "symbols/SourceMode.h"

namespace veltro {

struct LocationCounters {
  std::int32_t pc = 0;   // hub address of the next byte
  std::int32_t org = 0;  // cog address of the next byte, in bytes
  std::int32_t objectBase = 0;
  std::uint32_t sourceMode = MODE_NONE;
  bool hasBootHeader = false;
  // The header variant of the first pass, kept for the second: an OPTION
  // BOOT:MIN met during the first pass would otherwise move every label.
  bool minimalBootHeader = false;

  // The extent in longs of each cog image of the pass: a new one starts at
  // each ORG that follows placed cog code.
  std::vector<std::int32_t> cogImageLongs;

  bool inCogCodeMode() const { return IsCogCodeMode(sourceMode); }

  void startCogImage() {
    if (cogImageLongs.empty() || cogImageLongs.back() > 0) cogImageLongs.push_back(0);
  }
  // After each statement: cog code widens the current image to ORG. The
  // first image starts with resize, not push_back: its rare growth then
  // stays a library call, and the caller of every statement keeps fewer
  // registers.
  void noteCogExtent() {
    if (!inCogCodeMode()) return;
    if (cogImageLongs.empty()) cogImageLongs.resize(1);
    const std::int32_t extent = (org + 3) / 4;
    if (extent > cogImageLongs.back()) cogImageLongs.back() = extent;
  }

  void resetForPass() {
    pc = 0;
    org = 0;
    objectBase = 0;
    sourceMode = MODE_NONE;
    hasBootHeader = false;
    cogImageLongs.clear();
  }
};

}  // namespace veltro
