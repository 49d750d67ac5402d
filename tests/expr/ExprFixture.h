// Evaluates one source line as an expression in a constant-only context,
// with a fixed run timestamp, and collects what was reported.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunTimestamp.h"
#include "expr/ConstantOnlyResolver.h"
#include "expr/Evaluator.h"
#include "lexer/FakeReporter.h"
#include "lexer/TokenStream.h"

namespace veltro {

// The text of a string value: the quote character and the content.
inline std::string Str(std::string_view content) {
  std::string text(1, '"');
  return text.append(content);
}

struct ExprCase {
  std::string expression;
  std::string value;    // the encoded ExprValue text
  std::string message;  // the first report, "" for none
};

class ExprFixture {
 public:
  ExprFixture() {
    reporter.attach(tokens);
    tokens.initCharClasses();
  }

  void startLine(std::string_view line) {
    reporter.clear();
    tokens.setLine(line);
    tokens.beginLineTokens();
  }

  std::string evaluate(std::string_view line, TypeHint hint = TypeHint::Any) {
    startLine(line);
    return evaluator.evaluateExpression(hint).text();
  }

  // Each expression must use up its whole line.
  void check(const std::vector<ExprCase>& cases) {
    for (const ExprCase& c : cases) {
      EXPECT_EQ(evaluate(c.expression), c.value) << c.expression;
      EXPECT_EQ(reporter.first(), c.message) << c.expression;
      if (c.message.empty()) {
        EXPECT_TRUE(tokens.atEnd()) << c.expression;
      }
    }
  }

  FakeReporter reporter;
  TokenStream tokens{reporter};
  ConstantOnlyResolver resolver{tokens, reporter};
  RunTimestamp timestamp{[] { return RunTimestamp::Reading{"2024-02-29", "13:05:09"}; }};
  Evaluator evaluator{tokens, reporter, resolver, timestamp};
};

}  // namespace veltro
