// File-name helpers of the compile driver and start-up.
#pragma once

#include <string>
#include <string_view>

namespace veltro {

class FileSystem;

// True when the file's own name (after the last "/") breaks the 8.3 rule;
// the directories are the system's business. On Linux the rule stops no
// compilation: any existing file is a source.
bool IsLongFileName(std::string_view path);

// The 8.3 rule on a name as the DOS-style path checker sees it ("\" and a
// drive letter included).
bool BreaksEightDotThree(std::string_view name);

// The name after the last "/" (or "\"), optionally without its extension.
std::string BareFileName(std::string_view path, bool dropExtension);

}  // namespace veltro
