// The outline of a document: modules holding their global labels, global
// labels holding their local labels, as the protocol's DocumentSymbol tree.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/DocumentAnalysis.h"
#include "lsp/SourceLines.h"

namespace veltro::lsp {

nlohmann::json DocumentOutline(const SourceLines& lines, const DocumentAnalysis& analysis);

}  // namespace veltro::lsp
