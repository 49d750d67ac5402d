// BYTE, WORD, LONG, TEXT and RES place values; LINK places 16-bit pointers
// relative to the last ALIGN OBJECT.
#pragma once

#include <cstdint>
#include <string>

#include "source/AssemblerParts.h"

namespace veltro {

class ExprValue;

class DataDirectives {
 public:
  explicit DataDirectives(AssemblerParts& parts) : parts_(parts) {}

  // The current token is the kind word (BYTE, WORD, LONG, TEXT or RES).
  void dataStatement();
  // The current token is LINK.
  void linkStatement();

 private:
  enum class DataKind { Byte, Word, Long, Text, Res };

  // One item; returns the kind in force for the next item.
  DataKind dataItem(DataKind kind);
  ExprValue readItemValue(DataKind kind);
  std::int32_t readRepeatCount(DataKind kind);
  ExprValue evaluateDataValue();
  void placeValue(DataKind kind, const ExprValue& value);
  void placeNumber(DataKind kind, std::int32_t number);
  void placeCharacter(DataKind kind, unsigned char code);
  void noteCogMemoryFull(int column);
  // Reads an optional kind word that switches the kind for this item on.
  bool readKindWord(DataKind& kind);

  AssemblerParts& parts_;
};

}  // namespace veltro
