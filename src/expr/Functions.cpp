/*
 * Runs the built-in functions of an expression: a name is looked up in a word table, then a
 * short-lived FunctionCall evaluates the arguments and computes the result. Arguments are not
 * passed in; a function pulls them from the token stream through the shared Evaluator, so they
 * must be read left to right, with the separators consumed between them. Faults go to the
 * ErrorReporter and a substitute value is returned, so the expression around the call can carry
 * on. Where an argument sets the length of the result, that length is checked before the string is
 * built.
 */
#include "expr/Functions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Text.h"
#include "expr/NumericText.h"
#include "expr/Operators.h"
#include "expr/WordTable.h"

namespace veltro {

namespace {

// Unsupported has no word in the table; it stands for a failed lookup.
enum class Function {
  Asc, Bit, Byte, Chr, Hex, Instr, Left, Len, LeftTrim, Neg, Right, RightTrim, Space,
  Str, RepeatedChar, Trim, Val, Word, Unsupported,
};

constexpr WordEntry<Function> kFunctionWords[] = {
    {"ASC", Function::Asc},          {"BIT", Function::Bit},
    {"BYTE", Function::Byte},        {"CHR$", Function::Chr},
    {"HEX$", Function::Hex},         {"INSTR", Function::Instr},
    {"LEFT$", Function::Left},       {"LEN", Function::Len},
    {"LTRIM$", Function::LeftTrim},  {"NEG", Function::Neg},
    {"RIGHT$", Function::Right},     {"RTRIM$", Function::RightTrim},
    {"SPACE$", Function::Space},     {"STR$", Function::Str},
    {"NUM$", Function::Str},         {"STRING$", Function::RepeatedChar},
    {"TRIM$", Function::Trim},       {"VAL", Function::Val},
    {"WORD", Function::Word},
};
constexpr WordTable kFunctions(kFunctionWords);

// The 1-based position of the first occurrence of `pattern` in `text`, 0 if
// there is none. Knuth-Morris-Pratt, so long texts cannot make it quadratic.
std::int32_t FindFirst(std::string_view text, std::string_view pattern) {
  // fallback[i] is the length of the longest proper prefix of the pattern that also ends at i;
  // "abab" gives 0, 0, 1, 2. The pattern must not be empty, as pattern[0] is read; instr ensures
  // that.
  std::vector<std::size_t> fallback(pattern.size(), 0);
  for (std::size_t i = 1, k = 0; i < pattern.size(); ++i) {
    while (k > 0 && pattern[i] != pattern[k]) k = fallback[k - 1];
    if (pattern[i] == pattern[k]) ++k;
    fallback[i] = k;
  }
  for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
    while (k > 0 && text[i] != pattern[k]) k = fallback[k - 1];
    if (text[i] == pattern[k]) ++k;
    // The match ends at index i and is k long, so it starts at i + 1 - k, plus one for counting
    // from 1: "ab" in "xab" ends at i = 2 and gives 2.
    if (k == pattern.size()) return static_cast<std::int32_t>(i + 2 - k);
  }
  return 0;
}

class FunctionCall {
 public:
  FunctionCall(Evaluator& arguments, const NameLookup& lookup, ErrorReporter& errors)
      : args_(arguments), lookup_(lookup), errors_(errors) {}

  ExprValue call(Function function);

 private:
  ExprValue number(std::int32_t value) { return ExprValue::number(value); }
  ExprValue string(std::string text) { return ExprValue::string(std::move(text)); }
  // A result of `length` characters, or "" after "String too long".
  bool fits(std::int64_t length);
  // A missing width and a written 0 are the same to the caller.
  std::int32_t optionalWidth() { return args_.acceptComma() ? args_.evaluateNumber(lookup_) : 0; }
  ExprValue padded(std::string digits, std::int32_t width);

  ExprValue chr();
  ExprValue instr();
  ExprValue left();
  ExprValue right();
  ExprValue repeated(std::int32_t count, char c);
  ExprValue val();

