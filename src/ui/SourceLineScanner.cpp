/*
 * Walks a line from left to right and lets the character at the current position choose what is
 * read next: a comment, a string, a word or a number. Each reader returns the index just past what
 * it consumed, and scanning goes on there, so spans come out in order and never overlap. Only the
 * open block comment passes from line to line, through the caller's state.
 */
#include "ui/SourceLineScanner.h"

#include <QString>

#include <optional>

namespace veltro {
namespace {

bool IsLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsNameChar(QChar c) { return IsLetter(c) || IsDigit(c); }
bool IsHexDigit(QChar c) {
  return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}
bool IsRadixLetter(QChar c) { return QStringLiteral("XHBODQxhbodq").contains(c); }
bool IsTypeSuffix(QChar c) { return QStringLiteral("$!%#&").contains(c); }

// Past the end this gives a null character, which fails all the tests above, so looking ahead
// needs no length check. The index must not be negative.
QChar At(QStringView line, int index) { return index < line.size() ? line[index] : QChar(); }

QStringView CloserOf(CommentState state) {
  switch (state) {
    case CommentState::Brace:
      return u"}";
    case CommentState::DoubleBrace:
      return u"}}";
    case CommentState::SlashStar:
      return u"*/";
    case CommentState::None:
      break;
  }
  // An empty closer would be found at once; scan therefore calls scanBlockComment only with a
  // comment open.
  return {};
}

// The end of a string that starts at `start`: the closing quote, or the line
// end for an unterminated one. Two quotes in a row stand for one.
int StringEnd(QStringView line, int start) {
  int at = start + 1;
  for (;;) {
    while (at < line.size() && line[at] != u'"') ++at;
    if (at >= line.size()) return at;
    ++at;
    // For "a""b" starting at 0, the quote at 2 is followed by another at 3, so reading goes on at
    // 4; the quote at 5 closes the string and the result is 6.
    if (At(line, at) != u'"') return at;
    ++at;
  }
}

// The end of a number, or `start` when none starts there: decimal and real
// numbers, $hex, %binary, %%quaternary, 0x.. and &h.. prefixed forms.
int NumberEnd(QStringView line, int start) {
  const QChar first = line[start];
  int at = start;
  // Letters are taken along, so 0x1F is one number. A point counts only before a digit: 1.5 ends
  // at 3, but 12.x ends at 2.
  if (IsDigit(first)) {
    while (IsNameChar(At(line, at)) || (At(line, at) == u'.' && IsDigit(At(line, at + 1)))) ++at;
    return at;
  }
  if (first == u'$' && IsHexDigit(At(line, start + 1))) {
    at = start + 1;
    while (IsHexDigit(At(line, at)) || At(line, at) == u'_') ++at;
    return at;
  }
  if (first == u'%') {
    const bool quaternary = At(line, start + 1) == u'%';
    at = start + (quaternary ? 2 : 1);
    const QString digits = quaternary ? QStringLiteral("0123_") : QStringLiteral("01._");
    const int firstDigit = at;
    while (at < line.size() && digits.contains(line[at])) ++at;
    // At least one character must follow the sign and the first must be a digit, so a lone % or
    // %_1 is no number. %%12 starts its digits at 2 and ends at 4. The length test comes first
    // because firstDigit may lie past the line's end.
    return at > firstDigit && IsDigit(line[firstDigit]) ? at : start;
  }
  // Both the letter and a hex digit are required, so a plain & stays uncoloured. &H1F ends at 4.
  if (first == u'&' && IsRadixLetter(At(line, start + 1)) && IsHexDigit(At(line, start + 2))) {
    at = start + 2;
    while (IsNameChar(At(line, at))) ++at;
    return at;
  }
  return start;
}

std::optional<SpanKind> SpanKindOf(WordKind kind) {
  switch (kind) {
    case WordKind::Mnemonic:
      return SpanKind::Mnemonic;
    case WordKind::Condition:
      return SpanKind::Condition;
    case WordKind::Directive:
      return SpanKind::Directive;
    case WordKind::Effect:
      return SpanKind::Effect;
    // Ordinary names get no span.
    case WordKind::Other:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<SourceSpan> SourceLineScanner::scan(QStringView line, CommentState& state) const {
  std::vector<SourceSpan> spans;
  int at = 0;
  // Resumes a comment left open by the line before. There is no opener to skip here, so the search
  // starts at 0.
  if (state != CommentState::None) at = scanBlockComment(line, 0, 0, state, spans);
  while (at < line.size()) {
    const QChar c = line[at];
    const QChar next = At(line, at + 1);
    // The quote in H'1F' does not arrive here, because scanWord consumes it together with its
    // letter. State stays None, so a { after ; opens nothing.
    if (c == u'\'' || c == u';') {
      spans.push_back({at, static_cast<int>(line.size()) - at, SpanKind::Comment});
      break;
    }
    if (c == u'{' || (c == u'/' && next == u'*')) {
      const bool doubled = c == u'{' && next == u'{';
      state = c == u'/' ? CommentState::SlashStar : doubled ? CommentState::DoubleBrace : CommentState::Brace;
      at = scanBlockComment(line, at, at + (c == u'{' && !doubled ? 1 : 2), state, spans);
    } else if (c == u'"') {
      const int end = StringEnd(line, at);
      spans.push_back({at, end - at, SpanKind::String});
      at = end;
    } else if (IsLetter(c)) {
      at = scanWord(line, at, spans);
    } else if (const int end = NumberEnd(line, at); end > at) {
      spans.push_back({at, end - at, SpanKind::Number});
      at = end;
    } else {
      // Nothing starts here; stepping over one character keeps the loop moving.
      ++at;
    }
  }
  return spans;
}

// Adds the comment from start to its closer and returns the index after it. In {x}y the closer is
// found at 2, so the span has length 3 and state returns to None. Without a closer the rest of the
// line is comment and state stays, so the next line continues it.
int SourceLineScanner::scanBlockComment(QStringView line, int start, int searchFrom, CommentState& state,
                                        std::vector<SourceSpan>& spans) const {
  const QStringView closer = CloserOf(state);
  const qsizetype found = line.indexOf(closer, searchFrom);
  const int end = found < 0 ? static_cast<int>(line.size()) : static_cast<int>(found + closer.size());
  if (found >= 0) state = CommentState::None;
  // An empty line inside a comment adds no span.
  if (end > start) spans.push_back({start, end - start, SpanKind::Comment});
  return end;
}

int SourceLineScanner::scanWord(QStringView line, int start, std::vector<SourceSpan>& spans) const {
  // A radix letter right before a quote is a quoted number such as H'1F'.
  if (IsRadixLetter(line[start]) && At(line, start + 1) == u'\'') {
    int end = start + 2;
    while (IsNameChar(At(line, end)) || At(line, end) == u'.') ++end;
    // The closing quote is optional, so a number still being typed is coloured too: H'1F' ends at
    // 5 and H'1F at 4.
    if (At(line, end) == u'\'') ++end;
    spans.push_back({start, end - start, SpanKind::Number});
    return end;
  }
  int end = start;
  while (IsNameChar(At(line, end))) ++end;
  if (IsTypeSuffix(At(line, end))) {
    const QChar suffix = line[end++];
    // && and ## count as one suffix. The suffix is part of the word looked up below, so a name
    // with one matches only if the vocabulary lists it in that form.
    if ((suffix == u'&' || suffix == u'#') && At(line, end) == suffix) ++end;
  }
  const std::optional<SpanKind> kind = SpanKindOf(vocabulary_.kindOf(line.mid(start, end - start).toString()));
  if (kind) spans.push_back({start, end - start, *kind});
  return end;
}

}  // namespace veltro
