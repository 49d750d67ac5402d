/*
 * Reads framed messages from a byte source, routes them by method and by the server's phase, and
 * writes answers and diagnostics back as JSON-RPC. Requests about a document go through a table of
 * handlers that query its cached analysis. Notifications edit the document store and clear two
 * flags, one for a stale analysis and one for diagnostics still to be sent. The main loop sends
 * those diagnostics when no input is waiting. Apart from exit, nothing is served before
 * initialize.
 */
#include "lsp/LanguageServer.h"

#include <unistd.h>

#include "base/Version.h"
#include "lsp/DocumentQueries.h"
#include "lsp/MessageParser.h"
#include "lsp/SemanticTokens.h"

namespace veltro::lsp {

using nlohmann::json;

namespace {

constexpr int kSyncFull = 1;

// Thrown by handlers for parameters that do not have the protocol's shape.
struct BadParams {
  std::string what;
};

// Returns a reference into `object`, so the caller must keep that value alive. A null or
// non-object argument counts as a missing field; the throw becomes an InvalidParams reply or a
// dropped notification.
const json& Field(const json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) throw BadParams{std::string("missing '") + name + "'"};
  return object[name];
}

std::string TextField(const json& object, const char* name) {
  const json& value = Field(object, name);
  if (!value.is_string()) throw BadParams{std::string("'") + name + "' is not a string"};
  return value.get<std::string>();
}

int NumberField(const json& object, const char* name) {
  const json& value = Field(object, name);
  if (!value.is_number_integer()) throw BadParams{std::string("'") + name + "' is not a number"};
  return value.get<int>();
}

std::string DocumentUri(const json& params) { return TextField(Field(params, "textDocument"), "uri"); }

struct Position {
  int line;
  int character;
};

Position PositionOf(const json& params) {
  const json& position = Field(params, "position");
  return {NumberField(position, "line"), NumberField(position, "character")};
}

json Hover(const DocumentQueries& queries, const json& params) {
  const Position at = PositionOf(params);
  return queries.hover(at.line, at.character);
}

json Definition(const DocumentQueries& queries, const json& params) {
  const Position at = PositionOf(params);
  return queries.definition(at.line, at.character);
}

json References(const DocumentQueries& queries, const json& params) {
  const Position at = PositionOf(params);
  // The context may be absent, and then the declaration is left out. One that is present but not
  // an object makes value() throw, which handleRequest turns into InvalidParams.
  const json context = params.value("context", json::object());
  return queries.references(at.line, at.character, context.value("includeDeclaration", false));
}

json Completion(const DocumentQueries& queries, const json& params) {
  const Position at = PositionOf(params);
  return queries.completion(at.line, at.character);
}

json Outline(const DocumentQueries& queries, const json&) { return queries.documentSymbols(); }

json Colours(const DocumentQueries& queries, const json&) { return {{"data", queries.semanticTokens()}}; }

json Nothing() { return nullptr; }
json NoItems() { return json::array(); }
json NoTokens() { return {{"data", json::array()}}; }

// The requests about one document: the answer, and the answer for a
// document that is not open.
struct DocumentRequest {
  std::string_view method;
  json (*answer)(const DocumentQueries& queries, const json& params);
  json (*unknownDocument)();
};

// A new method needs a row here and its capability in initialize(), which does not read this
// table.
constexpr DocumentRequest kDocumentRequests[] = {
    {"textDocument/hover", Hover, Nothing},
    {"textDocument/definition", Definition, Nothing},
    {"textDocument/references", References, NoItems},
    {"textDocument/completion", Completion, NoItems},
    {"textDocument/documentSymbol", Outline, NoItems},
    {"textDocument/semanticTokens/full", Colours, NoTokens},
};

}  // namespace

LanguageServer::LanguageServer(ByteSource& input, ByteSink& output) : reader_(input), output_(output) {}

// Returns 1 when the input ends without an exit notification, even after a shutdown request;
// otherwise the status that exit set.
int LanguageServer::run() {
  std::string body;
  while (phase_ != Phase::Exited) {
    const ReadOutcome outcome = reader_.next(body);
    if (outcome == ReadOutcome::EndOfInput) return 1;
    if (outcome == ReadOutcome::BadHeader) {
      replyError(nullptr, ErrorCode::ParseError, "Missing or invalid Content-Length header");
    } else {
      handle(body);
    }
    // Three changes that arrive in one read show the effect: after the first two the reader still
    // holds bytes and nothing is analysed; after the third, with no more input ready, the
    // diagnostics go out once.
    if (phase_ != Phase::Exited && !reader_.pending()) publishPending();
  }
  return exitStatus_;
}

