// Drives the language server with framed messages and collects what it
// answers, for the protocol-level tests.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace veltro::test {

using nlohmann::json;

struct ServerRun {
  int status = -1;
  std::vector<json> messages;  // in the order written

  // The answer to the request with this id (null when there is none).
  json response(int id) const;
  // The publishDiagnostics notifications, in order.
  std::vector<json> published() const;
};

json Request(int id, const std::string& method, json params = json::object());
json Notification(const std::string& method, json params = json::object());
json Initialize(int id = 1);
json OpenDocument(const std::string& uri, const std::string& text, int version = 1);
json ChangeDocument(const std::string& uri, const std::string& text, int version);
json AtPosition(int id, const std::string& method, const std::string& uri, int line, int character);

// Frames each message ("Content-Length" header) and hands them to the
// server in bursts: the messages of a burst are all waiting at once; the
// next burst comes when the server has dealt with them.
using Burst = std::vector<json>;
ServerRun RunServer(const std::vector<Burst>& bursts);
// The input as given, without framing, in pieces.
ServerRun RunServerOnBytes(const std::vector<std::string>& pieces);

// initialize, open `text` as file:///work/PROG.ASM, then each request in a
// burst of its own, then shutdown and exit.
ServerRun RunOnDocument(const std::string& text, const std::vector<json>& requests);

inline const char* kDocumentUri = "file:///work/PROG.ASM";

}  // namespace veltro::test
