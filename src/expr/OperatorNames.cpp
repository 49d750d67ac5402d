/*
 * Builds at compile time the tables that turn an upper-case word into its roles in an expression.
 * Operators and comparisons stand in their role tables under one standard spelling, and a further
 * table maps the alternatives onto those. CollectWords gathers the words of all the arrays,
 * BuildMeanings looks each one up in every role table, and kMeanings holds the merged answers, so
 * that a query at run time is a single search. The definitions must keep their order, because each
 * stage is computed from the ones before it.
 */
#include "expr/OperatorNames.h"

#include <array>
#include <iterator>

#include "expr/WordTable.h"

namespace veltro {

namespace {

using B = BinaryOperator;
using U = UnaryOperator;

constexpr WordEntry<BinaryOperator> kBinaryWords[] = {
    {"+", B::Add},         {"-", B::Subtract},       {"*", B::Multiply},
    {"**", B::MultiplyHigh}, {"/", B::Divide},       {"//", B::Remainder},
    {"MIN", B::Min},       {"MAX", B::Max},          {"&", B::BitAnd},
    {"|", B::BitOr},       {"^", B::BitXor},         {"&/", B::BitAndNot},
    {"|/", B::BitOrNot},   {"^/", B::BitXorNot},     {"/&", B::BitNand},
    {"/|", B::BitNor},     {"/^", B::BitXnor},       {"<<", B::ShiftLeft},
    {">>", B::ShiftRight}, {"~>", B::ArithmeticShiftRight}, {"<-", B::RotateLeft},
    {"->", B::RotateRight}, {"><", B::Reverse},      {"AND", B::And},
    {"OR", B::Or},         {"XOR", B::Xor},          {"NAND", B::Nand},
    {"NOR", B::Nor},       {"XNOR", B::Xnor},        {"ANDNOT", B::AndNot},
    {"ORNOT", B::OrNot},   {"XORNOT", B::XorNot},    {"NANDNOT", B::NandNot},
    {"NORNOT", B::NorNot}, {"XNORNOT", B::XnorNot},
};
constexpr WordTable kBinary(kBinaryWords);

constexpr WordEntry<UnaryOperator> kUnaryWords[] = {
    {"+", U::Plus},        {"-", U::Negate},       {"++", U::Increment},    {"--", U::Decrement},
    {"!", U::Complement},  {"NOT", U::LogicalNot}, {"~", U::SignExtendByte}, {"~~", U::SignExtendWord},
    {"|<", U::Decode},     {">|", U::Encode},      {"SQRT", U::SquareRoot}, {"ABS", U::Absolute},
    {"LOGABS", U::LogicalValue},
};
constexpr WordTable kUnary(kUnaryWords);

constexpr WordEntry<Comparison> kComparisonWords[] = {
    {"IN", Comparison::In},         {"=", Comparison::Equal},
    {"<>", Comparison::NotEqual},   {"<", Comparison::Less},
    {">", Comparison::Greater},     {"<=", Comparison::LessOrEqual},
    {">=", Comparison::GreaterOrEqual},
};
constexpr WordTable kComparisons(kComparisonWords);

// Synonyms such as DEF and DEFINED are entered here directly, not as alternative spellings, so
// NormalizeOperator returns them unchanged.
constexpr WordEntry<Keyword> kKeywordWords[] = {
    {"DATE$", Keyword::Date},          {"TIME$", Keyword::Time},
    {"TRUE", Keyword::True},           {"FALSE", Keyword::False},
    {"DEF", Keyword::Defined},         {"DEFINED", Keyword::Defined},
    {"NDEF", Keyword::NotDefined},     {"UNDEF", Keyword::NotDefined},
    {"UNDEFINED", Keyword::NotDefined},
};
constexpr WordTable kKeywords(kKeywordWords);

// Only the presence of a word counts; the bool is there because a WordTable entry needs a value.
constexpr WordEntry<bool> kFunctionWords[] = {
    {"ABS", true},     {"ASC", true},      {"BCDTOBIN", true}, {"BIN", true},       {"BINTOBCD", true},
    {"BIT", true},     {"BYTE", true},     {"CHR$", true},     {"COS", true},       {"DATE$", true},
    {"DCD", true},     {"DEF", true},      {"DIG", true},      {"DEFINED", true},   {"FALSE", true},
    {"HEX$", true},    {"INSTR", true},    {"LEFT$", true},    {"LEN", true},       {"LTRIM$", true},
    {"MID$", true},    {"NCD", true},      {"NDEF", true},     {"NEG", true},       {"NOT", true},
    {"NUM$", true},    {"REV", true},      {"RIGHT$", true},   {"RTRIM$", true},    {"SIN", true},
    {"SPACE$", true},  {"SQR", true},      {"SQRT", true},     {"STR$", true},      {"STRING$", true},
    {"TRIM$", true},   {"TRUE", true},     {"UNDEF", true},    {"UNDEFINED", true}, {"VAL", true},
    {"WORD", true},
};
constexpr WordTable kFunctions(kFunctionWords);

// Each right-hand side must be a standard spelling from the tables above, since Normalized looks
// up once and does not follow a chain.
constexpr WordEntry<std::string_view> kAlternativeSpellings[] = {
    {"==", "="},      {"IS", "="},        {"=<", "<="},       {"=>", ">="},   {"/=", "<>"},
    {"!=", "<>"},     {"ISNOT", "<>"},    {"\\", "/"},        {"%", "//"},    {"MOD", "//"},
    {"&&", "LOGABS"}, {"||", "ABS"},      {"^^", "SQRT"},     {"&!", "&/"},   {"|!", "|/"},
    {"^!", "^/"},     {"!&", "/&"},       {"!|", "/|"},       {"!^", "/^"},   {"LOWEST", "MAX"},
    {"<#", "MAX"},    {"#<", "MAX"},      {"HIGHEST", "MIN"}, {">#", "MIN"},  {"#>", "MIN"},
};
constexpr WordTable kNormalized(kAlternativeSpellings);

constexpr std::string_view Normalized(std::string_view upper) {
  return kNormalized.find(upper).value_or(upper);
}

// Every word of the tables above, each once.
constexpr std::size_t kWordCapacity = std::size(kBinaryWords) + std::size(kUnaryWords) +
                                      std::size(kComparisonWords) + std::size(kKeywordWords) +
                                      std::size(kFunctionWords) + std::size(kAlternativeSpellings);

// Sized for the case without duplicates; only the first `count` words are filled. "ABS", for one,
// is both an operator and a function but takes one place.
struct WordList {
  std::array<std::string_view, kWordCapacity> words{};
  std::size_t count = 0;

