/*
 * Reads a listing into one text and shows it in a window that restores its place when built and
 * saves it when closed. One window can show several listings in turn, each replacing the last.
 */
#include "ui/ListingWindow.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

#include <memory>

#include "ui/WindowFonts.h"

namespace veltro {

QString ListingDisplayText(FileSystem& files, const std::string& path) {
  QString text = QString::fromStdString(path);
  const std::unique_ptr<LineReader> reader = files.openLines(path);
  if (reader == nullptr) return text + '\n' + QString::fromLatin1(kListingNotFound);
  // The break goes in front of each line, so the lines "x" and "y" of "a.lst" give "a.lst\nx\ny"
  // with no break at the end.
  std::string line;
  while (reader->readLine(line)) text += '\n' + QString::fromStdString(line);
  return text;
}

ListingWindow::ListingWindow(Settings& settings, QWidget* parent)
    : QMainWindow(parent),
      placement_(settings, kListingSection, kListingDefault),
      textArea_(new QPlainTextEdit(this)) {
  textArea_->setReadOnly(true);
  textArea_->setFont(TextAreaFont());
  textArea_->setLineWrapMode(QPlainTextEdit::NoWrap);
  setCentralWidget(textArea_);
  placement_.restore(*this);
}

void ListingWindow::showListing(FileSystem& files, const std::string& path) {
  const QString text = ListingDisplayText(files, path);
  setWindowTitle(QStringLiteral("Listing of ") + QString::fromStdString(path));
  textArea_->setPlainText(text);
  // Clears just these three bits, so a window that was minimised or maximised comes back at its
  // normal size.
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  show();
  raise();
}

void ListingWindow::closeEvent(QCloseEvent* event) {
  placement_.save(*this);
  event->accept();
}

}  // namespace veltro
