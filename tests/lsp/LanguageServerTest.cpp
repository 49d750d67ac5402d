// The protocol: lifecycle, errors on malformed input, document sync and the
// diagnostics published after changes.
#include <filesystem>

#include <gtest/gtest.h>

#include "ServerSession.h"
#include "lsp/MessageReader.h"

namespace veltro::test {
namespace {

using lsp::FrameMessage;

// A program without diagnostics. Its second line, number 1 in the protocol, has MOV in characters
// 8 to 10, which the hover request below relies on.
const std::string kGood = "        ORG 0\nstart   MOV OUTA, #1\n        JMP #start\n";

// A response without an error makes at() throw, so the test fails instead of comparing a made-up
// code.
int ErrorCode(const json& response) { return response.at("error").at("code").get<int>(); }

TEST(LanguageServerTest, InitializeAnnouncesWhatTheServerDoes) {
  // Each inner list is one burst, joined into a single piece of input for the server.
  const ServerRun run = RunServer({{Initialize(7)}, {Request(8, "shutdown"), Notification("exit")}});
  const json capabilities = run.response(7).at("result").at("capabilities");
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 1);  // full text
  EXPECT_EQ(capabilities["textDocumentSync"]["openClose"], true);
  for (const char* provider : {"hoverProvider", "definitionProvider", "referencesProvider", "documentSymbolProvider"}) {
    EXPECT_EQ(capabilities[provider], true) << provider;
  }
  EXPECT_TRUE(capabilities.contains("completionProvider"));
  EXPECT_EQ(capabilities["semanticTokensProvider"]["full"], true);
  EXPECT_EQ(run.response(7)["result"]["serverInfo"]["name"], "veltro");
  EXPECT_TRUE(run.response(8).at("result").is_null());
  EXPECT_EQ(run.status, 0);
}

// Status 0 needs both shutdown and exit. The first run sends exit alone; in the second the input
// ends after initialize.
TEST(LanguageServerTest, ExitWithoutShutdownOrEndOfInputGivesStatusOne) {
  EXPECT_EQ(RunServer({{Initialize()}, {Notification("exit")}}).status, 1);
  EXPECT_EQ(RunServer({{Initialize()}}).status, 1);
}

TEST(LanguageServerTest, RequestsOutsideTheRunningPhaseAreRefused) {
  // The ids follow the phases: 1 comes before initialize, 3 is a second initialize and 5 comes
  // after shutdown. The refusals do not spoil the exit status, because shutdown still came before
  // exit.
  const ServerRun run = RunServer({{AtPosition(1, "textDocument/hover", kDocumentUri, 0, 0)},
                                   {Initialize(2)},
                                   {Initialize(3)},
                                   {Request(4, "shutdown")},
                                   {AtPosition(5, "textDocument/hover", kDocumentUri, 0, 0)},
                                   {Notification("exit")}});
  EXPECT_EQ(ErrorCode(run.response(1)), -32002);
  EXPECT_TRUE(run.response(2).contains("result"));
  EXPECT_EQ(ErrorCode(run.response(3)), -32600);
  EXPECT_EQ(ErrorCode(run.response(5)), -32600);
  EXPECT_EQ(run.status, 0);
}

TEST(LanguageServerTest, MalformedInputIsAnsweredWithTheProtocolsCodesAndTheServerCarriesOn) {
  struct Case {
    std::string input;
    int code;
  };
  // Input that cannot be read as a frame or as JSON gives -32700. Input that is JSON but no proper
  // request gives -32600, as with a method that is a number or an id that is an array.
  const std::vector<Case> cases = {
      {"Content-Type: text\r\n\r\n", -32700},  // no length
      {FrameMessage("{nope"), -32700},             // not JSON
      {FrameMessage("[1,2,3]"), -32600},           // not an object
      {FrameMessage("{}"), -32600},                // no method
      {FrameMessage("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":3}"), -32600},
      {FrameMessage("{\"jsonrpc\":\"2.0\",\"id\":[1],\"method\":\"shutdown\"}"), -32600},
      // Nested deep enough to exhaust the stack of a recursive copy.
      {FrameMessage("{\"id\":2,\"method\":\"x\",\"params\":" + std::string(200000, '[') + std::string(200000, ']') + "}"),
       -32700},
  };
  // Each case has a server of its own and puts the bad input between a good initialize and a good
  // shutdown, so the answer to shutdown shows that reading went on behind it.
  for (const Case& c : cases) {
    const std::string init = FrameMessage(Initialize(1).dump());
    const std::string after = FrameMessage(Request(2, "shutdown").dump()) + FrameMessage(Notification("exit").dump());
    const ServerRun run = RunServerOnBytes({init, c.input, after});
    ASSERT_GE(run.messages.size(), 3u) << c.input;
    // The error is found by its place, after the initialize response, because most of these inputs
    // have no id to search for. In the case with id 1, a search would find the initialize response
    // first.
    EXPECT_EQ(run.messages[1].at("error").at("code"), c.code) << c.input;
    EXPECT_TRUE(run.response(2).contains("result")) << c.input;
    EXPECT_EQ(run.status, 0) << c.input;
  }
}

TEST(LanguageServerTest, UnknownMethodsAndBadParamsGetTheirCodes) {
  // Request 3 leaves out the position and so has bad params, while request 4 points into MOV and
  // gets a real answer. The two notifications have no id to answer under, so the test only
  // requires that the server still ends with status 0.
  const ServerRun run = RunOnDocument(kGood, {Request(2, "textDocument/unknownThing"),
                                              Request(3, "textDocument/hover", {{"textDocument", {{"uri", kDocumentUri}}}}),
                                              AtPosition(4, "textDocument/hover", kDocumentUri, 1, 9),
                                              Notification("textDocument/didChange", {{"nonsense", true}}),
                                              Notification("$/cancelRequest", {{"id", 3}})});
  EXPECT_EQ(ErrorCode(run.response(2)), -32601);
  EXPECT_EQ(ErrorCode(run.response(3)), -32602);
  EXPECT_TRUE(run.response(4).at("result").is_object());
  EXPECT_EQ(run.status, 0);
}

TEST(LanguageServerTest, AnErrorIsPublishedOnItsLineAndColumnAndGoesAwayWhenMended) {
  const std::string bad = "        ORG 0\nstart   MOVX OUTA, #1\n";
  // The two texts go in separate bursts so that each is analysed and published. In one burst only
  // the last would be, as a later test shows.
  const ServerRun run = RunServer({{Initialize(), OpenDocument(kDocumentUri, bad, 1)},
                                   {ChangeDocument(kDocumentUri, kGood, 2)},
                                   {Request(2, "shutdown"), Notification("exit")}});
  const std::vector<json> published = run.published();
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[0]["uri"], kDocumentUri);
  EXPECT_EQ(published[0]["version"], 1);
  ASSERT_EQ(published[0]["diagnostics"].size(), 1u);
  const json diagnostic = published[0]["diagnostics"][0];
  EXPECT_EQ(diagnostic["severity"], 1);
  EXPECT_EQ(diagnostic["message"], "Opcode expected ( 'MOVX' )");
  EXPECT_EQ(diagnostic["range"]["start"], json({{"line", 1}, {"character", 8}}));
  // The end is exclusive: MOVX starts at character 8 and is four long, which gives 12.
  EXPECT_EQ(diagnostic["range"]["end"], json({{"line", 1}, {"character", 12}}));
  EXPECT_EQ(published[1]["version"], 2);
  EXPECT_TRUE(published[1]["diagnostics"].empty());
}

// Analyses the text in a session of its own and expects one publication. Without exactly one
// diagnostic in it the result is null, and the first lookup in the calling test then throws, so a
// wrong count cannot pass.
json OnlyDiagnostic(const std::string& text) {
  const ServerRun run = RunOnDocument(text, {});
  const std::vector<json> published = run.published();
  EXPECT_EQ(published.size(), 1u);
  if (published.empty() || published[0]["diagnostics"].size() != 1) return json();
  return published[0]["diagnostics"][0];
}

// Lines and characters count from 0 and the end is exclusive, so Range(1, 8, 12) covers NOPP on
// the second line of the warning test.
json Range(int line, int begin, int end) {
  return {{"start", {{"line", line}, {"character", begin}}}, {"end", {{"line", line}, {"character", end}}}};
}

TEST(LanguageServerTest, AWarningHasSeverityTwo) {
  const json warning = OnlyDiagnostic("        ORG 0\n        NOPP\n        NOP\n");
  EXPECT_EQ(warning["severity"], 2);
  EXPECT_EQ(warning["message"], "'NOPP' is read as a label; did you mean 'NOP'?");
  EXPECT_EQ(warning["range"], Range(1, 8, 12));
}

TEST(LanguageServerTest, AnErrorAfterTheLastLineStandsWhereItsNotePointsOrOnTheLastLine) {
  const json module = OnlyDiagnostic("        ORG 0\n        MODULE uart\n        NOP\n");
  EXPECT_EQ(module["message"], "MODULE 'uart' is missing an END MODULE");
  EXPECT_EQ(module["range"], Range(1, 8, 14));
  ASSERT_EQ(module["relatedInformation"].size(), 1u);
  EXPECT_EQ(module["relatedInformation"][0]["message"], "the MODULE began here");
  EXPECT_EQ(module["relatedInformation"][0]["location"], json({{"uri", kDocumentUri}, {"range", Range(1, 8, 14)}}));

  // Here no note gives a place, so the error falls back to the last line. The range skips the two
  // leading blanks and covers just the y, and the empty rest after the final line break does not
  // count as a line.
  const json empty = OnlyDiagnostic("x       EQU 1\n  y     EQU 2\n");
  EXPECT_EQ(empty["message"], "Program Produced No Image Code");
  EXPECT_EQ(empty["range"], Range(1, 2, 3));  // the last line's first character
  EXPECT_FALSE(empty.contains("relatedInformation"));
}

TEST(LanguageServerTest, ChangesThatComeFastAreAnalysedOnceForTheLastText) {
  const ServerRun run = RunServer({{Initialize(), OpenDocument(kDocumentUri, kGood, 1),
                                    ChangeDocument(kDocumentUri, "        MOVX\n", 2),
                                    ChangeDocument(kDocumentUri, "        ORG 0\n        NOPE\n", 3)},
                                   {Request(2, "shutdown"), Notification("exit")}});
  const std::vector<json> published = run.published();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["version"], 3);
  EXPECT_EQ(published[0]["diagnostics"][0]["range"]["start"]["line"], 1);
}

