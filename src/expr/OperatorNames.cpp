#include "expr/OperatorNames.h"

#include "expr/WordTable.h"

namespace veltro {

namespace {

constexpr WordEntry<std::string_view> kAlternativeSpellings[] = {
    {"==", "="},      {"IS", "="},        {"=<", "<="},       {"=>", ">="},   {"/=", "<>"},
    {"!=", "<>"},     {"ISNOT", "<>"},    {"\\", "/"},        {"%", "//"},    {"MOD", "//"},
    {"&&", "LOGABS"}, {"||", "ABS"},      {"^^", "SQRT"},     {"&!", "&/"},   {"|!", "|/"},
    {"^!", "^/"},     {"!&", "/&"},       {"!|", "/|"},       {"!^", "/^"},   {"LOWEST", "MAX"},
    {"<#", "MAX"},    {"#<", "MAX"},      {"HIGHEST", "MIN"}, {">#", "MIN"},  {"#>", "MIN"},
};
constexpr WordTable kNormalized(kAlternativeSpellings);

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

}  // namespace

std::string_view NormalizeOperator(std::string_view upper) {
  return kNormalized.find(upper).value_or(upper);
}

bool IsFunctionName(std::string_view upper) { return kFunctions.find(upper).has_value(); }

}  // namespace veltro
