// The one channel through which every part reports a fault in the source.
#pragma once

#include <string_view>

namespace veltro {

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
};

}  // namespace veltro
