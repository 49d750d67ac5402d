#include "isa/OperandParser.h"

#include <string>

#include "base/ErrorReporter.h"
#include "base/Platform.h"
#include "expr/Evaluator.h"
#include "isa/CodeEmitter.h"
#include "isa/InstructionWord.h"
#include "isa/References.h"
#include "lexer/TokenStream.h"

namespace veltro {
namespace {

std::string_view OutOfRangeMessage(char kind) {
  switch (kind) {
    case '#': return "Constant is out of range";
    case 's': return "Source register address is out of range";
    case 'd': return "Destination register address is out of range";
    case 'a': return "Address is out of range";
    default: return "Register address is out of range";
  }
}

// How the names of a field are looked up in each pass: the first pass
// tolerates names not defined yet and faults of provisional values. Made
// once, so that no field builds its own.
constexpr NameLookup kFirstPassField{ValueContext::Register, true, true};
constexpr NameLookup kSecondPassField{ValueContext::Register, false, false};

}  // namespace

OperandParser::OperandParser(const SourcePosition& position, const LocationCounters& counters,
                             LabelScope& scope, TokenStream& tokens, Evaluator& evaluator,
                             References& references, CodeEmitter& emitter, ErrorReporter& errors,
                             Platform& platform)
    : position_(position),
      counters_(counters),
      scope_(scope),
      tokens_(tokens),
      evaluator_(evaluator),
      references_(references),
      emitter_(emitter),
      errors_(errors),
      platform_(platform) {}

std::int32_t OperandParser::evaluateRegisterValue(bool allowUndefined, bool provisional) {
  return evaluator_.evaluateNumber(NameLookup{ValueContext::Register, allowUndefined, provisional});
}

// The value decides how much code is placed, so it is never provisional:
// a division by a name not defined yet is reported in the first pass.
std::uint32_t OperandParser::parseBracketedConstant() {
  tokens_.advance();
  const std::int32_t value = evaluateRegisterValue(true, false);
  tokens_.expect("]");
  const auto bits = static_cast<std::uint32_t>(value);
  if ((bits & ~WORD_FIELD_MASK) == 0) return bits | WORD_I_BIT;
  return static_cast<std::uint32_t>(emitter_.placeInlineLiteral(value));
}

// The operand forms read their fields here, inline, so that each field's
// kind is known where it is read.
inline std::uint32_t OperandParser::readField(char kind) {
  if (kind == '#' && tokens_.is("[")) return parseBracketedConstant();
  // A field's size never depends on its value, so the first pass may work
  // with a provisional one.
  const NameLookup& lookup = position_.pass == 1 ? kFirstPassField : kSecondPassField;
  const std::int32_t value = evaluator_.evaluateNumber(lookup);
  if (position_.pass == 2 && (value < 0 || value > 511)) errors_.reportError(OutOfRangeMessage(kind));
  const std::uint32_t field = static_cast<std::uint32_t>(value) & WORD_FIELD_MASK;
  if (kind == 'd') return field << WORD_DEST_SHIFT;
  if (kind == '#') return field | WORD_I_BIT;
  return field;
}

std::uint32_t OperandParser::parseField(char kind) { return readField(kind); }

// Most instructions end with this operand, so it is inline too.
inline std::uint32_t OperandParser::parseSourceOrImmediate() {
  if (tokens_.is("#")) {
    tokens_.advance();
    return readField('#');
  }
  return readField('s');
}

std::uint32_t OperandParser::parseJumpTarget() {
  if (tokens_.is("#")) {
    tokens_.advance();
    return WORD_I_BIT | readField('a');
  }
  if (strictMode_) return readField('s');
  if (tokens_.is("[")) {
    tokens_.advance();
    const std::uint32_t field = readField('s');
    tokens_.expect("]");
    return field;
  }
  return WORD_I_BIT | readField('a');
}

std::uint32_t OperandParser::parseHubAddress() {
  if (tokens_.is("#")) {
    tokens_.advance();
    return readField('#');
  }
  if (!strictMode_ && tokens_.is("[")) {
    tokens_.advance();
    const std::uint32_t field = readField('s');
    tokens_.expect("]");
    return field;
  }
  return readField('s');
}

// The return label's register times 512 plus the target's register.
std::uint32_t OperandParser::parseCallTarget() {
  if (strictMode_) {
    tokens_.expect("#");
  } else {
    if (tokens_.is("#")) tokens_.advance();
    if (tokens_.is("[")) errors_.reportError("Cannot CALL via a register");
  }
  return static_cast<std::uint32_t>(references_.parseCallTarget());
}

// In the standard syntax the count is read like MOV's source: "#n" is an
// immediate and a plain operand names the register that holds the count.
// The relaxed syntax takes a plain count as an immediate. Without a count
// the shift is by one.
std::uint32_t OperandParser::parseShiftCount() {
  if (!tokens_.is(",")) return WORD_I_BIT | 1;
  tokens_.advance();
  if (strictMode_) {
    const Token& count = tokens_.current();
    const bool number = count.kind == TokenKind::Number;
    const int column = count.startPos;
    const std::int32_t value = count.value;
    const std::uint32_t field = parseSourceOrImmediate();
    // Only a count that is nothing but the number: "SHL x, 3 + n" is meant.
    // The number is then the previous token, whose text is still there.
    const Token& after = tokens_.current();
    if (number && after.prevStartPos == column) warnRegisterCount(after.prevText, value, column);
    return field;
  }
  if (tokens_.is("#")) tokens_.advance();
  return readField('#');
}

// "SHL x, 3" shifts by the contents of register 3 in the standard syntax,
// which is rarely what a plain number means.
void OperandParser::warnRegisterCount(std::string_view number, std::int32_t value, int column) {
  if (!errors_.keepsWarnings()) return;
  const std::string text(number);
  errors_.reportWarning("shift count '" + text + "' names register " + std::to_string(value) +
                            " in the standard syntax; did you mean '#" + text + "'?",
                        column);
}

std::uint32_t OperandParser::parseOpcodeWord() {
  const bool immediate = tokens_.is("#");
  if (immediate) tokens_.advance();
  auto word = static_cast<std::uint32_t>(evaluator_.evaluateNumber());
  if (immediate) word ^= WORD_I_BIT;
  if ((word & WORD_CONDITION_MASK) == 0) word |= CONDITION_ALWAYS;
  return word;
}

void OperandParser::recordReturnInstruction() {
  scope_.labelRetOrg = scope_.labelRetOrg == -1 ? counters_.org : -2;
  scope_.moduleRetOrg = scope_.moduleRetOrg == -1 ? counters_.org : -2;
}

void OperandParser::parseOperands(std::uint32_t& word, OperandForm form, std::string_view pattern) {
  switch (form) {
    case OperandForm::None: return;
    case OperandForm::Return: recordReturnInstruction(); return;
    case OperandForm::Register: word |= readField('r') << WORD_DEST_SHIFT; return;
    case OperandForm::DestSourceOrImmediate:
      word |= readField('d');
      tokens_.expect(",");
      word |= parseSourceOrImmediate();
      return;
    case OperandForm::DestSource:
      word |= readField('d');
      tokens_.expect(",");
      word |= readField('s');
      return;
    case OperandForm::SourceDest:
      word |= readField('s');
      tokens_.expect(",");
      word |= readField('d');
      return;
    case OperandForm::SourceOrImmediateDest:
      word |= parseSourceOrImmediate();
      tokens_.expect(",");
      word |= readField('d');
      return;
    case OperandForm::SourceOptionalDest:
      word |= readField('s');
      if (tokens_.is(",")) {
        tokens_.advance();
        word |= readField('d');
      } else {
        word |= WORD_I_BIT;  // no destination
      }
      return;
    case OperandForm::DestJump:
      word |= readField('d');
      tokens_.expect(",");
      word |= parseJumpTarget();
      return;
    case OperandForm::OptionalImmediateDestJump:
      if (tokens_.is("#")) tokens_.advance();
      word |= readField('d');
      tokens_.expect(",");
      word |= parseJumpTarget();
      return;
    case OperandForm::Jump: word |= parseJumpTarget(); return;
    case OperandForm::Call: word |= parseCallTarget(); return;
    case OperandForm::DestCall:
      word |= readField('d');
      tokens_.expect(",");
      word |= parseCallTarget() >> WORD_DEST_SHIFT;
      return;
    case OperandForm::DestHubAddress:
      word |= readField('d');
      tokens_.expect(",");
      word |= parseHubAddress();
      return;
    case OperandForm::DestShiftCount:
      word |= readField('d');
      word |= parseShiftCount();
      return;
    case OperandForm::OpcodeWord: word = parseOpcodeWord(); return;
    case OperandForm::Other: reportUnsupported(pattern); return;
  }
}

void OperandParser::reportUnsupported(std::string_view pattern) {
  platform_.showMessage("Unsupported Operand : " + std::string(pattern), MessageKind::Error, "");
}

}  // namespace veltro
