// Evaluates an expression on the spot from the token stream: one level of
// binary operators taken strictly left to right, tighter prefix operators,
// literals, parentheses and function calls, and at most one comparison or IN
// test on top. Names it does not know go to the OperandNameResolver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ErrorReporter.h"
#include "base/RunTimestamp.h"
#include "expr/ExprValue.h"
#include "expr/OperatorNames.h"
#include "lexer/TokenStream.h"

namespace veltro {

enum class TypeHint { Any, Number, String };

// What the names of one expression stand for: nothing (constant
// expressions), cog registers or hub addresses.
enum class ValueContext { None, Register, Hub };

// How the names of one evaluation resolve; handed down the evaluation to
// the resolver with every name.
struct NameLookup {
  ValueContext context = ValueContext::None;
  // A name not (yet) defined reads as the error value without a report, as
  // in the first pass.
  bool allowUndefined = false;
  // A first-pass value that may count names not defined yet as 0: its
  // arithmetic faults (a division by zero) are not reported, as the second
  // pass computes it again.
  bool provisional = false;
  // A BYTE, WORD or LONG value: a name not defined there is warned about in
  // the second pass, as it silently places 0.
  bool dataValue = false;
};

// What a name stands for is always a number; a name without a value (one
// refused, or one not defined where that is allowed) has none and reads as
// the error value.
// Kept apart from ExprValue so that the value of most operands is a plain
// number from the resolver to the instruction field.
using NameValue = std::optional<std::int32_t>;

class OperandNameResolver {
 public:
  virtual ~OperandNameResolver() = default;
  // The current token is the name or symbol; consumes what it reads.
  virtual NameValue resolveOperandName(const NameLookup& lookup) = 0;
};

class Evaluator {
 public:
  Evaluator(TokenStream& tokens, ErrorReporter& errors, OperandNameResolver& resolver,
            RunTimestamp& timestamp);

  // Each starts at the current token and stops on the first token after the
  // expression. Without a lookup, names have no value (constant expressions).
  ExprValue evaluateExpression(TypeHint hint = TypeHint::Any, const NameLookup& lookup = {});
  // As evaluateExpression, but a lone number or name, the value of most
  // operands, stays a plain number: no ExprValue is made for it. That case
  // is read here inline, since nearly every operand is one.
  std::int32_t evaluateNumber(const NameLookup& lookup = {}) {
    if (depth_ == 0) abandoned_ = false;
    const int start = tokens_.current().startPos;
    if (!atPlainTerm()) return evaluateComposedNumber(start, lookup);
    // A name without a value reads as 0 from here on: every step after it
    // takes only the number of its left side.
    const std::int32_t first = readPlainTerm(lookup).value_or(0);
    if (!abandoned_ && currentMeaning() == nullptr) return first;
    return continueNumber(start, first, lookup);
  }
  std::int32_t evaluatePositive(const NameLookup& lookup = {});     // a value <= 0 is reported and reads 1
  std::int32_t evaluateNonNegative(const NameLookup& lookup = {});  // a negative value is reported and reads 0
  std::string evaluateString(const NameLookup& lookup = {});
  std::string evaluateNonEmptyString(const NameLookup& lookup = {});  // "" is reported and reads " "

  // For function bodies: the separator between two arguments, and an
  // optional one that is consumed when present.
  void expectComma();
  bool acceptComma();

 private:
  class NestingGuard {
   public:
    explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

   private:
    int& depth_;
  };

  // Deeper nesting of parentheses, prefix operators, calls or definition
  // lists is refused before it could exhaust the stack.
  static constexpr int kMaxNesting = 200;

