/*
 * Runs each table row through CompileSource, so in a directory of its own, and compares the image
 * bytes or the error text, quoting the source when a check fails.
 */
#include "support/Expectations.h"

#include <gtest/gtest.h>

namespace veltro::test {

Bytes ImageBytes(const CompileRun& run, int from, std::size_t count) {
  if (from < 0 || run.image.size() < static_cast<std::size_t>(from) + count) return {};
  return Bytes(run.image.begin() + from, run.image.begin() + from + static_cast<long>(count));
}

void ExpectBytesAt(const std::vector<BytesAtCase>& cases) {
  for (const BytesAtCase& c : cases) {
    const CompileRun run = CompileSource(c.source);
    // A fatal failure returns from this function, so the remaining rows are not tried.
    ASSERT_TRUE(run.succeeded()) << c.source << ": " << run.error();
    EXPECT_EQ(ImageBytes(run, c.address, c.bytes.size()), c.bytes) << c.source;
  }
}

void ExpectFailures(const std::vector<FailureCase>& cases, const std::string& switches) {
  for (const FailureCase& c : cases) {
    const CompileRun run = CompileSource(c.source, switches);
    // These checks are not fatal, so one run shows every row that fails.
    EXPECT_FALSE(run.succeeded()) << c.source;
    EXPECT_EQ(run.error(), c.message) << c.source;
    EXPECT_TRUE(run.image.empty()) << "an image was left after an error: " << c.source;
  }
}

}  // namespace veltro::test
