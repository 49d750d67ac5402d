// Reads the words each source line placed, and their disassembly, back out
// of a listing with the disassembly column, so the hover shows them exactly
// as the listing does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lsp/DocumentAnalysis.h"

namespace veltro::lsp {

// `listing` is the .LST text (CR LF lines) made with "/LIST /LIST:CODE";
// `source` the text that was compiled, whose control lines the listing's
// statement numbers skip. Keys of the result are 1-based source lines.
std::map<int, std::vector<PlacedWord>> ReadListingWords(const std::string& listing, const std::string& source);

}  // namespace veltro::lsp
