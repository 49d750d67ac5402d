/*
 * Runs source lines through the Evaluator and pins down three outcomes: the encoded value, what
 * was reported, and the token left current for the caller. The evaluator, the name resolver and
 * the reporter share one TokenStream, so startLine must come before each evaluation: it clears the
 * earlier reports and sets the new line. Tables that go through check also require the whole line
 * to be used up when no report is expected. Two tests put an evaluator of their own, with another
 * resolver, on the fixture's stream and reporter. The operator name tables are tested directly,
 * without a line.
 */
#include "expr/Evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/ExprFixture.h"
#include "expr/OperatorNames.h"

namespace veltro {
namespace {

// Binary operators share one rank and run left to right, so 2 + 3 * 4 is (2 + 3) * 4 = 20, while a
// prefix binds to its own term first. The expected text also tells a truth value from a number:
// TRUE alone or in parentheses stays "-01", but any operator on it, even a prefix "+", makes it
// the plain number "-1". Blanks matter too: "3<-1" holds the single operator "<-" and gives 6,
// whereas "3 < -1" is a comparison.
TEST(Evaluator, OneLevelLeftToRightWithTighterPrefixes) {
  ExprFixture f;
  f.check({
      {"2 + 3 * 4", "+20", ""},
      {"2 + (3 * 4)", "+14", ""},
      {"10 - 2 - 3", "+5", ""},
      {"-2 * 3", "-6", ""},
      {"- -5", "+5", ""},
      {"!0 & 5", "+5", ""},
      {"ABS(-3) + 1", "+4", ""},
      {"-(2 + 3)", "-5", ""},
      {"$(1 + 2) * 2", "+6", ""},
      {"((7))", "+7", ""},
      {"3<-1", "+6", ""},
      {"3 < -1", "+00", ""},
      {"TRUE", "-01", ""},
      {"FALSE", "+00", ""},
      {"TRUE + 0", "-1", ""},
      {"+TRUE", "-1", ""},
      {"(TRUE)", "-01", ""},
  });
}

// A comparison ranks below the whole chain on either side, so 2 = 1 + 1 compares 2 with 2. True
// counts as -1 in arithmetic, hence (1 = 1) + 1 is 0. Values compare as signed 32-bit numbers:
// $FFFFFFFF is -1 and not greater than 0.
TEST(Evaluator, OneComparisonOnTop) {
  ExprFixture f;
  f.check({
      {"1 + 1 = 2", "-01", ""},
      {"3 > 4", "+00", ""},
      {"3 < 4", "-01", ""},
      {"4 <= 4", "-01", ""},
      {"5 >= 6", "+00", ""},
      {"5 <> 6", "-01", ""},
      {"-1 < 1", "-01", ""},
      {"$FFFFFFFF > 0", "+00", ""},
      {"5 == 5", "-01", ""},
      {"5 IS 5", "-01", ""},
      {"5 =< 4", "+00", ""},
      {"5 => 4", "-01", ""},
      {"5 != 5", "+00", ""},
      {"5 /= 6", "-01", ""},
      {"5 ISNOT 5", "+00", ""},
      {"(1 = 1) + 1", "+0", ""},
      {"2 = 1 + 1", "-01", ""},
  });
  // A second comparison is left for the caller.
  EXPECT_EQ(f.evaluate("1 = 1 = 1"), "-01");
  EXPECT_EQ(f.tokens.current().text, "=");
  EXPECT_EQ(f.evaluate("1 + 1) x"), "+2");
  // An unmatched ")" is no fault of the expression; it is left current without being consumed, so
  // an enclosing construct can read it.
  EXPECT_EQ(f.tokens.current().text, ")");
}

// One matching item is enough: 4 IN [> 4, <> 5] holds through its second item. After an early
// match the remaining items must still be read, or check would find 20 IN [20, 5 TO 9] short of
// the line's end. Range bounds are not swapped, so 7 TO 3 holds nothing, not even 5. The closing
// bracket has to be of the same kind as the opening one.
TEST(Evaluator, InLists) {
  ExprFixture f;
  f.check({
      {"5 IN [1, 3 TO 7]", "-01", ""},
      {"5 IN (< 6)", "-01", ""},
      {"20 IN [20, 5 TO 9]", "-01", ""},
      {"8 IN [1, 2]", "+00", ""},
      {"4 IN [<= 4]", "-01", ""},
      {"4 IN [> 4, <> 4]", "+00", ""},
      {"4 IN [> 4, <> 5]", "-01", ""},
      {"5 IN [1 TO 3, 9 TO 10]", "+00", ""},
      {"5 IN [7 TO 3]", "+00", ""},
      {"-1 IN [-5 TO -1]", "-01", ""},
      {"2 + 3 IN [1 + 4]", "-01", ""},
      {"5 IN [1, 2, 3, 4, 5, 6]", "-01", ""},
      {"\"b\" IN [\"a\" TO \"c\"]", "-01", ""},
      {"\"d\" IN [\"a\" TO \"c\", \"x\"]", "+00", ""},
      {"\"x\" IN (< \"y\")", "-01", ""},
      {"65 IN [\"A\"]", "-01", ""},
      {"5 IN [1, 2", "+00", "] expected"},
      {"5 IN (1]", "+00", ") expected ( ']' )"},
      {"5 IN 1", "+00", "( expected ( '1' )"},
  });
}

// The left operand decides the type of an operation. 5 + "A" adds the character code, 5 + 65 = 70,
// while "A" + 5 joins to "A5"; likewise 5 = "5" compares 5 with 53, but "5" = 5 compares two
// strings. Only a string of exactly one character converts to a number; in a sum, another one is
// reported and counts as 0. Strings compare by unsigned character code, which puts \xE9 after "z"
// and "a" after "B".
TEST(Evaluator, StringsAndCoercion) {
  ExprFixture f;
  f.check({
      {"\"abc\" = \"abc\"", "-01", ""},
      {"\"abc\" = \"ABC\"", "+00", ""},
      {"\"a\" < \"b\"", "-01", ""},
      {"\"a\" < \"B\"", "+00", ""},
      {"\"ab\" < \"abc\"", "-01", ""},
      {"\"\xE9\" > \"z\"", "-01", ""},
      {"\"ab\" + \"cd\"", Str("abcd"), ""},
      {"\"ab\" + 5", Str("ab5"), ""},
      {"\"ab\" + -5 + TRUE", Str("ab-5-1"), ""},
      {"\"\" + \"\"", Str(""), ""},
      {"\"it\"\"s\"", Str("it\"s"), ""},
      {"5 + \"A\"", "+70", ""},
      {"\"A\" + 5", Str("A5"), ""},
      {"-\"A\"", "-65", ""},
      {"5 = \"5\"", "+00", ""},
      {"53 = \"5\"", "-01", ""},
      {"\"5\" = 5", "-01", ""},
      {"5 + \"AB\"", "+5", "Only single character strings can be used as numbers"},
      {"5 + \"\"", "+5", "Null strings cannot be used as numbers"},
      {"5 IN [\"AB\"]", "+00",
       "Only single character strings can be used as numbers ( ']' )"},
  });
  // A string followed by another operator than "+" ends the binary level.
  EXPECT_EQ(f.evaluate("\"ab\" - 1"), Str("ab"));
  EXPECT_EQ(f.tokens.current().text, "-");
}

// The hint converts the finished value. String turns a truth value into the digits "-1", not the
// encoded "-01". Number takes the code of a single character, but leaves a string it cannot
// convert as it is, after reporting it.
TEST(Evaluator, TypeHintedEntryPoints) {
  struct HintCase {
    std::string line;
    TypeHint hint;
    std::string value;
    std::string message;
  };
  const std::vector<HintCase> cases = {
      {"-1", TypeHint::String, Str("-1"), ""},
      {"TRUE", TypeHint::String, Str("-1"), ""},
      {"12", TypeHint::String, Str("12"), ""},
      {"\"A\"", TypeHint::Number, "+65", ""},
      {"\"AB\"", TypeHint::Number, Str("AB"), "Only single character strings can be used as numbers"},
      {"\"\"", TypeHint::Number, Str(""), "Null strings cannot be used as numbers"},
      {"\"A\"", TypeHint::Any, Str("A"), ""},
  };
  ExprFixture f;
  for (const HintCase& c : cases) {
    EXPECT_EQ(f.evaluate(c.line, c.hint), c.value) << c.line;
    EXPECT_EQ(f.reporter.first(), c.message) << c.line;
  }

  struct NumberCase {
    std::string line;
    // A pointer to member lets one loop drive entry points that share this signature.
    std::int32_t (Evaluator::*entry)(const NameLookup&);
    std::int32_t value;
    std::string message;
  };
  // A refused value is replaced by the least one the entry point accepts, 1 for evaluatePositive
  // and 0 for evaluateNonNegative, so a caller gets a value in range even after a report.
  const std::vector<NumberCase> numbers = {
      {"\"AB\"", &Evaluator::evaluateNumber, 0, "Only single character strings can be used as numbers"},
      {"5", &Evaluator::evaluatePositive, 5, ""},
      {"0", &Evaluator::evaluatePositive, 1, "Expression must greater than zero"},
      {"-3", &Evaluator::evaluatePositive, 1, "Expression must greater than zero"},
      {"0", &Evaluator::evaluateNonNegative, 0, ""},
      {"-1", &Evaluator::evaluateNonNegative, 0, "Expression must be greater or equal to zero"},
      {"$7FFFFFFF", &Evaluator::evaluateNonNegative, INT32_MAX, ""},
  };
  for (const NumberCase& c : numbers) {
    f.startLine(c.line);
    EXPECT_EQ((f.evaluator.*c.entry)(NameLookup{}), c.value) << c.line;
    EXPECT_EQ(f.reporter.first(), c.message) << c.line;
  }

  f.startLine("-1");
  EXPECT_EQ(f.evaluator.evaluateString(), "-1");
  f.startLine("\"\"");
  // The empty string is reported and replaced by one blank, which keeps the promise of a non-empty
  // result.
  EXPECT_EQ(f.evaluator.evaluateNonEmptyString(), " ");
  EXPECT_EQ(f.reporter.first(), "Null String not alowed here");
  f.startLine("\"x\"");
  EXPECT_EQ(f.evaluator.evaluateNonEmptyString(), "x");
}

// The fixture's RunTimestamp returns a fixed reading, so these values do not depend on the clock.
// "time$" shows that the case of the name does not matter.
TEST(Evaluator, DateAndTimeOfTheRun) {
  ExprFixture f;
  f.check({
      {"DATE$", Str("2024-02-29"), ""},
      {"time$", Str("13:05:09"), ""},
      {"DATE$ + \" \" + TIME$", Str("2024-02-29 13:05:09"), ""},
      {"LEN(DATE$)", "+10", ""},
  });
}

// No name counts as defined here, so each X, Y or Z is false and each NOT of one is true. A comma
// works like "|": DEFINED(X, NOT Y) is false or true, giving -1, while DEFINED(X & NOT Y) gives 0.
// Without parentheses the test takes just the next word, so DEFINED X + 1 is 0 + 1. Words such as
// 1ABC and 5 pass as undefined names without a report; a string or an operator does not.
TEST(Evaluator, DefinitionTests) {
  ExprFixture f;
  f.check({
      {"DEFINED(X)", "+00", ""},
      {"DEF X", "+00", ""},
      {"NDEF X", "-01", ""},
      {"UNDEF(X | Y)", "-01", ""},
      {"UNDEFINED X", "-01", ""},
      {"NDEF(X, Y)", "-01", ""},
      {"NDEF(X & Y)", "-01", ""},
      {"DEFINED(NOT X)", "-01", ""},
      {"DEFINED(NOT X & NOT Y)", "-01", ""},
      {"DEFINED(X & NOT Y)", "+00", ""},
      {"DEFINED(X, NOT Y)", "-01", ""},
      {"DEFINED(X | (NOT Y & NOT Z))", "-01", ""},
      {"DEFINED((X))", "+00", ""},
      {"DEFINED(NOT NOT X)", "+00", ""},
      {"DEFINED(1ABC)", "+00", ""},
      {"NOT DEFINED X", "-01", ""},
      {"DEFINED X + 1", "+1", ""},
      {"NDEF 5", "-01", ""},
      {"DEFINED \"abc\"", "+00", "Definition name expected ( 'abc' )"},
      {"DEFINED", "+00", "Definition name expected"},
      {"DEFINED(+)", "+00", "Definition name expected ( '+' )"},
      {"DEFINED(X", "+00", ") expected"},
  });
}

// A lone term takes a shorter way than a chain or a test; both stop at the
// first token they do not read and leave it current.
TEST(Evaluator, AnExpressionStopsAtTheFirstTokenItDoesNotRead) {
  struct Case {
    std::string line;
    TypeHint hint;
    std::string value;
    std::string next;
  };
  // The expected next token is compared in upper case, through the token's `upper` field.
  const std::vector<Case> cases = {
      {"5, 6", TypeHint::Number, "+5", ","},
      {"$1F WC", TypeHint::Number, "+31", "WC"},
      {"TRUE, 1", TypeHint::Any, "-01", ","},
      {"7 NOT 1", TypeHint::Number, "+7", "NOT"},  // a word of an expression, but no operator here
      {"7 TRUE", TypeHint::Number, "+7", "TRUE"},
      {"7 + 1, 2", TypeHint::Number, "+8", ","},
      {"7 = 7 WZ", TypeHint::Number, "-01", "WZ"},
      {"7 IN (1, 7) NR", TypeHint::Number, "-01", "NR"},
      {"12, 1", TypeHint::String, Str("12"), ","},
      {"\"A\", 1", TypeHint::Number, "+65", ","},
      {"\"A\" + \"B\" WC", TypeHint::Any, Str("AB"), "WC"},
  };
  ExprFixture f;
  for (const Case& c : cases) {
    EXPECT_EQ(f.evaluate(c.line, c.hint), c.value) << c.line;
    EXPECT_EQ(f.reporter.first(), "") << c.line;
    EXPECT_EQ(f.tokens.current().upper, c.next) << c.line;
  }
}

// A term that cannot be read counts as 0 and evaluation goes on, so "x + 1" and "1 +" both give 1.
// For rows with a report, check does not look at where the stream stopped.
TEST(Evaluator, NamesTheParserDoesNotKnowGoToTheResolver) {
  ExprFixture f;
  f.check({
      {"x + 1", "+1", "No such constant defined ( 'x' )"},
      {"@", "-00", "Constant expected ( '@' )"},
      {"$", "-00", "Constant expected ( '$' )"},
      {"1.5", "-00", "Constant expected ( '1.5' )"},
      {"", "-00", "Constant expected"},
      {"1 +", "+1", "Constant expected"},
      {"UCASE$(\"a\")", "-00", "No such constant defined ( 'UCASE$' )"},
      {"INV(1)", "-00", "No such constant defined ( 'INV' )"},
      {"(1 + 2", "+3", ") expected"},
      // The string is taken for the "(", so LEN reads the resolver's value.
      {"LEN \"abc\"", "+1", "( expected ( 'abc' )"},
  });
}

// A resolver whose names count as 0, as in the first pass of a data value,
// asked with a provisional lookup.
class ProvisionalResolver : public OperandNameResolver {
 public:
  explicit ProvisionalResolver(TokenStream& tokens) : tokens_(tokens) {}
  // The resolver has to consume the name itself; the evaluator then continues with the operator
  // behind it. Returning no value, with no report, is what makes the name count as 0.
  NameValue resolveOperandName(const NameLookup& /*lookup*/) override {
    tokens_.advance();
    return std::nullopt;
  }

