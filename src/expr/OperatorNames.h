// The words of the expression language: every operator, keyword and
// function name, the alternative spellings of the operators, and what each
// word can mean.
#pragma once

#include <optional>
#include <string_view>

#include "expr/Operators.h"
#include "expr/WordShapes.h"

namespace veltro {

// The tests of the top level of an expression.
enum class Comparison { In, Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

enum class Keyword { Date, Time, True, False, Defined, NotDefined };

// Everything one word can stand for: "-" is a prefix and a binary operator,
// "ABS" a prefix operator and a function.
struct WordMeaning {
  std::optional<BinaryOperator> binary;
  std::optional<UnaryOperator> unary;
  std::optional<Comparison> comparison;
  std::optional<Keyword> keyword;
  bool function = false;
};

// The meaning of an upper-case word or symbol under any of its spellings
// ("MOD" means what "//" means); nullptr for a word that means nothing to
// an expression, such as a label. One lookup, however many roles.
const WordMeaning* FindWordMeaning(std::string_view upper);

// The shapes of every word and symbol that FindWordMeaning knows: what
// has none of them means nothing, which rules out most names before a
// lookup.
extern const WordShapes kMeaningShapes;

// FindWordMeaning for a word that kMeaningShapes may hold, as the expression
// reader has asked before: the shapes are not asked again.
const WordMeaning* FindMeaningOfShape(std::string_view upper);

// The one spelling every test uses ("==" and "IS" read "=", "MOD" "//", ...);
// any other text is returned unchanged.
std::string_view NormalizeOperator(std::string_view upper);

// Look up a normalised spelling.
std::optional<BinaryOperator> FindBinaryOperator(std::string_view op);
std::optional<UnaryOperator> FindUnaryOperator(std::string_view op);
bool IsFunctionName(std::string_view upper);

}  // namespace veltro
