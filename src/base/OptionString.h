// The command text: the source file name followed by slash switches. The
// switches are read from the text after the file name only, so a directory
// name in the path never reads as a switch.
#pragma once

#include <string>
#include <string_view>

namespace veltro {

class OptionString {
 public:
  OptionString() = default;
  // `fileName` is the source file name as found in the command text and
  // `switches` the rest of it.
  OptionString(std::string fileName, std::string switches);

  // Splits a command text: the longest leading part that names an existing
  // regular file (per `isFile`), else the text before the first "/".
  template <typename IsFile>
  static OptionString parse(std::string_view commandText, IsFile isFile);

  const std::string& fileName() const { return fileName_; }
  const std::string& switches() const { return switches_; }
  std::string text() const { return fileName_ + switches_; }

  bool has(std::string_view word) const;
  void add(std::string_view option);
  void remove(std::string_view option);

 private:
  std::string fileName_;
  std::string switches_;
};

// The switch test on any text: case-insensitive; a word that also occurs
// followed by ":" counts only at the end of the text or before a blank or "/".
bool HasOptionIn(std::string_view text, std::string_view word);

template <typename IsFile>
OptionString OptionString::parse(std::string_view commandText, IsFile isFile) {
  const auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
  };
  for (std::size_t end = commandText.size();; --end) {
    const bool boundary = end == commandText.size() || commandText[end] == '/' ||
                          commandText[end] == ' ';
    if (boundary && end > 0) {
      std::size_t nameEnd = end;
      while (nameEnd > 0 && commandText[nameEnd - 1] == ' ') --nameEnd;
      std::string candidate = trim(commandText.substr(0, nameEnd));
      if (!candidate.empty() && isFile(candidate)) {
        return OptionString(candidate, std::string(commandText.substr(nameEnd)));
      }
    }
    if (end == 0) break;
  }
  const std::size_t slash = commandText.find('/');
  if (slash == std::string_view::npos) return OptionString(trim(commandText), "");
  return OptionString(trim(commandText.substr(0, slash)), std::string(commandText.substr(slash)));
}

}  // namespace veltro
