// The mnemonic or directive a mistyped word was probably meant to be.
#pragma once

#include <string>
#include <string_view>

namespace veltro {

class InstructionTable;

// The number of single-character insertions, deletions, substitutions and
// swaps of neighbours that turn one text into the other, ignoring case.
int EditDistance(std::string_view a, std::string_view b);

// The mnemonic or directive of the table nearest to `word`, one or two
// edits away (and fewer edits than the word has characters, so a short
// name is not matched to anything); "" when there is none. Of equally near
// ones the earliest row wins. Conditions are not suggested.
std::string SuggestKeyword(const InstructionTable& table, std::string_view word);

}  // namespace veltro
