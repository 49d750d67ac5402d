/*
 * Matches the row's operand pattern, reads the operands left to right from the shared token stream
 * and ORs their values into the instruction word, shifted for the destination field and unshifted
 * for the source field. A choice that decides which expansion runs goes into the marker instead,
 * either as a new second character or as a whole new marker for the TRIS registers. Errors are
 * reported and parsing returns normally, so the word may then be incomplete.
 */
#include "isa/PicOperands.h"

#include "base/ErrorReporter.h"
#include "base/Platform.h"
#include "expr/Evaluator.h"
#include "isa/InstructionWord.h"
#include "isa/OperandParser.h"
#include "isa/References.h"
#include "lexer/TokenStream.h"

namespace veltro {
namespace {

// The direction registers that TRISA and TRISB stand for.
constexpr std::uint32_t kDirA = 0x1F6;
constexpr std::uint32_t kDirB = 0x1F7;

constexpr std::uint32_t kHighestBit = 8;

// The marker's second character carries the W destination and the STATUS bit.
void SetMarkerVariant(std::string& marker, char variant) {
  // Only index 1 changes, so "*PIZ" with 'W' becomes "*WIZ"; a marker shorter than two characters
  // stays as it is.
  if (marker.size() > 1) marker[1] = variant;
}

}  // namespace

void PicOperands::parse(std::uint32_t& word, std::string_view pattern, std::string& marker) {
  OperandParser& operands = parts_.operands;
  if (pattern == "*c") {
    // No shift is needed, because the value already covers both fields: return register 5 and
    // target register 3 give 5 * 512 + 3 = 2563.
    word |= static_cast<std::uint32_t>(parts_.references.parseCallTarget());
  } else if (pattern == "*a") {
    word |= WORD_I_BIT | operands.parseField('a');
  } else if (pattern == "*k") {
    skipHash();
    word |= operands.parseField('#');
  } else if (pattern == "*d") {
    word |= operands.parseField('r') << WORD_DEST_SHIFT;
  } else if (pattern == "*t") {
    const std::uint32_t tris = takeTrisRegister();
    if (tris != 0) marker = "*TWR";
    // The register field is parsed only when no TRIS name was consumed; otherwise the operand
    // after it would be read as the register.
    word |= (tris != 0 ? tris : operands.parseField('r')) << WORD_DEST_SHIFT;
  } else if (pattern == "*s,?" || pattern == "*t,?") {
    // Only "*t,?" looks for a TRIS name; with "*s,?" the token goes straight to the register
    // parser.
    const std::uint32_t tris = pattern == "*t,?" ? takeTrisRegister() : 0;
    word |= tris != 0 ? tris : operands.parseField('r');
    requiredDestination(word);
    if (tris != 0) marker = (word & WORD_I_BIT) != 0 ? "*TRD" : "*TCK";
  } else if (pattern == "*d{,?}") {
    word |= operands.parseField('r') << WORD_DEST_SHIFT;
    optionalDestination(marker);
  } else if (pattern == "*d{,F}") {
    word |= operands.parseField('r') << WORD_DEST_SHIFT;
    fileDestinationOnly();
  } else if (pattern == "*d,b") {
    bitOperands(word, marker);
  } else {
    parts_.platform.showMessage("Unsupported MpAsm Operand : " + std::string(pattern), MessageKind::Error, "");
  }
}

void PicOperands::skipHash() {
  if (parts_.tokens.is("#")) parts_.tokens.advance();
}

std::uint32_t PicOperands::takeTrisRegister() {
  TokenStream& tokens = parts_.tokens;
  // 0 can mean "neither" because both direction registers have nonzero addresses.
  const std::uint32_t tris = tokens.is("TRISA") ? kDirA : tokens.is("TRISB") ? kDirB : 0;
  if (tris != 0) tokens.advance();
  return tris;
}

// ", F" or ", 0" leaves the word alone; ", W" or ", 1" sets the I bit.
void PicOperands::requiredDestination(std::uint32_t& word) {
  TokenStream& tokens = parts_.tokens;
  if (!tokens.is(",")) {
    parts_.errors.reportError("Destination flag*");
    return;
  }
  tokens.advance();
  if (tokens.atEnd()) {
    parts_.errors.reportError("Destination flag*");
  } else if (tokens.is("F")) {
    tokens.advance();
  } else if (tokens.is("W")) {
    tokens.advance();
    word |= WORD_I_BIT;
  } else {
    // F and W are tested first, so only other tokens are read as a number; 0 changes nothing.
    const std::uint32_t flag = parts_.operands.parseField('k');
    if (flag == 1) word |= WORD_I_BIT;
    if (flag > 1) parts_.errors.reportError("Destination flag must be 0 or 1");
  }
}

// Without a ", " (or with nothing after it) the result goes back into f.
void PicOperands::optionalDestination(std::string& marker) {
  TokenStream& tokens = parts_.tokens;
  if (!tokens.is(",")) return;
  tokens.advance();
  // A trailing comma is accepted here and the marker keeps the row's own second character.
  if (tokens.atEnd()) return;
  if (tokens.is("F")) {
    tokens.advance();
  } else if (tokens.is("W")) {
    tokens.advance();
    SetMarkerVariant(marker, 'W');
  } else {
    // The value is signed, so a negative flag such as -1 is also reported.
    const std::int32_t flag = parts_.evaluator.evaluateNumber();
    if (flag == 1) SetMarkerVariant(marker, 'W');
    if (flag != 0 && flag != 1) parts_.errors.reportError("Destination flag must be 0 or 1");
  }
}

// RLF and RRF rotate f in place: only F or 0 may be written.
void PicOperands::fileDestinationOnly() {
  TokenStream& tokens = parts_.tokens;
  if (!tokens.is(",")) return;
  tokens.advance();
  // Unlike in optionalDestination, a comma with nothing after it is an error.
  if (tokens.atEnd()) {
    parts_.errors.reportError(",F*");
  } else if (tokens.is("F")) {
    tokens.advance();
  } else if (tokens.is("W")) {
    parts_.errors.reportError("Destination flag must be F or 0");
    // The refused W is still consumed, so parsing continues behind it.
    tokens.advance();
  } else if (parts_.evaluator.evaluateNumber() != 0) {
    parts_.errors.reportError("Destination flag must be F or 0");
  }
}

// f, b with the bit number in the source field, or STATUS, bit.
void PicOperands::bitOperands(std::uint32_t& word, std::string& marker) {
  TokenStream& tokens = parts_.tokens;
  if (tokens.is("STATUS")) {
    tokens.advance();
    // The word gets no operand bits on this path; the flag is passed on through the marker alone.
    statusBit(marker);
    return;
  }
  word |= parts_.operands.parseField('r') << WORD_DEST_SHIFT;
  tokens.expect(",");
  skipHash();
  const std::uint32_t bit = parts_.operands.parseField('r');
  word |= bit;
  if (bit > kHighestBit) parts_.errors.reportError("Can only operate on bits 0 to 8");
}

// STATUS bit 0 is the carry, bit 2 the zero flag; they may also be named.
void PicOperands::statusBit(std::string& marker) {
  TokenStream& tokens = parts_.tokens;
  tokens.expect(",");
  // The # is optional, so "STATUS, #2" and "STATUS, 2" both select 'Z'.
  skipHash();
  if (tokens.is("ZERO") || tokens.is("Z")) {
    tokens.advance();
    SetMarkerVariant(marker, 'Z');
  } else if (tokens.is("CARRY") || tokens.is("C")) {
    tokens.advance();
    SetMarkerVariant(marker, 'C');
  } else {
    const std::int32_t bit = parts_.evaluator.evaluateNonNegative();
    if (bit == 0) {
      SetMarkerVariant(marker, 'C');
    } else if (bit == 2) {
      SetMarkerVariant(marker, 'Z');
    } else {
      // Any other bit number, such as 1, leaves the marker unchanged.
      parts_.errors.reportError("Unsupported operation");
    }
  }
}

}  // namespace veltro
