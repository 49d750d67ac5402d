#include "image/ImageFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

namespace veltro {

namespace {

bool Fail(std::string* errorText, std::string text) {
  if (errorText != nullptr) *errorText = std::move(text);
  return false;
}

// Removes what a failed attempt left at path, but never a directory that
// happened to stand there.
void RemoveLeftover(const std::filesystem::path& path) {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

}  // namespace

bool WriteImageFile(const std::string& path, const ImageBuffer& image, std::string* errorText) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path temporary = target;
  temporary += ".tmp";

  if (!WriteBytes(temporary, image.bytes())) {
    RemoveLeftover(temporary);
    return Fail(errorText, "Cannot write image file " + path);
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    RemoveLeftover(temporary);
    return Fail(errorText, "Cannot write image file " + path + ": " + error.message());
  }
  return true;
}

}  // namespace veltro
