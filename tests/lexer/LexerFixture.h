// Scans source lines through a TokenStream wired to a FakeReporter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/FakeReporter.h"
#include "lexer/TokenStream.h"

namespace veltro {

struct ScannedToken {
  TokenKind kind;
  std::string text;
  std::string upper;
  std::int32_t value;
};

class Lexer {
 public:
  Lexer() {
    reporter.attach(tokens);
    tokens.initCharClasses();
  }

  // The tokens of one line as advance() yields them, up to the end of line.
  std::vector<ScannedToken> scan(std::string_view line) {
    tokens.setLine(line);
    tokens.beginLineTokens();
    return collect();
  }

  std::vector<ScannedToken> collect() {
    std::vector<ScannedToken> found;
    while (!tokens.atEnd()) {
      const Token& token = tokens.current();
      found.push_back({token.kind, std::string(token.text), std::string(token.upper), token.value});
      tokens.advance();
    }
    return found;
  }

  // The number of tokens of a line, without keeping them.
  std::size_t count(std::string_view line) {
    tokens.setLine(line);
    tokens.beginLineTokens();
    std::size_t found = 0;
    for (; !tokens.atEnd(); tokens.advance()) ++found;
    return found;
  }

  std::vector<std::string> texts(std::string_view line) {
    std::vector<std::string> result;
    for (const ScannedToken& token : scan(line)) result.push_back(token.text);
    return result;
  }

  FakeReporter reporter;
  TokenStream tokens{reporter};
};

}  // namespace veltro
