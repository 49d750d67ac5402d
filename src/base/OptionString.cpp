#include "base/OptionString.h"

#include "base/Text.h"

namespace veltro {

OptionString::OptionString(std::string fileName, std::string switches)
    : fileName_(std::move(fileName)), switches_(std::move(switches)) {}

bool HasOptionIn(std::string_view text, std::string_view word) {
  const std::string upperText = ToUpper(text);
  const std::string upperWord = ToUpper(word);
  if (upperWord.empty()) return false;
  if (upperText.find(upperWord + ":") == std::string::npos) {
    return upperText.find(upperWord) != std::string::npos;
  }
  return EndsWith(upperText, upperWord) ||
         upperText.find(upperWord + " ") != std::string::npos ||
         upperText.find(upperWord + "/") != std::string::npos;
}

bool OptionString::has(std::string_view word) const { return HasOptionIn(switches_, word); }

void OptionString::add(std::string_view option) {
  if (!has(option)) switches_ += option;
}

void OptionString::remove(std::string_view option) {
  const std::string upperOption = ToUpper(option);
  if (upperOption.empty()) return;
  for (;;) {
    const std::size_t at = ToUpper(switches_).find(upperOption);
    if (at == std::string::npos) return;
    switches_.erase(at, upperOption.size());
  }
}

}  // namespace veltro