void LanguageServer::handle(const std::string& body) {
  const json message = ParseMessage(body);
  if (message.is_discarded()) {
    replyError(nullptr, ErrorCode::ParseError, "The message is not JSON (or is nested too deeply)");
    return;
  }
  // A missing id and an explicit null both read as null here, so the presence of the key is tested
  // again below to tell a notification from a request.
  const json id = message.is_object() && message.contains("id") ? message["id"] : json();
  const bool validId = id.is_null() || id.is_string() || id.is_number_integer();
  if (!message.is_object() || !validId) {
    replyError(nullptr, ErrorCode::InvalidRequest, "A message must be a JSON object with a number or string id");
    return;
  }
  if (!message.contains("method")) {
    // A response to a request of ours (there are none) is dropped.
    if (!message.contains("result") && !message.contains("error")) {
      replyError(id, ErrorCode::InvalidRequest, "A message must have a 'method'");
    }
    return;
  }
  if (!message["method"].is_string()) {
    replyError(id, ErrorCode::InvalidRequest, "'method' is not a string");
    return;
  }
  const std::string method = message["method"].get<std::string>();
  const json params = message.value("params", json::object());
  if (message.contains("id")) {
    handleRequest(id, method, params);
  } else {
    handleNotification(method, params);
  }
}

// Each path that returns sends one reply. Only BadParams and JSON exceptions become InvalidParams;
// any other exception passes out through run().
void LanguageServer::handleRequest(const json& id, const std::string& method, const json& params) {
  if (phase_ == Phase::Starting && method != "initialize") {
    replyError(id, ErrorCode::ServerNotInitialized, "The server has not been initialized");
    return;
  }
  if (phase_ == Phase::ShutDown) {
    replyError(id, ErrorCode::InvalidRequest, "The server has been shut down");
    return;
  }
  if (phase_ == Phase::Running && method == "initialize") {
    replyError(id, ErrorCode::InvalidRequest, "The server is already initialized");
    return;
  }
  try {
    json result = answer(method, params);
    // The discarded value is answer()'s mark for a method it does not know. Null cannot serve, as
    // it is a real result of shutdown and of hover.
    if (result.is_discarded()) {
      replyError(id, ErrorCode::MethodNotFound, "Unknown method '" + method + "'");
    } else {
      reply(id, std::move(result));
    }
  } catch (const BadParams& bad) {
    replyError(id, ErrorCode::InvalidParams, "Invalid params: " + bad.what);
  } catch (const json::exception& bad) {
    replyError(id, ErrorCode::InvalidParams, std::string("Invalid params: ") + bad.what());
  }
}

json LanguageServer::answer(const std::string& method, const json& params) {
  if (method == "initialize") return initialize(params);
  if (method == "shutdown") {
    phase_ = Phase::ShutDown;
    return nullptr;
  }
  for (const DocumentRequest& request : kDocumentRequests) {
    if (request.method != method) continue;
    const std::string uri = DocumentUri(params);
    // Tested before the handler runs, so a request on an unopened document gets its empty answer
    // without its position being looked at.
    if (documents_.count(uri) == 0) return request.unknownDocument();
    // May compile the text now. `published` is not touched, so the main loop still sends the
    // diagnostics later, without a second compilation.
    Document& document = analysed(uri);
    return request.answer(DocumentQueries(uri, *document.lines, document.analysis), params);
  }
  return json(json::value_t::discarded);
}

json LanguageServer::initialize(const json& params) {
  if (!params.is_object()) throw BadParams{"params must be an object"};
  const json options = params.value("initializationOptions", json::object());
  if (options.is_object() && options.contains("switches") && options["switches"].is_string()) {
    switches_ = options["switches"].get<std::string>();
  }
  // Set only after the parameters have been read, so a refused initialize leaves the server in
  // Starting and the client can send another.
  phase_ = Phase::Running;
  return {
      {"capabilities",
       {{"positionEncoding", "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", kSyncFull}}},
        {"hoverProvider", true},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"completionProvider", {{"triggerCharacters", json::array({":"})}}},
        {"documentSymbolProvider", true},
        {"semanticTokensProvider", {{"legend", SemanticTokenLegend()}, {"full", true}}}}},
      {"serverInfo", {{"name", "veltro"}, {"version", VersionText()}}},
  };
}

void LanguageServer::handleNotification(const std::string& method, const json& params) {
  if (method == "exit") {
    // Handled in any phase, before the check below; only a shutdown request beforehand gives
    // status 0.
    exitStatus_ = phase_ == Phase::ShutDown ? 0 : 1;
    phase_ = Phase::Exited;
    return;
  }
  if (phase_ != Phase::Running) return;
  // A notification gets no answer, not even an error; a malformed one is dropped.
  try {
    if (method == "textDocument/didOpen") open(params);
    else if (method == "textDocument/didChange") change(params);
    else if (method == "textDocument/didClose") close(params);
  } catch (const BadParams&) {
  } catch (const json::exception&) {
  }
}

