#include "lsp/ProtocolRange.h"

#include <algorithm>

namespace veltro::lsp {

nlohmann::json ProtocolRange(const SourceLines& lines, const NameSpan& span) {
  const int line = std::max(span.line - 1, 0);
  return {{"start", {{"line", line}, {"character", lines.character(span.line, span.begin)}}},
          {"end", {{"line", line}, {"character", lines.character(span.line, span.end)}}}};
}

}  // namespace veltro::lsp
