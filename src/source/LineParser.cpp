#include "source/LineParser.h"

#include "base/ErrorReporter.h"
#include "source/OptionFlags.h"
#include "base/OptionString.h"
#include "base/KnownSwitches.h"
#include "expr/Evaluator.h"
#include "image/ImageBuffer.h"
#include "image/Placement.h"
#include "isa/CodeEmitter.h"
#include "isa/ConditionParser.h"
#include "isa/EffectParser.h"
#include "isa/InstructionTable.h"
#include "isa/KeywordSuggestion.h"
#include "isa/OperandParser.h"
#include "lexer/TokenStream.h"
#include "image/BootHeader.h"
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

// The padding of ALIGN BYTE, WORD or LONG (in assembly also BYTES, WORDS,
// LONGS), as placement takes it; 0 for any other word.
int PaddingUnit(const TokenStream& tokens, bool pluralWords) {
  struct Unit {
    const char* word;
    const char* plural;
    int size;
  };
  for (const Unit& unit : {Unit{"BYTE", "BYTES", -1}, Unit{"WORD", "WORDS", -2}, Unit{"LONG", "LONGS", -4}}) {
    if (tokens.is(unit.word) || (pluralWords && tokens.is(unit.plural))) return unit.size;
  }
  return 0;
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

// Whether the name is written with a colon after it ("loop:" or "loop :").
bool ColonFollows(std::string_view line, const Token& name) {
  std::size_t at = static_cast<std::size_t>(name.startPos - 1) + name.text.size();
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at < line.size() && line[at] == ':';
}

}  // namespace

LineParser::LineParser(AssemblerParts& parts)
    : parts_(parts),
      data_(parts),
      symbols_(parts),
      clock_(parts),
      expansions_(ExpansionParts{parts.position, parts.scope, parts.moduleCode, parts.platform, parts.errors,
                                 parts.tokens, parts.evaluator, parts.symbols, parts.placement,
                                 parts.references, parts.emitter, parts.operands}) {}

void LineParser::processLine() {
  TokenStream& tokens = parts_.tokens;
  const bool noErrorYet = !parts_.errors.errorReported();
  if (parts_.listing.isOpen()) parts_.listing.beginLine(tokens.lineText());
  tokens.beginLineTokens();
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
  if (noErrorYet && parts_.errors.errorReported()) noteInstructionAsLabel();
  if (parts_.listing.isOpen()) parts_.listing.flushLine();
}

