// How a symbol's key reads: the module prefix ("M G"), the enclosing global
// label of a local ("G:x"), the return labels the table makes ("G (RET)").
#pragma once

#include <string>
#include <string_view>

#include "base/Text.h"
#include "lsp/DocumentAnalysis.h"

namespace veltro::lsp {

inline std::string_view ModuleOf(std::string_view key) {
  const std::size_t blank = key.find(' ');
  return blank == std::string_view::npos ? std::string_view() : key.substr(0, blank);
}

inline std::string_view WithoutModule(std::string_view key) {
  const std::size_t blank = key.find(' ');
  return blank == std::string_view::npos ? key : key.substr(blank + 1);
}

inline bool IsLocal(std::string_view key) { return WithoutModule(key).find(':') != std::string_view::npos; }
inline bool IsReturnLabel(std::string_view key) { return EndsWith(key, " (RET)"); }

// The name as a user writes it: no module prefix, a local as ":x".
inline std::string WrittenName(const SymbolInfo& symbol) {
  std::string_view name = WithoutModule(symbol.shown);
  const std::size_t colon = name.find(':');
  if (colon != std::string_view::npos) name = name.substr(colon);
  return std::string(name);
}

}  // namespace veltro::lsp
