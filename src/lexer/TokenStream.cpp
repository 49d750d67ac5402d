#include "lexer/TokenStream.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/Text.h"

namespace veltro {

namespace {

// The characters that may follow the first one of a two-character symbol.
constexpr std::string_view SymbolContinuations(char first) {
  switch (first) {
    case ':': return "=";
    case '<': return ">=<-#";
    case '>': return "=>|<#";
    case '=': return "=<>";
    case '!': return "=&^|";
    case '|': return "|/!<";
    case '^': return "^/!";
    case '*': return "*/";
    case '/': return "/=&^|*";
    case '+': return "+";
    case '-': return "->";
    case '~': return "~>";
    case '{': return "{";
    case '}': return "}";
    case '#': return "#><";
    case '.': return ".";
    case '&': return "&/!";
    default: return "";
  }
}

// Each character that may begin a two-character symbol has a bit of its
// own; each character has the bits of the first characters it may follow,
// so whether a symbol goes on is one lookup per character.
struct ContinuationTables {
  std::array<std::uint32_t, 256> firstBit{};
  std::array<std::uint32_t, 256> followedBits{};
};

constexpr ContinuationTables BuildContinuations() {
  ContinuationTables tables;
  int nextBit = 0;
  for (int first = 0; first < 256; ++first) {
    const std::string_view followers = SymbolContinuations(static_cast<char>(first));
    if (followers.empty()) continue;
    const std::uint32_t bit = std::uint32_t{1} << nextBit++;
    tables.firstBit[first] = bit;
    for (const char next : followers) tables.followedBits[static_cast<unsigned char>(next)] |= bit;
  }
  return tables;
}
constexpr ContinuationTables kContinuations = BuildContinuations();

bool Continues(char first, char next) {
  return (kContinuations.firstBit[static_cast<unsigned char>(first)] &
          kContinuations.followedBits[static_cast<unsigned char>(next)]) != 0;
}

// The length of the type suffix at the character: "&&" and "##" count as
// one, any other suffix character stands alone.
std::size_t TypeSuffixLength(const char* at) {
  const char suffix = at[0];
  if ((ClassOf(suffix).bits & CharClass::TypeSuffix) == 0) return 0;
  return (suffix == '&' || suffix == '#') && at[1] == suffix ? 2 : 1;
}

bool IsLowerCase(char c) { return c >= 'a' && c <= 'z'; }

bool HasLowerCase(std::string_view text) {
  for (const char c : text) {
    if (IsLowerCase(c)) return true;
  }
  return false;
}

}  // namespace

TokenStream::TokenStream(ErrorReporter& errors)
    : errors_(errors), numbers_(scanner_, token_, built_, errors) {}

void TokenStream::initCharClasses() {
  // The class table is fixed at compile time; only the comment state restarts.
  commentState_ = 0;
  mayTouchBlockComment_ = false;
  lineStartCommentState_ = 0;
  lineNumber_ = 0;
  commentStartLine_ = 0;
  commentStartColumn_ = 0;
}

void TokenStream::setLine(std::string_view line) {
  std::string copy(line);
  takeLine(copy);
}

void TokenStream::takeLine(std::string& line) {
  ownLine_.swap(line);
  viewLine(ownLine_);
}

void TokenStream::viewLine(std::string_view line) {
  // The token's views may show the old line; none of them may outlive it.
  ++serial_;
  clearToken();
  token_.prevText = {};
  line_ = line;
  lineNumber_ = 0;
  lineStartCommentState_ = commentState_;
  scanner_.startLine(line_);
  // Last, as the rare growth then needs nothing kept for after it.
  uppers_.fitLine(line_.size());
}

// The scan of the first token sets the whole token; it only takes the
// empty text and start as the previous token's. The indentation is passed
// before, but a line of blanks still ends where its scan began.
inline void TokenStream::scanFirstToken() {
  mayTouchBlockComment_ = commentState_ != 0;
  token_.text = {};
  token_.startPos = 0;
  scanner_.startLine(line_);
  scanner_.passIndentation();
  nextToken();
  if (atEnd()) token_.startPos = 1;
  if (mayTouchBlockComment_) followBlockComment();
}

void TokenStream::beginLineTokens() {
  commentState_ = lineStartCommentState_;
  scanFirstToken();
}

// Only what the scan of the first token takes from the token before it is
// set: the rest of what viewLine clears, the scan sets anew. The fold
// buffers fit the line before a name is folded into them; the line is
// stored first and read back after, so the rare growth keeps nothing.
void TokenStream::startLine(std::string_view line, int lineNumber) {
  line_ = line;
  lineNumber_ = lineNumber;
  uppers_.fitLine(line.size());
  lineStartCommentState_ = commentState_;
  scanFirstToken();
}

bool TokenStream::skipPlainRestOfLine(char stop) {
  if (mayTouchBlockComment_) return false;
  // The NUL after the line ends the search; one within the line stops it
  // short, and such a line is scanned as usual.
  const char stops[] = {'{', '/', stop, '\0'};
  const std::size_t from = scanner_.index();
  if (std::strcspn(line_.data() + from, stops) != line_.size() - from) return false;
  token_.prevText = token_.text;
  token_.prevStartPos = token_.startPos;
  ++serial_;
  clearToken();
  scanner_.jumpTo(line_.size());
  token_.startPos = scanner_.curPos();
  return true;
}

void TokenStream::clearToken() {
  token_.kind = TokenKind::EndOfLine;
  token_.text = {};
  token_.upper = {};
  token_.value = 0;
}

void TokenStream::followBlockComment() {
  trackBlockComment();
  while (commentState_ != 0 && !atEnd()) {
    nextToken();
    trackBlockComment();
  }
  mayTouchBlockComment_ = commentState_ != 0;
}

void TokenStream::trackBlockComment() {
  const bool symbol = token_.kind == TokenKind::Symbol;
  // Most tokens: outside a comment, and no symbol that could open one.
  if (commentState_ == 0 && !symbol) return;
  if (commentState_ == 2) {
    if (symbol && token_.upper == commentEnd_) commentState_ = 1;
    return;
  }
  if (symbol && (token_.upper[0] == '{' || token_.upper[0] == '/')) {
    const std::string_view opener = token_.upper;
    if (opener == "{" || opener == "{{" || opener == "/*") {
      commentState_ = 2;
      commentEnd_ = opener == "{" ? "}" : opener == "{{" ? "}}" : "*/";
      commentStartLine_ = lineNumber_;
      commentStartColumn_ = token_.startPos;
      return;
    }
  }
  if (commentState_ > 0) --commentState_;
}

void TokenStream::nextToken() {
  token_.prevText = token_.text;
  token_.prevStartPos = token_.startPos;
  slot_ ^= 1;  // the previous token keeps its buffers
  ++serial_;
  const int entryPos = scanner_.curPos();
  const auto [start, firstClass] = scanner_.firstNonBlank();
  token_.startPos = static_cast<int>(start) + 1;
  token_.value = 0;
  // The usual tokens first: names, operators and punctuation, the end.
  // Each primary class is one bit, so one test covers every symbol start.
  if (firstClass == CharClass::Letter) {
    scanName(start);
    return;
  }
  if ((firstClass & (CharClass::Other | CharClass::Hash | CharClass::Dot)) != 0) {
    scanSymbol(start);
    return;
  }
  if (firstClass == CharClass::EndOfLine) {
    scanner_.jumpTo(start);
    clearToken();
    token_.startPos = entryPos;
    return;
  }
  // A radix letter starts a name unless it is that of an H'1F' style number.
  // The character after it may be the NUL that follows the line, which is
  // read through the data pointer since it lies outside the view.
  if (firstClass == CharClass::RadixLetter && line_.data()[start + 1] != '\'') {
    scanName(start);
    return;
  }
  scanner_.jumpTo(start);
  scanBuilt(firstClass);
}

// Numbers, strings, "$" and "&" forms. The usual numbers are read where they
// stand; the others have their text built as they are read.
void TokenStream::scanBuilt(std::uint16_t firstClass) {
  if (numbers_.scanPlain(firstClass)) {
    if (firstClass == CharClass::Dollar && HasLowerCase(token_.text)) setUpper();  // "$1f"
    return;
  }
  token_.kind = TokenKind::Symbol;
  built_.assign(1, scanner_.ch());
  scanner_.nextChar();
  scanToken(firstClass);
  publishBuilt();
}

// An operator or punctuation of one or two characters, read as it stands.
// No continuation is a comment character or the NUL after the line, so the
// second character is looked at in the line itself.
void TokenStream::scanSymbol(std::size_t start) {
  token_.kind = TokenKind::Symbol;
  const char* const text = line_.data() + start;
  if (text[0] == '{' || text[0] == '/') mayTouchBlockComment_ = true;
  const std::size_t length = Continues(text[0], text[1]) ? 2 : 1;
  scanner_.jumpTo(start + length);
  token_.text = std::string_view(text, length);
  token_.upper = token_.text;  // neither character can be a letter
}

// Numbers, strings, "$" and "&" forms: their text is built as they are read.
void TokenStream::scanToken(std::uint16_t firstClass) {
  switch (firstClass) {
    case CharClass::RadixLetter: numbers_.scanQuotedRadix(); break;
    case CharClass::Zero:
      if (scanner_.has(CharClass::RadixLetter)) {
        numbers_.scanPrefixed();
      } else {
        numbers_.scanDecimalOrReal();
      }
      break;
    case CharClass::Digit: numbers_.scanDecimalOrReal(); break;
    case CharClass::Quote: scanString(); break;
    case CharClass::Dollar:
      if (scanner_.is('(')) {
        // "$(" opens a parenthesis, marked by the value 1.
        scanner_.nextChar();
        built_.back() = '(';
        token_.value = 1;
      } else if (scanner_.has(CharClass::HexDigit)) {
        numbers_.scanDollarHex();
      }
      break;
    case CharClass::Percent: numbers_.scanPercent(); break;
    case CharClass::Ampersand:
      if (scanner_.has(CharClass::RadixLetter)) {
        numbers_.scanPrefixed();
      } else {
        extendSymbol('&');
      }
      break;
    default: break;
  }
}

// Letters, digits and "_", then at most one type suffix ("&&" and "##" count
// as one). The name is one run of the line; the NUL after its last
// character ends every run. A name without lower-case letters is its own
// upper case; one with a lower-case letter is folded, from its start, into
// the buffer of the token's slot.
void TokenStream::scanName(std::size_t start) {
  const char* const text = line_.data() + start;
  std::size_t length = 0;
  while (IsUnfoldedNameChar(text[length])) ++length;
  token_.kind = TokenKind::Name;
  if (NameUpperOf(text[length]) == 0) {
    length += TypeSuffixLength(text + length);
    token_.text = std::string_view(text, length);
    token_.upper = token_.text;
  } else {
    char* const upper = uppers_[slot_].data();  // as long as the line
    length = 0;
    // Each character is stored as it is looked up, the 0 that ends the name
    // too: at most at the end of the buffer, where a string keeps its NUL.
    while ((upper[length] = NameUpperOf(text[length])) != 0) ++length;
    const std::size_t suffix = TypeSuffixLength(text + length);
    for (std::size_t i = 0; i < suffix; ++i) upper[length + i] = text[length + i];
    length += suffix;
    token_.text = std::string_view(text, length);
    token_.upper = std::string_view(upper, length);
  }
  scanner_.jumpTo(start + length);
}

// Reads the raw line, so "'" and ";" inside a string do not end the line;
// two quote characters in a row stand for one.
void TokenStream::scanString() {
  token_.kind = TokenKind::String;
  built_.clear();
  const std::string_view line = scanner_.line();
  std::size_t from = static_cast<std::size_t>(token_.startPos);  // just after the quote
  for (;;) {
    const std::size_t close = line.find(QuoteChar, from);
    if (close == std::string_view::npos) {
      built_.append(line.substr(from));
      scanner_.jumpTo(line.size());
      token_.text = built_;  // the report shows the text read
      errors_.reportError("Unterminated string.");
      break;
    }
    built_.append(line.substr(from, close - from));
    if (close + 1 < line.size() && line[close + 1] == QuoteChar) {
      built_.push_back(QuoteChar);
      from = close + 2;
      continue;
    }
    scanner_.jumpTo(close + 1);
    break;
  }
  token_.value = static_cast<std::int32_t>(built_.size());
}

void TokenStream::extendSymbol(char first) {
  if (scanner_.chClass() == CharClass::EndOfLine) return;
  if (Continues(first, scanner_.ch())) scanner_.appendChar(built_);
}

// Where the built text reads as the line does (most symbols and numbers),
// the token shows the line itself; otherwise (a string, digits with
// separators, "$(") it keeps a copy in its own slot.
void TokenStream::publishBuilt() {
  const auto start = static_cast<std::size_t>(token_.startPos) - 1;
  const auto end = static_cast<std::size_t>(scanner_.curPos()) - 1;
  const std::string_view run = line_.substr(start, end - start);
  if (run == built_) {
    token_.text = run;
  } else {
    texts_[slot_] = built_;
    token_.text = texts_[slot_];
  }
  setUpper();
}

// Text without lower-case letters is its own upper case.
void TokenStream::setUpper() {
  std::string& upper = uppers_[slot_];
  if (token_.kind == TokenKind::String) {
    // In front of the buffer, which keeps its length: names later in the
    // line are folded into it.
    const std::string folded = QuoteChar + ToUpper(token_.text);
    if (upper.size() < folded.size()) upper.resize(folded.size());
    std::copy(folded.begin(), folded.end(), upper.begin());
    token_.upper = std::string_view(upper.data(), folded.size());
  } else if (HasLowerCase(token_.text)) {
    token_.upper = UpperInto(token_.text, upper);
  } else {
    token_.upper = token_.text;
  }
}

void TokenStream::reportExpected(std::string_view upper) {
  std::string message(upper);
  message.push_back('*');
  errors_.reportError(message);
}

void TokenStream::readName() {
  nextToken();
  if (token_.kind != TokenKind::Number) return;
  built_.assign(token_.text);
  while (scanner_.has(CharClass::Letter)) scanner_.appendChar(built_);
  token_.kind = TokenKind::Name;
  ++serial_;
  publishBuilt();
}

std::string TokenStream::currentChar() const {
  return scanner_.atEnd() ? std::string() : std::string(1, scanner_.ch());
}

}  // namespace veltro
