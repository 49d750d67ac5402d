// Tells the label reader which names are taken by the language itself
// (mnemonics, conditions, effects, directives), so that a statement starting
// with one has no label: the names with a value in the instruction table's
// index of keywords.
#pragma once

#include <string_view>

#include "symbols/NameIndex.h"

namespace veltro {

class ReservedNames {
 public:
  // `keywords` may still be under construction; it is only used later.
  explicit ReservedNames(NameIndex& keywords) : keywords_(keywords) {}
  ReservedNames(const ReservedNames&) = delete;
  ReservedNames& operator=(const ReservedNames&) = delete;

  // `upperName` is in upper case. Not const: a lookup counts in the
  // listing's statistics.
  bool isReservedName(std::string_view upperName) { return reservedValue(upperName) != 0; }
  // The name's value in the index of keywords, 0 for a name that is free.
  int reservedValue(std::string_view upperName) { return keywords_.find(upperName); }
  NameIndex& reservedNameIndex() { return keywords_; }

 private:
  NameIndex& keywords_;
};

}  // namespace veltro
