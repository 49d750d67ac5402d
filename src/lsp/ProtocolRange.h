// A name's span as the protocol's range: 0-based line, UTF-16 characters.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/SourceLines.h"

namespace veltro::lsp {

nlohmann::json ProtocolRange(const SourceLines& lines, const NameSpan& span);

}  // namespace veltro::lsp
