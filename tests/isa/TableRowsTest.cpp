// Every template row parses to the keyword, operand pattern, marker and bits
// its text describes, and the row texts keep their column layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "isa/InstructionTable.h"
#include "isa/TemplateRows.h"

namespace veltro {
namespace {

// Checks that the instruction table turns each row text into the right keyword, pattern, marker
// and bits, and that the texts themselves keep the columns the parsing depends on. One
// hand-written list of expected rows serves both the parsed table and the raw texts, so its order
// must follow the table's. The tests fill a table either by a first-pass build or by adding texts
// one at a time, then read rows back by index or name. A build has to be given a symbol remover,
// because the PIC dialect removes the Propeller CALL; the one here ignores the request, since only
// the rows matter in these tests.
class NoSymbols : public SymbolRemover {
 public:
  void removeSymbol(std::string_view) override {}
};

// One expected row. The table's strings are compared with these C strings by content, and an empty
// string means that the row has no such part.
struct RowExpectation {
  // Counts from 1, because a lookup returns 0 for a name it does not find. The entry for row n
  // must sit at position n - 1 of the list: the layout test pairs entries with texts by position
  // and does not look at this field.
  int index;
  const char* keyword;
  // For an instruction this is the operand text as written in the row. Directives and conditions
  // have no operand column, so the parser reports "*" and "IF" for them, and the layout test uses
  // these two values to tell which length a row must have.
  const char* pattern;
  // The four characters after the bit columns, asterisk included. Whether this is empty decides if
  // the row text must be 51 or 56 characters long.
  const char* marker;
  // For MOV the groups 101000 0010 1111 fill bits 31-26, 25-22 and 21-18, and the 18 bits below
  // are zero, which gives 0xA0BC0000.
  std::uint32_t bits;
};

// Bits are the template's "1" characters read as a binary number; condition
// codes are shifted into bits 21-18.
const std::vector<RowExpectation> kRows = {
    {1, "ABS", "d,{#}s", "", 0xA8BC0000},
    {2, "ABSNEG", "d,{#}s", "", 0xACBC0000},
    {3, "ADD", "d,{#}s", "", 0x80BC0000},
    {4, "ADDABS", "d,{#}s", "", 0x88BC0000},
    {5, "ADDS", "d,{#}s", "", 0xD0BC0000},
    {6, "ADDSX", "d,{#}s", "", 0xD8BC0000},
    {7, "ADDX", "d,{#}s", "", 0xC8BC0000},
    {8, "AND", "d,{#}s", "", 0x60BC0000},
    {9, "ANDN", "d,{#}s", "", 0x64BC0000},
    {10, "CALL", "#c", "", 0x5CFC0000},
    {11, "CLKSET", "d", "", 0x0C7C0000},
    {12, "CMP", "d,{#}s", "", 0x843C0000},
    {13, "CMPS", "d,{#}s", "", 0xC03C0000},
    {14, "CMPSUB", "d,{#}s", "", 0xE0BC0000},
    {15, "CMPSX", "d,{#}s", "", 0xC43C0000},
    {16, "CMPX", "d,{#}s", "", 0xCC3C0000},
    {17, "COGID", "d", "", 0x0CFC0001},
    {18, "COGINIT", "d", "", 0x0C7C0002},
    {19, "COGSTOP", "d", "", 0x0C7C0003},
    {20, "DJNZ", "d,{#}a", "", 0xE4BC0000},
    {21, "ENC", "d,{#}s", "*Mk2", 0x18BC0000},
    {22, "HUBOP", "d,{#}s", "", 0x0C3C0000},
    {23, "JMP", "{#}a", "", 0x5C3C0000},
    {24, "JMPRET", "?,{#}a", "", 0x5CBC0000},
    {25, "LOCKCLR", "d", "", 0x0C7C0007},
    {26, "LOCKNEW", "d", "", 0x0CFC0004},
    {27, "LOCKRET", "d", "", 0x0C7C0005},
    {28, "LOCKSET", "d", "", 0x0C7C0006},
    {29, "MAX", "d,{#}s", "", 0x4CBC0000},
    {30, "MAXS", "d,{#}s", "", 0x44BC0000},
    {31, "MIN", "d,{#}s", "", 0x48BC0000},
    {32, "MINS", "d,{#}s", "", 0x40BC0000},
    {33, "MOV", "d,{#}s", "", 0xA0BC0000},
    {34, "MOVD", "d,{#}s", "", 0x54BC0000},
    {35, "MOVI", "d,{#}s", "", 0x58BC0000},
    {36, "MOVS", "d,{#}s", "", 0x50BC0000},
    {37, "MUL", "d,{#}s", "*Mk2", 0x10BC0000},
    {38, "MULS", "d,{#}s", "*Mk2", 0x14BC0000},
    {39, "MUXC", "d,{#}s", "", 0x70BC0000},
    {40, "MUXNC", "d,{#}s", "", 0x74BC0000},
    {41, "MUXNZ", "d,{#}s", "", 0x7CBC0000},
    {42, "MUXZ", "d,{#}s", "", 0x78BC0000},
    {43, "NEG", "d,{#}s", "", 0xA4BC0000},
    {44, "NEGC", "d,{#}s", "", 0xB0BC0000},
    {45, "NEGNC", "d,{#}s", "", 0xB4BC0000},
    {46, "NEGNZ", "d,{#}s", "", 0xBCBC0000},
    {47, "NEGZ", "d,{#}s", "", 0xB8BC0000},
    {48, "NOP", "", "", 0x00000000},
    {49, "ONES", "d,{#}s", "*Mk2", 0x1CBC0000},
    {50, "OPCODE", "{#}k", "", 0x00000000},
    {51, "OR", "d,{#}s", "", 0x68BC0000},
    {52, "RDBYTE", "d,{#}m", "", 0x00BC0000},
    {53, "RDLONG", "d,{#}m", "", 0x08BC0000},
    {54, "RDWORD", "d,{#}m", "", 0x04BC0000},
    {55, "RCL", "d{,#n}", "", 0x34BC0000},
    {56, "RCR", "d{,#n}", "", 0x30BC0000},
    {57, "RET", "ret", "", 0x5C7C0000},
    {58, "REV", "d,{#}s", "", 0x3CBC0000},
    {59, "ROL", "d{,#n}", "", 0x24BC0000},
    {60, "ROR", "d{,#n}", "", 0x20BC0000},
    {61, "SAR", "d{,#n}", "", 0x38BC0000},
    {62, "SHL", "d{,#n}", "", 0x2CBC0000},
    {63, "SHR", "d{,#n}", "", 0x28BC0000},
    {64, "SUB", "d,{#}s", "", 0x84BC0000},
    {65, "SUBABS", "d,{#}s", "", 0x8CBC0000},
    {66, "SUBS", "d,{#}s", "", 0xD4BC0000},
    {67, "SUBSX", "d,{#}s", "", 0xDCBC0000},
    {68, "SUBX", "d,{#}s", "", 0xCCBC0000},
    {69, "SUMC", "d,{#}s", "", 0x90BC0000},
    {70, "SUMNC", "d,{#}s", "", 0x94BC0000},
    {71, "SUMNZ", "d,{#}s", "", 0x9CBC0000},
    {72, "SUMZ", "d,{#}s", "", 0x98BC0000},
    {73, "TEST", "d,{#}s", "", 0x603C0000},
    {74, "TJNZ", "d,{#}a", "", 0xE83C0000},
    {75, "TJZ", "d,{#}a", "", 0xEC3C0000},
    {76, "WAITCNT", "d,{#}s", "", 0xF8BC0000},
    {77, "WAITPEQ", "d,{#}s", "", 0xF03C0000},
    {78, "WAITPNE", "d,{#}s", "", 0xF43C0000},
    {79, "WAITVID", "d,{#}s", "", 0xFC3C0000},
    {80, "WRBYTE", "d,{#}s", "", 0x003C0000},
    {81, "WRLONG", "d,{#}s", "", 0x083C0000},
    {82, "WRWORD", "d,{#}s", "", 0x043C0000},
    {83, "XOR", "d,{#}s", "", 0x6CBC0000},
    {84, "_CLKMODE", "*", "", 0x00000000},
    {85, "_CLKFREQ", "*", "", 0x00000000},
    {86, "_XINFREQ", "*", "", 0x00000000},
    {87, "ALIGN", "*", "", 0x00000000},
    {88, "BYTE", "*", "", 0x00000000},
    {89, "END", "*", "", 0x00000000},
    {90, "EQU", "*", "", 0x00000000},
    {91, "EXPORT", "*", "", 0x00000000},
    {92, "FIT", "*", "", 0x00000000},
    {93, "LINK", "*", "", 0x00000000},
    {94, "LONG", "*", "", 0x00000000},
    {95, "MODULE", "*", "", 0x00000000},
    {96, "ORG", "*", "", 0x00000000},
    {97, "OPTION", "*", "", 0x00000000},
    {98, "OPTIONS", "*", "", 0x00000000},
    {99, "OVERLAY", "*", "", 0x00000000},
    {100, "RES", "*", "", 0x00000000},
    {101, "SET", "*", "", 0x00000000},
    {102, "TEXT", "*", "", 0x00000000},
    {103, "WORD", "*", "", 0x00000000},
    {104, "IF_A", "IF", "", 0x00040000},
    {105, "IF_AE", "IF", "", 0x000C0000},
    {106, "IF_ALWAYS", "IF", "", 0x003C0000},
    {107, "IF_B", "IF", "", 0x00300000},
    {108, "IF_BE", "IF", "", 0x00380000},
    {109, "IF_C", "IF", "", 0x00300000},
    {110, "IF_C_AND_NZ", "IF", "", 0x00100000},
    {111, "IF_C_AND_Z", "IF", "", 0x00200000},
    {112, "IF_C_EQ_Z", "IF", "", 0x00240000},
    {113, "IF_C_NE_Z", "IF", "", 0x00180000},
    {114, "IF_C_OR_NZ", "IF", "", 0x00340000},
    {115, "IF_C_OR_Z", "IF", "", 0x00380000},
    {116, "IF_E", "IF", "", 0x00280000},
    {117, "IF_NC", "IF", "", 0x000C0000},
    {118, "IF_NC_AND_NZ", "IF", "", 0x00040000},
    {119, "IF_NC_AND_Z", "IF", "", 0x00080000},
    {120, "IF_NC_OR_NZ", "IF", "", 0x001C0000},
    {121, "IF_NC_OR_Z", "IF", "", 0x002C0000},
    {122, "IF_NE", "IF", "", 0x00140000},
    {123, "IF_NEVER", "IF", "", 0x00000000},
    {124, "IF_NZ", "IF", "", 0x00140000},
    {125, "IF_NZ_AND_C", "IF", "", 0x00100000},
    {126, "IF_NZ_AND_NC", "IF", "", 0x00040000},
    {127, "IF_NZ_OR_C", "IF", "", 0x00340000},
    {128, "IF_NZ_OR_NC", "IF", "", 0x001C0000},
    {129, "IF_Z", "IF", "", 0x00280000},
    {130, "IF_Z_AND_C", "IF", "", 0x00200000},
    {131, "IF_Z_AND_NC", "IF", "", 0x00080000},
    {132, "IF_Z_EQ_C", "IF", "", 0x00240000},
    {133, "IF_Z_NE_C", "IF", "", 0x00180000},
    {134, "IF_Z_OR_C", "IF", "", 0x00380000},
    {135, "IF_Z_OR_NC", "IF", "", 0x002C0000},
    {136, "ASR", "d{,#n}", "", 0x38BC0000},
    {137, "BRA", "{#}a", "", 0x5C3C0000},
    {138, "BSR", "#c", "", 0x5CFC0000},
    {139, "CLR", "d", "", 0xA0FC0000},
    {140, "DEC", "d", "", 0x84FC0001},
    {141, "DECBNE", "d,{#}a", "", 0xE4BC0000},
    {142, "DECBNZ", "d,{#}a", "", 0xE4BC0000},
    {143, "DECBZC", "d,{#}a", "", 0xE4BC0000},
    {144, "DECJNE", "d,{#}a", "", 0xE4BC0000},
    {145, "DECJNZ", "d,{#}a", "", 0xE4BC0000},
    {146, "DECJZC", "d,{#}a", "", 0xE4BC0000},
    {147, "GET", "d,{#}s", "", 0xA0BC0000},
    {148, "INC", "d", "", 0x80FC0001},
    {149, "JSR", "#c", "", 0x5CFC0000},
    {150, "LET", "d,{#}s", "", 0xA0BC0000},
    {151, "PUT", "{#}s,d", "", 0xA0BC0000},
    {152, "RTS", "ret", "", 0x5C7C0000},
    {153, "TSTAND", "d,{#}s", "", 0x603C0000},
    {154, "TSTBEQ", "d,{#}a", "", 0xEC3C0000},
    {155, "TSTBNE", "d,{#}a", "", 0xE83C0000},
    {156, "TSTBNZ", "d,{#}a", "", 0xE83C0000},
    {157, "TSTBZ", "d,{#}a", "", 0xEC3C0000},
    {158, "TSTBZC", "d,{#}a", "", 0xE83C0000},
    {159, "TSTBZS", "d,{#}a", "", 0xEC3C0000},
    {160, "TSTJEQ", "d,{#}a", "", 0xEC3C0000},
    {161, "TSTJNE", "d,{#}a", "", 0xE83C0000},
    {162, "TSTJNZ", "d,{#}a", "", 0xE83C0000},
    {163, "TSTJZ", "d,{#}a", "", 0xEC3C0000},
    {164, "TSTJZC", "d,{#}a", "", 0xE83C0000},
    {165, "TSTJZS", "d,{#}a", "", 0xEC3C0000},
    {166, "STKINIT", "d,{#}s", "*STK", 0x003C0000},
    {167, "PUSH", "d,{#}s", "*PSH", 0x003C0000},
    {168, "PSH", "d,{#}s", "*PSH", 0x003C0000},
    {169, "POP", "s{,d}", "*POP", 0x003C0000},
    {170, "PUSHRET", "d,#c", "*PUR", 0x007C0000},
    {171, "PSHRET", "d,#c", "*PUR", 0x007C0000},
    {172, "POPRET", "d,#c", "*POR", 0x007C0000},
    {173, "PUTTOS", "d,{#}s", "*PTS", 0x003C0000},
    {174, "SETTOS", "d,{#}s", "*PTS", 0x003C0000},
    {175, "GETTOS", "s,d", "*GTS", 0x003C0000},
    {176, "GTI", "d,s", "*GTI", 0x003C0000},
    {177, "STI", "s,d", "*STI", 0x003C0000},
    {178, "MOVII", "d,s", "*MVI", 0x003C0000},
    {179, "REBOOT", "", "*RST", 0x003C0000},
    {180, "RESET", "", "*RST", 0x003C0000},
    {181, "CLRW", "", "*PWD", 0xA2FC0000},
    {182, "TRISA", "", "*TWR", 0xA0BFEC00},
    {183, "TRISB", "", "*TWR", 0xA0BFEE00},
    {184, "RETURN", "ret", "", 0x5C7C0000},
    {185, "CALL", "*c", "", 0x5CFC0000},
    {186, "GOTO", "*a", "", 0x5C3C0000},
    {187, "ADDLW", "*k", "*PWD", 0x83FC0000},
    {188, "ANDLW", "*k", "*PWD", 0x62FC0000},
    {189, "IORLW", "*k", "*PWD", 0x6AFC0000},
    {190, "MOVLW", "*k", "*PWD", 0xA0FC0000},
    {191, "SUBLW", "*k", "*PWD", 0x87FC0000},
    {192, "XORLW", "*k", "*PWD", 0x6EFC0000},
    {193, "RETLW", "*k", "*PRW", 0xA0BC0000},
    {194, "CLRF", "*d", "*PIC", 0xA2FC0000},
    {195, "MOVWF", "*t", "*PWS", 0xA0BC0000},
    {196, "ADDWF", "*s,?", "*PWX", 0x83BC0000},
    {197, "ANDWF", "*s,?", "*PWX", 0x62BC0000},
    {198, "IORWF", "*s,?", "*PWX", 0x6ABC0000},
    {199, "MOVF", "*t,?", "*PW?", 0xA2BC0000},
    {200, "XORWF", "*s,?", "*PWX", 0x6EBC0000},
    {201, "COMF", "*d{,?}", "*NOT", 0x6EBC0000},
    {202, "DECF", "*d{,?}", "*PDD", 0x86FC0001},
    {203, "DECFSNZ", "*d{,?}", "*PDN", 0x84FC0001},
    {204, "DECFSZ", "*d{,?}", "*PDZ", 0x84FC0001},
    {205, "INCF", "*d{,?}", "*PII", 0x82FC0001},
    {206, "INCFSNZ", "*d{,?}", "*PIN", 0x80FC0001},
    {207, "INCFSZ", "*d{,?}", "*PIZ", 0x80FC0001},
    {208, "NOTF", "*d{,?}", "*NOT", 0x6EBC0000},
    {209, "RLF", "*d{,F}", "*PIC", 0x35FC0001},
    {210, "RRF", "*d{,F}", "*PIC", 0x31FC0001},
    {211, "SUBWF", "*d{,?}", "*PSU", 0x87BC0000},
    {212, "BCF", "*d,b", "*BBC", 0x64FC0000},
    {213, "BSF", "*d,b", "*BBS", 0x68FC0000},
    {214, "BTFSC", "*d,b", "*BSC", 0x00FC0000},
    {215, "BTFSS", "*d,b", "*BSS", 0x00FC0000},
};

// Compares a built table with the expected list, field by field. The checks do not stop at the
// first mismatch, so one run shows all the rows that differ. Callers assert the row count first,
// because this loop would not notice extra rows at the end of the table.
void ExpectRows(const InstructionTable& table, bool mpasm) {
  for (const RowExpectation& e : kRows) {
    // Leaving the loop here is right only while the list is sorted by index: the PIC-style rows,
    // 181 and up, must all come last.
    if (!mpasm && e.index > 180) break;
    SCOPED_TRACE("row " + std::to_string(e.index));
    const InstructionTemplate& row = table.row(e.index);
    // The PIC dialect brings its own CALL as row 185, so row 10 is renamed to keep lookups from
    // finding it. The old name is padded to 8 characters before the suffix, hence five blanks
    // after CALL. Pattern, marker and bits of the removed row stay as they were and are still
    // checked below.
    const std::string keyword = (mpasm && e.index == 10) ? "CALL     ( Removed )" : e.keyword;
    EXPECT_EQ(row.keyword, keyword);
    EXPECT_EQ(row.operandPattern, e.pattern);
    EXPECT_EQ(row.marker, e.marker);
    EXPECT_EQ(row.bits, e.bits);
  }
}

// Pass 1 is the pass that fills the table; a later pass would keep the rows it finds. The count is
// asserted so that a missing or additional row stops the test before many shifted rows are
// reported.
TEST(TableRowsTest, BuiltInRowsParseToTheirFields) {
  InstructionTable table;
  NoSymbols symbols;
  table.build(1, false, symbols);
  ASSERT_EQ(table.rowCount(), 180);
  ExpectRows(table, false);
}

// The 35 PIC-style rows are appended after the 180 common ones, so the indexes of the common rows
// are the same in both dialects.
TEST(TableRowsTest, PicRowsFollowTheBuiltInRows) {
  InstructionTable table;
  NoSymbols symbols;
  table.build(1, true, symbols);
  ASSERT_EQ(table.rowCount(), 215);
  ExpectRows(table, true);
}

// Goes through lookup by name instead of a fixed index, so it ties names to bits even if rows are
// reordered. With the PIC dialect off, CALL here is the Propeller row.
TEST(TableRowsTest, DocumentedBitTemplates) {
  InstructionTable table;
  NoSymbols symbols;
  table.build(1, false, symbols);
  EXPECT_EQ(table.row(table.find("CALL")).bits, 0x5CFC0000u);
  EXPECT_EQ(table.row(table.find("NOP")).bits, 0u);
  // A condition row carries only a four-bit code: 0001 shifted left by 18 is 0x00040000, and 1111
  // gives 0x003C0000.
  EXPECT_EQ(table.row(table.find("IF_A")).bits, 0x00040000u);
  EXPECT_EQ(table.row(table.find("IF_ALWAYS")).bits, 0x003C0000u);
  EXPECT_EQ(table.row(table.find("OPCODE")).bits, 0u);
  // ORG, IF_NEVER and NOP all have zero bits, so the bits cannot tell the kinds apart; the row has
  // to keep its kind separately.
  EXPECT_TRUE(table.row(table.find("ORG")).isDirective());
  EXPECT_TRUE(table.row(table.find("IF_NEVER")).isCondition());
  EXPECT_FALSE(table.row(table.find("MOV")).isDirective());
}

// The kind of a row is told by its length, so a stray blank would turn an
// instruction into something else.
TEST(TableRowsTest, RowTextsKeepTheColumnLayout) {
  // The begin and end iterators come from two separate calls, so both calls must return the same
  // sequence. The views only point at the row texts and do not copy them.
  std::vector<std::string_view> all(BuiltInTemplateRows().begin(), BuiltInTemplateRows().end());
  all.insert(all.end(), PicTemplateRows().begin(), PicTemplateRows().end());
  // Guards the indexing of the expected list below, which has one entry for each text of both
  // dialects, built-in rows first.
  ASSERT_EQ(all.size(), kRows.size());
  for (std::size_t k = 0; k < all.size(); ++k) {
    const std::string_view text = all[k];
    SCOPED_TRACE(std::string(text));
    const std::string_view pattern = kRows[k].pattern;
    if (pattern == "*") {
      // Bits start at column 15, counted from 0, so a text of at most 15 characters has no room
      // for any. That is what makes it a directive.
      EXPECT_LT(text.size(), 16u);
    } else if (pattern == "IF") {
      // 15 columns for the name and then four condition bits. The name may run through columns 7
      // and 14, as IF_NC_AND_NZ does at column 7, so the blank columns are not checked for these
      // rows.
      EXPECT_EQ(text.size(), 19u);
    } else {
      // The name and operand columns take 15 characters, and the bit groups of 6, 4, 4, 9 and 9
      // with four blanks between them take 36, making 51. A blank and a four-character marker
      // bring it to 56.
      EXPECT_EQ(text.size(), std::string_view(kRows[k].marker).empty() ? 51u : 56u);
      // These columns separate the name, the operands and the five bit groups. An instruction name
      // can therefore have at most 7 characters and an operand pattern at most 6.
      for (std::size_t blank : {7u, 14u, 21u, 26u, 31u, 41u}) EXPECT_EQ(text[blank], ' ');
    }
  }
}

// Rows added by hand follow the same rules as the built-in ones.
TEST(TableRowsTest, AddedRowsOfEachKind) {
  struct Case {
    const char* text;
    const char* keyword;
    const char* pattern;
    const char* marker;
    std::uint32_t bits;
  };
  // In order: a short text becomes a directive, trimmed and put in upper case; 0110 shifted left
  // by 18 gives 0x00180000; 32 ones fill the whole word; and a blank operand column gives an empty
  // pattern while the marker after the bits is still read.
  const std::vector<Case> cases = {
      {"  lbl  ", "LBL", "*", "", 0},
      {"IF_x           0110", "IF_X", "IF", "", 0x00180000},
      {"xyz     d,s    111111 1111 1111 111111111 111111111", "XYZ", "d,s", "", 0xFFFFFFFF},
      {"XYZ            000000 0000 0000 000000000 000000001 *ABC", "XYZ", "", "*ABC", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new table for each case, so the added row is always row 1.
    InstructionTable table;
    ASSERT_TRUE(table.addTemplate(c.text));
    const InstructionTemplate& row = table.row(1);
    EXPECT_EQ(row.keyword, c.keyword);
    EXPECT_EQ(row.operandPattern, c.pattern);
    EXPECT_EQ(row.marker, c.marker);
    EXPECT_EQ(row.bits, c.bits);
  }
}

// The built-in rows are read while the program is compiled; read from their
// texts at run time they give the same table.
TEST(TableRowsTest, RowsReadAtCompileTimeMatchTheirTexts) {
  InstructionTable built;
  NoSymbols symbols;
  built.build(1, false, symbols);
  // This table is never built, only added to, so its rows come from parsing the texts at run time
  // alone.
  InstructionTable fromTexts;
  for (std::string_view text : BuiltInTemplateRows()) ASSERT_TRUE(fromTexts.addTemplate(text));
  ASSERT_EQ(fromTexts.rowCount(), built.rowCount());
  for (int k = 1; k <= built.rowCount(); ++k) {
    SCOPED_TRACE(built.row(k).keyword);
    EXPECT_EQ(fromTexts.row(k).keyword, built.row(k).keyword);
    EXPECT_EQ(fromTexts.row(k).operandPattern, built.row(k).operandPattern);
    // The expected list has no column for the operand form, so this comparison covers a field that
    // the row checks above leave out.
    EXPECT_EQ(fromTexts.row(k).operands, built.row(k).operands);
    EXPECT_EQ(fromTexts.row(k).marker, built.row(k).marker);
    EXPECT_EQ(fromTexts.row(k).bits, built.row(k).bits);
  }
}

// The table's words become predefined symbols without a search for
// duplicates, so no two rows share a name; only the PIC-style CALL replaces
// the Propeller one, which is renamed first.
TEST(TableRowsTest, EveryRowHasItsOwnName) {
  // Holds views of the keywords, so the row parts must outlive it. Both loops share the set, which
  // also catches a PIC-style name that repeats a built-in one.
  std::set<std::string_view> names;
  for (const TemplateRowParts& row : BuiltInTemplateParts()) {
    // The second part of the insert result is false when the name was already there.
    EXPECT_TRUE(names.insert(row.keyword).second) << row.keyword;
  }
  for (const TemplateRowParts& row : PicTemplateParts()) {
    if (row.keyword == "CALL") continue;
    EXPECT_TRUE(names.insert(row.keyword).second) << row.keyword;
  }
}

// Fills the table with one repeated name, which works because adding a row does not reject
// duplicates: each takes a slot of its own.
TEST(TableRowsTest, TableHoldsAtMostItsCapacity) {
  InstructionTable table;
  for (int k = 0; k < InstructionTable::kCapacity; ++k) ASSERT_TRUE(table.addTemplate("ROW"));
  EXPECT_FALSE(table.addTemplate("EXTRA"));
  EXPECT_FALSE(table.addTemplate("   "));
  EXPECT_EQ(table.rowCount(), InstructionTable::kCapacity);
  // A refused row must leave no trace in the lookup either, not just in the count.
  EXPECT_EQ(table.find("EXTRA"), 0);
  // Lookup meets the newest row of a name first, so the result is the last index. This also shows
  // that the final slot is usable and linked in.
  EXPECT_EQ(table.find("ROW"), InstructionTable::kCapacity);
}

}  // namespace
}  // namespace veltro
