// The platform of a fuzzing run: the real file system, a fixed clock, and
// message boxes and listing windows that go nowhere.
#pragma once

#include "base/Platform.h"

namespace veltro::fuzz {

class SilentPlatform : public Platform {
 public:
  explicit SilentPlatform(std::string commandLine)
      : facts_{std::move(commandLine), "/opt/veltro/bin/", "veltro"}, timestamp_(FixedClock) {}

  void showMessage(const std::string&, MessageKind, const std::string&) override {}
  void showListing(const std::string&) override {}
  FileSystem& fileSystem() override { return files_; }
  const ProcessFacts& process() const override { return facts_; }
  RunTimestamp& timestamp() override { return timestamp_; }

 private:
  static RunTimestamp::Reading FixedClock() { return {"2026-12-22", "10:20:30"}; }

  LocalFileSystem files_;
  ProcessFacts facts_;
  RunTimestamp timestamp_;
};

}  // namespace veltro::fuzz
