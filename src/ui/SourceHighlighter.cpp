/*
 * Turns the scanner's spans into text formats, one block of the document at a time. Qt's block
 * state carries an open block comment from line to line. When a block's stored state changes, Qt
 * highlights the next block again, so opening or closing a comment recolours the lines below it.
 */
#include "ui/SourceHighlighter.h"

namespace veltro {
namespace {

QTextCharFormat Format(const QColor& colour, bool bold = false, bool italic = false) {
  QTextCharFormat format;
  format.setForeground(colour);
  if (bold) format.setFontWeight(QFont::Bold);
  format.setFontItalic(italic);
  return format;
}

}  // namespace

SourceHighlighter::SourceHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document), scanner_(vocabulary_) {
  // The formats are indexed by SpanKind, so a new kind needs an entry here and a larger array.
  formats_[static_cast<int>(SpanKind::Comment)] = Format(QColor(0x00, 0x80, 0x00), false, true);
  formats_[static_cast<int>(SpanKind::String)] = Format(QColor(0xA3, 0x15, 0x15));
  formats_[static_cast<int>(SpanKind::Number)] = Format(QColor(0x09, 0x86, 0x58));
  formats_[static_cast<int>(SpanKind::Mnemonic)] = Format(QColor(0x00, 0x00, 0xC0), true);
  formats_[static_cast<int>(SpanKind::Condition)] = Format(QColor(0x80, 0x40, 0x00), true);
  formats_[static_cast<int>(SpanKind::Directive)] = Format(QColor(0x80, 0x00, 0x80), true);
  formats_[static_cast<int>(SpanKind::Effect)] = Format(QColor(0x80, 0x40, 0x00));
}

void SourceHighlighter::highlightBlock(const QString& text) {
  // Qt gives -1 for the first block and for blocks without a state, which means no comment is
  // open.
  const int previous = previousBlockState();
  auto state = previous < 0 ? CommentState::None : static_cast<CommentState>(previous);
  for (const SourceSpan& span : scanner_.scan(text, state)) {
    setFormat(span.start, span.length, formats_[static_cast<int>(span.kind)]);
  }
  setCurrentBlockState(static_cast<int>(state));
}

}  // namespace veltro