// An indented line with nothing but a name: the name is read as a label,
// but was most likely meant as an instruction ("NOPP").
void LineParser::warnIndentedLabel(const Token& name) {
  const std::string quoted = "'" + std::string(name.text) + "' is read as a label";
  const std::string suggestion = SuggestKeyword(parts_.instructions, ToUpper(name.text));
  if (suggestion.empty()) {
    parts_.errors.reportWarning(quoted + ", not as an instruction", name.startPos);
  } else {
    parts_.errors.reportWarning(quoted + "; did you mean '" + suggestion + "'?", name.startPos);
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
  const Token first = tokens.current();
  parts_.labels.readLabelName(LabelUse::Defining);
  if (tokens.atEnd()) {
    if (!parts_.scope.lineLabel.empty() && first.kind == TokenKind::Name && first.startPos > 1 &&
        !ColonFollows(tokens.lineText(), first)) {
      warnIndentedLabel(first);
    }
    if (parts_.listing.isOpen()) parts_.listing.startCodeColumn();
    parts_.defineLineLabel(parts_.scope.lineLabel);
    return;
  }
  std::int32_t condition = ParseCondition(-1, tokens, parts_.instructions, parts_.errors);
  condition = ParseCondition(condition, tokens, parts_.instructions, parts_.errors);
  const Token& opcode = tokens.current();
  const int index = opcode.kind == TokenKind::Name ? parts_.instructions.findUpper(opcode.upper) : 0;
  if (index == 0) {
    parts_.errors.reportError("Opcode*");
    return;
  }
  const InstructionTemplate& row = parts_.instructions.row(index);
  if (row.isDirective()) {
    assemblyDirective(row, condition);
  } else {
    assembleInstruction(row, condition);
  }
}

void LineParser::assemblyDirective(const InstructionTemplate& row, std::int32_t condition) {
  if (condition >= 0) parts_.errors.reportError("If Condition not allowed with directives");
  const std::string_view keyword = row.keyword;
  if (keyword == "END") {
    endDirective();
  } else if (keyword == "ALIGN") {
    alignDirective();
  } else if (keyword == "MODULE") {
    symbols_.module();
  } else if (keyword == "OVERLAY") {
    symbols_.overlay();
  } else if (keyword == "FIT") {
    fitDirective();
  } else {
    processDirective();
  }
}

void LineParser::assembleInstruction(const InstructionTemplate& row, std::int32_t condition) {
  TokenStream& tokens = parts_.tokens;
  parts_.placement.alignTo(4);
  parts_.defineLineLabel(parts_.scope.lineLabel);
  std::uint32_t word = row.bits;
  std::string_view marker = row.marker;
  std::string picMarker;  // the PIC-style rows choose their expansion while reading operands
  const std::string& pattern = row.operandPattern;
  tokens.advance();
  condition = ParseCondition(condition, tokens, parts_.instructions, parts_.errors);
  if (!pattern.empty() && pattern[0] == '*') {
    picMarker = row.marker;
    expansions_.parsePicOperands(word, pattern, picMarker);
    marker = picMarker;
  } else {
    parts_.operands.parseOperands(word, row.operands, pattern);
  }
  condition = ParseCondition(condition, tokens, parts_.instructions, parts_.errors);
  word = ApplyCondition(word, condition, parts_.errors);
  word = ParseEffects(word, marker, tokens, parts_.errors);
  if (marker.empty()) {
    parts_.emitter.emitInstruction(word);
  } else {
    expansions_.expandMarked(word, marker);
  }
}

void LineParser::endDirective() {
  parts_.tokens.advance();
  if (parts_.tokens.is("MODULE")) {
    symbols_.endModule();
    return;
  }
  if (!parts_.scope.moduleName.empty()) {
    parts_.errors.reportError("Previous MODULE '" + parts_.scope.moduleName + "' is missing an END MODULE");
    parts_.scope.moduleName.clear();
  }
  parts_.defineLineLabel(parts_.scope.lineLabel);
  parts_.counters.sourceMode = MODE_ENDED;
}

void LineParser::alignAndDefine(int size) {
  parts_.placement.alignTo(size);
  parts_.defineLineLabel(parts_.scope.lineLabel);
}

void LineParser::alignDirective() {
  parts_.tokens.advance();
  alignTo(PaddingUnit(parts_.tokens, true));
}

// Pads to `size` (negative, as placement takes it) and defines the label
// there; 0 means the word after ALIGN named no unit.
bool LineParser::alignTo(int size) {
  TokenStream& tokens = parts_.tokens;
  if (size != 0) {
    alignAndDefine(size);
    tokens.advance();
    return true;
  }
  parts_.errors.reportError(tokens.atEnd() ? "Incomplete ALIGN directive" : "Invalid ALIGN directive");
  return false;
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
    processDirective();
  }
}

void LineParser::layoutAlign() {
  TokenStream& tokens = parts_.tokens;
  tokens.advance();
  if (tokens.is("ORG")) {
    parts_.counters.sourceMode = MODE_LAYOUT_ASM;
    orgDirective();
    return;
  }
  int size = PaddingUnit(tokens, false);
  if (tokens.is("SPIN")) {
    parts_.counters.sourceMode = MODE_LAYOUT_SPIN;
    size = -4;
  }
  if (tokens.is("STACK") || tokens.is("OBJECT")) {
    parts_.counters.sourceMode = MODE_LAYOUT_DATA;
    size = -4;
  }
  const bool object = tokens.is("OBJECT");
  if (alignTo(size) && object) parts_.counters.objectBase = parts_.counters.pc;
}

