// Writes the image as the .EEP file: the 32768 cells in address order.
#pragma once

#include <string>

#include "base/FileSystem.h"
#include "image/ImageBuffer.h"

namespace veltro {

// Writes the whole file at once (a temporary file renamed over `path`), so a
// failure never leaves a partial image behind. On failure returns false and
// sets *errorText (when given); the caller reports it.
bool WriteImageFile(FileSystem& files, const std::string& path, const ImageBuffer& image,
                    std::string* errorText);

}  // namespace veltro
