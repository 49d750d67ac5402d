// The platform of a command-line run: messages go to standard error, so a
// script or IDE is never stopped by a dialog; the listing window opens only
// when the window module can be had and a display reached.
#pragma once

#include "app/WindowsOnDemand.h"
#include "base/Platform.h"

namespace veltro {

class ConsolePlatform : public Platform {
 public:
  // `windows` may be null: then there are none.
  ConsolePlatform(ProcessFacts facts, WindowsOnDemand* windows);

  void showMessage(const std::string& text, MessageKind kind, const std::string& title) override;
  void showListing(const std::string& path) override;
  FileSystem& fileSystem() override { return files_; }
  const ProcessFacts& process() const override { return facts_; }
  RunTimestamp& timestamp() override { return timestamp_; }

 private:
  ProcessFacts facts_;
  WindowsOnDemand* windows_;
  LocalFileSystem files_;
  RunTimestamp timestamp_;
};

}  // namespace veltro
