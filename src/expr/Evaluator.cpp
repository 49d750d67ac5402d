#include "expr/Evaluator.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/Text.h"
#include "expr/Functions.h"
#include "expr/OperatorNames.h"
#include "expr/Operators.h"

namespace veltro {

namespace {

// This assembler has no way to create definitions.
bool IsDefined(std::string_view /*name*/) { return false; }

// -1, 0 or 1: numbers by value, strings by character code.
int Order(const ExprValue& left, const ExprValue& right) {
  if (left.isNumber()) {
    const std::int32_t x = left.numeric();
    const std::int32_t y = right.numeric();
    return (x > y) - (x < y);
  }
  const int order = left.content().compare(right.content());
  return (order > 0) - (order < 0);
}

// A name's value as an expression's: a name without one gives the error value.
ExprValue AsExprValue(const NameValue& value) { return value ? ExprValue::number(*value) : ExprValue::error(); }

bool Holds(Comparison op, int order) {
  switch (op) {
    case Comparison::Equal: return order == 0;
    case Comparison::NotEqual: return order != 0;
    case Comparison::Less: return order < 0;
    case Comparison::Greater: return order > 0;
    case Comparison::LessOrEqual: return order <= 0;
    case Comparison::GreaterOrEqual: return order >= 0;
    case Comparison::In: break;
  }
  return false;
}

}  // namespace

Evaluator::Evaluator(TokenStream& tokens, ErrorReporter& errors, OperandNameResolver& resolver,
                     RunTimestamp& timestamp)
    : tokens_(tokens), errors_(errors), resolver_(resolver), timestamp_(timestamp) {}

// Most operands are one number or name followed by nothing an expression
// reads (a ",", an effect, the end of the line): no chain or test to look
// for then.
inline bool Evaluator::mayContinue(const ExprValue& value) const {
  return abandoned_ || !value.isNumber() || currentMeaning() != nullptr;
}

// The chain and the test after the first term, `value`, which began at
// column `start`.
inline void Evaluator::continueExpression(int start, ExprValue& value, const NameLookup& lookup) {
  continueBinary(start, value, lookup);
  applyComparison(value, lookup);
}

ExprValue Evaluator::evaluateExpression(TypeHint hint, const NameLookup& lookup) {
  if (depth_ == 0) abandoned_ = false;
  const int start = tokens_.current().startPos;
  ExprValue value = readFirstTerm(lookup);
  if (mayContinue(value)) continueExpression(start, value, lookup);
  coerce(hint, value);
  return value;
}

// evaluateExpression's steps, repeated rather than called: many constant
// definitions begin with a parenthesis or a prefix operator.
std::int32_t Evaluator::evaluateComposedNumber(int start, const NameLookup& lookup) {
  ExprValue value = parsePrimary(TypeHint::Any, lookup);
  if (mayContinue(value)) continueExpression(start, value, lookup);
  coerce(TypeHint::Number, value);
  return value.numeric();
}

std::int32_t Evaluator::continueNumber(int start, std::int32_t first, const NameLookup& lookup) {
  ExprValue value = ExprValue::number(first);
  continueExpression(start, value, lookup);
  return value.numeric();
}

std::int32_t Evaluator::evaluatePositive(const NameLookup& lookup) {
  const std::int32_t value = evaluateNumber(lookup);
  if (value > 0) return value;
  report("Expression must greater than zero");
  return 1;
}

std::int32_t Evaluator::evaluateNonNegative(const NameLookup& lookup) {
  const std::int32_t value = evaluateNumber(lookup);
  if (value >= 0) return value;
  report("Expression must be greater or equal to zero");
  return 0;
}

std::string Evaluator::evaluateString(const NameLookup& lookup) {
  return evaluateExpression(TypeHint::String, lookup).content();
}

std::string Evaluator::evaluateNonEmptyString(const NameLookup& lookup) {
  std::string text = evaluateString(lookup);
  if (!text.empty()) return text;
  report("Null String not alowed here");
  return " ";
}

void Evaluator::expectComma() { expect(","); }

bool Evaluator::acceptComma() {
  if (!tokens_.is(",")) return false;
  tokens_.advance();
  return true;
}

// Binary operators have one level and are taken left to right; a string
// takes only "+" (concatenation).
ExprValue Evaluator::parseBinary(TypeHint hint, const NameLookup& lookup) {
  const int start = tokens_.current().startPos;
  ExprValue value = parsePrimary(TypeHint::Any, lookup);
  continueBinary(start, value, lookup);
  // One return of one value, so it is built in place rather than moved.
  coerce(hint, value);
  return value;
}

// The operators after the first term, `value`, which began at column `start`.
void Evaluator::continueBinary(int start, ExprValue& value, const NameLookup& lookup) {
  if (value.isNumber()) {
    const std::optional<BinaryOperator> op = currentBinaryOperator();
    if (op && applyBinaryOperators(value, *op, lookup) && !abandoned_) {
      warnLeftToRight(start, value.numeric());
    }
  } else {
    concatenate(value, lookup);
  }
  if (abandoned_) value = ExprValue::error();
}

// The comparison or IN test that may follow the binary chain at the top.
void Evaluator::applyComparison(ExprValue& left, const NameLookup& lookup) {
  if (const auto op = currentComparison()) {
    tokens_.advance();
    left = ExprValue::truth(evaluateComparison(*op, left, lookup));
  }
  if (abandoned_) left = ExprValue::error();
}

// Applies the chain that begins with `first`, the current token. Returns
// whether the usual ranking of the operators would have grouped the chain
// otherwise: somewhere an operator ranks above the one before it.
bool Evaluator::applyBinaryOperators(ExprValue& value, BinaryOperator first, const NameLookup& lookup) {
  std::optional<BinaryOperator> op = first;
  std::int32_t result = value.numeric();
  int previousRank = UsualRank(first);
  bool regrouped = false;
  for (; op; op = currentBinaryOperator()) {
    const int rank = UsualRank(*op);
    regrouped |= rank > previousRank;
    previousRank = rank;
    tokens_.advance();
    const std::int32_t operand = parseNumberPrimary(lookup);
    if (abandoned_) return false;
    // Only a zero right side can fault, so the resolver is asked only then.
    ErrorReporter& arithmetic = operand == 0 && lookup.provisional ? silent_ : errors_;
    result = ApplyBinaryOperator(*op, result, operand, arithmetic);
  }
  value.setNumber(result);
  return regrouped;
}

// "2 + 3 * 4" is 20 here, 14 to anyone who reads it with the usual ranking.
// The expression is quoted from the line, up to the token after it.
void Evaluator::warnLeftToRight(int start, std::int32_t value) {
  if (!errors_.keepsWarnings()) return;
  const std::string_view line = tokens_.lineText();
  const auto from = static_cast<std::size_t>(start - 1);
  std::size_t to = std::min(line.size(), static_cast<std::size_t>(tokens_.current().startPos - 1));
  while (to > from && (line[to - 1] == ' ' || line[to - 1] == '\t')) --to;
  if (from >= to) return;
  errors_.reportWarning("'" + std::string(line.substr(from, to - from)) + "' is evaluated left to right, giving " +
                            std::to_string(value) + "; add parentheses to show the order",
                        start);
}

void Evaluator::concatenate(ExprValue& value, const NameLookup& lookup) {
  while (currentOperatorIs("+")) {
    tokens_.advance();
    const ExprValue more = parsePrimary(TypeHint::String, lookup);
    if (abandoned_) return;
    if (value.content().size() + more.content().size() > kMaxStringLength) {
      report("String too long");
    } else {
      value.appendContent(more.content());
    }
  }
}

// One return of one value, so it is built in place rather than moved; an
// abandoned evaluation gives the error value as it is.
ExprValue Evaluator::parsePrimary(TypeHint hint, const NameLookup& lookup) {
  NestingGuard guard(depth_);
  ExprValue value = abandoned_ || tooDeep() ? ExprValue::error() : readTerm(hint, lookup);
  if (!abandoned_) coerce(hint, value);
  return value;
}

// parsePrimary(TypeHint::Number, lookup).numeric(), with no ExprValue for a
// number or a name that means nothing to an expression, the usual operands
// of binary and prefix operators.
std::int32_t Evaluator::parseNumberPrimary(const NameLookup& lookup) {
  NestingGuard guard(depth_);
  if (abandoned_ || tooDeep()) return 0;
  const Token& token = tokens_.current();
  if (token.kind == TokenKind::Number) return takeNumber();
  if (token.kind == TokenKind::Name && currentMeaning() == nullptr) {
    return resolver_.resolveOperandName(lookup).value_or(0);
  }
  ExprValue value = readTerm(TypeHint::Number, lookup);
  if (!abandoned_) coerce(TypeHint::Number, value);
  return value.numeric();
}

// A number, or a name that means nothing to an expression (a label, a
// register), is most operands' first term: it is read at once. Any other
// term, or one at the nesting bound, goes the full way.
ExprValue Evaluator::readFirstTerm(const NameLookup& lookup) {
  return atPlainTerm() ? AsExprValue(readPlainTerm(lookup)) : parsePrimary(TypeHint::Any, lookup);
}

// Nesting beyond the bound is reported once; the rest of the line is then
// skipped so that every open level unwinds at once.
bool Evaluator::tooDeep() {
  if (depth_ <= kMaxNesting) return false;
  errors_.reportError("Expression too complex");
  abandoned_ = true;
  while (!tokens_.atEnd()) tokens_.advance();
  return true;
}

// The rarer kinds of term have functions of their own, so that numbers and
// names pass through quickly.
ExprValue Evaluator::readTerm(TypeHint hint, const NameLookup& lookup) {
  switch (tokens_.current().kind) {
    case TokenKind::Number: return readNumber();
    case TokenKind::String: return readString();
    case TokenKind::Name:
    case TokenKind::Symbol: {
      if (tokens_.is("(")) return parseParenthesized(hint, lookup);
      const WordMeaning* meaning = currentMeaning();
      if (meaning == nullptr) return AsExprValue(resolver_.resolveOperandName(lookup));
      return parseWord(*meaning, lookup);
    }
    default: return AsExprValue(resolver_.resolveOperandName(lookup));
  }
}

ExprValue Evaluator::readNumber() { return ExprValue::number(takeNumber()); }

ExprValue Evaluator::readString() {
  ExprValue value = ExprValue::string(std::string(tokens_.current().text));
  tokens_.advance();
  return value;
}

ExprValue Evaluator::parseParenthesized(TypeHint hint, const NameLookup& lookup) {
  tokens_.advance();
  ExprValue inner = evaluateExpression(hint, lookup);
  expect(")");
  return inner;
}

// Prefix operators, keywords and function calls; any other word is the
// resolver's.
ExprValue Evaluator::parseWord(const WordMeaning& meaning, const NameLookup& lookup) {
  if (const auto op = meaning.unary) {
    tokens_.advance();
    const std::int32_t operand = parseNumberPrimary(lookup);
    if (*op == UnaryOperator::LogicalNot) return ExprValue::truth(operand == 0);
    return ExprValue::number(ApplyUnaryOperator(*op, operand));
  }
  if (const auto keyword = meaning.keyword) return parseKeyword(*keyword);
  if (meaning.function && tokens_.current().kind == TokenKind::Name) return parseFunctionCall(lookup);
  return AsExprValue(resolver_.resolveOperandName(lookup));
}

ExprValue Evaluator::parseKeyword(Keyword keyword) {
  switch (keyword) {
    case Keyword::Defined: return parseDefinedTest(false);
    case Keyword::NotDefined: return parseDefinedTest(true);
    default: break;
  }
  tokens_.advance();
  switch (keyword) {
    case Keyword::Date: return ExprValue::string(timestamp_.dateText());
    case Keyword::Time: return ExprValue::string(timestamp_.timeText());
    case Keyword::True: return ExprValue::truth(true);
    default: return ExprValue::truth(false);
  }
}

ExprValue Evaluator::parseFunctionCall(const NameLookup& lookup) {
  const std::string name(tokens_.current().upper);
  tokens_.advance();
  expect("(");
  ExprValue result = CallFunction(name, *this, lookup, errors_);
  expect(")");
  return result;
}

bool Evaluator::evaluateComparison(Comparison op, const ExprValue& left, const NameLookup& lookup) {
  const TypeHint hint = left.isNumber() ? TypeHint::Number : TypeHint::String;
  if (op != Comparison::In) return Holds(op, Order(left, parseBinary(hint, lookup)));
  std::string_view closer = ")";
  if (tokens_.is("[")) {
    closer = "]";
    tokens_.advance();
  } else {
    expect("(");
  }
  bool found = false;
  do {
    const bool matched = matchesListElement(left, hint, lookup);
    found = found || matched;
  } while (acceptComma());
  expect(closer);
  return found;
}

// One element of an IN list: "op value", "value" or "low TO high".
bool Evaluator::matchesListElement(const ExprValue& left, TypeHint hint, const NameLookup& lookup) {
  const auto op = currentComparison();
  if (op && *op != Comparison::In) {
    tokens_.advance();
    return Holds(*op, Order(left, parseBinary(hint, lookup)));
  }
  const ExprValue low = parseBinary(hint, lookup);
  if (!tokens_.is("TO")) return Order(left, low) == 0;
  tokens_.advance();
  const ExprValue high = parseBinary(hint, lookup);
  return Order(left, low) >= 0 && Order(left, high) <= 0;
}

// A number wanted as a string becomes its decimal text; a one-character
// string wanted as a number becomes its character code. Other strings are
// reported and read as 0.
void Evaluator::convert(TypeHint hint, ExprValue& value) {
  if (hint == TypeHint::String && value.isNumber()) {
    value = ExprValue::string(DecimalText(value.numeric()));
  } else if (hint == TypeHint::Number && value.isString()) {
    const std::string& text = value.content();
    if (text.size() == 1) {
      value = ExprValue::number(static_cast<unsigned char>(text[0]));
    } else {
      report(text.empty() ? "Null strings cannot be used as numbers"
                          : "Only single character strings can be used as numbers");
    }
  }
}

ExprValue Evaluator::parseDefinedTest(bool negated) {
  tokens_.readName();
  bool result = false;
  if (tokens_.is("(")) {
    tokens_.readName();
    result = parseDefinedList(negated);
    expect(")");
  } else {
    if (!negated && tokens_.current().kind != TokenKind::Name) report("Definition name*");
    const bool defined = IsDefined(tokens_.current().upper);
    result = negated ? !defined : defined;
    tokens_.advance();
  }
  return ExprValue::truth(result);
}

// In DEFINED(...) a comma combines like "|"; in NDEF(...) like "&", so
// NDEF(a, b) holds when neither name is defined.
bool Evaluator::parseDefinedList(bool negated) {
  if (negated) {
    bool result = !IsDefined(tokens_.current().upper);
    tokens_.advance();
    for (std::string_view op = currentOperator(); op == "|" || op == "&" || op == ",";
         op = currentOperator()) {
      const bool either = op == "|";
      tokens_.readName();
      const bool undefined = !IsDefined(tokens_.current().upper);
      result = either ? (result || undefined) : (result && undefined);
      tokens_.advance();
    }
    return result;
  }
  bool result = parseDefinedTerm();
  for (std::string_view op = currentOperator(); op == "|" || op == "&" || op == ",";
       op = currentOperator()) {
    const bool both = op == "&";
    tokens_.readName();
    const bool term = parseDefinedTerm();
    result = both ? (result && term) : (result || term);
  }
  return result;
}

bool Evaluator::parseDefinedTerm() {
  if (abandoned_) return false;
  NestingGuard guard(depth_);
  if (tooDeep()) return false;
  if (tokens_.is("(")) {
    tokens_.readName();
    const bool result = parseDefinedList(false);
    expect(")");
    return result;
  }
  if (tokens_.is("NOT")) {
    tokens_.readName();
    return !parseDefinedTerm();
  }
  if (tokens_.current().kind == TokenKind::Name) {
    const bool defined = IsDefined(tokens_.current().upper);
    tokens_.advance();
    return defined;
  }
  report("Definition name expected");
  tokens_.advance();
  return false;
}

const WordMeaning* Evaluator::rememberedMeaning() const {
  if (tokens_.serial() == meaningSerial_) return meaning_;
  meaning_ = FindMeaningOfShape(tokens_.current().upper);
  meaningSerial_ = tokens_.serial();
  return meaning_;
}

std::optional<BinaryOperator> Evaluator::currentBinaryOperator() const {
  const WordMeaning* meaning = currentMeaning();
  return meaning != nullptr ? meaning->binary : std::nullopt;
}

std::optional<Comparison> Evaluator::currentComparison() const {
  const WordMeaning* meaning = currentMeaning();
  return meaning != nullptr ? meaning->comparison : std::nullopt;
}

// The normalised spelling of the current token when it can be an operator.
std::string_view Evaluator::currentOperator() const {
  const Token& token = tokens_.current();
  if (token.kind != TokenKind::Name && token.kind != TokenKind::Symbol) return {};
  return NormalizeOperator(token.upper);
}

bool Evaluator::currentOperatorIs(std::string_view op) const { return currentOperator() == op; }

void Evaluator::expect(std::string_view upper) {
  if (!abandoned_) tokens_.expect(upper);
}

void Evaluator::report(std::string_view message) {
  if (!abandoned_) errors_.reportError(message);
}

}  // namespace veltro
