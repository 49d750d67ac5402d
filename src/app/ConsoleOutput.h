// The program's own text on standard output and standard error. It goes
// through C stdio: the C++ streams would cost every start their set-up.
#pragma once

#include <string_view>

namespace veltro {

// Buffered until FlushStandardOutput or the end of the program.
void PrintToStandardOutput(std::string_view text);
// Standard error is unbuffered: each call is one write.
void PrintToStandardError(std::string_view text);

// As coreutils do: output that could not be written (a full disk, a closed
// pipe) is an error, not a success. Writes out what is buffered and returns
// the exit status, 1 with "veltro: write error..." on standard error when
// any of it was lost.
int FlushStandardOutput();

}  // namespace veltro
