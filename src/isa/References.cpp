#include "isa/References.h"

#include <utility>

#include "base/ErrorReporter.h"
#include "isa/InstructionTable.h"
#include "lexer/TokenStream.h"
#include "symbols/LabelReader.h"
#include "symbols/SymbolEntry.h"
#include "symbols/SymbolTable.h"

namespace veltro {

References::References(const SourcePosition& position, const LocationCounters& counters, LabelScope& scope,
                       TokenStream& tokens, LabelReader& labels, SymbolTable& symbols,
                       InstructionTable& instructions, ErrorReporter& errors)
    : position_(position),
      counters_(counters),
      scope_(scope),
      tokens_(tokens),
      labels_(labels),
      symbols_(symbols),
      instructions_(instructions),
      errors_(errors) {}

// Every register operand that names a label ends here, so it is inline.
inline NameValue References::registerValueOf(int index) {
  const SymbolEntry& symbol = symbols_.entry(index);
  if ((symbol.typ & TYP_CONST) != 0) return symbol.org;
  if ((symbol.typ & TYP_HAS_ORG) == 0) {
    errors_.reportError("Wrong type of label to use here");
    return std::nullopt;
  }
  if (symbol.org % 4 != 0) errors_.reportError("Register is not long aligned");
  return (symbol.org & 0xFFFF) / 4;
}

// Most operand names are registers, so this is inline in resolveOperandName.
inline NameValue References::resolveRegister(const NameLookup& lookup) {
  // A label longer than three characters is none of ORG, $, MEM and @.
  if (tokens_.current().upper.size() <= 3) {
    if (tokens_.is("ORG") || tokens_.is("$")) {
      if (counters_.org % 4 != 0) errors_.reportError("Current ORG address is not long aligned");
      tokens_.advance();
      return counters_.org / 4;
    }
    if (atHubSymbol()) return resolveHubSymbol(lookup);
  }
  std::string_view name;
  const int index = labels_.readAndFindReference(name);
  if (index == LabelReader::kNoLabel) return refuseMissingLabel();
  labels_.noteReference(name);
  if (index == 0) {
    if (!lookup.allowUndefined) errors_.reportErrorAbout(name, "No such label defined");
    return undefinedValue(lookup, name);
  }
  return registerValueOf(index);
}

NameValue References::resolveOperandName(const NameLookup& lookup) {
  switch (lookup.context) {
    case ValueContext::Register:
      return resolveRegister(lookup);
    case ValueContext::Hub:
      return resolveHub(lookup);
    case ValueContext::None:
      break;
  }
  return resolveConstant();
}

// A constant expression takes the names of constants defined before it (EQU,
// SET, exported constants and the predefined ones); those have the same
// value in both passes. A label or a name not defined yet is refused.
NameValue References::resolveConstant() {
  const bool isName = tokens_.current().kind == TokenKind::Name;
  if (!isName && !tokens_.is(":")) {
    errors_.reportError("Constant*");
    skipBadToken();
    return std::nullopt;
  }
  // The statement's own label (of EQU, SET, OVERLAY, ORG) is still to be
  // defined after its value has been read.
  std::string statementLabel = std::move(scope_.lineLabel);
  const bool statementLabelIsLocal = scope_.lineLabelIsLocal;
  const int index = labels_.readAndFindLabel();
  const std::string name = std::move(scope_.lineLabel);
  scope_.lineLabel = std::move(statementLabel);
  scope_.lineLabelIsLocal = statementLabelIsLocal;
  if (name.empty()) {
    // a mnemonic, condition or directive
    if (isName) errors_.reportError("No such constant defined");
    skipBadToken();
    return std::nullopt;
  }
  if (index == 0 || (symbols_.entry(index).typ & TYP_CONST) == 0) {
    errors_.reportErrorAbout(name, "No such constant defined");
    return std::nullopt;
  }
  return symbols_.entry(index).org;
}

// A token that could not be used is still consumed, so the expression
// always moves on.
void References::skipBadToken() {
  if (!tokens_.atEnd()) tokens_.advance();
}

// Where a register reference has no label: reports and moves on.
NameValue References::refuseMissingLabel() {
  const Token& token = tokens_.current();
  if (token.kind == TokenKind::Name && instructions_.findUpper(token.upper) != 0) {
    errors_.reportError("Cannot use opcode as a label name");
  }
  errors_.reportError("Label name*");
  skipBadToken();
  return std::nullopt;
}

// In a data value an undefined name silently places 0 (a LONG CLKFREQ /
// 115200 that should have been a constant), so the second pass says so,
// quoting the name as written: from where the label read began to the end
// of the token before the current one.
void References::warnOfUndefinedName(std::string_view label) {
  const Token& token = tokens_.current();
  const std::string_view line = tokens_.lineText();
  const int column = scope_.lineLabelColumn;
  const auto start = static_cast<std::size_t>(column - 1);
  const auto end = static_cast<std::size_t>(token.prevStartPos - 1) + token.prevText.size();
  const std::string_view name = start < end && end <= line.size() ? line.substr(start, end - start) : label;
  errors_.reportWarning("'" + std::string(name) + "' is not defined; it counts as 0 in this value", column);
}

bool References::atHubSymbol() const { return tokens_.is("MEM") || tokens_.is("@"); }

// MEM and @ mean the same in every context: the current hub address, or the
// hub address of the label that follows.
NameValue References::resolveHubSymbol(const NameLookup& lookup) {
  const bool memory = tokens_.is("MEM");
  tokens_.advance();
  if (memory) return counters_.pc;
  return resolveHubAddressForm(lookup);
}

NameValue References::resolveHub(const NameLookup& lookup) {
  if (tokens_.is("ORG")) {
    errors_.reportError("ORG cannot be referenced here");
    tokens_.advance();
    return std::nullopt;
  }
  if (atHubSymbol()) return resolveHubSymbol(lookup);
  const int index = labels_.readAndFindLabel();
  if (scope_.lineLabel.empty()) {
    errors_.reportError("Label name*");
    skipBadToken();
    return std::nullopt;
  }
  labels_.noteReference(scope_.lineLabel);
  return hubValueOf(index, "No such label defined", lookup);
}

// The hub address of a found label; `notFound` reports a missing one unless
// undefined names are allowed.
NameValue References::hubValueOf(int index, const char* notFound, const NameLookup& lookup) {
  if (index == 0) {
    if (!lookup.allowUndefined) errors_.reportErrorAbout(scope_.lineLabel, notFound);
    return undefinedValue(lookup, scope_.lineLabel);
  }
  const SymbolEntry& symbol = symbols_.entry(index);
  if ((symbol.typ & (TYP_CONST | TYP_HAS_PC)) == 0) {
    errors_.reportError("Wrong type of label to use here");
    return std::nullopt;
  }
  return symbol.pc;
}

NameValue References::resolveHubAddressForm(const NameLookup& lookup) {
  const Token& token = tokens_.current();
  if (token.kind != TokenKind::Name && !tokens_.is(":")) return counters_.pc;
  int index = labels_.readAndFindLabel();
  if (scope_.lineLabel.empty()) {
    errors_.reportError("Label name*");
    skipBadToken();
    return std::nullopt;
  }
  labels_.noteReference(scope_.lineLabel);
  if (index == 0 && lookup.context == ValueContext::Register && !scope_.moduleName.empty()) {
    index = labels_.findWithoutModulePrefix();
  }
  return hubValueOf(index, "Label not defined", lookup);
}

std::int32_t References::parseCallTarget() {
  bool scoped = false;
  std::string name;
  const SourceSite site{position_.lineNumber, tokens_.current().startPos};
  if (tokens_.is(":")) {
    scoped = true;
    if (scope_.lastGlobalLabel.empty()) errors_.reportError("No previous non-local label used");
    tokens_.advance();
    if (tokens_.current().kind != TokenKind::Name) errors_.reportError("Label name required");
    name = scope_.lastGlobalLabel + ":";
    name += tokens_.current().text;
  } else {
    if (tokens_.current().kind != TokenKind::Name) errors_.reportError("Label name required");
    name = tokens_.current().text;
  }
  std::int32_t result = 0;
  if (position_.pass == 2) {
    const std::string offending = (scoped ? ":" : "") + std::string(tokens_.current().text);
    const int target = findCallTarget(name, scoped);
    std::int32_t targetRegister = 0;
    if (target == 0) {
      errors_.reportErrorAbout(offending, "Label not found");
    } else {
      targetRegister = registerOfCallLabel(target, offending, "Not a valid call label",
                                           "Label is not correctly aligned");
    }
    int returnLabel = symbols_.find(name + "_ret");
    if (returnLabel == 0) returnLabel = symbols_.find(name + ":ret");
    if (returnLabel == 0) returnLabel = symbols_.find(name + " (ret)");
    std::int32_t returnRegister = 0;
    if (returnLabel == 0) {
      errors_.reportErrorAbout(offending, "Could not find matching \"" + offending + "_ret\" label");
    } else {
      returnRegister = registerOfCallLabel(returnLabel, offending, "Not a valid return label",
                                           "Return label is not correctly aligned");
    }
    result = returnRegister * 512 + targetRegister;
    labels_.noteReference(name, site);
  } else {
    // The first pass looks nothing up; the name is noted as the module
    // would see it first.
    labels_.noteReference(scope_.moduleName.empty() ? name : scope_.moduleName + " " + name, site);
  }
  tokens_.advance();
  return result;
}

// Finds the call target; inside a module the module's own label comes first
// and `name` becomes its full name.
int References::findCallTarget(std::string& name, bool scoped) {
  if (scope_.moduleName.empty()) return symbols_.find(name);
  const std::string prefixed = scope_.moduleName + " " + name;
  const int inModule = symbols_.find(prefixed);
  if (inModule != 0) {
    name = prefixed;
    return inModule;
  }
  return scoped ? 0 : symbols_.find(name);
}

std::int32_t References::registerOfCallLabel(int index, const std::string& offending,
                                             const char* wrongType, const char* misaligned) {
  const SymbolEntry& symbol = symbols_.entry(index);
  if ((symbol.typ & TYP_HAS_ORG) == 0) {
    errors_.reportErrorAbout(offending, wrongType);
    return 0;
  }
  if (symbol.org % 4 != 0) errors_.reportErrorAbout(offending, misaligned);
  return (symbol.org & 0xFFFF) / 4;
}

}  // namespace veltro
