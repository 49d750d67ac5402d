#include "app/ConsolePlatform.h"

#include <array>
#include <string_view>

#include "app/ConsoleOutput.h"

namespace veltro {
namespace {

// The problems with the command line itself. On the console each is one
// line, "veltro: error: TEXT: 'NAME'", as Linux programs report theirs; the
// message boxes keep the names after two line breaks, one a line.
constexpr std::array<std::string_view, 4> kCommandLineProblems = {
    "No file Specified", "Cannot find file", "Not a regular file", "input file is the same as output file"};

bool IsCommandLineProblem(const std::string& text) {
  for (const std::string_view problem : kCommandLineProblems) {
    if (text.compare(0, problem.size(), problem) == 0) return true;
  }
  return false;
}

std::string CommandLineErrorLine(const std::string& text) {
  const std::size_t breaks = text.find("\n\n");
  if (breaks == std::string::npos) return "veltro: error: " + text;
  std::string line = "veltro: error: " + text.substr(0, breaks) + ": '";
  for (std::size_t at = breaks + 2; at < text.size(); ++at) {
    line += text[at] == '\n' ? std::string("', '") : std::string(1, text[at]);
  }
  return line + "'";
}

}  // namespace

ConsolePlatform::ConsolePlatform(ProcessFacts facts, WindowsOnDemand* windows)
    : facts_(std::move(facts)), windows_(windows) {}

void ConsolePlatform::showMessage(const std::string& text, MessageKind kind, const std::string&) {
  if (kind == MessageKind::Error && IsCommandLineProblem(text)) {
    PrintToStandardError(CommandLineErrorLine(text) + '\n');
    return;
  }
  PrintToStandardError(text + '\n');
}

void ConsolePlatform::showListing(const std::string& path) {
  if (FrontEnd* frontEnd = windows_ != nullptr ? windows_->open() : nullptr) {
    frontEnd->showListing(path);
  } else {
    PrintToStandardError(path + '\n');
  }
}

}  // namespace veltro
