// Told about every byte placed, so the listing can show it. The listing
// decides itself whether a file is open.
#pragma once

#include <string>

namespace veltro {

class PlacementListener {
 public:
  virtual ~PlacementListener() = default;
  // The byte (0 to 255) about to be placed at the current PC.
  virtual void beforeByte(int value) = 0;
  // Ends the listing line being built.
  virtual void flushLine() = 0;
  // False while nothing is listed, so the two calls above would do nothing.
  virtual bool isListening() const = 0;
  // True when a disassembly of the long about to be placed would be shown;
  // the code emitter builds one only then.
  virtual bool wantsDisassembly() const = 0;
  // The disassembly of the long about to be placed.
  virtual void setDisassembly(std::string text) = 0;
};

}  // namespace veltro