TEST(LanguageServerTest, ClosingADocumentClearsItsDiagnostics) {
  // The close comes in a later burst, so the error is published first and there is something to
  // clear. Clearing means publishing an empty list for the same document.
  const ServerRun run = RunServer({{Initialize(), OpenDocument(kDocumentUri, "        MOVX\n", 1)},
                                   {Notification("textDocument/didClose", {{"textDocument", {{"uri", kDocumentUri}}}})},
                                   {Request(2, "shutdown"), Notification("exit")}});
  const std::vector<json> published = run.published();
  ASSERT_EQ(published.size(), 2u);
  EXPECT_FALSE(published[0]["diagnostics"].empty());
  EXPECT_TRUE(published[1]["diagnostics"].empty());
}

TEST(LanguageServerTest, TheAnalysisWritesNothingAnywhere) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "veltro-lsp-nowrite";
  // Files left by an earlier run that broke off would make the check for an empty directory fail.
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);
  // The text has an error and the request is a hover, so both the diagnostics and a query run
  // while the scratch directory is current.
  const ServerRun run = RunOnDocument("        ORG 0\n        MOVX\n", {AtPosition(2, "textDocument/hover", kDocumentUri, 1, 9)});
  // The working directory belongs to the whole process, so it is put back before the checks, and
  // before the scratch directory is removed.
  std::filesystem::current_path(before);
  EXPECT_EQ(run.published().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(scratch));
  EXPECT_FALSE(std::filesystem::exists("/veltro-lsp"));
  std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace veltro::test
