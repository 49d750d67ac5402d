/*
 * Passes text to the C streams unchecked and reports lost standard output once, at the flush.
 */
#include "app/ConsoleOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace veltro {
namespace {

void WriteTo(std::FILE* stream, std::string_view text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

void PrintToStandardOutput(std::string_view text) { WriteTo(stdout, text); }

void PrintToStandardError(std::string_view text) { WriteTo(stderr, text); }

int FlushStandardOutput() {
  // Cleared first because ferror may recall an earlier failed write while this flush succeeds; a
  // stale errno would then print an unrelated reason.
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  const int error = errno;
  std::string line = "veltro: write error";
  if (error != 0) line += std::string(": ") + std::strerror(error);
  PrintToStandardError(line + "\n");
  return 1;
}

}  // namespace veltro
