// Builds the reported text of an error from a short message with markers.
#pragma once

#include <string>
#include <string_view>

namespace veltro {

// A final "#" quotes the current character, a final "<" the previous token,
// otherwise the current token is quoted; after that a final "*" reads
// " expected". A non-empty quote is appended as " ( '" quote "' )".
std::string ComposeMessage(std::string_view message, std::string_view currentTokenText,
                           std::string_view previousTokenText, std::string_view currentChar);

}  // namespace veltro