void LineParser::processDirective() {
  TokenStream& tokens = parts_.tokens;
  if (tokens.is("ORG")) {
    orgDirective();
  } else if (tokens.is("LINK")) {
    data_.linkStatement();
  } else if (tokens.is("BYTE") || tokens.is("WORD") || tokens.is("LONG") || tokens.is("TEXT") ||
             tokens.is("RES")) {
    data_.dataStatement();
  } else if (tokens.is("EQU")) {
    symbols_.equ();
  } else if (tokens.is("SET")) {
    symbols_.set();
  } else if (tokens.is("EXPORT")) {
    symbols_.exportLabel();
  } else if (tokens.is("OPTION") || tokens.is("OPTIONS")) {
    optionDirective();
  } else if (tokens.is("_CLKMODE")) {
    clock_.clockMode();
  } else if (tokens.is("_XINFREQ")) {
    clock_.inputFrequency();
  } else if (tokens.is("_CLKFREQ")) {
    clock_.clockFrequency();
  } else if (!parts_.scope.lineLabel.empty()) {
    parts_.defineLineLabel(parts_.scope.lineLabel);
  } else {
    parts_.errors.reportError("Unavailable directive");
  }
}

// ORG starts a new cog image: code shared within the previous one (literals,
// the stack routine, the W register) does not exist in the new one.
void LineParser::orgDirective() {
  TokenStream& tokens = parts_.tokens;
  parts_.placement.alignTo(4);
  tokens.advance();
  if (tokens.is("OVERLAY")) {
    symbols_.orgOverlay();
    return;
  }
  parts_.moduleCode.reset();
  parts_.counters.startCogImage();
  if (tokens.atEnd()) {
    parts_.counters.org = 0;
    parts_.defineLineLabel(parts_.scope.lineLabel);
    return;
  }
  if (!parts_.scope.moduleName.empty()) parts_.errors.reportError("Only ORG OVERLAY can be used within MODULE");
  const std::int32_t address = parts_.evaluator.evaluateNonNegative();
  if (address > 496) {
    parts_.errors.reportError("Invalid address value");
    return;
  }
  parts_.counters.org = address * 4;
  parts_.defineLineLabel(parts_.scope.lineLabel);
}

void LineParser::fitDirective() {
  TokenStream& tokens = parts_.tokens;
  parts_.defineLineLabel(parts_.scope.lineLabel);
  tokens.advance();
  const std::int64_t limit = tokens.atEnd() ? 496 : parts_.evaluator.evaluateNonNegative();
  if (parts_.counters.org > 4 * limit) parts_.errors.reportError("Current code address exceeds that specified");
}

void LineParser::optionDirective() {
  TokenStream& tokens = parts_.tokens;
  tokens.advance();
  optionItem();
  while (tokens.is(",")) {
    tokens.advance();
    optionItem();
  }
  ReadOptionFlags(parts_.options, parts_.operands, parts_.listing, parts_.warnings);
}

void LineParser::optionItem() {
  TokenStream& tokens = parts_.tokens;
  do {
    const bool switchedOn = !tokens.is("-");
    if (tokens.is("+") || tokens.is("-") || tokens.is("/")) tokens.advance();
    if (tokens.current().kind != TokenKind::Name) {
      parts_.errors.reportError("Option name*");
      tokens.advance();
      continue;
    }
    std::string name(tokens.current().upper);
    const int nameColumn = tokens.current().startPos;
    tokens.advance();
    if (tokens.is(":")) {
      tokens.advance();
      if (tokens.current().kind == TokenKind::Name) {
        name.append(":").append(tokens.current().upper);
        tokens.advance();
      } else {
        parts_.errors.reportError("Option setting*");
      }
    }
    if (!IsKnownSwitch("/" + name)) parts_.errors.reportWarning("Unknown switch '/" + name + "'", nameColumn);
    if (switchedOn) {
      parts_.options.add("/" + name);
    } else {
      parts_.options.remove("/" + name);
    }
  } while (!tokens.atEnd() && !tokens.is(","));
}

}  // namespace veltro
