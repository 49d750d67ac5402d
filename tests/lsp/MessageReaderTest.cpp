/*
 * Tests the framing on both sides of the protocol. FrameMessage puts a length header before a
 * body, and MessageReader takes the bodies out again from a source that delivers its bytes in
 * given pieces. The descriptor tests send frames through real pipes, where the write ends must be
 * closed before the other side can read to the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "lsp/ByteSink.h"
#include "lsp/ByteSource.h"
#include "lsp/MessageReader.h"

namespace veltro::lsp {
namespace {

// A bad header is recorded in the outcomes but does not stop the loop; only the end of input does.
std::vector<std::string> ReadAll(const std::vector<std::string>& pieces, std::vector<ReadOutcome>* outcomes = nullptr) {
  TextSource source(pieces);
  MessageReader reader(source);
  std::vector<std::string> bodies;
  std::string body;
  for (;;) {
    const ReadOutcome outcome = reader.next(body);
    if (outcomes != nullptr) outcomes->push_back(outcome);
    if (outcome == ReadOutcome::EndOfInput) break;
    if (outcome == ReadOutcome::Message) bodies.push_back(body);
  }
  return bodies;
}

TEST(MessageReaderTest, FramesAreReadWhateverPiecesTheyArriveIn) {
  const std::string two = FrameMessage("{\"a\":1}") + FrameMessage("{\"b\":22}");
  const std::vector<std::string> expected{"{\"a\":1}", "{\"b\":22}"};
  EXPECT_EQ(ReadAll({two}), expected);
  std::vector<std::string> bytes;
  // One byte per piece cuts the input at every possible place, within the header, the blank line
  // and the body.
  for (char c : two) bytes.emplace_back(1, c);
  EXPECT_EQ(ReadAll(bytes), expected);
}

TEST(MessageReaderTest, OtherHeadersAndAnyCaseOfTheLengthAreAccepted) {
  const std::string input =
      "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length:  2\r\n\r\n{}";
  EXPECT_EQ(ReadAll({input}), std::vector<std::string>{"{}"});
}

TEST(MessageReaderTest, AHeaderWithoutAUsableLengthIsSkippedAndReadingGoesOn) {
  struct Case {
    const char* header;
  };
  for (const Case& c : {Case{"Content-Type: x\r\n\r\n"}, Case{"Content-Length: two\r\n\r\n"},
                        Case{"Content-Length: -4\r\n\r\n"}, Case{"Content-Length: 99999999999\r\n\r\n"}}) {
    std::vector<ReadOutcome> outcomes;
    EXPECT_EQ(ReadAll({std::string(c.header) + FrameMessage("{}")}, &outcomes), std::vector<std::string>{"{}"})
        << c.header;
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.front(), ReadOutcome::BadHeader) << c.header;
  }
}

TEST(MessageReaderTest, ABodyCutShortEndsTheInput) {
  std::vector<ReadOutcome> outcomes;
  // The header promises ten bytes and two follow. The reader reports the end, neither a short
  // message nor a bad header.
  EXPECT_TRUE(ReadAll({"Content-Length: 10\r\n\r\n{}"}, &outcomes).empty());
  EXPECT_EQ(outcomes, std::vector<ReadOutcome>{ReadOutcome::EndOfInput});
}

TEST(MessageReaderTest, TheLengthCountsBytesNotCharacters) {
  const std::string body = "{\"t\":\"\xC3\xA4\"}";  // a two-byte character
  // The body has nine characters but ten bytes: six before the letter, two for it and two after.
  // The header line compared is itself 20 characters long.
  EXPECT_EQ(FrameMessage(body).substr(0, 20), "Content-Length: 10\r\n");
  EXPECT_EQ(ReadAll({FrameMessage(body)}), std::vector<std::string>{body});
}

// Takes over the descriptor and closes it.
std::string ReadToEnd(int fd) {
  DescriptorSource source(fd);
  std::string text;
  while (source.read(text)) {
  }
  ::close(fd);
  return text;
}

TEST(MessageReaderTest, ADescriptorSinkWritesEveryMessageWholeAndInOrder) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Both frames are small enough for the pipe to hold, so the writes do not wait although nobody
  // reads yet.
  DescriptorSink sink(ends[1]);
  sink.write(FrameMessage("{\"a\":1}"));
  sink.write(FrameMessage("{\"b\":2}"));
  ::close(ends[1]);
  EXPECT_EQ(ReadAll({ReadToEnd(ends[0])}), (std::vector<std::string>{"{\"a\":1}", "{\"b\":2}"}));
}

// A message cut short would spoil every later one: after a failed write the
// sink writes nothing, even where the descriptor works again.
TEST(MessageReaderTest, ADescriptorSinkWritesNothingAfterAFailedWrite) {
  int first[2];
  int second[2];
  ASSERT_EQ(::pipe(first), 0);
  ASSERT_EQ(::pipe(second), 0);
  DescriptorSink sink(first[1]);
  ::close(first[1]);
  sink.write(FrameMessage("{\"a\":1}"));  // the descriptor is closed
  // This gives the sink's descriptor number to a working pipe. Without it the second write would
  // fail by itself and the test would prove nothing.
  ASSERT_EQ(::dup2(second[1], first[1]), first[1]);
  sink.write(FrameMessage("{\"b\":2}"));
  ::close(first[1]);
  ::close(second[1]);
  ::close(first[0]);
  // Both descriptors for the write end of the second pipe are closed by now; with one still open
  // this read would wait forever.
  EXPECT_EQ(ReadToEnd(second[0]), "");
}

}  // namespace
}  // namespace veltro::lsp
