/*
 * Turns the tokens of a label into the full name it is defined and looked up under, and makes the
 * return labels of the scopes. A local name gets the last global label and a colon in front, then
 * inside a module every name gets the module's name and a blank: `:loop` after `main` in module
 * `m` becomes `m main:loop`. The result stays in the shared scope, where the callers find it. A
 * scope must be closed before its owner's name changes, as the return label is built from that
 * name.
 */
#include "symbols/LabelReader.h"

#include "base/ErrorReporter.h"
#include "base/Text.h"
#include "lexer/TokenStream.h"
#include "symbols/SymbolEntry.h"
#include "symbols/SymbolTable.h"
#include "symbols/SymbolUseListener.h"

namespace veltro {

std::uint32_t LabelType(std::uint32_t mode) {
  // Bits 16 to 19 alone tell a layout mode, but the cog address needs the whole mode to match.
  const bool layout = (mode & 0xF0000u) == (MODE_LAYOUT & 0xF0000u);
  if (!layout) return mode;
  std::uint32_t type = mode | TYP_HAS_PC;
  if (mode == MODE_LAYOUT_ASM) type |= TYP_HAS_ORG;
  return type;
}

LabelReader::LabelReader(LabelScope& scope, const SourcePosition& position, TokenStream& tokens,
                         ReservedNames& reserved, SymbolTable& symbols, ErrorReporter& errors)
    : scope_(scope),
      position_(position),
      tokens_(tokens),
      reserved_(reserved),
      keywords_(reserved.reservedNameIndex()),
      symbols_(symbols),
      errors_(errors) {}

int LabelReader::readAndFindOtherLabel() {
  // Cleared first, so that a read that stops early leaves no older key for
  // findWithoutModulePrefix.
  key_.clear();
  int found = 0;
  readLabel(LabelUse::Referencing, &found);
  return found;
}

// At a reserved word lineLabel stays empty and the token stays current, so the caller can still
// take it as an operation.
void LabelReader::readLabel(LabelUse use, int* found) {
  const Token& token = tokens_.current();
  startLabel(token);
  if (tokens_.is(":")) {
    readLocalLabel();
    finishLabel(found);
    return;
  }
  scope_.lineLabelIsLocal = false;
  if (token.kind != TokenKind::Name) {
    errors_.reportError("Invalid label name");
  } else if (!reserved_.isReservedName(token.upper)) {  // else a mnemonic, condition or directive
    readGlobalLabel(use, found);
  }
}

void LabelReader::readGlobalLabel(LabelUse use, int* found) {
  const Token& token = tokens_.current();
  if (use == LabelUse::Defining) {
    // Comes before lastGlobalLabel is replaced: the pending return label belongs to the old one.
    closeLabelScope();
    scope_.lastGlobalLabel = token.text;
  }
  scope_.lineLabel = token.text;
  tokens_.advance();
  finishLabel(found);
}

void LabelReader::finishLabel(int* found) {
  if (scope_.lineLabel.empty()) return;
  if (tokens_.is(":")) tokens_.advance();
  if (!scope_.moduleName.empty()) {
    scope_.lineLabel = scope_.moduleName + " " + scope_.lineLabel;
    // Inside a module even a global name counts as local, which also sends its lookup through
    // key_.
    scope_.lineLabelIsLocal = true;
  }
  if (found == nullptr || !scope_.lineLabelIsLocal) return;
  AssignUpper(scope_.lineLabel, key_);
  *found = findByKey();
}

int LabelReader::findByKey() {
  const int index = symbols_.findUpper(key_);
  if (index != 0 || scope_.moduleName.empty()) return index;
  const int bare = findWithoutModulePrefix();
  // A bare name that is not predefined gives 0 here, so a symbol from outside does not silently
  // stand in for a module's own.
  if (bare != 0 && (symbols_.entry(bare).typ & TYP_PREDEF) != 0) return bare;
  return 0;
}

int LabelReader::findWithoutModulePrefix() {
  const std::size_t blank = key_.find(' ');
  if (blank == std::string::npos) return 0;
  return symbols_.findUpper(std::string_view(key_).substr(blank + 1));
}

void LabelReader::readLocalLabel() {
  scope_.lineLabelIsLocal = true;
  if (scope_.lastGlobalLabel.empty()) errors_.reportError("No previous non-local label used");
  tokens_.advance();
  const Token& token = tokens_.current();
  if (token.kind == TokenKind::Number) {
    if (token.text.empty() || token.text[0] < '0' || token.text[0] > '9') {
      errors_.reportError("Illegal local label name");
    }
    // Built from the value, not the spelling: 7 after `main` gives `main:7`.
    scope_.lineLabel = scope_.lastGlobalLabel + ":" + DecimalText(token.value);
    tokens_.advance();
  } else if (token.kind == TokenKind::Name) {
    scope_.lineLabel = scope_.lastGlobalLabel + ":";
    scope_.lineLabel += token.text;
    tokens_.advance();
  } else {
    errors_.reportError("Label name or label number*");
  }
}

void LabelReader::defineLabel(std::string_view name, std::int32_t pc, std::int32_t org, std::uint32_t mode) {
  if (name.empty()) return;
  // <EOF> is defined after the last line, where the site means nothing.
  const SourceSite site = position_.lineNumber > 0 ? labelSite() : SourceSite{};
  symbols_.define(name, pc, org, LabelType(mode), position_.pass, site);
}

void LabelReader::noteReference(std::string_view key, SourceSite site) {
  if (uses_ != nullptr && !key.empty()) uses_->nameUsed(key, site);
}

void LabelReader::defineReturnLabel(std::string_view owner, std::int32_t returnOrg) {
  // Rounds up to a whole long: 5 becomes 8, while 8 stays.
  const std::int32_t aligned = (returnOrg + 3) & ~3;
  symbols_.define(std::string(owner) + " (ret)", 0, aligned, TYP_REG | TYP_HAS_ORG, position_.pass);
}

void LabelReader::closeLabelScope() {
  // Both -1 and -2 fail this test.
  if (scope_.labelRetOrg >= 0 && !scope_.lastGlobalLabel.empty()) {
    const std::string owner = scope_.moduleName.empty()
                                  ? scope_.lastGlobalLabel
                                  : scope_.moduleName + " " + scope_.lastGlobalLabel;
    defineReturnLabel(owner, scope_.labelRetOrg);
  }
  // Reset even when no label was made, so the next scope starts without a RET.
  scope_.labelRetOrg = -1;
}

void LabelReader::closeModuleScope() {
  if (scope_.moduleRetOrg >= 0) defineReturnLabel(scope_.moduleName, scope_.moduleRetOrg);
  scope_.moduleRetOrg = -1;
}

}  // namespace veltro
