#include "source/LineParser.h"

#include "base/ErrorReporter.h"
#include "base/OptionString.h"
#include "expr/Evaluator.h"
#include "image/BootHeader.h"
#include "image/ImageBuffer.h"
#include "image/Placement.h"
#include "isa/CodeEmitter.h"
#include "isa/ConditionParser.h"
#include "isa/EffectParser.h"
#include "isa/InstructionTable.h"
#include "isa/KeywordSuggestion.h"
#include "isa/OperandParser.h"
#include "lexer/TokenStream.h"
#include "output/Listing.h"
#include "symbols/LabelReader.h"

namespace veltro {
namespace {

// The Spin block keywords that make a file a Spin source.
bool IsSpinBlockKeyword(const TokenStream& tokens) {
  for (const char* word : {"CON", "VAR", "DAT", "OBJ", "PUB", "PRI"}) {
    if (tokens.is(word)) return true;
  }
  return false;
}

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The run of name characters at `at`, and `at` moved past it and the blanks
// after it.
std::string_view WordAt(std::string_view line, std::size_t& at) {
  const std::size_t start = at;
  while (at < line.size() && IsWordChar(line[at])) ++at;
  const std::string_view word = line.substr(start, at - start);
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return word;
}

// The conditions and the operation after a statement's label: the
// operation's row in the instruction table, 0 when the word is none. A
// first word that the label reader found reserved is not looked up again.
// A function of this file alone, so the compiler may fold it into its one
// caller, which then keeps its registers once for both.
int ReadOperation(const AssemblerParts& parts, std::int32_t& condition) {
  TokenStream& tokens = parts.tokens;
  InstructionTable& table = parts.instructions;
  if (const int firstWord = parts.labels.statementWord(); firstWord != 0) {
    condition = ParseLeadingConditionsOfRow(firstWord, tokens, table, parts.errors);
    if (condition == NO_CONDITION) return table.findUpperAgain(firstWord);
  } else {
    condition = ParseLeadingConditions(tokens, table, parts.errors);
  }
  const Token& opcode = tokens.current();
  return opcode.kind == TokenKind::Name ? table.findUpper(opcode.upper) : 0;
}

// The instruction of a statement, from its operation on: its conditions,
// operands and effects, then the word or its expansion is placed. A PIC-style
// row chooses its expansion, kept in `picMarker`, as its operands are read.
// A function of this file alone, for the reason ReadOperation is one.
void AssembleInstruction(const AssemblerParts& parts, Expansions& expansions, std::string& picMarker,
                         const InstructionTemplate& row, std::int32_t condition) {
  TokenStream& tokens = parts.tokens;
  parts.placement.checkLongAligned();
  parts.defineLineLabel(parts.scope.lineLabel);
  std::uint32_t word = row.bits;
  std::string_view marker = row.marker;
  const std::string& pattern = row.operandPattern;
  tokens.advance();
  condition = ParseCondition(condition, tokens, parts.instructions, parts.errors);
  if (!pattern.empty() && pattern[0] == '*') {
    picMarker = row.marker;
    expansions.parsePicOperands(word, pattern, picMarker);
    marker = picMarker;
  } else {
    parts.operands.parseOperands(word, row.operands, pattern);
  }
  condition = ParseCondition(condition, tokens, parts.instructions, parts.errors);
  word = ApplyCondition(word, condition, parts.errors);
  word = ParseEffects(word, marker, tokens, parts.errors);
  if (marker.empty()) {
    parts.emitter.emitInstruction(word);
  } else {
    expansions.expandMarked(word, marker);
  }
}

// An instruction whose operands cannot change what it places: one long, no
// expansion, no label scope it changes (a RET's). Only a literal placed
// behind it ("#[value]") could, which the operands show by their "[".
bool OperandsLeaveSizeAlone(const InstructionTemplate& row) {
  if (!row.marker.empty() || (!row.operandPattern.empty() && row.operandPattern[0] == '*')) return false;
  switch (row.operands) {
    case OperandForm::Return:
    case OperandForm::OpcodeWord:
    case OperandForm::Other:
      return false;
    default:
      return true;
  }
}

// The first pass's short form of AssembleInstruction, once the operands are
// passed: the alignment, the label and the long, whose value only the
// second pass makes.
void PlaceUnreadInstruction(const AssemblerParts& parts, const InstructionTemplate& row) {
  parts.placement.checkLongAligned();
  parts.defineLineLabel(parts.scope.lineLabel);
  parts.emitter.emitInstruction(row.bits);
}

// Whether the name at `column` is written with a colon after it ("loop:" or
// "loop :").
bool ColonFollows(std::string_view line, std::string_view name, int column) {
  std::size_t at = static_cast<std::size_t>(column - 1) + name.size();
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at < line.size() && line[at] == ':';
}

}  // namespace

LineParser::LineParser(AssemblerParts& parts)
    : parts_(parts),
      data_(parts),
      symbols_(parts),
      clock_(parts),
      control_(parts, symbols_),
      handlers_{control_, data_, symbols_, clock_},
      expansions_(ExpansionParts{parts.position, parts.scope, parts.moduleCode, parts.platform, parts.errors,
                                 parts.tokens, parts.evaluator, parts.symbols, parts.placement,
                                 parts.references, parts.emitter, parts.operands}) {}

void LineParser::processLine() {
  TokenStream& tokens = parts_.tokens;
  if (!tokens.atEnd()) {
    if (parts_.counters.sourceMode == MODE_NONE) chooseSourceMode();
    switch (parts_.counters.sourceMode) {
      case MODE_SPIN:
        tokens.beginLineTokens();
        parts_.errors.reportError("Compilation of Spin Code not supported");
        break;
      case MODE_ASM:
        // The tokens already stand at the start of the line.
        assembleStatement();
        break;
      case MODE_ENDED:
        parts_.errors.reportError("Nothing must be placed after the END directive");
        break;
      default:
        layoutLine();
        break;
    }
    if (!tokens.atEnd()) parts_.errors.reportError("End of line or comment*");
  }
}

// An indented line with nothing but a name: the name is read as a label,
// but was most likely meant as an instruction ("NOPP").
void LineParser::warnIndentedLabel(std::string_view name, int column) {
  const std::string quoted = "'" + std::string(name) + "' is read as a label";
  const std::string suggestion = SuggestKeyword(parts_.instructions, ToUpper(name));
  if (suggestion.empty()) {
    parts_.errors.reportWarning(quoted + ", not as an instruction", column);
  } else {
    parts_.errors.reportWarning(quoted + "; did you mean '" + suggestion + "'?", column);
  }
}

// "reset   MOV DIRA, #0": a word of the instruction table at column 1,
// followed by another one, was meant as a label; it cannot be one, which
// explains the error the line then gave.
void LineParser::noteInstructionAsLabel() {
  const std::string_view line = parts_.tokens.lineText();
  std::size_t at = 0;
  const std::string_view first = WordAt(line, at);
  if (first.empty() || (first[0] >= '0' && first[0] <= '9')) return;
  const std::string_view second = WordAt(line, at);
  const InstructionTable& table = parts_.instructions;
  const int firstRow = table.findQuietly(ToUpper(first));
  if (firstRow == 0 || table.row(firstRow).isCondition() || second.empty()) return;
  const int secondRow = table.findQuietly(ToUpper(second));
  if (secondRow == 0) return;
  // Two directives in a row are a statement of their own ("ALIGN LONG",
  // "END MODULE", "ORG OVERLAY").
  if (table.row(firstRow).isDirective() && table.row(secondRow).isDirective()) return;
  parts_.errors.addNote("'" + std::string(first) +
                            "' is an instruction or directive of this assembler and cannot be a label",
                        parts_.position.lineNumber, 1);
}

// The first statement of a pass decides what the file is: Spin source, a
// layout (first statement ALIGN) or ordinary assembly with a boot header.
void LineParser::chooseSourceMode() {
  if (IsSpinBlockKeyword(parts_.tokens)) {
    parts_.counters.sourceMode = MODE_SPIN;
  } else {
    parts_.labels.readLabelName(LabelUse::Defining);
    if (parts_.tokens.is("ALIGN")) {
      parts_.counters.sourceMode = MODE_LAYOUT;
    } else {
      parts_.counters.sourceMode = MODE_ASM;
      if (parts_.position.pass == 1) parts_.counters.minimalBootHeader = parts_.options.has("/BOOT:MIN");
      WriteBootHeader(parts_.counters.minimalBootHeader, parts_.image, parts_.counters);
      parts_.counters.hasBootHeader = true;
      parts_.image.resetHighestAddress();
    }
  }
  parts_.tokens.beginLineTokens();
}

void LineParser::assembleLine() {
  parts_.tokens.beginLineTokens();
  assembleStatement();
}

// The statement of the line, from its first token on.
void LineParser::assembleStatement() {
  TokenStream& tokens = parts_.tokens;
  // Only a line with nothing but a label looks at its first token again.
  const TokenKind firstKind = tokens.current().kind;
  const std::string_view firstText = tokens.current().text;
  const int firstColumn = tokens.current().startPos;
  parts_.labels.readLabelName(LabelUse::Defining);
  if (tokens.atEnd()) {
    finishLabelOnlyLine(firstKind == TokenKind::Name ? firstText : std::string_view(), firstColumn);
    return;
  }
  std::int32_t condition = NO_CONDITION;
  const int index = ReadOperation(parts_, condition);
  if (index == 0) {
    parts_.errors.reportError("Opcode*");
    return;
  }
  const InstructionTemplate& row = parts_.instructions.row(index);
  if (row.isDirective()) {
    if (condition >= 0) parts_.errors.reportError("If Condition not allowed with directives");
    dispatchDirective();
  } else if (mayLeaveOperandsUnread(row) && tokens.skipPlainRestOfLine('[')) {
    PlaceUnreadInstruction(parts_, row);
  } else {
    AssembleInstruction(parts_, expansions_, picMarker_, row, condition);
  }
}

bool LineParser::mayLeaveOperandsUnread(const InstructionTemplate& row) const {
  return sizesOnlyInFirstPass_ && parts_.position.pass == 1 && OperandsLeaveSizeAlone(row);
}

// A line with nothing but a label; `name` is its first token's text when
// that token is a name, at `column`.
void LineParser::finishLabelOnlyLine(std::string_view name, int column) {
  if (!parts_.scope.lineLabel.empty() && !name.empty() && column > 1 &&
      !ColonFollows(parts_.tokens.lineText(), name, column)) {
    warnIndentedLabel(name, column);
  }
  if (parts_.listing.isOpen()) parts_.listing.startCodeColumn();
  parts_.defineLineLabel(parts_.scope.lineLabel);
}

void LineParser::layoutLine() {
  TokenStream& tokens = parts_.tokens;
  parts_.labels.readLabelName(LabelUse::Defining);
  if (tokens.is("ALIGN")) {
    layoutAlign();
  } else if (tokens.is("END") && parts_.counters.sourceMode != MODE_LAYOUT_ASM) {
    // Cog code reads END itself, so that END MODULE closes a module there.
    parts_.defineLineLabel(parts_.scope.lineLabel);
    tokens.advance();
    parts_.counters.sourceMode = MODE_ENDED;
  } else if (parts_.counters.sourceMode == MODE_LAYOUT_SPIN) {
    parts_.errors.reportError("Compilation of ALIGN SPIN Bytecode not supported");
  } else if (parts_.counters.sourceMode == MODE_LAYOUT_ASM) {
    assembleLine();
  } else if (parts_.counters.sourceMode == MODE_LAYOUT_DATA) {
    dispatchDirective();
  }
}

void LineParser::layoutAlign() {
  TokenStream& tokens = parts_.tokens;
  tokens.advance();
  if (tokens.is("ORG")) {
    parts_.counters.sourceMode = MODE_LAYOUT_ASM;
    control_.org();
    return;
  }
  int unit = PaddingUnit(tokens, false);
  if (tokens.is("SPIN")) {
    parts_.counters.sourceMode = MODE_LAYOUT_SPIN;
    unit = 4;
  }
  if (tokens.is("STACK") || tokens.is("OBJECT")) {
    parts_.counters.sourceMode = MODE_LAYOUT_DATA;
    unit = 4;
  }
  const bool object = tokens.is("OBJECT");
  if (control_.padAndDefineLabel(unit) && object) parts_.counters.objectBase = parts_.counters.pc;
}

// A directive word that has no row, or one not allowed in this source mode,
// still defines the statement's label.
void LineParser::dispatchDirective() {
  const Token& token = parts_.tokens.current();
  const DirectiveRow* directive = token.kind == TokenKind::String ? nullptr : FindDirective(token.upper);
  if (directive != nullptr && directive->allowedIn(parts_.counters.sourceMode)) {
    directive->handle(handlers_);
  } else if (!parts_.scope.lineLabel.empty()) {
    parts_.defineLineLabel(parts_.scope.lineLabel);
  } else {
    parts_.errors.reportError("Unavailable directive");
  }
}

}  // namespace veltro
