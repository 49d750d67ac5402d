// The editor window and its Run command, compiled in the same process.
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <memory>

#include "UiTestSupport.h"
#include "ui/ListingWindow.h"
#include "ui/SourceEditorWindow.h"
#include "ui/WindowPlatform.h"

using namespace veltro;

// Runs the editor and its compile step in the test process and checks the files, messages and
// windows that result. init builds scratch settings, a platform whose messages are only recorded,
// and an editor that uses both. A slot fills the text area, calls run and then looks at the
// returned result, the ${CODE} files in the scratch directory and messages_.
class SourceEditorTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ScratchSettings> scratch_;
  // Filled by the callback that platform_ holds; declared before platform_, so it is also
  // destroyed after it.
  std::vector<testing::RecordedMessage> messages_;
  std::unique_ptr<WindowPlatform> platform_;
  std::unique_ptr<SourceEditorWindow> editor_;

  // Types the text as a user would, Return for each line break.
  void type(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < lines.size(); ++index) {
      // Return goes between pieces only: "a\nb" is typed as a, Return, b, and a text without a
      // line break gets none.
      if (index > 0) QTest::keyClick(&editor_->textArea(), Qt::Key_Return);
      QTest::keyClicks(&editor_->textArea(), lines[index]);
    }
  }

  bool hasMessage(const std::string& text, MessageKind kind) const {
    for (const testing::RecordedMessage& message : messages_) {
      // The kind must be equal, but the text need only occur somewhere in the message.
      if (message.kind == kind && message.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private slots:
  void init() {
    scratch_ = std::make_unique<testing::ScratchSettings>();
    // One test object serves all slots, so messages of the previous slot would otherwise still
    // match.
    messages_.clear();
    platform_ = std::make_unique<WindowPlatform>(
        ProcessFacts{"/DEBUG:EDIT", "/opt/veltro/", "veltro"}, scratch_->settings(),
        [this](const std::string& text, MessageKind kind, const std::string& title) {
          messages_.push_back({text, kind, title});
        });
    editor_ = std::make_unique<SourceEditorWindow>(scratch_->settings(), scratch_->directory(), *platform_);
    editor_->show();
  }

  void cleanup() {
    // The reverse of the order in init: the editor was given the platform and the settings, and
    // the platform the settings.
    editor_.reset();
    platform_.reset();
    scratch_.reset();
  }

  void theWindowHasItsCaptionAndMenus() {
    QCOMPARE(editor_->windowTitle(), QStringLiteral("Source Code Editor"));
    QStringList menus;
    for (const QAction* action : editor_->menuBar()->actions()) menus << action->text();
    QCOMPARE(menus, QStringList({QStringLiteral("&Run"), QStringLiteral("&About")}));
    QCOMPARE(editor_->centralWidget(), &editor_->textArea());
  }

  void runCompilesWithTheEditorSwitches() {
    QCOMPARE(RunSwitches(), std::string(" /DEBUG /STRICT /LIST/LIST:CODE /LIST:SYMBOLS/LIST:VIEW"));
    QCOMPARE(editor_->workFilePath(), scratch_->directory() + "${CODE}.ASM");
  }

  void theWorkFileHoldsTheTextExactlyWithCrLf() {
    QCOMPARE(WorkFileText(QString()), std::string());
    // Only line breaks change, to CR LF, and none is added at the end. The rows below show that a
    // CR LF already there is not doubled and that trailing blanks and tabs stay.
    QCOMPARE(WorkFileText(QStringLiteral("a\nb")), std::string("a\r\nb"));
    QCOMPARE(WorkFileText(QStringLiteral("a\n\n")), std::string("a\r\n\r\n"));
    QCOMPARE(WorkFileText(QStringLiteral("a\r\nb  \t")), std::string("a\r\nb  \t"));
  }

  void runningAnEmptyEditorWritesAnEmptyFile() {
    const CompileResult result = editor_->run();
    QVERIFY(scratch_->exists("${CODE}.ASM"));
    // read also gives an empty array for an absent file, so the exists check above is what proves
    // that the file was written.
    QCOMPARE(scratch_->read("${CODE}.ASM"), QByteArray());
    QCOMPARE(result.outcome, CompileOutcome::Failed);
    QVERIFY(hasMessage("Program Produced No Image Code", MessageKind::Warning));
    QVERIFY(platform_->listingWindow() == nullptr);
  }

  void runningACorrectSourceShowsItsListing() {
    // Typed key by key, with no Return after the last line, so the work file must end in "#loop"
    // without a line break.
    type("' blink\n        ORG 0\nstart   MOV DIRA, #1\nloop    XOR OUTA, #1\n        JMP #loop");
    const CompileResult result = editor_->run();
    QCOMPARE(result.outcome, CompileOutcome::Success);
    QCOMPARE(scratch_->read("${CODE}.ASM"),
             QByteArray("' blink\r\n        ORG 0\r\nstart   MOV DIRA, #1\r\n"
                        "loop    XOR OUTA, #1\r\n        JMP #loop"));
    QCOMPARE(scratch_->read("${CODE}.EEP").size(), 32768);
    // Holds for an empty error file as well as for none, since read gives the same for both.
    QCOMPARE(scratch_->read("${CODE}.ERR"), QByteArray());
    QVERIFY(hasMessage("Compilation Successful", MessageKind::Information));

    ListingWindow* listing = platform_->listingWindow();
    QVERIFY(listing != nullptr);
    QVERIFY(listing->isVisible());
    const QString listingPath = QString::fromStdString(scratch_->directory() + "${CODE}.LST");
    QCOMPARE(listing->windowTitle(), QStringLiteral("Listing of ") + listingPath);
    QCOMPARE(listing->textArea().document()->firstBlock().text(), listingPath);
    QVERIFY(listing->textArea().toPlainText().contains(QStringLiteral("XOR")));
  }

  void aFailedRunPutsTheCursorOnTheErrorLine() {
    editor_->textArea().setPlainText(QStringLiteral("        ORG 0\nstart   MOV DIRA, #1\nloop    MOVX a, b\n"));
    // Moves the cursor to the empty block after the last line break, block 3, so that it has to
    // move for the check below to pass.
    editor_->textArea().moveCursor(QTextCursor::End);
    const CompileResult result = editor_->run();
    QCOMPARE(result.outcome, CompileOutcome::Failed);
    QCOMPARE(result.errorLine, 3);
    QCOMPARE(editor_->textArea().textCursor().blockNumber(), 2);
    QVERIFY(hasMessage("Opcode expected ( 'MOVX' )", MessageKind::Warning));
    QVERIFY(!scratch_->exists("${CODE}.EEP"));
  }
};

VELTRO_UI_TEST_MAIN(SourceEditorTest)
#include "SourceEditorTest.moc"
