// The settings file format: a line "[name]" heads a section, the lines
// "key=value" after it belong to it. Section and key names match without
// regard to case, as the Windows profile functions do. Changing a value keeps
// every other line of the file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSystem.h"

namespace veltro {

class IniFile {
 public:
  IniFile() = default;

  // Lines end with LF or CR LF. A UTF-8 byte-order mark at the start is
  // not part of the first line; text() writes it back.
  static IniFile FromText(std::string_view text);
  // A missing or unreadable file reads as an empty one.
  static IniFile Read(FileSystem& files, const std::string& path);

  // The value (blanks trimmed) of the key in the first section of that name;
  // nothing when the section or the key is absent.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Replaces the key's line, or adds one after the section's last line, or
  // adds the section at the end of the file. A line break in any argument
  // ends it there, so a value can never add lines of its own.
  void setValue(std::string_view section, std::string_view key, std::string_view value);

  // The whole file, every line ended by CR LF.
  std::string text() const;

  // Writes the file whole through a temporary file and a rename, creating
  // missing directories first. Returns an error text, empty on success.
  std::string write(FileSystem& files, const std::string& path) const;

 private:
  // The header line of a section and the index just past its last line.
  struct SectionSpan {
    std::size_t header;
    std::size_t end;
  };

  std::optional<SectionSpan> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(const SectionSpan& span, std::string_view key) const;

  void takeByteOrderMark();

  std::vector<std::string> lines_;
  bool byteOrderMark_ = false;
};

}  // namespace veltro
