// The classes the editor window colours (comments, strings, numbers,
// mnemonics, conditions, directives, effects), as the protocol's semantic
// tokens. The rules are those of the window's line scanner, on bytes.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/SourceLines.h"

namespace veltro::lsp {

// The legend's token types, in the order of their numbers.
nlohmann::json SemanticTokenLegend();

// The "data" array of textDocument/semanticTokens/full.
std::vector<int> SemanticTokens(const SourceLines& lines);

}  // namespace veltro::lsp
