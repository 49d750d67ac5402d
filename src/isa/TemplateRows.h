// The fixed text rows from which the instruction template table is built.
#pragma once

#include <span>
#include <string_view>

#include "isa/TemplateRowReader.h"

namespace veltro {

// Rows 1 to 180: instructions, directive keywords, condition prefixes, alias
// mnemonics and stack pseudo-instructions, in table order.
std::span<const std::string_view> BuiltInTemplateRows();

// Rows 181 to 215: the PIC-style mnemonics of the /MPASM dialect.
std::span<const std::string_view> PicTemplateRows();

// The same rows, read into their parts while the program is compiled.
std::span<const TemplateRowParts> BuiltInTemplateParts();
std::span<const TemplateRowParts> PicTemplateParts();

}  // namespace veltro
