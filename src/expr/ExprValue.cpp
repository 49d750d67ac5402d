/*
 * Builds string values and turns a value into its text form, where the spelling recorded at
 * construction decides how a number is written.
 */
#include "expr/ExprValue.h"

#include "base/Text.h"
#include "lexer/Token.h"

namespace veltro {

ExprValue ExprValue::string(std::string content) {
  ExprValue result;
  result.kind_ = Kind::String;
  result.spelling_ = Spelling::Plain;
  result.content_ = std::move(content);
  return result;
}

std::string ExprValue::text() const {
  std::string text;
  if (isString()) return text.append(1, QuoteChar).append(content_);
  // Error, FALSE and a plain 0 all hold the number 0 but read "-00", "+00" and "+0".
  switch (spelling_) {
    case Spelling::Error: return "-00";
    case Spelling::Truth: return number_ != 0 ? "-01" : "+00";
    case Spelling::Plain: break;
  }
  if (number_ >= 0) text.push_back('+');
  return text.append(DecimalText(number_));
}

}  // namespace veltro
