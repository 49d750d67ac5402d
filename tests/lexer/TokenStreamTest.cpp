/*
 * Drives a TokenStream over source lines and pins the tokens, positions, messages and comment
 * state that result. A line is handed over with setLine or viewLine, beginLineTokens moves to its
 * first token, and advance walks on while passing over block comments; nextToken is the raw step
 * that returns comment openers as symbols. An open block comment carries over to the next line, so
 * tests of that state run several lines through one Lexer, while independent cases get a new one.
 * The character class table is checked directly, and very long or truncated lines close the file.
 */
#include "lexer/TokenStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/CharClasses.h"
#include "lexer/LexerFixture.h"

namespace veltro {
namespace {

// The number literal tests define a struct of the same name; the unnamed namespace keeps the two
// apart when both files are linked into one program.
struct SequenceCase {
  std::string line;
  std::vector<std::string> texts;
};

// For lines that must scan without a report. Any message fails the case, even if the texts are
// right.
void CheckTexts(const std::vector<SequenceCase>& cases) {
  for (const SequenceCase& c : cases) {
    Lexer lexer;
    EXPECT_EQ(lexer.texts(c.line), c.texts) << c.line;
    EXPECT_TRUE(lexer.reporter.messages.empty()) << c.line;
  }
}

// A suffix belongs to the name before symbols are considered, so "x!=y" splits into "x!", "=" and
// "y" rather than around "!=". "&" and "#" may be doubled but "$" may not, hence "a$$" leaves a
// "$" over. A leading b or H starts a quoted number only if a quote follows, so "bob" and "Hx"
// stay names.
TEST(Tokens, NamesAndTypeSuffixes) {
  CheckTexts({
      {"CHR$ x! a&& b## c% d# e&", {"CHR$", "x!", "a&&", "b##", "c%", "d#", "e&"}},
      {"a&b", {"a&", "b"}},
      {"x!=y", {"x!", "=", "y"}},
      {"a$$", {"a$", "$"}},
      {"a&&&", {"a&&", "&"}},
      {"_under_score9 x_1", {"_under_score9", "x_1"}},
      {"loop:next", {"loop", ":", "next"}},
      {"bob b0 Hx", {"bob", "b0", "Hx"}},
  });
}

TEST(Tokens, EveryTwoCharacterSymbolIsOneToken) {
  const std::vector<std::string> pairs = {
      ":=", "<>", "<=", "<<", "<-", "<#", ">=", ">>", "><", ">|", ">#", "==", "=<", "=>",
      "!=", "!&", "!^", "!|", "||", "|/", "|!", "|<", "^^", "^/", "^!", "**", "*/", "//",
      "/=", "/&", "/^", "/|", "/*", "++", "--", "->", "~~", "~>", "{{", "}}", "##", "#>",
      "#<", "..", "&&", "&/", "&!"};
  for (const std::string& pair : pairs) {
    Lexer lexer;
    // The letter right behind the pair shows that the symbol ends after two characters and that
    // the next scan begins exactly there.
    lexer.tokens.setLine(pair + "y");
    lexer.tokens.nextToken();  // raw, so the comment openers stay tokens
    EXPECT_EQ(lexer.tokens.current().kind, TokenKind::Symbol) << pair;
    EXPECT_EQ(lexer.tokens.current().text, pair);
    lexer.tokens.nextToken();
    EXPECT_EQ(lexer.tokens.current().text, "y") << pair;
  }
}

// A symbol takes at most two characters, and two only if the pair is listed: "<<=" gives "<<" and
// "=", "+-" gives two tokens. Since "<-" is listed, "x<-1" is not a comparison with -1; it takes a
// blank between the two characters to get that.
TEST(Tokens, SymbolsNeverGrowBeyondTheirList) {
  CheckTexts({
      {"<<=", {"<<", "="}},
      {"===", {"==", "="}},
      {"@x", {"@", "x"}},
      {"(a,b)[c]\\?", {"(", "a", ",", "b", ")", "[", "c", "]", "\\", "?"}},
      {"x<-1", {"x", "<-", "1"}},
      {"x < -1", {"x", "<", "-", "1"}},
      {"---", {"--", "-"}},
      {"<'comment", {"<"}},
      {"#x", {"#", "x"}},
      {".x", {".", "x"}},
      {"&y", {"&", "y"}},
      {"+-", {"+", "-"}},
  });
}

TEST(Tokens, BlanksAndCommentCharacters) {
  std::string highBytes = "a";
  // Where char is signed these codes turn negative, so the class lookup has to treat them as
  // unsigned. All of them must act as blanks between "a" and "b".
  for (int code = 127; code < 256; ++code) highBytes.push_back(static_cast<char>(code));
  // The literal is split because a hex escape takes every hex digit after it: "\x01c" would be one
  // character instead of two.
  highBytes += "b\t\x01" "c";
  // The rows with a NUL pass an explicit length, since a string built from a bare literal would
  // stop there. A NUL within the line is a blank and does not end it.
  CheckTexts({
      {"; comment", {}},
      {"' comment", {}},
      {"", {}},
      {"   \t  ", {}},
      {"ab;cd", {"ab"}},
      {"ab'cd", {"ab"}},
      {highBytes, {"a", "b", "c"}},
      {std::string("x\0y", 3), {"x", "y"}},
      {std::string("\0x \0\t", 5), {"x"}},
  });
}

// The text is the content with doubled quotes reduced to one, the upper case keeps the opening
// quote in front, and the value is the content's length. In the unterminated "ab"" row the last
// two quotes make one quote of content, so nothing is left to close the string. A byte such as
// 0xE9 is kept inside a string, though it is a blank outside.
TEST(Tokens, Strings) {
  struct StringCase {
    std::string line;
    std::string content;
    std::string upper;
    std::string message;
  };
  const std::vector<StringCase> cases = {
      {R"("it""s")", R"(it"s)", R"("IT"S)", ""},
      {R"("a;b'c")", "a;b'c", R"("A;B'C)", ""},
      {R"("")", "", R"(")", ""},
      {R"("""")", R"(")", R"("")", ""},
      {R"("abc)", "abc", R"("ABC)", "Unterminated string. ( 'abc' )"},
      {R"(")", "", R"(")", "Unterminated string."},
      {R"("ab"")", R"(ab")", R"("AB")", R"(Unterminated string. ( 'ab"' ))"},
      {"\"x\xE9\"", "x\xE9", "\"X\xE9", ""},
  };
  for (const StringCase& c : cases) {
    Lexer lexer;
    lexer.tokens.setLine(c.line);
    lexer.tokens.beginLineTokens();
    const Token& token = lexer.tokens.current();
    EXPECT_EQ(token.kind, TokenKind::String) << c.line;
    EXPECT_EQ(token.text, c.content) << c.line;
    EXPECT_EQ(token.upper, c.upper) << c.line;
    EXPECT_EQ(token.value, static_cast<std::int32_t>(c.content.size())) << c.line;
    EXPECT_EQ(lexer.reporter.first(), c.message) << c.line;
    // The first token must have used up the whole line, including the closing quote.
    lexer.tokens.advance();
    EXPECT_TRUE(lexer.tokens.atEnd()) << c.line;
  }
  // Scanning goes on after the closing quote, and a string is never a symbol.
  CheckTexts({{R"("a" "b"x 'c)", {"a", "b", "x"}}});
  Lexer lexer;
  lexer.scan(R"("(")");
  // scan() leaves the stream at the end of the line, so it has to go back to the string first. The
  // string's upper text equals the argument of is() exactly, so the token kind has to make the
  // difference.
  lexer.tokens.beginLineTokens();
  EXPECT_FALSE(lexer.tokens.is("\"("));
}

// What value holds depends on the kind: 31 for the number, 0 for this symbol, 2 for the two
// characters of the string. The upper case covers the number's prefix and digits as well.
TEST(Tokens, UpperTextAndValues) {
  Lexer lexer;
  const auto tokens = lexer.scan("mOv 0x1f <= \"Ab\"");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].kind, TokenKind::Name);
  EXPECT_EQ(tokens[0].upper, "MOV");
  EXPECT_EQ(tokens[1].upper, "0X1F");
  EXPECT_EQ(tokens[1].value, 31);
  EXPECT_EQ(tokens[2].kind, TokenKind::Symbol);
  EXPECT_EQ(tokens[2].value, 0);
  EXPECT_EQ(tokens[3].upper, "\"AB");
  EXPECT_EQ(tokens[3].value, 2);
}

// One stream over lines of different lengths: the upper case of a name is
// right after a string that used the same buffer, after a shorter line, and
// at the end of the line.
TEST(Tokens, UpperCaseOfNamesFromLineToLine) {
  struct Case {
    std::string line;
    std::vector<std::string> uppers;
  };
  const std::vector<Case> cases = {
      {"a", {"A"}},
      {"\"q\" , long_lower_name", {"\"Q", ",", "LONG_LOWER_NAME"}},
      {"x", {"X"}},
      {"\tmixed_Case$ #tail", {"MIXED_CASE$", "#", "TAIL"}},
      {"  end&&", {"END&&"}},
      // Upper case up to a lower-case letter, and upper case throughout.
      {"MIXed9 UPPER_9## Lower", {"MIXED9", "UPPER_9##", "LOWER"}},
      {"\"a much longer string\",b", {"\"A MUCH LONGER STRING", ",", "B"}},
  };
  // Has to stay outside the loop: a new Lexer per line would never reuse the buffer, and leftovers
  // from an earlier line would go unnoticed.
  Lexer lexer;
  for (const Case& c : cases) {
    std::vector<std::string> uppers;
    for (const ScannedToken& token : lexer.scan(c.line)) uppers.push_back(token.upper);
    EXPECT_EQ(uppers, c.uppers) << c.line;
  }
}

// Positions count from 1: "ab" stands at index 2 and reports 3, "cd" at index 6 reports 7.
// Reaching the end still shifts the last token into prevText, which lets a message at the end of
// the line quote it.
TEST(Tokens, PositionsAndPreviousToken) {
  Lexer lexer;
  lexer.tokens.setLine("  ab  cd ");
  lexer.tokens.beginLineTokens();
  EXPECT_EQ(lexer.tokens.current().startPos, 3);
  EXPECT_EQ(lexer.tokens.current().prevText, "");
  lexer.tokens.advance();
  EXPECT_EQ(lexer.tokens.current().startPos, 7);
  EXPECT_EQ(lexer.tokens.current().prevText, "ab");
  EXPECT_EQ(lexer.tokens.current().prevStartPos, 3);
  lexer.tokens.advance();
  EXPECT_TRUE(lexer.tokens.atEnd());
  EXPECT_EQ(lexer.tokens.current().text, "");
  EXPECT_EQ(lexer.tokens.current().prevText, "cd");
  EXPECT_EQ(lexer.tokens.current().startPos, 9);  // where the scan entered the blanks
  EXPECT_EQ(lexer.tokens.currentChar(), "");
  // The end of the line repeats.
  lexer.tokens.nextToken();
  EXPECT_TRUE(lexer.tokens.atEnd());
}

// The first token's column, whether the indentation is eight spaces (passed
// at once) or not; a line with no token ends where its scan began, at its
// start, unless a block comment came first.
TEST(Tokens, ColumnsAfterTheIndentation) {
  struct FirstTokenCase {
    std::string line;
    bool atEnd;
    int startPos;
    std::string currentChar;
  };
  const std::vector<FirstTokenCase> cases = {
      {"        MOV", false, 9, ""},
      {"         x", false, 10, ""},
      {"       x", false, 8, ""},
      {"\t        x", false, 10, ""},
      {"        ' note", true, 1, "'"},
      {"          ", true, 1, ""},
      {"        ", true, 1, ""},
      {"        { a } ", true, 14, ""},
  };
  for (const FirstTokenCase& c : cases) {
    Lexer lexer;
    lexer.tokens.setLine(c.line);
    lexer.tokens.beginLineTokens();
    EXPECT_EQ(lexer.tokens.atEnd(), c.atEnd) << c.line;
    EXPECT_EQ(lexer.tokens.current().startPos, c.startPos) << c.line;
    // Rows that do find a token leave currentChar as a filler, so it is compared just for lines
    // without one.
    if (c.atEnd) {
      EXPECT_EQ(lexer.tokens.currentChar(), c.currentChar) << c.line;
    }
  }
}

// Texts that differ from the line (a string with a doubled quote, digits
// with separators, "$(") are kept by the stream; the previous token's text
// must survive the scan of the next one.
TEST(Tokens, BuiltTextsOutliveTheNextToken) {
  Lexer lexer;
  lexer.tokens.setLine("\"a\"\"b\" 1_000 $(x");
  lexer.tokens.beginLineTokens();
  EXPECT_EQ(lexer.tokens.current().text, "a\"b");
  lexer.tokens.advance();
  EXPECT_EQ(lexer.tokens.current().text, "1000");
  // Two built texts are alive at this point, "1000" and the string before it, so a single shared
  // buffer would have overwritten the older one.
  EXPECT_EQ(lexer.tokens.current().prevText, "a\"b");
  lexer.tokens.advance();
  EXPECT_EQ(lexer.tokens.current().text, "(");
  EXPECT_EQ(lexer.tokens.current().prevText, "1000");
  lexer.tokens.advance();
  EXPECT_EQ(lexer.tokens.current().text, "x");
  EXPECT_EQ(lexer.tokens.current().upper, "X");
  EXPECT_EQ(lexer.tokens.current().prevText, "(");
  // A new line starts with no token and no previous one.
  lexer.tokens.setLine("y");
  // setLine does not scan. Until beginLineTokens runs, the stream reports the end of the line
  // although "y" is waiting.
  EXPECT_TRUE(lexer.tokens.atEnd());
  EXPECT_EQ(lexer.tokens.current().text, "");
  EXPECT_EQ(lexer.tokens.current().prevText, "");
}

TEST(Tokens, ScanningStopsAtACommentCharacter) {
  Lexer lexer;
  lexer.scan("ab ' \"unterminated");
  EXPECT_EQ(lexer.tokens.currentChar(), "'");
  // The scan must stay in front of the comment character. Stepping past it would reach the open
  // quote and report an unterminated string.
  for (int i = 0; i < 3; ++i) {
    lexer.tokens.nextToken();
    EXPECT_TRUE(lexer.tokens.atEnd());
  }
  EXPECT_TRUE(lexer.reporter.messages.empty());
}

// Digits alone become a Name too, which a plain scan would call a Number. Separators are still
// removed, so "1_0x" reads "10x", and real numbers and symbols pass through unchanged.
TEST(Tokens, ReadNameJoinsANumberWithTheLettersAfterIt) {
  struct NameCase {
    std::string line;
    TokenKind kind;
    std::string text;
    std::string upper;
  };
  const std::vector<NameCase> cases = {
      {"1ABC", TokenKind::Name, "1ABC", "1ABC"},
      {"123", TokenKind::Name, "123", "123"},
      {"1_0x)", TokenKind::Name, "10x", "10X"},
      {"abc", TokenKind::Name, "abc", "ABC"},
      {"1.5", TokenKind::RealNumber, "1.5", "1.5"},
      {"(", TokenKind::Symbol, "(", "("},
  };
  for (const NameCase& c : cases) {
    Lexer lexer;
    lexer.tokens.setLine(c.line);
    // Called straight after setLine, because beginLineTokens would already have split the "1" off
    // as a token of its own.
    lexer.tokens.readName();
    EXPECT_EQ(lexer.tokens.current().kind, c.kind) << c.line;
    EXPECT_EQ(lexer.tokens.current().text, c.text) << c.line;
    EXPECT_EQ(lexer.tokens.current().upper, c.upper) << c.line;
  }
  Lexer plain;
  EXPECT_EQ(plain.texts("1ABC"), (std::vector<std::string>{"1", "ABC"}));
}

// A mismatch is reported against the token found and that token is skipped all the same, so a
// caller must not expect to see it again. At the end of the line there is no text to quote and the
// message is bare.
TEST(Tokens, ExpectConsumesTheTokenEitherWay) {
  Lexer lexer;
  lexer.tokens.setLine("( x y");
  lexer.tokens.beginLineTokens();
  lexer.tokens.expect("(");
  EXPECT_TRUE(lexer.reporter.messages.empty());
  EXPECT_EQ(lexer.tokens.current().text, "x");
  lexer.tokens.expect(")");
  EXPECT_EQ(lexer.reporter.first(), ") expected ( 'x' )");
  EXPECT_EQ(lexer.tokens.current().text, "y");
  lexer.tokens.advance();
  lexer.tokens.expect(",");
  // Checks the latest message, as the first is still the one about ")".
  EXPECT_EQ(lexer.reporter.messages.back(), ", expected");
}

struct CommentCase {
  std::vector<std::string> lines;
  // Needs one entry per line, since the loop indexes it with the line's number; a line with no
  // tokens gets an empty list.
  std::vector<std::vector<std::string>> tokensPerLine;
  int finalState;
};

// Each comment ends only at the closer of its own kind, so "{{ a } b }}" runs on past the single
// brace, and closers outside a comment are ordinary symbols. In "{ it's }" the apostrophe hides
// the brace behind it, so the comment lasts until the next line.
TEST(Tokens, BlockComments) {
  const std::vector<CommentCase> cases = {
      {{"x { skip } y"}, {{"x", "y"}}, 0},
      {{"x {{ a } b }} y"}, {{"x", "y"}}, 0},
      {{"x /* a { b } */ y"}, {{"x", "y"}}, 0},
      {{"{ a } { b } c"}, {{"c"}}, 0},
      {{"} }} */"}, {{"}", "}}", "*/"}}, 0},
      {{"x /* open", "wholly inside", "more */ y"}, {{"x"}, {}, {"y"}}, 0},
      {{"a {", "}"}, {{"a"}, {}}, 0},
      {{"a {{ b }", "c }} d"}, {{"a"}, {"d"}}, 0},
      {{"/* open"}, {{}}, 2},
      // A string or a line comment inside a block comment hides its closer.
      {{"{ \"}\" } x"}, {{"x"}}, 0},
      {{"{ it's }", "} x"}, {{}, {"x"}}, 0},
  };
  for (const CommentCase& c : cases) {
    Lexer lexer;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      std::vector<std::string> texts;
      for (const ScannedToken& token : lexer.scan(c.lines[i])) texts.push_back(token.text);
      EXPECT_EQ(texts, c.tokensPerLine[i]) << c.lines[i];
    }
    EXPECT_EQ(lexer.tokens.commentState(), c.finalState) << c.lines.front();
  }
}

// An opening symbol read by nextToken alone is not followed: the comment
// opens only where advance meets its opener.
TEST(Tokens, AnOpenerReadByNextTokenOpensNoComment) {
  Lexer lexer;
  lexer.tokens.setLine("a /* b */ c");
  lexer.tokens.beginLineTokens();
  lexer.tokens.nextToken();
  EXPECT_EQ(lexer.tokens.current().text, "/*");
  lexer.tokens.advance();
  EXPECT_EQ(lexer.tokens.current().text, "b");
  lexer.tokens.advance();
  EXPECT_EQ(lexer.tokens.current().text, "*/");
  EXPECT_EQ(lexer.tokens.commentState(), 0);
  lexer.tokens.advance();
  EXPECT_EQ(lexer.tokens.current().text, "c");
  lexer.tokens.advance();
  EXPECT_TRUE(lexer.tokens.atEnd());
}

// skipPlainRestOfLine passes over plain text without scanning it, and only
// then: where a block comment is open or may open, or the stop character
// shows, nothing moves. The next line starts in the same state either way.
TEST(Tokens, SkippingAPlainRestLeavesTheStateOfAdvancing) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<bool> skipped;
  };
  const std::vector<Case> cases = {
      {{"mov a, #1 ' plain", "b c"}, {true, true}},
      {{"mov a, #[1]", "b"}, {false, true}},
      {{"mov a, { open", "b } c"}, {false, true}},
      {{"mov a, {{ open } still", "b }} c"}, {false, true}},
      {{"mov a, /* open", "b */ c"}, {false, true}},
      {{"mov a, { open", "b } c { again"}, {false, false}},
      {{"mov a, #4/2", "b"}, {false, true}},
      {{"mov a, ' {in a line comment", "b c"}, {false, true}},
      // The opener after a NUL within the line counts too.
      {{std::string("mov a, b \0 {", 13), "c"}, {false, false}},
      {{"mov", "b"}, {true, true}},
  };
  for (const Case& c : cases) {
    Lexer skipping;
    // Serves as the reference: it scans every line in full, and the skipping stream must end each
    // line in the same comment state.
    Lexer advancing;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& line = c.lines[i];
      skipping.tokens.setLine(line);
      skipping.tokens.beginLineTokens();
      // Copied before the skip is tried, so that an unmoved token can be told from a changed one.
      const std::string first(skipping.tokens.current().text);
      advancing.scan(line);
      EXPECT_EQ(skipping.tokens.skipPlainRestOfLine('['), c.skipped[i]) << line;
      if (c.skipped[i]) {
        EXPECT_TRUE(skipping.tokens.atEnd()) << line;
      } else {
        EXPECT_EQ(skipping.tokens.current().text, first) << line;
        // A refused skip leaves the rest of the line unread. It has to be scanned here, or a
        // comment opening there would be missed and the next line would start in the wrong state.
        skipping.collect();
      }
      EXPECT_EQ(skipping.tokens.commentState(), advancing.tokens.commentState()) << line;
    }
    EXPECT_TRUE(skipping.reporter.messages.empty()) << c.lines.front();
  }
}

TEST(Tokens, BeginLineTokensRescansInTheLineStartState) {
  Lexer lexer;
  lexer.scan("a /* b");
  EXPECT_EQ(lexer.tokens.commentState(), 2);
  lexer.tokens.setLine("c */ d /* e");
  lexer.tokens.beginLineTokens();
  EXPECT_EQ(lexer.collect().size(), 1u);
  lexer.tokens.beginLineTokens();
  const auto again = lexer.collect();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].text, "d");
  EXPECT_EQ(lexer.tokens.commentState(), 2);
  lexer.tokens.initCharClasses();
  EXPECT_EQ(lexer.tokens.commentState(), 0);
  EXPECT_EQ(lexer.texts("f"), (std::vector<std::string>{"f"}));
}

// The line comment yields no token but remains part of the line text.
TEST(Tokens, LineTextIsKept) {
  Lexer lexer;
  lexer.scan("mov x, y ' note");
  EXPECT_EQ(lexer.tokens.lineText(), "mov x, y ' note");
}

// A viewed line is read in the caller's buffer, which holds more after the
// NUL that ends it; a longer line viewed next still has its names folded.
TEST(Tokens, AViewedLineIsReadWhereItStands) {
  Lexer lexer;
  // The first line takes indexes 0 to 4 and the 300 letters start at 9, each followed by a NUL.
  // The buffer must outlive the stream's use of it, because viewed lines and their tokens point
  // into it.
  const std::string buffer = std::string("ab cD", 5) + '\0' + "ef" + '\0' + std::string(300, 'q') + '\0';
  lexer.tokens.viewLine(std::string_view(buffer).substr(0, 5));
  // Equal addresses, not just equal text, prove that nothing was copied.
  EXPECT_EQ(lexer.tokens.lineText().data(), buffer.data());
  EXPECT_TRUE(lexer.tokens.atEnd());  // until the first token is scanned
  lexer.tokens.beginLineTokens();
  EXPECT_EQ(lexer.tokens.current().text.data(), buffer.data());
  const std::vector<ScannedToken> first = lexer.collect();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].upper, "CD");
  lexer.tokens.viewLine(std::string_view(buffer).substr(9, 300));
  lexer.tokens.beginLineTokens();
  EXPECT_EQ(lexer.tokens.current().upper, std::string(300, 'Q'));
  lexer.tokens.advance();
  EXPECT_TRUE(lexer.tokens.atEnd());
  EXPECT_EQ(lexer.tokens.lineText().size(), 300u);
}

TEST(CharClasses, BitSetHoldsThePrimaryClass) {
  for (int code = 0; code < 256; ++code) {
    const CharInfo& info = kCharClasses[code];
    EXPECT_EQ(info.bits & info.primary, info.primary) << code;
    EXPECT_EQ(info.primary == CharClass::Blank, code <= 32 || code >= 127) << code;
  }
  EXPECT_EQ(ClassOf('_').bits & CharClass::Digit, CharClass::Digit);
  EXPECT_EQ(ClassOf('b').bits & CharClass::HexDigit, CharClass::HexDigit);
  EXPECT_EQ(ClassOf('x').bits & CharClass::HexDigit, 0);
  EXPECT_EQ(ClassOf('.').bits & CharClass::BinaryDigit, CharClass::BinaryDigit);
}

// Inputs that must neither crash nor take time beyond their length.
TEST(Tokens, HostileLines) {
  // 4 << 20 is 4194304 characters, enough for work that grows with the square of the length to
  // show up as a very slow test.
  const std::size_t big = 4u << 20;
  const auto repeated = [big](std::string text, char c) { return text.append(big, c); };
  std::string operators = "1";
  for (int i = 0; i < 100000; ++i) operators += "+1";
  const std::vector<std::string> lines = {
      repeated("", 'a'),
      repeated("\"", 'a'),
      repeated("\"", '"'),
      repeated("", ' ') + "x",
      repeated("", '9'),
      repeated("$", 'F'),
      repeated("%", '.'),
      repeated("", '('),
      repeated("", '{'),
      operators,
      "\"", "$", "%", "%%", "0x", "&", "H'", "H'1", "1.", "1.5e", "1.5e-",
  };
  for (const std::string& line : lines) {
    // A new Lexer per line, because the row of opening braces leaves a block comment open that
    // would swallow the lines after it.
    Lexer lexer;
    // A token uses up at least one character, so a higher count would mean that the scan returned
    // something without moving on.
    EXPECT_LE(lexer.count(line), line.size());
  }
  // Long tokens are kept whole.
  Lexer lexer;
  lexer.tokens.setLine(repeated("", 'a'));
  lexer.tokens.beginLineTokens();
  EXPECT_EQ(lexer.tokens.current().text.size(), big);
  EXPECT_EQ(lexer.tokens.current().upper, std::string(big, 'A'));
  // The temporary string is gone after this statement, so viewLine, which reads in the caller's
  // buffer, could not be used here.
  lexer.tokens.setLine(repeated("\"", '"'));
  lexer.tokens.beginLineTokens();
  // After the opening quote the remaining quotes pair up, each pair giving one character: 4194304
  // / 2 = 2097152. None is left to close the string, hence the single message.
  EXPECT_EQ(lexer.tokens.current().value, static_cast<std::int32_t>(big / 2));
  ASSERT_EQ(lexer.reporter.messages.size(), 1u);
  // Compares the 20 characters of wording only, as the message goes on to quote the whole string.
  EXPECT_EQ(lexer.reporter.messages[0].substr(0, 20), "Unterminated string.");
  // Every character code alone and at the end of a line.
  for (int code = 0; code < 256; ++code) {
    const std::string c(1, static_cast<char>(code));
    // The prefixes stop in the middle of a literal, so each of the 256 codes, NUL included, is met
    // where a digit, a quote or an exponent is expected.
    for (const std::string prefix : {"", "x", "0x", "%%", "H'", "$", "\"", "1.5e"}) {
      const std::string line = prefix + c;
      Lexer lexer;
      EXPECT_LE(lexer.count(line), line.size());
    }
  }
}

}  // namespace
}  // namespace veltro
