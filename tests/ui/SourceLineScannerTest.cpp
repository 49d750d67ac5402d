// What the editor colours, line by line.
#include <vector>

#include "UiTestSupport.h"
#include "ui/AssemblerVocabulary.h"
#include "ui/SourceLineScanner.h"

using namespace veltro;

namespace {

// The coloured pieces of a line as text, e.g. "M:MOV N:#1".
QString Describe(QStringView line, const std::vector<SourceSpan>& spans) {
  // Indexed by the enumerator's value, so the letters must stay in the order of SpanKind; an
  // eighth kind needs a letter here or the lookup leaves the seven.
  static const char kLetters[] = "CSNMKDE";  // by SpanKind
  QStringList parts;
  for (const SourceSpan& span : spans) {
    // A mnemonic span with start 2 and length 3 in "  mov a, b" gives "M:mov". Uncoloured text
    // leaves no trace in the result.
    parts << QString(QLatin1Char(kLetters[static_cast<int>(span.kind)])) + ':' +
                 line.mid(span.start, span.length).toString();
  }
  return parts.join(' ');
}

}  // namespace

// Checks the word lookup and the scanner built on it. The table rows each scan a line on its own,
// and the last slot passes one comment state through several lines.
class SourceLineScannerTest : public QObject {
  Q_OBJECT

 private:
  AssemblerVocabulary vocabulary_;

 private slots:
  void theVocabularyComesFromTheInstructionTable() {
    // The words are given in lower, upper and mixed case, as the lookup must not depend on it.
    QCOMPARE(vocabulary_.kindOf(QStringLiteral("mov")), WordKind::Mnemonic);
    QCOMPARE(vocabulary_.kindOf(QStringLiteral("NOP")), WordKind::Mnemonic);
    QCOMPARE(vocabulary_.kindOf(QStringLiteral("If_Nz")), WordKind::Condition);
    QCOMPARE(vocabulary_.kindOf(QStringLiteral("ORG")), WordKind::Directive);
    QCOMPARE(vocabulary_.kindOf(QStringLiteral("_CLKMODE")), WordKind::Directive);
    QCOMPARE(vocabulary_.kindOf(QStringLiteral("wc")), WordKind::Effect);
    QCOMPARE(vocabulary_.kindOf(QStringLiteral("loop")), WordKind::Other);
  }

  void coloursTheTokensOfALine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pieces");
    const auto row = [](const char* name, const char* line, const char* pieces) {
      QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(pieces);
    };
    row("instruction", "loop IF_NZ add count, #5 wz ' step", "K:IF_NZ M:add N:5 E:wz C:' step");
    row("semicolon comment", "  mov a, b ; c \"x\"", "M:mov C:; c \"x\"");
    // Inside a string a doubled quote stands for one quote, so of the three in a row the last one
    // closes it; the apostrophe and semicolon before them start no comment.
    row("string keeps comment characters", "text \"it's;\"\"\" ' c", "D:text S:\"it's;\"\"\" C:' c");
    row("unterminated string", "byte \"abc", "D:byte S:\"abc");
    row("number notations", "long $1F, %1010, %%33, 0x1F, &h1f, 1_000, 1.5e3",
        "D:long N:$1F N:%1010 N:%%33 N:0x1F N:&h1f N:1_000 N:1.5e3");
    row("quoted radix numbers", "long H'1F', b'0101'", "D:long N:H'1F' N:b'0101'");
    // A single dot belongs to a number, as in 1.5e3, but two dots separate two numbers.
    row("range", "1..5", "N:1 N:5");
    // A radix prefix without a valid digit after it is no number.
    row("not numbers", "$G % x&", "");
    row("block comment within the line", "a { skip mov } mov", "C:{ skip mov } M:mov");
    // The single brace after "a" does not close a comment opened with two.
    row("double brace", "x {{ a } b }} nop", "C:{{ a } b }} M:nop");
    row("slash star", "x /* a */ y", "C:/* a */");
    // The whole word is looked up, and $ counts as part of it, so only the bare mov is coloured.
    row("names with suffixes are other words", "movx mov$ mov", "M:mov");
  }

  void coloursTheTokensOfALine() {
    QFETCH(QString, line);
    QFETCH(QString, pieces);
    const SourceLineScanner scanner(vocabulary_);
    // scan reads the state left by the line before and updates it for the next one.
    CommentState state = CommentState::None;
    QCOMPARE(Describe(line, scanner.scan(line, state)), pieces);
    // Each row closes its block comments, and an unterminated string does not reach into the next
    // line.
    QCOMPARE(state, CommentState::None);
  }

  void blockCommentsCarryOverToTheNextLine() {
    const SourceLineScanner scanner(vocabulary_);
    CommentState state = CommentState::None;
    const QString first = QStringLiteral("mov a, b /* open");
    QCOMPARE(Describe(first, scanner.scan(first, state)), QStringLiteral("M:mov C:/* open"));
    QCOMPARE(state, CommentState::SlashStar);
    const QString inside = QStringLiteral("still } inside");
    QCOMPARE(Describe(inside, scanner.scan(inside, state)), QStringLiteral("C:still } inside"));
    const QString last = QStringLiteral("more */ jmp #x");
    QCOMPARE(Describe(last, scanner.scan(last, state)), QStringLiteral("C:more */ M:jmp"));
    QCOMPARE(state, CommentState::None);

    const QString brace = QStringLiteral("{ open");
    // Only the state matters here, so the spans are dropped.
    scanner.scan(brace, state);
    QCOMPARE(state, CommentState::Brace);
  }
};

VELTRO_UI_TEST_MAIN(SourceLineScannerTest)
#include "SourceLineScannerTest.moc"