 private:
  TokenStream& tokens_;
};

// Division by a zero that may still change is not reported, and the left operand is kept: 80 //
// later + 1 is 80 + 1 = 81.
TEST(Evaluator, AProvisionalValueReportsNoArithmeticFault) {
  ExprFixture f;
  ProvisionalResolver resolver(f.tokens);
  // This evaluator shares the fixture's stream and reporter, so startLine and first() serve it
  // too. The fixture's evaluate and check would still use the fixture's own evaluator and
  // resolver.
  Evaluator evaluator(f.tokens, f.reporter, resolver, f.timestamp);
  struct Case { const char* expression; const char* value; const char* message; };
  const Case cases[] = {
      {"80 / later", "+80", ""},
      {"80 // later + 1", "+81", ""},
      {"later / later", "+0", ""},
      {"later + 2 * 3", "+6", ""},
      // faults of another kind are still reported
      {"(later / 0", "+0", ") expected"},
  };
  for (const Case& c : cases) {
    f.startLine(c.expression);
    // The third field marks the lookup as provisional. It is the only one that differs from the
    // lookup further down, where the same division is reported.
    const NameLookup provisional{ValueContext::Hub, true, true};
    EXPECT_EQ(evaluator.evaluateExpression(TypeHint::Any, provisional).text(), c.value) << c.expression;
    EXPECT_EQ(f.reporter.first(), c.message) << c.expression;
  }  // The same division in a value that is not provisional is reported.
  f.startLine("80 / later");
  evaluator.evaluateExpression(TypeHint::Any, NameLookup{ValueContext::Hub, true, false});
  EXPECT_NE(f.reporter.first(), "");
}

// A spelling without an alias comes back unchanged. The match is case-sensitive: "MOD" becomes
// "//" but "mod" stays, so callers pass the upper-case text.
TEST(Evaluator, NormalizedSpellings) {
  struct SpellingCase {
    std::string written;
    std::string normalized;
  };
  const std::vector<SpellingCase> cases = {
      {"==", "="},     {"IS", "="},      {"=<", "<="},     {"=>", ">="},     {"/=", "<>"},
      {"!=", "<>"},    {"ISNOT", "<>"},  {"\\", "/"},      {"%", "//"},      {"MOD", "//"},
      {"&&", "LOGABS"}, {"||", "ABS"},   {"^^", "SQRT"},   {"&!", "&/"},     {"|!", "|/"},
      {"^!", "^/"},    {"!&", "/&"},     {"!|", "/|"},     {"!^", "/^"},     {"LOWEST", "MAX"},
      {"<#", "MAX"},   {"#<", "MAX"},    {"HIGHEST", "MIN"}, {">#", "MIN"},  {"#>", "MIN"},
      {"AND", "AND"},  {"+", "+"},       {"mod", "mod"},
  };
  for (const SpellingCase& c : cases) EXPECT_EQ(NormalizeOperator(c.written), c.normalized);
  for (const char* name : {"ASC", "CHR$", "STRING$", "VAL", "MID$", "SIN", "TRUE", "NDEF"}) {
    EXPECT_TRUE(IsFunctionName(name)) << name;
  }
  // TIME$ has a meaning in an expression but is not a function name, unlike TRUE and NDEF above.
  for (const char* name : {"UCASE$", "LCASE$", "INV", "LEN$", "CHR", "", "TIME$"}) {
    EXPECT_FALSE(IsFunctionName(name)) << name;
  }
}

// The merged table answers for every spelling what the separate tables
// answer for its normalised form; words of no meaning get none.
TEST(Evaluator, WordMeaningsAgreeWithTheSeparateTables) {
  // The entries from "==" on are aliases; those before it are already in normalised form.
  const std::vector<std::string> spellings = {
      "+", "-", "*", "**", "/", "//", "MIN", "MAX", "&", "|", "^", "&/", "|/", "^/", "/&", "/|",
      "/^", "<<", ">>", "~>", "<-", "->", "><", "AND", "OR", "XOR", "NAND", "NOR", "XNOR",
      "ANDNOT", "ORNOT", "XORNOT", "NANDNOT", "NORNOT", "XNORNOT", "++", "--", "!", "NOT", "~",
      "~~", "|<", ">|", "SQRT", "ABS", "LOGABS", "IN", "=", "<>", "<", ">", "<=", ">=", "DATE$",
      "TIME$", "TRUE", "FALSE", "DEF", "DEFINED", "NDEF", "UNDEF", "UNDEFINED", "ASC", "CHR$",
      "LEN", "VAL", "WORD", "BYTE", "==", "IS", "=<", "=>", "/=", "!=", "ISNOT", "\\", "%",
      "MOD", "&&", "||", "^^", "&!", "|!", "^!", "!&", "!|", "!^", "LOWEST", "<#", "#<",
      "HIGHEST", ">#", "#>"};
  for (const std::string& spelling : spellings) {
    SCOPED_TRACE(spelling);
    const WordMeaning* meaning = FindWordMeaning(spelling);
    ASSERT_NE(meaning, nullptr);
    // The separate tables are asked with the normalised word, the merged one with the spelling as
    // written.
    const std::string_view word = NormalizeOperator(spelling);
    EXPECT_EQ(meaning->binary, FindBinaryOperator(word));
    EXPECT_EQ(meaning->unary, FindUnaryOperator(word));
    EXPECT_EQ(meaning->function, IsFunctionName(word));
  }
  // The loop does not cover the comparison and keyword fields, so these lines sample them, once
  // through the alias "=>".
  EXPECT_EQ(FindWordMeaning("<=")->comparison, Comparison::LessOrEqual);
  EXPECT_EQ(FindWordMeaning("=>")->comparison, Comparison::GreaterOrEqual);
  EXPECT_EQ(FindWordMeaning("UNDEF")->keyword, Keyword::NotDefined);
  for (const char* word : {"COUNT0", "MOV", "X", "", "mod", "(", ",", "#", "UCASE$"}) {
    EXPECT_EQ(FindWordMeaning(word), nullptr) << word;
  }
}

std::string Repeat(std::string_view part, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.append(part);
  return text;
}

// The limit counts nesting: 199 parentheses around a term pass and 200 are refused. The blank in
// "- " keeps two signs from being read as the operator "--". Ninety-nine signs are an odd number,
// hence -1.
TEST(Evaluator, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  ExprFixture f;
  f.check({
      {Repeat("(", 100) + "1" + Repeat(")", 100), "+1", ""},
      {Repeat("(", 199) + "1" + Repeat(")", 199), "+1", ""},  // the deepest term allowed
      {Repeat("- ", 99) + "1", "-1", ""},
      {Repeat("LEN(STR$(", 40) + "1" + Repeat("))", 40), "+1", ""},
  });
  // Several lines carry text after or around the excess, such as a comparison, a list or a
  // division by 0, that could cause further reports if evaluation went on.
  const std::vector<std::string> tooDeep = {
      Repeat("(", 1000) + "1" + Repeat(")", 1000),
      Repeat("(", 200) + "1" + Repeat(")", 200),
      Repeat("(", 100000),
      Repeat("- ", 100000) + "1",
      Repeat("NOT ", 100000) + "0",
      std::string("DEFINED") + Repeat("(", 100000),
      std::string("DEFINED(") + Repeat("NOT ", 100000) + "X)",
      Repeat("LEN(STR$(", 1000) + "1",
      std::string("1 + ") + Repeat("(", 1000) + " = 5 IN [1, 2]",
      std::string("5 / ") + Repeat("(", 1000) + "0",
      std::string("\"a\" + ") + Repeat("(", 1000) + "\"b\"",
  };
  for (const std::string& line : tooDeep) {
    // Refusal gives 0, exactly one report and an exhausted line. Without dropping the rest, the
    // missing ")" of each level, or the leftover tokens, could be reported again.
    EXPECT_EQ(f.evaluate(line), "-00") << line.substr(0, 20);
    ASSERT_EQ(f.reporter.messages.size(), 1u) << line.substr(0, 20);
    // The first 22 characters are the message itself; a token quoted behind it is not compared.
    EXPECT_EQ(f.reporter.first().substr(0, 22), "Expression too complex");
    EXPECT_TRUE(f.tokens.atEnd());
  }
  // The next expression is evaluated normally again.
  f.check({{"(2)", "+2", ""}});
}

// Length is not depth: chains and lists of 100000 items must not run into the nesting limit tested
// above.
TEST(Evaluator, LongLinesStayLinear) {
  ExprFixture f;
  f.check({
      {std::string("1") + Repeat(" + 1", 100000), "+100001", ""},
      {std::string("0") + Repeat(" - 1 ** 1", 100000), "+0", ""},
      {std::string("\"a\"") + Repeat(" + \"a\"", 30000), Str(std::string(30001, 'a')), ""},
      {std::string("1 IN [") + Repeat("0, ", 100000) + "1]", "-01", ""},
      {std::string("LEN(\"") + std::string(4u << 20, 'x') + "\")", "+4194304", ""},
  });
}

// The limit applies where strings are joined. The far longer literal inside LEN in the test above
// is read without a report.
TEST(Evaluator, StringsNeverGrowBeyondTheHubSize) {
  ExprFixture f;
  // Two halves reach the limit exactly, provided kMaxStringLength is even; with an odd one the
  // added "b" would still fit.
  const std::string half(kMaxStringLength / 2, 'a');
  const std::string line = "\"" + half + "\" + \"" + half + "\"";
  EXPECT_EQ(f.evaluate(line), Str(half + half));
  EXPECT_TRUE(f.reporter.messages.empty());
  // A join that would pass the limit is dropped as a whole, leaving the left operand uncut and
  // unextended.
  EXPECT_EQ(f.evaluate(line + " + \"b\""), Str(half + half));
  EXPECT_EQ(f.reporter.first(), "String too long");
  // The left operand survives here too, so LEN gives 30000, not 60000. The report quotes ")"
  // because that token is current when the join is refused.
  EXPECT_EQ(f.evaluate("LEN(SPACE$(30000) + SPACE$(30000))"), "+30000");
  EXPECT_EQ(f.reporter.first(), "String too long ( ')' )");
}

// Names read as their length; a name X has no value, as a name not defined.
class LengthResolver : public OperandNameResolver {
 public:
  explicit LengthResolver(TokenStream& tokens) : tokens_(tokens) {}
  NameValue resolveOperandName(const NameLookup& /*lookup*/) override {
    const Token& token = tokens_.current();
    const bool valued = token.kind == TokenKind::Name && token.upper != "X";
    // The length is taken before advance() moves the stream past the name.
    const auto length = static_cast<std::int32_t>(token.text.size());
    tokens_.advance();
    if (!valued) return std::nullopt;
    return length;
  }

