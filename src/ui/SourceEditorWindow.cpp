/*
 * Joins a plain text area to the compiler. Run writes the text to the work file, compiles that
 * file through the shared platform and, after a failure, marks the reported line. The mark is an
 * extra selection laid over the text, so it never becomes part of what is saved.
 */
#include "ui/SourceEditorWindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <filesystem>
#include <system_error>

#include "base/OptionString.h"
#include "base/Text.h"
#include "ui/AboutWindow.h"
#include "ui/SourceHighlighter.h"
#include "ui/WindowFonts.h"

namespace veltro {

std::string RunSwitches() {
  return std::string(" /DEBUG") + " /STRICT" + " /LIST" + "/LIST:CODE" + " /LIST:SYMBOLS" + "/LIST:VIEW";
}

std::string WorkFileText(const QString& editorText) {
  QString text = editorText;
  // Existing CR LF pairs are first reduced to LF, otherwise the next step would turn them into CR
  // CR LF. A mixed "a\r\nb\nc" thus becomes "a\r\nb\r\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

SourceEditorWindow::SourceEditorWindow(Settings& settings, std::string settingsDirectory,
                                       Platform& platform, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      settingsDirectory_(std::move(settingsDirectory)),
      placement_(settings, kEditorSection, kEditorDefault),
      textArea_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Source Code Editor"));
  textArea_->setFont(TextAreaFont());
  textArea_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The document is the highlighter's parent and deletes it, so no pointer is kept.
  new SourceHighlighter(textArea_->document());
  setCentralWidget(textArea_);

  connect(menuBar()->addAction(QStringLiteral("&Run")), &QAction::triggered, this, [this] { run(); });
  connect(menuBar()->addAction(QStringLiteral("&About")), &QAction::triggered, this, [this] { showAbout(); });
  // An error mark stays until the text changes.
  connect(textArea_, &QPlainTextEdit::textChanged, this, [this] { textArea_->setExtraSelections({}); });

  placement_.restore(*this);
}

CompileResult SourceEditorWindow::run() {
  const std::string path = workFilePath();
  // saveWorkFile has already told the user why, so the result only carries the outcome and Compile
  // is not called.
  if (!saveWorkFile(path)) return CompileResult{CompileOutcome::FileNameError, path, 0, {}};
  // The directory may hold blanks or slashes, so the name is given apart
  // from the switches instead of being parsed out of one text.
  OptionString options(path, RunSwitches());
  const CompileResult result = Compile(options, platform_);
  // The error line is used for this outcome alone; after others the cursor stays where the user
  // left it.
  if (result.outcome == CompileOutcome::Failed) markErrorLine(result.errorLine);
  return result;
}

bool SourceEditorWindow::saveWorkFile(const std::string& path) {
  std::error_code ignored;
  // The error code overload does not throw for file system errors. Whether the file can be written
  // is decided by writeWhole below.
  std::filesystem::create_directories(settingsDirectory_, ignored);
  const std::string error = platform_.fileSystem().writeWhole(path, WorkFileText(textArea_->toPlainText()));
  // An empty text means success; otherwise it is the reason shown to the user.
  if (error.empty()) return true;
  platform_.showMessage("Cannot write file" + std::string(2, LF) + path + std::string(2, LF) + error,
                        MessageKind::Error, "");
  return false;
}

void SourceEditorWindow::markErrorLine(int lineNumber) {
  const QTextBlock block = textArea_->document()->findBlockByNumber(lineNumber - 1);
  if (lineNumber < 1 || !block.isValid()) return;
  QTextCursor cursor(block);
  textArea_->setTextCursor(cursor);
  // Scrolls to the current cursor, so the cursor has to be set first.
  textArea_->centerCursor();
  QTextEdit::ExtraSelection mark;
  mark.cursor = cursor;
  mark.format.setBackground(QColor(0xFF, 0xE0, 0xE0));
  // The cursor selects no characters; this property makes the background cover the whole width of
  // the line.
  mark.format.setProperty(QTextFormat::FullWidthSelection, true);
  textArea_->setExtraSelections({mark});
  activateWindow();
  textArea_->setFocus();
}

void SourceEditorWindow::showAbout() {
  AboutWindow about(this);
  // Modal: the editor takes no input until the dialog ends, so the local object lives long enough.
  about.exec();
}

void SourceEditorWindow::closeEvent(QCloseEvent* event) {
  placement_.save(*this);
  event->accept();
}

}  // namespace veltro
