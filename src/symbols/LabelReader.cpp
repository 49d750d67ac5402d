#include "symbols/LabelReader.h"

#include "base/ErrorReporter.h"
#include "isa/InstructionTable.h"
#include "lexer/TokenStream.h"
#include "base/Text.h"
#include "symbols/SymbolEntry.h"
#include "symbols/SymbolTable.h"
#include "symbols/SymbolUseListener.h"

namespace veltro {

std::uint32_t LabelType(std::uint32_t mode) {
  const bool layout = (mode & 0xF0000u) == (MODE_LAYOUT & 0xF0000u);
  if (!layout) return mode;
  std::uint32_t type = mode | TYP_HAS_PC;
  if (mode == MODE_LAYOUT_ASM) type |= TYP_HAS_ORG;
  return type;
}

LabelReader::LabelReader(CompileState& state, TokenStream& tokens, InstructionTable& instructions,
                         SymbolTable& symbols, ErrorReporter& errors)
    : state_(state), tokens_(tokens), instructions_(instructions), symbols_(symbols), errors_(errors) {}

void LabelReader::readLabelName(LabelUse use) {
  state_.lineLabel.clear();
  state_.lineLabelColumn = tokens_.current().startPos;
  if (tokens_.is(":")) {
    readLocalLabel();
  } else {
    state_.lineLabelIsLocal = false;
    const Token& token = tokens_.current();
    if (token.kind == TokenKind::Name) {
      if (instructions_.findUpper(token.upper) != 0) return;  // a mnemonic, condition or directive
      if (use == LabelUse::Defining) {
        closeLabelScope();
        state_.lastGlobalLabel = token.text;
      }
      state_.lineLabel = token.text;
      tokens_.advance();
    } else {
      errors_.reportError("Invalid label name");
    }
  }
  if (state_.lineLabel.empty()) return;
  if (tokens_.is(":")) tokens_.advance();
  if (!state_.moduleName.empty()) {
    state_.lineLabel = state_.moduleName + " " + state_.lineLabel;
    state_.lineLabelIsLocal = true;
  }
}

void LabelReader::readLocalLabel() {
  state_.lineLabelIsLocal = true;
  if (state_.lastGlobalLabel.empty()) errors_.reportError("No previous non-local label used");
  tokens_.advance();
  const Token& token = tokens_.current();
  if (token.kind == TokenKind::Number) {
    if (token.text.empty() || token.text[0] < '0' || token.text[0] > '9') {
      errors_.reportError("Illegal local label name");
    }
    state_.lineLabel = state_.lastGlobalLabel + ":" + DecimalText(token.value);
    tokens_.advance();
  } else if (token.kind == TokenKind::Name) {
    state_.lineLabel = state_.lastGlobalLabel + ":";
    state_.lineLabel += token.text;
    tokens_.advance();
  } else {
    errors_.reportError("Label name or label number*");
  }
}

void LabelReader::defineLineLabel(std::string_view name) {
  if (name.empty()) return;
  // <EOF> is defined after the last line, where the site means nothing.
  const SourceSite site = state_.lineNumber > 0 ? labelSite() : SourceSite{};
  symbols_.define(name, state_.pc, state_.org, LabelType(state_.sourceMode), state_.pass, site);
}

void LabelReader::noteReference(std::string_view key, SourceSite site) {
  if (uses_ != nullptr && !key.empty()) uses_->nameUsed(key, site);
}

void LabelReader::defineReturnLabel(std::string_view owner, std::int32_t returnOrg) {
  const std::int32_t aligned = (returnOrg + 3) & ~3;
  symbols_.define(std::string(owner) + " (ret)", 0, aligned, TYP_REG | TYP_HAS_ORG, state_.pass);
}

void LabelReader::closeLabelScope() {
  if (state_.labelRetOrg >= 0 && !state_.lastGlobalLabel.empty()) {
    const std::string owner = state_.moduleName.empty()
                                  ? state_.lastGlobalLabel
                                  : state_.moduleName + " " + state_.lastGlobalLabel;
    defineReturnLabel(owner, state_.labelRetOrg);
  }
  state_.labelRetOrg = -1;
}

void LabelReader::closeModuleScope() {
  if (state_.moduleRetOrg >= 0) defineReturnLabel(state_.moduleName, state_.moduleRetOrg);
  state_.moduleRetOrg = -1;
  state_.resetModuleCodeState();
}

}  // namespace veltro
