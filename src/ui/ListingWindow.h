// The listing window: a read-only text area that shows a listing file after
// a compilation with "/LIST:VIEW"; it remembers where it stood.
#pragma once

#include <QMainWindow>

#include <string>

#include "app/Settings.h"
#include "base/FileSystem.h"
#include "ui/WindowPlacement.h"

class QPlainTextEdit;

namespace veltro {

inline constexpr const char* kListingNotFound = "The listing file was not found.";

// The path, then the file's lines; a missing file shows the path and a line
// saying so. Read errors end the text where they happen.
QString ListingDisplayText(FileSystem& files, const std::string& path);

class ListingWindow : public QMainWindow {
 public:
  // Places itself from the settings (the load step).
  explicit ListingWindow(Settings& settings, QWidget* parent = nullptr);

  // Replaces caption and text and shows the window in its normal state.
  void showListing(FileSystem& files, const std::string& path);

  QPlainTextEdit& textArea() { return *textArea_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  WindowPlacement placement_;
  QPlainTextEdit* textArea_;
};

}  // namespace veltro
