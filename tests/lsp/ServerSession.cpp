/*
 * Plays a whole client session against the language server in memory. The builders make the
 * client's JSON messages, RunServer frames them and joins each burst into one piece, and
 * RunServerOnBytes lets the server run to its end before it parses what was written. The tests
 * then pick responses by id and publications by method from the collected messages.
 */
#include "ServerSession.h"

#include "lsp/ByteSink.h"
#include "lsp/ByteSource.h"
#include "lsp/LanguageServer.h"
#include "lsp/MessageReader.h"

namespace veltro::test {

// Gives the first message with this id, or null if there is none; at() on that null throws in the
// calling test.
json ServerRun::response(int id) const {
  for (const json& message : messages) {
    if (message.contains("id") && message["id"] == id) return message;
  }
  return nullptr;
}

std::vector<json> ServerRun::published() const {
  std::vector<json> found;
  for (const json& message : messages) {
    // Responses have no method, so the empty default keeps them out.
    if (message.value("method", "") == "textDocument/publishDiagnostics") found.push_back(message["params"]);
  }
  return found;
}

json Request(int id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json Notification(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json Initialize(int id) { return Request(id, "initialize", {{"processId", nullptr}, {"capabilities", json::object()}}); }

json OpenDocument(const std::string& uri, const std::string& text, int version) {
  return Notification("textDocument/didOpen",
                      {{"textDocument", {{"uri", uri}, {"languageId", "pasm"}, {"version", version}, {"text", text}}}});
}

json ChangeDocument(const std::string& uri, const std::string& text, int version) {
  // The change has no range, which in the protocol means that the text replaces the whole
  // document.
  return Notification("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}},},
                                                 {"contentChanges", json::array({{{"text", text}}})}});
}

json AtPosition(int id, const std::string& method, const std::string& uri, int line, int character) {
  return Request(id, method, {{"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", character}}}});
}

ServerRun RunServerOnBytes(const std::vector<std::string>& pieces) {
  lsp::TextSource source(pieces);
  lsp::TextSink output;
  lsp::LanguageServer server(source, output);
  ServerRun run;
  run.status = server.run();
  lsp::TextSource written({output.text()});
  lsp::MessageReader reader(written);
  std::string body;
  while (reader.next(body) == lsp::ReadOutcome::Message) run.messages.push_back(json::parse(body));
  return run;
}

ServerRun RunServer(const std::vector<Burst>& bursts) {
  std::vector<std::string> pieces;
  for (const Burst& burst : bursts) {
    std::string piece;
    // Messages of one burst reach the server together, which is what lets it analyse several
    // changes just once.
    for (const json& message : burst) piece += lsp::FrameMessage(message.dump());
    pieces.push_back(std::move(piece));
  }
  return RunServerOnBytes(pieces);
}

ServerRun RunOnDocument(const std::string& text, const std::vector<json>& requests) {
  std::vector<Burst> bursts{{Initialize(), Notification("initialized"), OpenDocument(kDocumentUri, text)}};
  // Each request is a burst of its own, behind the one that opens the document.
  for (const json& request : requests) bursts.push_back({request});
  // The high id stays clear of those the tests use, and shutdown before exit lets the run end with
  // status 0.
  bursts.push_back({Request(9999, "shutdown"), Notification("exit")});
  return RunServer(bursts);
}

}  // namespace veltro::test
