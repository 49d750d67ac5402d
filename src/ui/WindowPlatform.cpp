/*
 * Shows messages through a replaceable presenter and listings in a single window that is reused
 * while it stays open. Closing that window deletes it, and the next listing then creates a new
 * one.
 */
#include "ui/WindowPlatform.h"

#include <QApplication>
#include <QMessageBox>

namespace veltro {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// The compiler's texts use CR LF; the message box wants plain line breaks.
QString MessageText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

void ShowMessageBox(const std::string& text, MessageKind kind, const std::string& title) {
  const QString caption = QString::fromStdString(title.empty() ? std::string(kAppTitle) : title);
  // The active window becomes the parent, so the box stands over it; with none active the box has
  // no parent.
  QMessageBox box(IconOf(kind), caption, MessageText(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

WindowPlatform::WindowPlatform(ProcessFacts facts, Settings& settings, MessagePresenter presenter)
    : facts_(std::move(facts)), settings_(settings), presenter_(std::move(presenter)) {}

// The listing window has no parent to delete it, so one that is still open goes here. Deleting
// null does nothing.
WindowPlatform::~WindowPlatform() { delete listing_.data(); }

void WindowPlatform::showMessage(const std::string& text, MessageKind kind, const std::string& title) {
  presenter_(text, kind, title);
}

void WindowPlatform::showListing(const std::string& path) {
  if (listing_.isNull()) {
    listing_ = new ListingWindow(settings_);
    // With this attribute closing destroys the window, so listing_ has to be tested before each
    // use.
    listing_->setAttribute(Qt::WA_DeleteOnClose);
  }
  listing_->showListing(files_, path);
}

}  // namespace veltro