  template <typename Value, std::size_t Size>
  constexpr void addAll(const WordEntry<Value> (&entries)[Size]) {
    for (const WordEntry<Value>& entry : entries) add(entry.word);
  }
  constexpr void add(std::string_view word) {
    for (std::size_t i = 0; i < count; ++i) {
      if (words[i] == word) return;
    }
    words[count++] = word;
  }
};

// A new array of words has to be added here and to kWordCapacity; a new role also needs its lookup
// in MeaningOf.
constexpr WordList CollectWords() {
  WordList list;
  list.addAll(kBinaryWords);
  list.addAll(kUnaryWords);
  list.addAll(kComparisonWords);
  list.addAll(kKeywordWords);
  list.addAll(kFunctionWords);
  list.addAll(kAlternativeSpellings);
  return list;
}
// A constant, so that its count can serve as the exact array size in BuildMeanings and no empty
// entries reach kMeanings.
constexpr WordList kAllWords = CollectWords();

// Fills every role independently. "IS" becomes "=", which only kComparisons knows, so the other
// roles stay empty; "DEF" is found both as a keyword and as a function.
constexpr WordMeaning MeaningOf(std::string_view spelling) {
  const std::string_view word = Normalized(spelling);
  return WordMeaning{kBinary.find(word), kUnary.find(word), kComparisons.find(word),
                     kKeywords.find(word), kFunctions.find(word).has_value()};
}

constexpr std::array<WordEntry<WordMeaning>, kAllWords.count> BuildMeanings() {
  std::array<WordEntry<WordMeaning>, kAllWords.count> entries{};
  for (std::size_t i = 0; i < kAllWords.count; ++i) {
    entries[i] = {kAllWords.words[i], MeaningOf(kAllWords.words[i])};
  }
  return entries;
}
constexpr WordTable kMeanings(BuildMeanings());

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const WordMeaning* FindWordMeaning(std::string_view upper) { return kMeanings.findValue(upper); }

// The shapes are only a filter: the search still compares the text of the words, so a word of a
// fitting shape can yield nullptr.
const WordMeaning* FindMeaningOfShape(std::string_view upper) { return kMeanings.findValueOfShape(upper); }

// The extern declaration in the header gives this constant external linkage. Being constexpr, it
// is ready before any initialiser that runs at program start.
constexpr WordShapes kMeaningShapes = kMeanings.shapes();

// An alternative spelling yields a view of a literal; any other text yields the caller's own view,
// valid only as long as the caller's characters are.
std::string_view NormalizeOperator(std::string_view upper) { return Normalized(upper); }

// Does not normalise: "MOD" finds nothing here, while "//" finds Remainder.
std::optional<BinaryOperator> FindBinaryOperator(std::string_view op) { return kBinary.find(op); }

std::optional<UnaryOperator> FindUnaryOperator(std::string_view op) { return kUnary.find(op); }

bool IsFunctionName(std::string_view upper) { return kFunctions.find(upper).has_value(); }

}  // namespace veltro
