// Tells the label reader which names are taken by the language itself
// (mnemonics, conditions, effects, directives), so that a statement starting
// with one has no label. The instruction table answers it.
#pragma once

#include <string_view>

#include "symbols/NameIndex.h"

namespace veltro {

class ReservedNames {
 public:
  virtual ~ReservedNames() = default;
  // `upperName` is in upper case. Not const: a lookup counts in the
  // listing's statistics.
  virtual bool isReservedName(std::string_view upperName) = 0;
  // The index isReservedName asks: a name is reserved when it has a value
  // there.
  virtual NameIndex& reservedNameIndex() = 0;
};

}  // namespace veltro
