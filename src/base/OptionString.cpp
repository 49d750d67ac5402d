#include "base/OptionString.h"

#include <vector>

#include "base/KnownSwitches.h"
#include "base/Text.h"

namespace veltro {
namespace {

// A word the index answers for: a "/" and no other, as every switch is.
// Every occurrence of such a word starts at a piece's "/" and ends inside
// that piece, so it is a prefix of the piece.
bool IsIndexable(std::string_view upperWord) {
  return !upperWord.empty() && upperWord.front() == '/' &&
         upperWord.find('/', 1) == std::string_view::npos;
}

// The original text-wide cut, for words the index cannot answer.
std::string CutEveryOccurrence(std::string text, const std::string& upperOption) {
  for (;;) {
    const std::size_t at = ToUpper(text).find(upperOption);
    if (at == std::string::npos) return text;
    text.erase(at, upperOption.size());
  }
}

}  // namespace

OptionString::OptionString(std::string fileName, std::string_view switches) : fileName_(std::move(fileName)) {
  append(switches);
}

// The index points into the pieces, so a copy builds its own.
OptionString::OptionString(const OptionString& other) : fileName_(other.fileName_), imageFile_(other.imageFile_) {
  append(other.switches());
}

OptionString& OptionString::operator=(const OptionString& other) {
  if (this != &other) {
    fileName_ = other.fileName_;
    imageFile_ = other.imageFile_;
    rebuild(other.switches());
  }
  return *this;
}

std::string OptionString::switches() const {
  std::string text = lead_.text;
  for (const Piece& piece : pieces_) text += piece.text;
  return text;
}

void OptionString::rebuild(std::string_view switches) {
  lead_ = Piece{};
  pieces_.clear();
  byUpper_.clear();
  append(switches);
}

void OptionString::index(Pieces::iterator piece) { byUpper_.emplace(piece->upper, piece); }

void OptionString::unindex(Pieces::iterator piece) {
  auto [first, last] = byUpper_.equal_range(piece->upper);
  for (; first != last; ++first) {
    if (first->second == piece) {
      byUpper_.erase(first);
      return;
    }
  }
}

// The text up to its first "/" continues the last piece; each "/" starts a
// new one.
void OptionString::append(std::string_view text) {
  const std::size_t slash = text.find('/');
  const std::string_view continuation = text.substr(0, slash);
  if (!continuation.empty()) {
    if (pieces_.empty()) {
      lead_.text += continuation;
      lead_.upper += ToUpper(continuation);
    } else {
      const Pieces::iterator last = std::prev(pieces_.end());
      unindex(last);
      last->text += continuation;
      last->upper += ToUpper(continuation);
      index(last);
    }
  }
  if (slash == std::string_view::npos) return;
  for (std::size_t start = slash; start < text.size();) {
    const std::size_t next = text.find('/', start + 1);
    const std::string_view piece = text.substr(start, next == std::string_view::npos ? next : next - start);
    pieces_.push_back(Piece{std::string(piece), ToUpper(piece)});
    index(std::prev(pieces_.end()));
    start = next == std::string_view::npos ? text.size() : next;
  }
}

bool OptionString::anyPieceStartsWith(std::string_view upperPrefix) const {
  const auto found = byUpper_.lower_bound(upperPrefix);
  return found != byUpper_.end() && StartsWith(found->first, upperPrefix);
}

bool OptionString::has(std::string_view word) const {
  const std::string upperWord = ToUpper(word);
  if (!IsIndexable(upperWord)) return HasOptionIn(switches(), word);
  if (!anyPieceStartsWith(upperWord + ":")) return anyPieceStartsWith(upperWord);
  // Before a "/" or at the end of the text: the whole of a piece.
  return byUpper_.find(upperWord) != byUpper_.end() || anyPieceStartsWith(upperWord + " ");
}

void OptionString::add(std::string_view option) {
  if (!has(option)) append(option);
}

void OptionString::glueOnto(Pieces::iterator before, const Piece& rest) {
  before->text += rest.text;
  before->upper += rest.upper;
}

// Cutting the word out of a piece leaves a rest without "/", which joins
// the piece before it; that piece may then start with the word in turn.
// Cuts at different pieces never overlap, so their order does not change
// the result.
void OptionString::remove(std::string_view option) {
  const std::string upperOption = ToUpper(option);
  if (upperOption.empty()) return;
  if (!IsIndexable(upperOption)) {
    rebuild(CutEveryOccurrence(switches(), upperOption));
    return;
  }
  std::vector<Pieces::iterator> work;
  for (auto found = byUpper_.lower_bound(upperOption);
       found != byUpper_.end() && StartsWith(found->first, upperOption);) {
    found->second->pending = true;
    work.push_back(found->second);
    found = byUpper_.erase(found);
  }
  while (!work.empty()) {
    const Pieces::iterator piece = work.back();
    work.pop_back();
    const Piece rest{piece->text.substr(upperOption.size()), piece->upper.substr(upperOption.size())};
    if (piece == pieces_.begin()) {
      pieces_.erase(piece);
      lead_.text += rest.text;
      lead_.upper += rest.upper;
      continue;
    }
    const Pieces::iterator before = std::prev(piece);
    pieces_.erase(piece);
    if (before->pending) {
      glueOnto(before, rest);
      continue;
    }
    unindex(before);
    glueOnto(before, rest);
    if (StartsWith(before->upper, upperOption)) {
      before->pending = true;
      work.push_back(before);
    } else {
      index(before);
    }
  }
}

bool HasOptionIn(std::string_view text, std::string_view word) {
  return HasUpperOptionIn(ToUpper(text), ToUpper(word));
}

bool HasUpperOptionIn(std::string_view upperText, std::string_view upperWord) {
  if (upperWord.empty()) return false;
  const std::string word(upperWord);
  if (upperText.find(word + ":") == std::string_view::npos) {
    return upperText.find(upperWord) != std::string_view::npos;
  }
  return EndsWith(upperText, upperWord) || upperText.find(word + " ") != std::string_view::npos ||
         upperText.find(word + "/") != std::string_view::npos;
}

namespace {

// The index in `word` from which it is nothing but known switches
// ("/LIST/LIST:CODE"); word.size() when it does not end in any.
std::size_t KnownSwitchesFrom(std::string_view word) {
  std::size_t from = word.size();
  std::size_t end = word.size();
  while (end > 0) {
    const std::size_t slash = word.rfind('/', end - 1);
    if (slash == std::string_view::npos || !IsKnownSwitch(word.substr(slash, end - slash))) break;
    from = slash;
    end = slash;
  }
  return from;
}

}  // namespace

std::size_t MissingFileNameEnd(std::string_view commandText) {
  std::size_t nameEnd = 0;
  std::size_t start = 0;
  bool firstWord = true;
  while (start < commandText.size()) {
    if (commandText[start] == ' ') {
      ++start;
      continue;
    }
    std::size_t end = commandText.find(' ', start);
    if (end == std::string_view::npos) end = commandText.size();
    const std::string_view word = commandText.substr(start, end - start);
    const std::size_t switchesFrom = KnownSwitchesFrom(word);
    if (word[0] == '/' && (!firstWord || switchesFrom == 0)) break;
    nameEnd = start + switchesFrom;
    if (switchesFrom < word.size()) break;
    firstWord = false;
    start = end;
  }
  return nameEnd;
}

}  // namespace veltro
