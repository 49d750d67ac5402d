// Label syntax at the start of a statement and in operands, the scopes of
// local labels and modules, and the automatic " (ret)" return labels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lexer/SourcePosition.h"
#include "lexer/TokenStream.h"
#include "symbols/LabelScope.h"
#include "symbols/ReservedNames.h"
#include "symbols/SourceMode.h"
#include "symbols/SymbolEntry.h"
#include "symbols/SymbolTable.h"

namespace veltro {

class ErrorReporter;
class SymbolUseListener;

// The type of a label defined in `mode`: the mode's own bits, and in the
// layout modes also a hub address (and in layout cog code a cog address), so
// that layout labels can be referenced at all.
std::uint32_t LabelType(std::uint32_t mode);

enum class LabelUse {
  Defining,     // the label of a statement: a global label opens a scope
  Referencing,  // a name used as an operand: never opens a scope
};

class LabelReader {
 public:
  LabelReader(LabelScope& scope, const SourcePosition& position, TokenStream& tokens,
              ReservedNames& reserved, SymbolTable& symbols, ErrorReporter& errors);

  // Reads a label into scope.lineLabel / scope.lineLabelIsLocal.
  //
  // Most statements begin with a mnemonic or a directive, which is no
  // label; a name is told apart here inline.
  void readLabelName(LabelUse use) {
    const Token& token = tokens_.current();
    statementWord_ = 0;
    if (token.kind != TokenKind::Name) {
      readLabel(use, nullptr);
      return;
    }
    startLabel(token);
    scope_.lineLabelIsLocal = false;
    statementWord_ = keywords_.find(token.upper);
    if (statementWord_ == 0) readGlobalLabel(use, nullptr);
  }
  // After readLabelName: the keyword value of the current token when the
  // label read stopped at a reserved word (then the keyword memo holds it),
  // else 0.
  int statementWord() const { return statementWord_; }
  // Reads the label of a reference as readLabelName does and finds its
  // symbol: inside a module the name with the module prefix first, and a
  // predefined name (a special register, POSX, TRUE, ...) still under its
  // bare name. 0 when no label was read or none is defined.
  //
  // Most references are a plain name outside a module, read here inline:
  // readLabel's steps for that case alone. Its key is the token's
  // upper-case text, looked up before the token moves on.
  int readAndFindLabel() {
    const Token& token = tokens_.current();
    if (token.kind != TokenKind::Name || !scope_.moduleName.empty()) return readAndFindOtherLabel();
    scope_.lineLabelColumn = token.startPos;
    scope_.lineLabelIsLocal = false;
    const int found = symbols_.findUpperUnlessReserved(token.upper, keywords_);
    if (found == SymbolTable::kReserved) {
      scope_.lineLabel.clear();
      return 0;
    }
    scope_.lineLabel = token.text;
    tokens_.advance();
    if (tokens_.is(":")) tokens_.advance();
    return found;
  }
  // What readAndFindReference gives when it read no label.
  static constexpr int kNoLabel = -1;
  // As readAndFindLabel, for a reference whose name is wanted only while
  // its line is read (a register operand), but kNoLabel when no label was
  // read (and then `name` means nothing). A plain name outside a module,
  // most of them, is not copied: scope.lineLabel and lineLabelIsLocal keep
  // what they held and `name` is the token's text, a view of the line.
  // Other names are read into scope.lineLabel, which `name` then shows.
  int readAndFindReference(std::string_view& name) {
    const Token& token = tokens_.current();
    if (token.kind != TokenKind::Name || !scope_.moduleName.empty()) {
      const int found = readAndFindOtherLabel();
      name = scope_.lineLabel;
      return name.empty() ? kNoLabel : found;
    }
    scope_.lineLabelColumn = token.startPos;
    const int found = symbols_.findUpperUnlessReserved(token.upper, keywords_);
    if (found == SymbolTable::kReserved) {
      scope_.lineLabel.clear();
      return kNoLabel;
    }
    name = token.text;
    tokens_.advance();
    if (tokens_.is(":")) tokens_.advance();
    return found;
  }
  // The symbol of the label read last by readAndFindLabel inside a module,
  // found under its name without the module prefix; 0 when there is none.
  int findWithoutModulePrefix();

  // Defines `name` (when not empty) at hub address `pc` and cog address
  // `org`, typed by the source `mode`.
  void defineLabel(std::string_view name, std::int32_t pc, std::int32_t org, std::uint32_t mode);

  // Defines the " (ret)" label of the scope's last global label, or of the
  // module, when a single RET was placed in it.
  void closeLabelScope();
  void closeModuleScope();

  // Where the label read last is written.
  SourceSite labelSite() const { return {position_.lineNumber, scope_.lineLabelColumn}; }

  // Uses of names go to `listener` (none: nobody is told).
  void setUseListener(SymbolUseListener* listener) { uses_ = listener; }
  // The label read last was looked up under `key`.
  void noteReference(std::string_view key) {
    if (uses_ != nullptr) noteReference(key, labelSite());
  }
  void noteReference(std::string_view key, SourceSite site);

 private:
  // `found`, when given, receives the symbol of the label read; a plain
  // name outside a module is left to readAndFindLabel.
  void readLabel(LabelUse use, int* found);
  // No label read yet; the one to read begins at `token`.
  void startLabel(const Token& token) {
    scope_.lineLabel.clear();
    scope_.lineLabelColumn = token.startPos;
  }
  // The label is the current token, a name that is not reserved.
  void readGlobalLabel(LabelUse use, int* found);
  // What follows the label's name: its colon, the module's prefix and the
  // symbol found for it.
  void finishLabel(int* found);
  int readAndFindOtherLabel();
  void readLocalLabel();
  int findByKey();
  void defineReturnLabel(std::string_view owner, std::int32_t returnOrg);

  LabelScope& scope_;
  const SourcePosition& position_;
  TokenStream& tokens_;
  ReservedNames& reserved_;
  // reserved_'s index of keywords, asked directly by the inline readers.
  NameIndex& keywords_;
  SymbolTable& symbols_;
  ErrorReporter& errors_;
  SymbolUseListener* uses_ = nullptr;
  // The upper-case key of a local or module label that readAndFindLabel
  // read, for findWithoutModulePrefix; empty when it read no such label. A
  // plain name outside a module is found under its token's upper-case text,
  // before the token moves on: it needs no copy and leaves this as it was,
  // since no module asks for it. Statement labels leave it alone too.
  std::string key_;
  int statementWord_ = 0;
};

}  // namespace veltro
