// BYTE, WORD, LONG, TEXT and RES place values; LINK places 16-bit pointers
// relative to the last ALIGN OBJECT.
#pragma once

#include <string>

#include "source/AssemblerParts.h"

namespace veltro {

class DataDirectives {
 public:
  explicit DataDirectives(AssemblerParts& parts) : parts_(parts) {}

  // The current token is the kind word (BYTE, WORD, LONG, TEXT or RES).
  void dataStatement();
  // The current token is LINK.
  void linkStatement();

 private:
  AssemblerParts& parts_;
};

}  // namespace veltro