 private:
  TokenStream& tokens_;
};

// evaluateNumber reads a lone number or name, and the operands of binary and
// prefix operators, without making an ExprValue; other terms go the full
// way. Both ways give the value, the reports and the token to stop at that
// evaluateExpression gives.
TEST(Evaluator, NumbersTakeAShortWayWithTheSameOutcome) {
  struct Case {
    std::string line;
    std::int32_t value;
    std::string next;  // the token left current
  };
  // Names count as their length, so 1 + ab * abc is (1 + 2) * 3 = 9. X counts as 0, and 1 / X
  // keeps its left operand, 1. "A" + 1 joins to "A1", which has no numeric value and gives 0.
  const std::vector<Case> cases = {
      {"5", 5, ""},
      {"abc, 1", 3, ","},
      {"X WC", 0, "WC"},
      {"abcd + 1", 5, ""},
      {"X + 1", 1, ""},
      {"1 + ab * abc", 9, ""},
      {"2 - (ab + 1)", -1, ""},
      {"-abc", -3, ""},
      {"!X", -1, ""},
      {"NOT abc", 0, ""},
      {"abc = 3 WZ", -1, "WZ"},
      {"X = 0", -1, ""},
      {"(ab)", 2, ""},
      {"(ab) + 1", 3, ""},
      {"TRUE, 2", -1, ","},
      {"1 + \"A\"", 66, ""},
      {"\"A\" + 1", 0, ""},  // "A1"
      {"\"AB\"", 0, ""},
      {"LEN(\"abc\") * ab", 6, ""},
      {"1 / X", 1, ""},
      {"1 +", 1, ""},
      {Repeat("(", 300) + "1" + Repeat(")", 300), 0, ""},
      {"1 + " + Repeat("- ", 300) + "1", 0, ""},
  };
  ExprFixture f;
  LengthResolver resolver(f.tokens);
  Evaluator evaluator(f.tokens, f.reporter, resolver, f.timestamp);
  const NameLookup lookup{ValueContext::Register};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20));
    f.startLine(c.line);
    EXPECT_EQ(evaluator.evaluateNumber(lookup), c.value);
    EXPECT_EQ(f.tokens.current().upper, c.next);
    // The reports are copied because the next startLine clears the reporter. The line must be
    // started again, as the first evaluation has used up its tokens.
    const std::vector<std::string> reports = f.reporter.messages;
    f.startLine(c.line);
    EXPECT_EQ(evaluator.evaluateExpression(TypeHint::Number, lookup).numeric(), c.value);
    EXPECT_EQ(f.tokens.current().upper, c.next);
    // The whole lists are compared, so the two ways must agree on the number and order of reports
    // as well as their text.
    EXPECT_EQ(f.reporter.messages, reports);
  }
}

}  // namespace
}  // namespace veltro
