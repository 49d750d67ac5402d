/*
 * Collects every word to be coloured into one hash at construction: first the keywords of a
 * temporary instruction table, then the effect names. Later lookups use that hash alone.
 */
#include "ui/AssemblerVocabulary.h"

#include <QStringList>

#include <memory>
#include <string_view>

#include "isa/EffectParser.h"
#include "isa/InstructionTable.h"

namespace veltro {
namespace {

// Building the table outside a compilation has no symbols to rename.
class NoSymbols : public SymbolRemover {
 public:
  void removeSymbol(std::string_view) override {}
};

WordKind KindOf(const InstructionTemplate& row) {
  if (row.isCondition()) return WordKind::Condition;
  if (row.isDirective()) return WordKind::Directive;
  return WordKind::Mnemonic;
}

}  // namespace

AssemblerVocabulary::AssemblerVocabulary() {
  NoSymbols noSymbols;
  // The keys are copied into the hash, so the table can go when the constructor ends.
  const auto table = std::make_unique<InstructionTable>();
  table->build(1, false, noSymbols);
  for (int index = 1; index <= table->rowCount(); ++index) {
    const InstructionTemplate& row = table->row(index);
    // insert replaces an earlier value, so when rows share a keyword the last row decides its
    // kind.
    kinds_.insert(QString::fromStdString(row.keyword), KindOf(row));
  }
  const QString effects = QString::fromLatin1(ALL_EFFECTS.data(), static_cast<int>(ALL_EFFECTS.size()));
  for (const QString& effect : effects.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    kinds_.insert(effect, WordKind::Effect);
  }
}

WordKind AssemblerVocabulary::kindOf(const QString& word) const {
  // Only upper-case keys can match, because the word is converted and the keys are not.
  return kinds_.value(word.toUpper(), WordKind::Other);
}

}  // namespace veltro
