// Colours the editor's text: comments, strings, numbers, mnemonics,
// condition prefixes, directives and effects.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

#include "ui/AssemblerVocabulary.h"
#include "ui/SourceLineScanner.h"

namespace veltro {

class SourceHighlighter : public QSyntaxHighlighter {
 public:
  explicit SourceHighlighter(QTextDocument* document);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  AssemblerVocabulary vocabulary_;
  SourceLineScanner scanner_;
  std::array<QTextCharFormat, 7> formats_;  // by SpanKind
};

}  // namespace veltro
