/*
 * Finds the keyword nearest to a mistyped word by edit distance. One walk over the rows keeps the
 * best distance so far, which each further row must beat. Rows are read by index, so the lookup
 * memo and statistics stay untouched.
 */
#include "isa/KeywordSuggestion.h"

#include <algorithm>
#include <vector>

#include "isa/InstructionTable.h"

namespace veltro {
namespace {

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr int kMostEdits = 2;

}  // namespace

// Optimal string alignment: the classic table, with a swap of two
// neighbours counting as one edit ("MVO" for "MOV").
int EditDistance(std::string_view a, std::string_view b) {
  // One more than the length, for the empty prefix.
  const std::size_t rows = a.size() + 1;
  const std::size_t columns = b.size() + 1;
  std::vector<int> d(rows * columns);
  const auto at = [columns](std::size_t i, std::size_t j) { return i * columns + j; };
  for (std::size_t i = 0; i < rows; ++i) d[at(i, 0)] = static_cast<int>(i);
  for (std::size_t j = 0; j < columns; ++j) d[at(0, j)] = static_cast<int>(j);
  for (std::size_t i = 1; i < rows; ++i) {
    for (std::size_t j = 1; j < columns; ++j) {
      const int cost = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
      int best = std::min({d[at(i - 1, j)] + 1, d[at(i, j - 1)] + 1, d[at(i - 1, j - 1)] + cost});
      // For "MVO" and "MOV" the last cell takes the 0 of the "M" prefixes plus 1, where two
      // substitutions would cost 2.
      if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1])) {
        best = std::min(best, d[at(i - 2, j - 2)] + 1);
      }
      d[at(i, j)] = best;
    }
  }
  return d[at(rows - 1, columns - 1)];
}

std::string SuggestKeyword(const InstructionTable& table, std::string_view word) {
  // Three characters or more allow 2 edits, two allow 1, and one allows only an exact match. An
  // empty word gives -1, so the length test below skips every row. The cast comes before the
  // subtraction because an unsigned 0 - 1 would wrap.
  const int allowed = std::min(kMostEdits, static_cast<int>(word.size()) - 1);
  std::string best;
  int bestDistance = allowed + 1;
  for (int index = 1; index <= table.rowCount(); ++index) {
    const InstructionTemplate& row = table.row(index);
    if (row.isCondition()) continue;
    const std::string_view keyword = row.keyword;
    // Lengths further apart than the allowed edits cannot come near enough.
    const auto gap = keyword.size() > word.size() ? keyword.size() - word.size() : word.size() - keyword.size();
    // The limit tightens with each find: after a match at distance 1, only keywords of the same
    // length are still compared.
    if (static_cast<int>(gap) >= bestDistance) continue;
    const int distance = EditDistance(word, keyword);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = keyword;
    }
  }
  return best;
}

}  // namespace veltro
