// `veltro --lsp`: the Language Server Protocol over a byte stream. One
// thread: messages are handled in order; a changed document is analysed
// again when no further message is already waiting, so a burst of changes
// costs one compilation (the debounce), and any question about a changed
// document analyses it first.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "lsp/ByteSink.h"
#include "lsp/ByteSource.h"
#include "lsp/DocumentAnalysis.h"
#include "lsp/MessageReader.h"
#include "lsp/SourceLines.h"

namespace veltro::lsp {

// The protocol's error codes.
enum class ErrorCode {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  InternalError = -32603,
  ServerNotInitialized = -32002,
};

class LanguageServer {
 public:
  LanguageServer(ByteSource& input, ByteSink& output);

  // Serves until `exit` or the end of the input; the process's exit status:
  // 0 after a shutdown request, else 1.
  int run();

 private:
  struct Document {
    std::string text;
    int version = 0;
    bool analysed = false;
    bool published = false;
    std::unique_ptr<SourceLines> lines;
    DocumentAnalysis analysis;
  };
  enum class Phase { Starting, Running, ShutDown, Exited };

  void handle(const std::string& body);
  void handleRequest(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
  void handleNotification(const std::string& method, const nlohmann::json& params);
  nlohmann::json answer(const std::string& method, const nlohmann::json& params);
  nlohmann::json initialize(const nlohmann::json& params);

  void open(const nlohmann::json& params);
  void change(const nlohmann::json& params);
  void close(const nlohmann::json& params);
  Document& analysed(const std::string& uri);
  void publishPending();
  void publish(const std::string& uri, Document& document);

  void reply(const nlohmann::json& id, nlohmann::json result);
  void replyError(const nlohmann::json& id, ErrorCode code, const std::string& message);
  void send(const nlohmann::json& message);

  MessageReader reader_;
  ByteSink& output_;
  Phase phase_ = Phase::Starting;
  int exitStatus_ = 1;
  std::string switches_;  // from the client's initializationOptions
  std::map<std::string, Document> documents_;
};

// The program's entry for `--lsp`: standard input and output.
int RunLanguageServer();

}  // namespace veltro::lsp
