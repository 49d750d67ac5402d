// The directives that steer where and how code goes: ORG, ALIGN and FIT in
// cog code, END, and OPTION, which changes the switches in force.
#pragma once

#include <cstdint>

#include "source/AssemblerParts.h"

namespace veltro {

class SymbolDirectives;
class TokenStream;

// The padding unit in bytes of ALIGN BYTE, WORD or LONG (in assembly also
// BYTES, WORDS, LONGS); 0 for any other word.
int PaddingUnit(const TokenStream& tokens, bool pluralWords);

class ControlDirectives {
 public:
  ControlDirectives(AssemblerParts& parts, SymbolDirectives& symbols) : parts_(parts), symbols_(symbols) {}

  // Each is called with its directive word as the current token.
  void end();
  void align();
  // ORG starts a new cog image (ORG OVERLAY does not).
  void org();
  void fit();
  void option();

  // Pads to a multiple of `unit` bytes and defines the label there,
  // stepping over the unit word; 0 means the word after ALIGN named no
  // unit, which is reported. True when it padded.
  bool padAndDefineLabel(int unit);

 private:
  void optionItem();

  AssemblerParts& parts_;
  SymbolDirectives& symbols_;
};

}  // namespace veltro
