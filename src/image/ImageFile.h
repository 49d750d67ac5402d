// Writes the image as the .EEP file: the 32768 cells in address order.
#pragma once

#include <string>

#include "image/ImageBuffer.h"
#include "base/FileSystem.h"

namespace veltro {

// Writes the whole file at once (a temporary file renamed over `path`), so a
// failure never leaves a partial image behind. On failure returns false and
// sets *errorText (when given); the caller reports it.
bool WriteImageFile(FileSystem& files, const std::string& path, const ImageBuffer& image,
                    std::string* errorText);

}  // namespace veltro
