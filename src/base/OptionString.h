// The command text: the source file name followed by slash switches. The
// switches are read from the text after the file name only, so a directory
// name in the path never reads as a switch.
//
// OPTION directives add and remove switches line after line, so the
// switches are kept split before every "/" and the upper-case pieces are
// indexed: a switch test or an addition costs time in the length of the
// word, not of the text, whatever the number of OPTION lines, and gives the
// answers HasOptionIn gives on the whole text.
#pragma once

#include <climits>
#include <list>
#include <map>
#include <string>
#include <string_view>

namespace veltro {

class OptionString {
 public:
  OptionString() = default;
  // `fileName` is the source file name as found in the command text and
  // `switches` the rest of it.
  OptionString(std::string fileName, std::string_view switches);
  OptionString(const OptionString& other);
  OptionString& operator=(const OptionString& other);
  OptionString(OptionString&&) = default;
  OptionString& operator=(OptionString&&) = default;

  // Splits a command text: the longest leading part that names a file (per
  // `isFile`), else the name MissingFileNameEnd finds. Only leading parts of at
  // most kLongestPath characters are tried: no longer one can name a file,
  // and trying every part of a huge command line would take quadratic time.
  template <typename IsFile>
  static OptionString parse(std::string_view commandText, IsFile isFile);

  static constexpr std::size_t kLongestPath = PATH_MAX;

  const std::string& fileName() const { return fileName_; }
  std::string switches() const;
  std::string text() const { return fileName_ + switches(); }

  // Where the image goes when it is not to be beside the source (-o); kept
  // beside the switches, as a path may hold "/" and blanks.
  const std::string& imageFile() const { return imageFile_; }
  void setImageFile(std::string path) { imageFile_ = std::move(path); }

  bool has(std::string_view word) const;
  void add(std::string_view option);
  // Cuts every occurrence (case-insensitive) out of the switches, again and
  // again until none is left.
  void remove(std::string_view option);

 private:
  // A run of the switch text, as written and in upper case.
  struct Piece {
    std::string text;
    std::string upper;
    bool pending = false;  // being cut by remove(): not in the index
  };
  using Pieces = std::list<Piece>;

  void append(std::string_view text);
  void rebuild(std::string_view switches);
  bool anyPieceStartsWith(std::string_view upperPrefix) const;
  void index(Pieces::iterator piece);
  void unindex(Pieces::iterator piece);
  void glueOnto(Pieces::iterator before, const Piece& rest);

  std::string fileName_;
  Piece lead_;     // the text before the first "/"
  Pieces pieces_;  // each starts with "/" and holds no other
  std::multimap<std::string, Pieces::iterator, std::less<>> byUpper_;
  std::string imageFile_;
};

// The switch test on any text: case-insensitive; a word that also occurs
// followed by ":" counts only at the end of the text or before a blank or "/".
bool HasOptionIn(std::string_view text, std::string_view word);
// As HasOptionIn, for a text and a word already in upper case.
bool HasUpperOptionIn(std::string_view upperText, std::string_view upperWord);

// Where the file name ends in a command text that names no existing file:
// before the first blank-separated word that begins with "/" (the first word
// only when it is all switches, so "/home/PROG.ASM" stays a name), and
// before switches written onto the name ("PROG.ASM/LIST"). So a missing
// "proj/NOPE.ASM" is reported by its whole name.
std::size_t MissingFileNameEnd(std::string_view commandText);

template <typename IsFile>
OptionString OptionString::parse(std::string_view commandText, IsFile isFile) {
  const auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
  };
  const std::size_t longest = commandText.size() < kLongestPath ? commandText.size() : kLongestPath;
  for (std::size_t end = longest;; --end) {
    const bool boundary = end == commandText.size() || commandText[end] == '/' ||
                          commandText[end] == ' ';
    if (boundary && end > 0) {
      std::size_t nameEnd = end;
      while (nameEnd > 0 && commandText[nameEnd - 1] == ' ') --nameEnd;
      std::string candidate = trim(commandText.substr(0, nameEnd));
      if (!candidate.empty() && isFile(candidate)) {
        return OptionString(candidate, commandText.substr(nameEnd));
      }
    }
    if (end == 0) break;
  }
  const std::size_t nameEnd = MissingFileNameEnd(commandText);
  std::size_t switchesStart = nameEnd;
  while (switchesStart < commandText.size() && commandText[switchesStart] == ' ') ++switchesStart;
  return OptionString(trim(commandText.substr(0, nameEnd)), commandText.substr(switchesStart));
}

}  // namespace veltro
