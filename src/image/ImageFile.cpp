/*
 * Passes the image's cells to the file system as one view, without copying them, and takes an
 * empty reply as success and other text as the reason for failure.
 */
#include "image/ImageFile.h"

#include <string_view>
#include <vector>

namespace veltro {

bool WriteImageFile(FileSystem& files, const std::string& path, const ImageBuffer& image,
                    std::string* errorText) {
  const std::vector<std::uint8_t>& bytes = image.bytes();
  const std::string failure =
      files.writeWhole(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (failure.empty()) return true;
  if (errorText != nullptr) *errorText = "Cannot write image file " + path + ": " + failure;
  return false;
}

}  // namespace veltro
