// Splits one line of assembly source into the spans the editor colours. It
// follows the tokenizer's rules closely enough for colouring: ' and ; start
// a comment to the end of the line, {..}, {{..}} and /*..*/ are block
// comments that may span lines, "..." is a string.
#pragma once

#include <QStringView>

#include <vector>

#include "ui/AssemblerVocabulary.h"

namespace veltro {

enum class SpanKind { Comment, String, Number, Mnemonic, Condition, Directive, Effect };

struct SourceSpan {
  int start;
  int length;
  SpanKind kind;

  bool operator==(const SourceSpan&) const = default;
};

// The block comment open at the end of a line; the next line starts in it.
enum class CommentState { None = 0, Brace = 1, DoubleBrace = 2, SlashStar = 3 };

class SourceLineScanner {
 public:
  explicit SourceLineScanner(const AssemblerVocabulary& vocabulary) : vocabulary_(vocabulary) {}

  // `state` is the comment state at the line's start and becomes the one at
  // its end.
  std::vector<SourceSpan> scan(QStringView line, CommentState& state) const;

 private:
  int scanBlockComment(QStringView line, int start, int searchFrom, CommentState& state,
                       std::vector<SourceSpan>& spans) const;
  int scanWord(QStringView line, int start, std::vector<SourceSpan>& spans) const;

  const AssemblerVocabulary& vocabulary_;
};

}  // namespace veltro
