// Parses a message body. Long string values (the documents' texts) are
// decoded here, a run at a time, rather than by the JSON library, which reads
// them a character at a time; the library parses the rest of the message.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace veltro::lsp {

// The message, or a discarded value when the body is not JSON.
nlohmann::json ParseMessage(const std::string& body);

}  // namespace veltro::lsp
