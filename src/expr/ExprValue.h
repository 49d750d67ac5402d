// The value of an expression: a signed 32-bit number or a string. Other
// parts read its text encoding: "+"/"-" and decimal digits for a number
// (TRUE "-01", FALSE "+00", the value after an error "-00"), the quote
// character and the content for a string. The value itself is kept typed so
// arithmetic never goes through decimal text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltro {

// No operation builds a string longer than the hub memory; longer results
// are reported as "String too long".
inline constexpr std::size_t kMaxStringLength = 32768;

class ExprValue {
 public:
  ExprValue() = default;  // the value after an error

  // Numbers are made for every operand, so their factories are inline.
  static ExprValue number(std::int32_t value) { return ExprValue(Spelling::Plain, value); }
  static ExprValue truth(bool value) { return ExprValue(Spelling::Truth, value ? -1 : 0); }  // "-01" / "+00"
  static ExprValue error() { return ExprValue(); }  // "-00", reads as 0
  static ExprValue string(std::string content);

  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  std::int32_t numeric() const { return isNumber() ? number_ : 0; }
  const std::string& content() const { return content_; }
  void appendContent(std::string_view more) { content_.append(more); }
  // Makes this the plain number `value` in place, which costs less than
  // assigning a new value: every chain of operators ends so.
  void setNumber(std::int32_t value) {
    kind_ = Kind::Number;
    spelling_ = Spelling::Plain;
    number_ = value;
    content_.clear();
  }
  std::string text() const;

 private:
  enum class Kind { Number, String };
  // How a number is written: truth values and the error value have fixed
  // two-digit spellings.
  enum class Spelling { Plain, Truth, Error };

  ExprValue(Spelling spelling, std::int32_t number) : spelling_(spelling), number_(number) {}

  Kind kind_ = Kind::Number;
  Spelling spelling_ = Spelling::Error;
  std::int32_t number_ = 0;
  std::string content_;
};

}  // namespace veltro
