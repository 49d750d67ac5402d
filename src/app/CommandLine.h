// The program's arguments as a Linux user writes them: GNU-style options
// anywhere on the line, translated into the slash switches of the option
// string, beside the source name and the slash switches themselves.
#pragma once

#include <string>
#include <vector>

namespace veltro {

struct CommandLine {
  // The source name and the slash switches as given, then the switches the
  // GNU-style options stand for.
  std::string commandText;
  // -o / --output: where the image goes; empty for beside the source.
  std::string imageFile;
  bool help = false;
  bool version = false;
  // A bad option ("Unknown option '--xyz'"); the run ends with exit 2.
  std::string error;
};

// Reads the arguments left to right; "--" makes every later one a plain
// argument. The first --help, --version or bad option ends the reading.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

}  // namespace veltro