  ExprValue parseBinary(TypeHint hint, const NameLookup& lookup);
  bool mayContinue(const ExprValue& value) const;
  void continueExpression(int start, ExprValue& value, const NameLookup& lookup);
  void continueBinary(int start, ExprValue& value, const NameLookup& lookup);
  void applyComparison(ExprValue& left, const NameLookup& lookup);
  bool applyBinaryOperators(ExprValue& value, BinaryOperator first, const NameLookup& lookup);
  void warnLeftToRight(int start, std::int32_t value);
  void concatenate(ExprValue& value, const NameLookup& lookup);
  ExprValue readFirstTerm(const NameLookup& lookup);
  // evaluateNumber for an expression that begins at column `start` with
  // anything but a plain term.
  std::int32_t evaluateComposedNumber(int start, const NameLookup& lookup);
  // evaluateNumber after its first term, of value `first`, when an
  // operator or a test follows it.
  std::int32_t continueNumber(int start, std::int32_t first, const NameLookup& lookup);
  // A number or a name that means nothing to an expression, outside a
  // nesting too deep: a term read without any ExprValue.
  bool atPlainTerm() const {
    if (abandoned_ || depth_ >= kMaxNesting) return false;
    const TokenKind kind = tokens_.current().kind;
    return kind == TokenKind::Number || (kind == TokenKind::Name && currentMeaning() == nullptr);
  }
  NameValue readPlainTerm(const NameLookup& lookup) {
    if (tokens_.current().kind == TokenKind::Number) return takeNumber();
    NestingGuard guard(depth_);
    return resolver_.resolveOperandName(lookup);
  }
  ExprValue parsePrimary(TypeHint hint, const NameLookup& lookup);
  std::int32_t parseNumberPrimary(const NameLookup& lookup);
  ExprValue readTerm(TypeHint hint, const NameLookup& lookup);
  ExprValue readNumber();
  // The value of the current token, a number, moving on.
  std::int32_t takeNumber() {
    const std::int32_t number = tokens_.current().value;
    tokens_.advance();
    return number;
  }
  ExprValue readString();
  ExprValue parseParenthesized(TypeHint hint, const NameLookup& lookup);
  ExprValue parseWord(const WordMeaning& meaning, const NameLookup& lookup);
  ExprValue parseKeyword(Keyword keyword);
  ExprValue parseFunctionCall(const NameLookup& lookup);
  bool evaluateComparison(Comparison op, const ExprValue& left, const NameLookup& lookup);
  bool matchesListElement(const ExprValue& left, TypeHint hint, const NameLookup& lookup);
  // Converts the value in place, so no value is copied on its way up. A
  // value that already has the wanted type, as almost every one has, is
  // left alone here.
  void coerce(TypeHint hint, ExprValue& value) {
    if (hint != TypeHint::Any && (hint == TypeHint::Number) != value.isNumber()) convert(hint, value);
  }
  void convert(TypeHint hint, ExprValue& value);
  ExprValue parseDefinedTest(bool negated);
  bool parseDefinedList(bool negated);
  bool parseDefinedTerm();

  // What the current token means to an expression; nullptr for a number,
  // a string, the end of the line or a word of no meaning. Asked of every
  // operand name and of the token after it, and most are ruled out by their
  // shape, so that part is inline.
  const WordMeaning* currentMeaning() const {
    const Token& token = tokens_.current();
    const bool word = token.kind == TokenKind::Name || token.kind == TokenKind::Symbol;
    return word && kMeaningShapes.mayHold(token.upper) ? rememberedMeaning() : nullptr;
  }
  // currentMeaning for a word of a known shape, remembered for its token.
  const WordMeaning* rememberedMeaning() const;
  std::optional<BinaryOperator> currentBinaryOperator() const;
  std::optional<Comparison> currentComparison() const;
  std::string_view currentOperator() const;
  bool currentOperatorIs(std::string_view op) const;
  void expect(std::string_view upper);
  void report(std::string_view message);
  bool tooDeep();

  // Takes the arithmetic reports of provisional values.
  class SilentReporter : public ErrorReporter {
   public:
    void reportError(std::string_view) override {}
    void reportErrorAbout(std::string_view, std::string_view) override {}
    bool errorReported() const override { return false; }
  };

  TokenStream& tokens_;
  ErrorReporter& errors_;
  SilentReporter silent_;
  OperandNameResolver& resolver_;
  RunTimestamp& timestamp_;
  // The meaning of the token with this serial: the token after an operand
  // is asked for a binary operator and then for a comparison.
  mutable std::uint64_t meaningSerial_ = ~std::uint64_t{0};
  mutable const WordMeaning* meaning_ = nullptr;
  int depth_ = 0;
  // Set once an expression proved too complex: the rest of its line is
  // skipped and the evaluation unwinds without further reports.
  bool abandoned_ = false;
};

}  // namespace veltro
