// The one channel through which every part reports a fault in the source.
#pragma once

#include <string_view>

namespace veltro {

// What becomes of a warning: "/WERROR" makes it an error, "/NOWARN" drops
// it. Owned by the compilation and set from the option string at its start
// and after every OPTION directive; the reporter reads it.
struct WarningSwitches {
  bool asErrors = false;
  bool none = false;
};

class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;

  // Records the first error of a compilation. A final "#" in the message
  // quotes the current character, a final "<" the previous token, otherwise
  // the current token is quoted; a final "*" then reads " expected".
  virtual void reportError(std::string_view message) = 0;

  // As reportError, with `name` quoted instead of the current token (for
  // reports about a symbol rather than about the text being read).
  virtual void reportErrorAbout(std::string_view name, std::string_view message) = 0;

  virtual bool errorReported() const = 0;

  // Explains the recorded error, pointing at a line and 1-based column of the
  // source (line 0: none). A caller adds notes only when its own report is
  // the one recorded (errorReported() was false before it).
  virtual void addNote(std::string_view /*text*/, int /*line*/, int /*column*/) {}

  // A warning about the current line at a 1-based column (0: the current
  // token's). Warnings are recorded in the second pass only; they never
  // change the image, the error file or the outcome unless warnings are
  // made errors.
  virtual void reportWarning(std::string_view /*text*/, int /*column*/) {}
  // Whether a warning reported now would be kept, so that a caller can skip
  // composing one that would be dropped (the first pass, after an error,
  // under "/NOWARN").
  virtual bool keepsWarnings() const { return true; }
};

}  // namespace veltro
