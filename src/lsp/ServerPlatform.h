// The platform of a compilation inside the language server: files in
// memory, no message boxes, no listing window; nothing reaches the disk or
// the terminal, whose standard output carries the protocol.
#pragma once

#include "base/Platform.h"
#include "lsp/MemoryFileSystem.h"

namespace veltro::lsp {

class ServerPlatform : public Platform {
 public:
  ServerPlatform() : facts_{"veltro --lsp", "/", "veltro"} {}

  void showMessage(const std::string&, MessageKind, const std::string&) override {}
  void showListing(const std::string&) override {}
  FileSystem& fileSystem() override { return files_; }
  const ProcessFacts& process() const override { return facts_; }
  RunTimestamp& timestamp() override { return timestamp_; }

  MemoryFileSystem& files() { return files_; }

 private:
  MemoryFileSystem files_;
  ProcessFacts facts_;
  RunTimestamp timestamp_;
};

}  // namespace veltro::lsp
