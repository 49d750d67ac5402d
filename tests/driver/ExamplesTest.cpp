// The bundled examples assemble into images that boot.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numeric>

#include "support/CompileFixture.h"

namespace veltro {
namespace {

// Compiles each .asm file of the examples directory, found relative to this source file, and
// checks the resulting image's byte sum and one header field.
const std::filesystem::path kExamples = std::filesystem::path(__FILE__).parent_path() / "../../examples";

TEST(ExamplesTest, EveryExampleAssembles) {
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".asm") continue;
    ++examples;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto run = test::CompileSource(source, "", entry.path().filename().string());
    ASSERT_TRUE(run.succeeded()) << entry.path() << ": " << run.error();
    // The bytes must sum to a multiple of 256: 512 passes, 513 leaves 1.
    EXPECT_EQ(std::accumulate(run.image.begin(), run.image.end(), 0u) % 256, 0u) << entry.path();
    EXPECT_EQ(run.longAt(6) & 0xFFFF, 0x0010u) << entry.path() << ": pbase";
  }
  // A directory without .asm files would otherwise pass with nothing checked.
  EXPECT_GE(examples, 2);
}

}  // namespace
}  // namespace veltro