void LanguageServer::open(const json& params) {
  const json& item = Field(params, "textDocument");
  Document& document = documents_[TextField(item, "uri")];
  document.text = TextField(item, "text");
  document.version = item.value("version", 0);
  document.analysed = false;
  document.published = false;
}

void LanguageServer::change(const json& params) {
  const std::string uri = DocumentUri(params);
  const json& changes = Field(params, "contentChanges");
  if (!changes.is_array()) throw BadParams{"'contentChanges' is not an array"};
  if (changes.empty()) return;
  // Full sync: the last change holds the whole text.
  std::string text = TextField(changes.back(), "text");
  // The new text is checked before the map is touched, so a change without a text adds no entry.
  Document& document = documents_[uri];
  document.text = std::move(text);
  document.version = params["textDocument"].value("version", document.version + 1);
  document.analysed = false;
  document.published = false;
}

void LanguageServer::close(const json& params) {
  const std::string uri = DocumentUri(params);
  if (documents_.erase(uri) == 0) return;
  // The empty list clears the markers the client still shows for this document; a uri that is not
  // open sends nothing.
  send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

// Expects the uri to be in the store, as at() throws otherwise; both callers make sure of it. The
// reference stays valid until the document is closed, since map entries do not move.
LanguageServer::Document& LanguageServer::analysed(const std::string& uri) {
  Document& document = documents_.at(uri);
  if (!document.analysed) {
    document.analysis = AnalyseDocument(document.text, switches_);
    document.lines = std::make_unique<SourceLines>(document.text);
    document.analysed = true;
  }
  return document;
}

// analysed() looks entries up without adding any, so the map keeps its shape while this loop walks
// it.
void LanguageServer::publishPending() {
  for (auto& [uri, document] : documents_) {
    if (!document.published) publish(uri, analysed(uri));
  }
}

// Needs a document that has been through analysed(), because `lines` is null until then.
void LanguageServer::publish(const std::string& uri, Document& document) {
  const DocumentQueries queries(uri, *document.lines, document.analysis);
  const SourceLines& lines = *document.lines;
  // Marks the whole name at the site when there is one, else a single character. Column 5 without
  // a name gives 4 to 5; on a line of 3 characters both ends are cut to 3. A site without a line
  // goes to the last line.
  auto rangeAt = [&](SourceSite site) {
    const int line = site.line > 0 ? site.line : std::max(lines.count(), 1);
    NameSpan span = lines.nameFrom({line, std::max(site.column, 1)});
    if (span.empty()) {
      span = {line, std::max(site.column, 1) - 1, std::max(site.column, 1)};
      span.end = std::min<int>(span.end, static_cast<int>(lines.line(line).size()));
      span.begin = std::min(span.begin, span.end);
    }
    return queries.range(span);
  };
  json diagnostics = json::array();
  for (const Finding& finding : document.analysis.findings) {
    json diagnostic = {{"range", rangeAt(finding.site)},
                       {"severity", static_cast<int>(finding.severity)},
                       {"source", "veltro"},
                       {"message", finding.text}};
    if (!finding.notes.empty()) {
      json related = json::array();
      for (const RelatedNote& note : finding.notes) {
        related.push_back({{"location", {{"uri", uri}, {"range", rangeAt(note.site)}}}, {"message", note.text}});
      }
      diagnostic["relatedInformation"] = std::move(related);
    }
    diagnostics.push_back(std::move(diagnostic));
  }
  send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", uri}, {"version", document.version}, {"diagnostics", std::move(diagnostics)}}}});
  document.published = true;
}

void LanguageServer::reply(const json& id, json result) {
  send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void LanguageServer::replyError(const json& id, ErrorCode code, const std::string& message) {
  send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", static_cast<int>(code)}, {"message", message}}}});
}

// Replies and diagnostics all go out through here. The message is dumped before it is framed,
// because the header must count the bytes really sent, replacement characters included.
void LanguageServer::send(const json& message) {
  // Invalid UTF-8 from the editor's text is replaced rather than refused.
  output_.write(FrameMessage(message.dump(-1, ' ', false, json::error_handler_t::replace)));
}

// The server keeps references to both streams, so they are declared first and destroyed last.
// Standard output carries the protocol: any other text printed there would break the framing.
int RunLanguageServer() {
  DescriptorSource input(STDIN_FILENO);
  DescriptorSink output(STDOUT_FILENO);
  LanguageServer server(input, output);
  return server.run();
}

}  // namespace veltro::lsp
