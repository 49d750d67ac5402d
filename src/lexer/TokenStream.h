// Turns the current source line into tokens, one current token at a time,
// and offers the services every reader of a line uses: advancing past block
// comments, expecting a token and reading a definition name. The block
// comment state is the only thing carried from one line to the next.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/ErrorReporter.h"
#include "base/Text.h"
#include "lexer/FoldBuffers.h"
#include "lexer/NumberScanner.h"
#include "lexer/Scanner.h"
#include "lexer/Token.h"

namespace veltro {

class TokenStream {
 public:
  explicit TokenStream(ErrorReporter& errors);
  TokenStream(const TokenStream&) = delete;
  TokenStream& operator=(const TokenStream&) = delete;

  // Start of a pass: no block comment is open.
  void initCharClasses();
  // A new source line; the comment state now in force is its start state.
  // The token is the end of the line until the first is scanned.
  void setLine(std::string_view line);
  // As setLine with the text of `line`, which gets storage back for the
  // next line to be read into.
  void takeLine(std::string& line);
  // As setLine, but the line is read where it stands, not copied: its text
  // must stay alive and unchanged until the next line replaces it, and the
  // character after it must be a NUL, which ends every run of the scan.
  void viewLine(std::string_view line);
  std::string_view lineText() const { return line_; }
  // Rescans the line from its first token in its start comment state.
  void beginLineTokens();
  // viewLine and beginLineTokens at once: the line's first token is current.
  // `lineNumber` is the line's number as the driver counts lines from the
  // start of the pass, which a block comment opened in it reports.
  void startLine(std::string_view line, int lineNumber);

  // The next token, block comments skipped. Outside a block comment only a
  // symbol starting with "{" or "/" can open one, so most tokens need no
  // further look; inline, as every reader of a line moves on through it.
  void advance() {
    nextToken();
    if (mayTouchBlockComment_) followBlockComment();
  }
  // The next token as scanned.
  void nextToken();
  // Reports `upper` followed by "*" unless it is the current token; moves on
  // in both cases. Inline, so the usual expected "," or "]" is compared as
  // the constant it is.
  void expect(std::string_view upper) {
    if (!is(upper)) reportExpected(upper);
    advance();
  }
  // Moves to the end of the line without scanning the rest of it, when
  // that changes nothing but the current token: no block comment is open,
  // and the rest holds neither `stop` nor a character that may open one
  // ("{", "/"). Returns whether it moved; otherwise nothing changed.
  bool skipPlainRestOfLine(char stop);
  // nextToken, but a number directly followed by letters or digits reads as
  // one name ("1ABC", "123").
  void readName();

  const Token& current() const { return token_; }
  // Changes whenever the current token does, so readers can remember what
  // they found out about a token.
  std::uint64_t serial() const { return serial_; }
  bool atEnd() const { return token_.kind == TokenKind::EndOfLine; }
  bool is(std::string_view upper) const {
    return token_.kind != TokenKind::String && SameText(token_.upper, upper);
  }
  // The character where scanning stopped, "" at the end of the line.
  std::string currentChar() const;
  // 0 outside a block comment, 2 inside one, 1 just after its closing symbol.
  int commentState() const { return commentState_; }
  // Where the block comment that is open began: the number its line was
  // started with (0 for a line given otherwise), and the 1-based column of
  // its opening symbol.
  int commentStartLine() const { return commentStartLine_; }
  int commentStartColumn() const { return commentStartColumn_; }
  const Scanner& scanner() const { return scanner_; }

 private:
  void reportExpected(std::string_view upper);
  // The first token of the line in the comment state now in force.
  void scanFirstToken();
  void scanBuilt(std::uint16_t firstClass);
  void scanToken(std::uint16_t firstClass);
  // These read the token starting at the 0-based index of the line.
  void scanSymbol(std::size_t start);
  void scanName(std::size_t start);
  void scanFoldedName(std::size_t start);
  void scanString();
  void extendSymbol(char first);
  void publishBuilt();
  void setUpper();
  void clearToken();
  void trackBlockComment();
  // The rest of advance once a token may touch a block comment.
  void followBlockComment();

  ErrorReporter& errors_;
  // The current line: a view of `ownLine_` or of the caller's text; before
  // the first line, an empty one that a NUL follows too.
  std::string_view line_ = "";
  std::string ownLine_;
  Scanner scanner_;
  Token token_;
  // The text of a symbol, number or string as it is scanned.
  std::string built_;
  // The texts of the current and the previous token where they are not
  // views of the line; `slot_` is the current token's.
  std::array<std::string, 2> texts_;
  FoldBuffers uppers_;
  int slot_ = 0;
  std::uint64_t serial_ = 0;
  NumberScanner numbers_;
  int commentState_ = 0;
  // True inside a block comment and after a symbol that may open one, so
  // the usual token costs advance a single test. It may stay true after
  // other tokens: following the block comments of a token that is no part
  // of one changes nothing.
  bool mayTouchBlockComment_ = false;
  int lineStartCommentState_ = 0;
  std::string_view commentEnd_;
  // The number the current line was started with. The driver numbers the
  // lines, so a line it passes over unscanned costs the token stream nothing.
  int lineNumber_ = 0;
  int commentStartLine_ = 0;
  int commentStartColumn_ = 0;
};

}  // namespace veltro
