/*
 * Keeps a settings file as its raw lines and parses them anew at each look-up. Comments, unknown
 * lines and the order of entries therefore survive a read, change and write. Reading and changing
 * share the same section and key searches, which ignore case and stop at the first match. Changes
 * stay in memory until write is called.
 */
#include "app/IniFile.h"

#include "base/Paths.h"
#include "base/Text.h"

namespace veltro {
namespace {

// The name of a section header line ("[name]", blanks allowed around it).
std::optional<std::string> SectionNameOf(std::string_view line) {
  const std::string trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  // For "[Version] x" the bracket is at 8, so 7 characters are taken and the rest is ignored. A
  // header without its closing bracket runs to the end of the line.
  const std::size_t length = close == std::string::npos ? std::string::npos : close - 1;
  return TrimBlanks(std::string_view(trimmed).substr(1, length));
}

// The parts of a "key=value" line; lines starting with ";" are comments.
struct KeyLine {
  std::string key;
  std::string value;
};

std::optional<KeyLine> KeyLineOf(std::string_view line) {
  const std::string trimmed = TrimLeftBlanks(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  // The first equals sign divides the line, so "Path = a=b" has the value "a=b". A semicolon after
  // the value does not start a comment and stays part of it.
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return std::nullopt;
  KeyLine parts{TrimBlanks(std::string_view(trimmed).substr(0, equals)),
                TrimBlanks(std::string_view(trimmed).substr(equals + 1))};
  if (parts.key.empty()) return std::nullopt;
  return parts;
}

// Cuts a caller's text at its first line break, so that a name or value cannot add lines of its
// own to the file.
std::string_view FirstLineOf(std::string_view text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(line).empty(); }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

IniFile IniFile::FromText(std::string_view text) {
  IniFile file;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    file.lines_.emplace_back(line);
    // A final line break adds no empty line: "a\n" is one line, while "a\n\n" is "a" and an empty
    // one.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  file.takeByteOrderMark();
  return file;
}

// Editors on Windows start a UTF-8 file with the mark; left in, it would hide
// the first section's header.
void IniFile::takeByteOrderMark() {
  if (lines_.empty() || !StartsWith(lines_.front(), kByteOrderMark)) return;
  lines_.front().erase(0, kByteOrderMark.size());
  byteOrderMark_ = true;
}

IniFile IniFile::Read(FileSystem& files, const std::string& path) {
  IniFile file;
  std::unique_ptr<LineReader> reader = files.openLines(path);
  // When no reader is to be had the result is an empty file, so look-ups find nothing and setValue
  // starts afresh.
  if (reader == nullptr) return file;
  std::string line;
  while (reader->readLine(line)) file.lines_.push_back(line);
  file.takeByteOrderMark();
  return file;
}

// The span runs from the header up to, but not including, the next header or the end of the file.
// When a name occurs twice, only the first section is ever found.
std::optional<IniFile::SectionSpan> IniFile::findSection(std::string_view section) const {
  for (std::size_t header = 0; header < lines_.size(); ++header) {
    const std::optional<std::string> name = SectionNameOf(lines_[header]);
    if (!name || !EqualsIgnoreCase(*name, section)) continue;
    std::size_t end = header + 1;
    while (end < lines_.size() && !SectionNameOf(lines_[end])) ++end;
    return SectionSpan{header, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniFile::findKey(const SectionSpan& span, std::string_view key) const {
  for (std::size_t index = span.header + 1; index < span.end; ++index) {
    const std::optional<KeyLine> parts = KeyLineOf(lines_[index]);
    if (parts && EqualsIgnoreCase(parts->key, key)) return index;
  }
  return std::nullopt;
}

// An absent section or key gives no value, which callers can tell from "key=" with its empty text.
std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  const std::optional<SectionSpan> span = findSection(section);
  if (!span) return std::nullopt;
  const std::optional<std::size_t> index = findKey(*span, key);
  if (!index) return std::nullopt;
  // Safe to dereference, since findKey returns only lines that KeyLineOf could parse.
  return KeyLineOf(lines_[*index])->value;
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string sectionName = TrimBlanks(FirstLineOf(section));
  const std::string keyName = TrimBlanks(FirstLineOf(key));
  // A line without a key could never be found again, so nothing is stored.
  if (keyName.empty()) return;
  // Blanks around the value are written out but trimmed when it is read back.
  std::string line = keyName + "=" + std::string(FirstLineOf(value));

  const std::optional<SectionSpan> span = findSection(sectionName);
  if (!span) {
    lines_.push_back("[" + sectionName + "]");
    lines_.push_back(std::move(line));
    return;
  }
  if (const std::optional<std::size_t> index = findKey(*span, keyName)) {
    // The whole line is replaced in place, so the key takes on the caller's spelling.
    lines_[*index] = std::move(line);
    return;
  }
  // After the section's last non-blank line, so blank lines that separate it
  // from the next section stay where they are.
  std::size_t insertAt = span->end;
  while (insertAt > span->header + 1 && IsBlankLine(lines_[insertAt - 1])) --insertAt;
  // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, the new line
  // goes in at 2.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

// Every line ends in CRLF, whatever ending it was read with, and the byte order mark returns to
// the front if there was one.
std::string IniFile::text() const {
  std::string text(byteOrderMark_ ? kByteOrderMark : std::string_view());
  for (const std::string& line : lines_) {
    text += line;
    text += CRLF;
  }
  return text;
}

std::string IniFile::write(FileSystem& files, const std::string& path) const {
  const std::string directory = ParentPath(path);
  // A bare file name has no parent to create. The outcome of creating directories is not examined
  // here; the returned text is that of writeWhole.
  if (!directory.empty()) CreateDirectories(directory);
  return files.writeWhole(path, text());
}

}  // namespace veltro
