// The platform of a compilation started from the windows: messages appear in
// modal message boxes and the listing in the listing window.
#pragma once

#include <QPointer>

#include <functional>
#include <string>

#include "app/Settings.h"
#include "base/Platform.h"
#include "ui/ListingWindow.h"

namespace veltro {

// How a message reaches the user; tests replace the message box.
using MessagePresenter = std::function<void(const std::string& text, MessageKind kind, const std::string& title)>;

// A modal message box with the icon of the kind; an empty title stands for
// the application's title.
void ShowMessageBox(const std::string& text, MessageKind kind, const std::string& title);

class WindowPlatform : public Platform {
 public:
  WindowPlatform(ProcessFacts facts, Settings& settings, MessagePresenter presenter = ShowMessageBox);
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  void showMessage(const std::string& text, MessageKind kind, const std::string& title) override;
  // One listing window at a time: made (and placed) when none is open,
  // reused otherwise. Closing it unloads it.
  void showListing(const std::string& path) override;
  FileSystem& fileSystem() override { return files_; }
  const ProcessFacts& process() const override { return facts_; }
  RunTimestamp& timestamp() override { return timestamp_; }

  // The open listing window, or null.
  ListingWindow* listingWindow() const { return listing_.data(); }

 private:
  ProcessFacts facts_;
  Settings& settings_;
  MessagePresenter presenter_;
  LocalFileSystem files_;
  RunTimestamp timestamp_;
  QPointer<ListingWindow> listing_;
};

}  // namespace veltro
