// Table-driven expectations shared by the end-to-end tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/CompileFixture.h"

namespace veltro::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int kCodeStart = 40;  // the first address after the standard boot header

// `count` image bytes from `from`; empty when the image is shorter.
Bytes ImageBytes(const CompileRun& run, int from, std::size_t count);

struct BytesAtCase {
  std::string source;
  int address;
  Bytes bytes;
};

// Each source assembles and places exactly these bytes at the address.
void ExpectBytesAt(const std::vector<BytesAtCase>& cases);

struct FailureCase {
  std::string source;
  std::string message;  // the composed text of the recorded error
};

// Each source fails with its message and leaves no image.
void ExpectFailures(const std::vector<FailureCase>& cases, const std::string& switches = "");

}  // namespace veltro::test
