// The words the editor colours, taken from the assembler's own instruction
// table (mnemonics, condition prefixes, directive keywords) and effect list,
// so the colours never disagree with what the assembler accepts.
#pragma once

#include <QHash>
#include <QString>

namespace veltro {

enum class WordKind { Other, Mnemonic, Condition, Directive, Effect };

class AssemblerVocabulary {
 public:
  AssemblerVocabulary();

  // Any case.
  WordKind kindOf(const QString& word) const;

 private:
  QHash<QString, WordKind> kinds_;
};

}  // namespace veltro