  Evaluator& args_;
  // The arguments resolve names as the expression around the call does.
  const NameLookup& lookup_;
  ErrorReporter& errors_;
};

// Checks the upper bound only, and a length of exactly 32768 still fits.
bool FunctionCall::fits(std::int64_t length) {
  if (length <= static_cast<std::int64_t>(kMaxStringLength)) return true;
  errors_.reportError("String too long");
  return false;
}

ExprValue FunctionCall::padded(std::string digits, std::int32_t width) {
  // Widened before negating, since the magnitude of -2147483648 does not fit in 32 bits. The sign
  // itself is passed on to FitToWidth.
  const std::int64_t size = width < 0 ? -static_cast<std::int64_t>(width) : width;
  if (!fits(size)) return string("");
  return string(FitToWidth(std::move(digits), width));
}

ExprValue FunctionCall::call(Function function) {
  switch (function) {
    // The argument is never empty here, so [0] exists; "" is reported and gives 32, the code of
    // the blank put in its place. The cast keeps characters above 127 from turning negative.
    case Function::Asc: return number(static_cast<unsigned char>(args_.evaluateNonEmptyString(lookup_)[0]));
    case Function::Bit: return number(args_.evaluateNumber(lookup_) & 1);
    // Masking also brings negative values into range: -1 gives 255.
    case Function::Byte: return number(args_.evaluateNumber(lookup_) & 255);
    case Function::Word: return number(args_.evaluateNumber(lookup_) & 65535);
    case Function::Neg: return number(ApplyUnaryOperator(UnaryOperator::Negate, args_.evaluateNumber(lookup_)));
    case Function::Chr: return chr();
    case Function::Hex: {
      // Value and width are read in separate statements because C++ leaves the evaluation order of
      // call arguments open, and each read moves the token stream on.
      const std::int32_t value = args_.evaluateNumber(lookup_);
      const std::int32_t width = optionalWidth();
      return padded(FormatHex(value, 0), width);
    }
    case Function::Str: {
      const std::int32_t value = args_.evaluateNumber(lookup_);
      const std::int32_t width = optionalWidth();
      return padded(DecimalText(value), width);
    }
    case Function::Instr: return instr();
    case Function::Left: return left();
    case Function::Right: return right();
    case Function::Len: return number(static_cast<std::int32_t>(args_.evaluateString(lookup_).size()));
    case Function::LeftTrim: return string(TrimLeftBlanks(args_.evaluateString(lookup_)));
    case Function::RightTrim: return string(TrimRightBlanks(args_.evaluateString(lookup_)));
    case Function::Trim: return string(TrimBlanks(args_.evaluateString(lookup_)));
    case Function::Space: return repeated(args_.evaluateNonNegative(lookup_), ' ');
    case Function::RepeatedChar: {
      // The count comes first in the source, so it is read before the text even though an empty
      // text makes it irrelevant.
      const std::int32_t count = args_.evaluateNonNegative(lookup_);
      args_.expectComma();
      const std::string text = args_.evaluateString(lookup_);
      // Repeating the first character of nothing gives nothing.
      return text.empty() ? string("") : repeated(count, text[0]);
    }
    case Function::Val: return val();
    case Function::Unsupported: break;
  }
  // Reached without any argument having been read, so the token stream is left where it was.
  errors_.reportError("Unsupported function");
  return ExprValue::error();
}

ExprValue FunctionCall::chr() {
  const std::int32_t code = args_.evaluateNonNegative(lookup_);
  if (code > 255) errors_.reportError("Number for CHR$() is greater than 255");
  // Built by length, so code 0 still gives a string of one character. A code that is too great
  // keeps its low byte after the report: 321 gives 65, "A".
  return string(std::string(1, static_cast<char>(code & 255)));
}

ExprValue FunctionCall::instr() {
  const std::string text = args_.evaluateString(lookup_);
  args_.expectComma();
  const std::string pattern = args_.evaluateNonEmptyString(lookup_);
  return number(FindFirst(text, pattern));
}

ExprValue FunctionCall::left() {
  std::string text = args_.evaluateString(lookup_);
  args_.expectComma();
  // The count is never negative, so the cast cannot turn it into a huge size; a count beyond the
  // length leaves the text whole.
  const auto count = static_cast<std::size_t>(args_.evaluateNonNegative(lookup_));
  if (count < text.size()) text.resize(count);
  return string(std::move(text));
}

ExprValue FunctionCall::right() {
  std::string text = args_.evaluateString(lookup_);
  args_.expectComma();
  const auto count = static_cast<std::size_t>(args_.evaluateNonNegative(lookup_));
  // Drops the front part: a count of 2 on "hello" erases 3 characters and leaves "lo".
  if (count < text.size()) text.erase(0, text.size() - count);
  return string(std::move(text));
}

// The count must not be negative, as fits would let it through and the cast would make it
// enormous; both callers read it with evaluateNonNegative.
ExprValue FunctionCall::repeated(std::int32_t count, char c) {
  if (!fits(count)) return string("");
  return string(std::string(static_cast<std::size_t>(count), c));
}

// A value beyond 32 bits is reported with the text that held it.
ExprValue FunctionCall::val() {
  const std::string text = args_.evaluateNonEmptyString(lookup_);
  const std::optional<std::int32_t> value = ReadNumericText(text);
  if (value) return number(*value);
  errors_.reportErrorAbout(text, "Number too big");
  // A plain 0, not the error value, so its text is "+0".
  return number(0);
}

}  // namespace

ExprValue CallFunction(std::string_view name, Evaluator& arguments, const NameLookup& lookup,
                       ErrorReporter& errors) {
  const Function function = kFunctions.find(name).value_or(Function::Unsupported);
  return FunctionCall(arguments, lookup, errors).call(function);
}

}  // namespace veltro
