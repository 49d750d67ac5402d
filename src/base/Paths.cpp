/*
 * Splits a POSIX path into elements and builds new paths from them, either from the text alone or
 * by asking the file system what exists. The elements are views into the caller's string, which
 * must outlive them. Weak canonicalising takes the longest route: it tests ever longer prefixes
 * with stat, resolves the last existing one through realpath, appends the other elements and
 * normalises the result.
 */
#include "base/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace veltro {
namespace {

// The elements of a path as std::filesystem iterates them: "/" for a root,
// the names between separators, and "" after a final separator. A path of
// nothing but separators is one root element, as written.
struct PathElement {
  std::size_t position;  // in the path's text
  std::string_view text;
};

// Runs of separators count as one, but positions refer to the original text: "/a//b/" gives "/" at
// 0, "a" at 1, "b" at 4 and "" at 6. An empty path gives no elements.
std::vector<PathElement> ElementsOf(std::string_view path) {
  std::vector<PathElement> elements;
  std::size_t at = 0;
  if (!path.empty() && path[0] == '/') {
    while (at < path.size() && path[at] == '/') ++at;
    elements.push_back({0, path.substr(0, at == path.size() ? at : 1)});
  }
  while (at < path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    elements.push_back({at, path.substr(at, end - at)});
    at = end;
    while (at < path.size() && path[at] == '/') ++at;
    if (at == path.size() && end < path.size()) elements.push_back({at, std::string_view()});
  }
  return elements;
}

bool IsRoot(const PathElement& element) { return !element.text.empty() && element.text[0] == '/'; }

// path / element: a separator goes in unless the path is empty or ends in one.
void Append(std::string& path, std::string_view element) {
  // A root replaces whatever was gathered so far, while an empty element adds just the separator:
  // "a" and "" give "a/".
  if (!element.empty() && element[0] == '/') {
    path.assign(element);
    return;
  }
  if (!path.empty() && path.back() != '/') path += '/';
  path += element;
}

// A path taken apart for normalising: root, names and a final separator.
struct NormalForm {
  bool rooted = false;
  std::vector<std::string_view> names;
  // Set only while names is non-empty; LexicallyNormal relies on this when it calls names.back().
  bool trailingSeparator = false;

  bool hasFilename() const { return !names.empty() && !trailingSeparator; }
  void add(std::string_view name) {
    names.push_back(name);
    trailingSeparator = false;
  }
  // "name/" or "name" loses the name; what is left keeps a separator.
  void dropLastName() {
    names.pop_back();
    trailingSeparator = !names.empty();
  }
  // A ".." cancels the name before it unless that is itself "..": "a/b/.." leaves "a/", while
  // "../.." keeps both. With no name left, a rooted path drops it, so "/.." becomes "/", and a
  // relative one keeps it, so "a/../.." becomes "..".
  void addDotDot() {
    if (hasFilename()) {
      if (names.back() != "..") {
        dropLastName();
      } else {
        add("..");
      }
    } else if (names.empty()) {
      if (!rooted) add("..");
    } else if (names.back() != "..") {
      dropLastName();
    } else {
      add("..");
    }
  }
  std::string text() const {
    std::string text = rooted ? "/" : "";
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) text += '/';
      text += names[i];
    }
    if (trailingSeparator) text += '/';
    return text;
  }
};

enum class Existence { Exists, Missing, Unknown };

// As std::filesystem::status: a missing part or a file where a directory is
// wanted means missing; any other failure leaves it unknown.
Existence ExistenceOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return Existence::Exists;
  return errno == ENOENT || errno == ENOTDIR ? Existence::Missing : Existence::Unknown;
}

}  // namespace

std::string LexicallyNormal(std::string_view path) {
  // An empty path stays empty here, and "//" stays "//".
  if (path.find_first_not_of('/') == std::string_view::npos) return std::string(path);
  NormalForm normal;
  for (const PathElement& element : ElementsOf(path)) {
    if (IsRoot(element)) {
      normal.rooted = true;
    } else if (element.text == "..") {
      normal.addDotDot();
    } else if (element.text == "." || element.text.empty()) {
      if (normal.hasFilename()) normal.trailingSeparator = true;
    } else {
      normal.add(element.text);
    }
  }
  // A final ".." carries no separator: both "../" and "../a/.." become "..".
  if (normal.trailingSeparator && normal.names.back() == "..") normal.trailingSeparator = false;
  if (!normal.rooted && normal.names.empty()) return ".";
  return normal.text();
}

// Cuts the text where the last element but one ends, which also drops the separators after it:
// "a//b" gives "a", "a/b/" gives "a/b" and "/a" gives "/". A lone root is its own parent; a lone
// name has an empty one.
std::string ParentPath(std::string_view path) {
  const std::vector<PathElement> elements = ElementsOf(path);
  const bool hasRelativePart = !elements.empty() && (elements.size() > 1 || !IsRoot(elements[0]));
  if (!hasRelativePart) return std::string(path);
  if (elements.size() < 2) return {};
  const PathElement& parent = elements[elements.size() - 2];
  return std::string(path.substr(0, parent.position + parent.text.size()));
}

std::optional<std::string> CanonicalPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // Given a null buffer, realpath allocates the result with malloc, so it has to be released with
  // free.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

std::optional<std::string> WeaklyCanonicalPath(const std::string& path) {
  switch (ExistenceOf(path)) {
    case Existence::Exists:
      return CanonicalPath(path);
    case Existence::Unknown:
      return std::nullopt;
    case Existence::Missing:
      break;
  }
  const std::vector<PathElement> elements = ElementsOf(path);
  std::string existing;
  std::size_t next = 0;
  // If "/tmp" exists but "/tmp/new" does not, "/tmp/new/../x" stops here with existing at "/tmp"
  // and next at "new". Appending the rest and normalising then gives "/tmp/x".
  for (; next < elements.size(); ++next) {
    std::string longer = existing;
    Append(longer, elements[next].text);
    const Existence existence = ExistenceOf(longer);
    if (existence == Existence::Unknown) return std::nullopt;
    if (existence == Existence::Missing) break;
    existing = std::move(longer);
  }
  std::string result;
  // When even the first element of a relative path is missing, nothing is resolved and the result
  // stays relative.
  if (!existing.empty()) {
    const std::optional<std::string> canonical = CanonicalPath(existing);
    if (!canonical) return std::nullopt;
    result = *canonical;
  }
  for (; next < elements.size(); ++next) Append(result, elements[next].text);
  return LexicallyNormal(result);
}

// mkdir makes a single level, so prefixes are tried from the top down: "/a/b" asks for "/a", then
// "/a/b". A level already there fails with EEXIST and the loop goes on.
void CreateDirectories(const std::string& directory) {
  const std::vector<PathElement> elements = ElementsOf(directory);
  for (const PathElement& element : elements) {
    if (element.text.empty() || IsRoot(element)) continue;
    ::mkdir(directory.substr(0, element.position + element.text.size()).c_str(), 0777);
  }
}

std::string CurrentDirectory() {
  const std::unique_ptr<char, decltype(&std::free)> directory(::getcwd(nullptr, 0), &std::free);
  return directory ? std::string(directory.get()) : std::string();
}

}  // namespace veltro
