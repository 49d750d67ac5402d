// One line on what each word of the instruction vocabulary does: the
// mnemonics (with the aliases, the stack and the PIC-style ones), the
// directives, the IF_ conditions and the effects. Shown by the hover.
#pragma once

#include <string>
#include <span>
#include <string_view>

namespace veltro::lsp {

enum class WordClass { Mnemonic, Directive, Condition, Effect };

struct WordNote {
  std::string_view word;  // upper case
  WordClass kind;
  std::string_view note;
};

// The note on `upperWord`, or null when it is none of these words.
const WordNote* FindWordNote(std::string_view upperWord);

// Every noted word, for completion.
std::span<const WordNote> AllWordNotes();

}  // namespace veltro::lsp
