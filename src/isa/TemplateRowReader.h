// Reads one text row of the instruction table into its parts. Everything
// here is constexpr, so the built-in rows are read while the program is
// compiled; rows added at run time are read by the same code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltro {

// How the operands of an instruction row read, decoded once from the row's
// pattern text (in brackets) so a line does not compare pattern texts.
enum class OperandForm {
  None,                      // ""
  Return,                    // "ret"
  Register,                  // "d"
  DestSourceOrImmediate,     // "d,{#}s"
  DestSource,                // "d,s"
  SourceDest,                // "s,d"
  SourceOrImmediateDest,     // "{#}s,d"
  SourceOptionalDest,        // "s{,d}"
  DestJump,                  // "d,{#}a"
  OptionalImmediateDestJump, // "?,{#}a"
  Jump,                      // "{#}a"
  Call,                      // "#c"
  DestCall,                  // "d,#c"
  DestHubAddress,            // "d,{#}m"
  DestShiftCount,            // "d{,#n}"
  OpcodeWord,                // "{#}k"
  Other,                     // a directive, a condition, a PIC-style or an unknown pattern
};

// A row's parts, as views of the row's text (the patterns are fixed texts).
struct TemplateRowParts {
  std::string_view keyword;         // as written, blanks trimmed
  std::string_view operandPattern;  // "" none, "IF" condition, "*" directive, else the pattern
  OperandForm operands = OperandForm::None;
  std::string_view marker;          // "" or 4 chars beginning with '*'
  std::uint32_t bits = 0;           // fixed 1-bits; for a condition, the code shifted left by 18
};

namespace template_rows {

// Row kinds are told apart by length.
inline constexpr std::size_t kConditionRowLength = 16;
inline constexpr std::size_t kInstructionRowLength = 20;
inline constexpr std::size_t kBitTemplateStart = 15;
inline constexpr std::size_t kMarkerLength = 4;
inline constexpr int kConditionShift = 18;

inline constexpr struct {
  std::string_view pattern;
  OperandForm form;
} kOperandForms[] = {
    {"", OperandForm::None},
    {"ret", OperandForm::Return},
    {"d", OperandForm::Register},
    {"d,{#}s", OperandForm::DestSourceOrImmediate},
    {"d,s", OperandForm::DestSource},
    {"s,d", OperandForm::SourceDest},
    {"{#}s,d", OperandForm::SourceOrImmediateDest},
    {"s{,d}", OperandForm::SourceOptionalDest},
    {"d,{#}a", OperandForm::DestJump},
    {"?,{#}a", OperandForm::OptionalImmediateDestJump},
    {"{#}a", OperandForm::Jump},
    {"#c", OperandForm::Call},
    {"d,#c", OperandForm::DestCall},
    {"d,{#}m", OperandForm::DestHubAddress},
    {"d{,#n}", OperandForm::DestShiftCount},
    {"{#}k", OperandForm::OpcodeWord},
};

constexpr OperandForm FormOf(std::string_view pattern) {
  for (const auto& entry : kOperandForms) {
    if (entry.pattern == pattern) return entry.form;
  }
  return OperandForm::Other;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The bit template: "1" is a set bit, a blank is skipped, "*" starts the
// 4-character marker, every other character is a 0 bit.
constexpr void ReadBitTemplate(std::string_view text, TemplateRowParts& parts) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == ' ') continue;
    if (c == '*') {
      parts.marker = text.substr(k, kMarkerLength);
      k += kMarkerLength - 1;
    } else {
      parts.bits = (parts.bits << 1) | (c == '1' ? 1u : 0u);
    }
  }
}

}  // namespace template_rows

// Instruction rows hold the mnemonic in columns 1-7, the operand pattern in
// 9-14 and the bit template from 16 on; condition rows the name in 1-15 and
// the code in 16-19; shorter rows are directive keywords.
constexpr TemplateRowParts ReadTemplateRow(std::string_view text) {
  using namespace template_rows;
  TemplateRowParts parts;
  if (text.size() < kConditionRowLength) {
    parts.keyword = Trimmed(text);
    parts.operandPattern = "*";
    parts.operands = OperandForm::Other;
    return parts;
  }
  int finalShift = 0;
  if (text.size() < kInstructionRowLength) {
    parts.keyword = Trimmed(text.substr(0, 15));
    parts.operandPattern = "IF";
    parts.operands = OperandForm::Other;
    finalShift = kConditionShift;
  } else {
    parts.keyword = Trimmed(text.substr(0, 7));
    parts.operandPattern = Trimmed(text.substr(8, 6));
    parts.operands = FormOf(parts.operandPattern);
  }
  ReadBitTemplate(text.substr(kBitTemplateStart), parts);
  parts.bits <<= finalShift;
  return parts;
}

template <std::size_t N>
constexpr std::array<TemplateRowParts, N> ReadTemplateRows(const std::array<std::string_view, N>& rows) {
  std::array<TemplateRowParts, N> parts{};
  for (std::size_t k = 0; k < N; ++k) parts[k] = ReadTemplateRow(rows[k]);
  return parts;
}

// The built-in rows are written in upper case, so their keywords need no
// folding; the build checks it.
template <std::size_t N>
constexpr bool KeywordsAreUpperCase(const std::array<TemplateRowParts, N>& parts) {
  for (const TemplateRowParts& row : parts) {
    for (const char c : row.keyword) {
      if (c >= 'a' && c <= 'z') return false;
    }
  }
  return true;
}

}  // namespace veltro
