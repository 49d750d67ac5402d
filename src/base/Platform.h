// The seam between the assembler and the world it runs in: message boxes,
// the listing window, the file system and the facts about the process. The
// console, the windows and the tests each plug in their own.
#pragma once

#include <string>

#include "base/FileSystem.h"
#include "base/RunTimestamp.h"

namespace veltro {

enum class MessageKind { Error, Warning, Information };

inline constexpr const char* kAppTitle = "Veltro Compiler for the Propeller Chip";

struct ProcessFacts {
  std::string commandLine;       // the arguments joined by single blanks
  std::string programDirectory;  // ends with "/"
  std::string programName;       // without directory and extension
};

class Platform {
 public:
  virtual ~Platform() = default;

  // An empty title stands for the application's own title.
  virtual void showMessage(const std::string& text, MessageKind kind, const std::string& title) = 0;
  virtual void showListing(const std::string& path) = 0;

  virtual FileSystem& fileSystem() = 0;
  virtual const ProcessFacts& process() const = 0;
  virtual RunTimestamp& timestamp() = 0;
};

}  // namespace veltro
