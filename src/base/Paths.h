// Path operations as std::filesystem defines them on POSIX, on plain strings
// and with POSIX calls: std::filesystem would bring the C++ locale and stream
// machinery into the program, whose relocations every start would pay for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltro {

// The absolute path with every symbolic link, "." and ".." resolved; nothing
// when a part of it does not exist (std::filesystem::canonical).
std::optional<std::string> CanonicalPath(const std::string& path);

// The longest leading part of the path that exists made canonical, with the
// rest appended and the whole lexically normal; nothing after an error other
// than a missing part (std::filesystem::weakly_canonical).
std::optional<std::string> WeaklyCanonicalPath(const std::string& path);

// Without redundant separators, "." and "name/.."; "." for nothing
// (std::filesystem::path::lexically_normal).
std::string LexicallyNormal(std::string_view path);

// The path without its last element (std::filesystem::path::parent_path).
std::string ParentPath(std::string_view path);

// Creates the directory and the missing ones above it, each with the
// permissions a new directory gets; failures are ignored.
void CreateDirectories(const std::string& directory);

// The working directory; "" when it cannot be had.
std::string CurrentDirectory();

}  // namespace veltro
