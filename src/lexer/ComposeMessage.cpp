/*
 * Strips at most one quote marker, then at most one "*", from the message's end, so "*" must stand
 * before the marker.
 */
#include "lexer/ComposeMessage.h"

namespace veltro {

std::string ComposeMessage(std::string_view message, std::string_view currentTokenText,
                           std::string_view previousTokenText, std::string_view currentChar) {
  std::string_view context = currentTokenText;
  if (!message.empty() && message.back() == '#') {
    message.remove_suffix(1);
    context = currentChar;
  } else if (!message.empty() && message.back() == '<') {
    message.remove_suffix(1);
    context = previousTokenText;
  }
  std::string text;
  // "Digit*#" at "x" gives "Digit expected ( 'x' )"; "Digit#*" would keep its "#" and quote the
  // current token.
  if (!message.empty() && message.back() == '*') {
    message.remove_suffix(1);
    text.append(message).append(" expected");
  } else {
    text.append(message);
  }
  if (!context.empty()) text.append(" ( '").append(context).append("' )");
  return text;
}

}  // namespace veltro
