#include "lsp/MessageParser.h"

#include <optional>
#include <vector>

namespace veltro::lsp {

using nlohmann::json;

namespace {

// Strings shorter than this are left to the library.
constexpr std::size_t kLongString = 4096;
// The protocol's messages nest a few levels; this is far beyond them.
constexpr int kMaxDepth = 256;
// Stands in for a lifted string, followed by its number: no client writes
// a NUL and this name. As written in the message, and as the library reads it.
constexpr std::string_view kPlaceholder = "\\u0000veltro-lifted:";
constexpr char kMarkText[] = "\0veltro-lifted:";
constexpr std::string_view kLiftedMark(kMarkText, sizeof kMarkText - 1);

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadHex4(std::string_view text, std::size_t at, unsigned& value) {
  if (at + 4 > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return true;
}

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The content of a JSON string literal (without its quotes), unescaped;
// none when an escape is malformed.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t escape = text.find('\\', i);
    out.append(text.substr(i, escape == std::string_view::npos ? std::string_view::npos : escape - i));
    if (escape == std::string_view::npos) break;
    if (escape + 1 >= text.size()) return std::nullopt;
    const char kind = text[escape + 1];
    i = escape + 2;
    switch (kind) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned code = 0;
        if (!ReadHex4(text, i, code)) return std::nullopt;
        i += 4;
        unsigned low = 0;
        if (code >= 0xD800 && code < 0xDC00 && text.substr(i, 2) == "\\u" && ReadHex4(text, i + 2, low) &&
            low >= 0xDC00 && low < 0xE000) {
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        }
        AppendUtf8(out, code);
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// Where the string literal opening at `open` closes; npos when it does not.
// A plain loop: find_first_of would search its set once per character.
std::size_t ClosingQuote(const std::string& body, std::size_t open) {
  for (std::size_t i = open + 1; i < body.size(); ++i) {
    if (body[i] == '"') return i;
    if (body[i] == '\\') ++i;
  }
  return std::string::npos;
}

void PutBack(json& value, std::vector<std::string>& lifted) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > kLiftedMark.size() && std::string_view(text).substr(0, kLiftedMark.size()) == kLiftedMark) {
      const std::size_t index = std::stoul(text.substr(kLiftedMark.size()));
      if (index < lifted.size()) value = std::move(lifted[index]);
    }
  } else if (value.is_structured()) {
    for (json& item : value) PutBack(item, lifted);
  }
}

}  // namespace

json ParseMessage(const std::string& body) {
  std::vector<std::string> lifted;
  std::string rest;
  std::size_t copied = 0;
  int depth = 0;
  for (std::size_t at = 0; at < body.size(); ++at) {
    const char c = body[at];
    if (c == '[' || c == '{') {
      // The library copies and frees values recursively: a message nested
      // deeper than any of the protocol's is refused before it gets there.
      if (++depth > kMaxDepth) return json(json::value_t::discarded);
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '"') {
      const std::size_t close = ClosingQuote(body, at);
      if (close == std::string::npos) break;  // the library reports it
      if (close - at > kLongString) {
        std::optional<std::string> text = Unescape(std::string_view(body).substr(at + 1, close - at - 1));
        if (!text) return json(json::value_t::discarded);
        rest.append(body, copied, at - copied);
        rest += '"';
        rest += kPlaceholder;
        rest += std::to_string(lifted.size());
        rest += '"';
        lifted.push_back(std::move(*text));
        copied = close + 1;
      }
      at = close;
    }
  }
  if (lifted.empty()) return json::parse(body, nullptr, false);
  rest.append(body, copied, std::string::npos);
  json message = json::parse(rest, nullptr, false);
  if (!message.is_discarded()) PutBack(message, lifted);
  return message;
}

}  // namespace veltro::lsp
