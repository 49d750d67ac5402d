#include "source/DataDirectives.h"

#include <array>
#include <string_view>

#include "base/ErrorReporter.h"
#include "expr/Evaluator.h"
#include "expr/ExprValue.h"
#include "image/Placement.h"
#include "lexer/TokenStream.h"
#include "symbols/LabelReader.h"

namespace veltro {
namespace {

constexpr std::int32_t kLargestWord = 65535;

}  // namespace

bool DataDirectives::readKindWord(DataKind& kind) {
  struct KindWord {
    std::string_view word;
    DataKind kind;
  };
  static constexpr std::array<KindWord, 5> kKindWords{{
      {"BYTE", DataKind::Byte},
      {"WORD", DataKind::Word},
      {"LONG", DataKind::Long},
      {"TEXT", DataKind::Text},
      {"RES", DataKind::Res},
  }};
  for (const KindWord& candidate : kKindWords) {
    if (parts_.tokens.is(candidate.word)) {
      kind = candidate.kind;
      parts_.tokens.advance();
      return true;
    }
  }
  return false;
}

// Data does not align: LONG after BYTE lands on whatever address comes next.
void DataDirectives::dataStatement() {
  parts_.defineLineLabel(parts_.scope.lineLabel);
  DataKind kind = DataKind::Byte;  // the directive word sets it at once
  kind = dataItem(kind);
  while (parts_.tokens.is(",")) {
    parts_.tokens.advance();
    kind = dataItem(kind);
  }
}

DataDirectives::DataKind DataDirectives::dataItem(DataKind kind) {
  const int itemColumn = parts_.tokens.current().startPos;
  readKindWord(kind);
  const ExprValue value = readItemValue(kind);
  const std::int32_t count = readRepeatCount(kind);
  // An empty string places nothing however often it is repeated (TEXT still
  // places its zero byte), so a huge count of it need not be worked through.
  if (kind != DataKind::Text && value.isString() && value.content().empty()) return kind;
  // Past the first error nothing more is recorded, so a huge count need not
  // be worked through.
  const bool noErrorYet = !parts_.errors.errorReported();
  for (std::int32_t i = 0; i < count && !parts_.errors.errorReported(); ++i) {
    placeValue(kind, value);
    if (kind == DataKind::Text) parts_.placement.emitByte(0);
  }
  if (noErrorYet && parts_.errors.errorReported() && parts_.counters.org >= Placement::kCogBytes) {
    noteCogMemoryFull(itemColumn);
  }
  return kind;
}

// Data in cog code advances the cog address like code does, so a table
// placed after a cog program can fill cog memory although it is meant for
// hub memory only.
void DataDirectives::noteCogMemoryFull(int column) {
  parts_.errors.addNote(
      "data placed after cog code counts against the 496 longs of cog memory; start data meant for hub "
      "memory under its own ORG (ORG 0 before it)",
      parts_.position.lineNumber, column);
}

ExprValue DataDirectives::readItemValue(DataKind kind) {
  if (kind == DataKind::Res) return ExprValue::number(0);
  if (kind == DataKind::Text) return ExprValue::string(parts_.evaluator.evaluateString());
  if (parts_.tokens.atEnd()) return ExprValue::number(0);
  return evaluateDataValue();
}

// RES takes a plain count; the other kinds an optional count in brackets.
std::int32_t DataDirectives::readRepeatCount(DataKind kind) {
  TokenStream& tokens = parts_.tokens;
  if (kind == DataKind::Res) return tokens.atEnd() ? 1 : parts_.evaluator.evaluateNonNegative();
  if (!tokens.is("[")) return 1;
  tokens.advance();
  const std::int32_t count = parts_.evaluator.evaluatePositive();
  tokens.expect("]");
  return count;
}

// A label in a data value stands for its cog register in cog code and for
// its hub address elsewhere; labels not defined (yet) count as 0, and in the
// first pass a division by such a 0 is not reported.
ExprValue DataDirectives::evaluateDataValue() {
  const ValueContext context = parts_.counters.inCogCodeMode() ? ValueContext::Register : ValueContext::Hub;
  return parts_.evaluator.evaluateExpression(TypeHint::Any,
                                             NameLookup{context, true, parts_.position.pass == 1, true});
}

void DataDirectives::placeValue(DataKind kind, const ExprValue& value) {
  if (value.isNumber()) {
    placeNumber(kind, value.numeric());
  } else if (value.isString()) {
    for (const char c : value.content()) placeCharacter(kind, static_cast<unsigned char>(c));
  } else {
    parts_.errors.reportErrorAbout(value.text(), "Internal Error : Unsupported expression type");
  }
}

// The range checks wait for the second pass, when forward references have
// their final values.
void DataDirectives::placeNumber(DataKind kind, std::int32_t number) {
  const bool checkRange = parts_.position.pass == 2;
  Placement& placement = parts_.placement;
  switch (kind) {
    case DataKind::Byte:
    case DataKind::Text:
      if (checkRange && (number < 0 || number > 255)) parts_.errors.reportError("Byte value out of range");
      placement.emitByte(number);
      break;
    case DataKind::Word:
      if (checkRange && (number < 0 || number > kLargestWord)) {
        parts_.errors.reportError("Word value out of range");
      }
      placement.emitWord(number);
      break;
    case DataKind::Long:
    case DataKind::Res:
      placement.emitLong(number);
      break;
  }
}

void DataDirectives::placeCharacter(DataKind kind, unsigned char code) {
  switch (kind) {
    case DataKind::Word:
      parts_.placement.emitWord(code);
      break;
    case DataKind::Long:
    case DataKind::Res:
      parts_.placement.emitLong(code);
      break;
    default:
      parts_.placement.emitByte(code);
      break;
  }
}

void DataDirectives::linkStatement() {
  TokenStream& tokens = parts_.tokens;
  parts_.placement.checkLongAligned();
  parts_.defineLineLabel(parts_.scope.lineLabel);
  tokens.advance();
  // Always hub addresses, and only labels defined earlier.
  const std::int32_t target = parts_.evaluator.evaluateNonNegative(NameLookup{ValueContext::Hub, false});
  const std::int64_t pointer = std::int64_t{target} - parts_.counters.objectBase;
  if (pointer < 0 || pointer > kLargestWord) {
    parts_.errors.reportError("Link pointer is out of range");
  } else {
    parts_.placement.emitWord(static_cast<std::int32_t>(pointer));
  }
  if (!tokens.is(",")) return;
  tokens.advance();
  const std::int32_t size = parts_.evaluator.evaluateNonNegative();
  if (size > kLargestWord) {
    parts_.errors.reportError("Link size is out of range");
  } else {
    parts_.placement.emitWord(size);
  }
}

}  // namespace veltro
