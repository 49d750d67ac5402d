/*
 * Holds the instruction set as fixed text rows and turns them into parts at compile time, so these
 * rows need no parsing at run time. Two constant arrays feed the same reader, which picks a row's
 * kind by its length and then walks its bit template. Four accessors hand out spans over the
 * results, text and parts separately, and an element of a parts span describes the text at the
 * same index. Nothing here changes after compilation, so the accessors can be called in any order.
 * A row's position gives its table number, so a row inserted in the middle renumbers those after
 * it.
 */
#include "isa/TemplateRows.h"

#include <array>

namespace veltro {

namespace {

// Column layout of an instruction row: mnemonic in 1-7, operand pattern in
// 9-14, bit template from 16 on (groups of 6, 4, 4, 9 and 9), then an optional
// expansion marker. Condition rows hold the name in 1-15 and the code in 16-19;
// rows shorter than 16 characters are directive keywords.
constexpr std::array<std::string_view, 180> kBuiltInRows = {
    // The Propeller instruction set.
    "ABS     d,{#}s 101010 001i 1111 ddddddddd sssssssss",  // 1
    "ABSNEG  d,{#}s 101011 001i 1111 ddddddddd sssssssss",  // 2
    "ADD     d,{#}s 100000 001i 1111 ddddddddd sssssssss",  // 3
    "ADDABS  d,{#}s 100010 001i 1111 ddddddddd sssssssss",  // 4
    "ADDS    d,{#}s 110100 001i 1111 ddddddddd sssssssss",  // 5
    "ADDSX   d,{#}s 110110 001i 1111 ddddddddd sssssssss",  // 6
    "ADDX    d,{#}s 110010 001i 1111 ddddddddd sssssssss",  // 7
    "AND     d,{#}s 011000 001i 1111 ddddddddd sssssssss",  // 8
    "ANDN    d,{#}s 011001 001i 1111 ddddddddd sssssssss",  // 9
    "CALL    #c     010111 0011 1111 ????????? sssssssss",  // 10
    "CLKSET  d      000011 0001 1111 ddddddddd ------000",  // 11
    "CMP     d,{#}s 100001 000i 1111 ddddddddd sssssssss",  // 12
    "CMPS    d,{#}s 110000 000i 1111 ddddddddd sssssssss",  // 13
    // The chip writes CMPSUB's result unless NR is given, as for SUB.
    "CMPSUB  d,{#}s 111000 001i 1111 ddddddddd sssssssss",  // 14
    "CMPSX   d,{#}s 110001 000i 1111 ddddddddd sssssssss",  // 15
    "CMPX    d,{#}s 110011 000i 1111 ddddddddd sssssssss",  // 16
    "COGID   d      000011 0011 1111 ddddddddd ------001",  // 17
    "COGINIT d      000011 0001 1111 ddddddddd ------010",  // 18
    "COGSTOP d      000011 0001 1111 ddddddddd ------011",  // 19
    "DJNZ    d,{#}a 111001 001i 1111 ddddddddd sssssssss",  // 20
    "ENC     d,{#}s 000110 001i 1111 ddddddddd sssssssss *Mk2",  // 21
    "HUBOP   d,{#}s 000011 000i 1111 ddddddddd sssssssss",  // 22
    "JMP     {#}a   010111 000i 1111 --------- sssssssss",  // 23
    "JMPRET  ?,{#}a 010111 001i 1111 ddddddddd sssssssss",  // 24
    "LOCKCLR d      000011 0001 1111 ddddddddd ------111",  // 25
    "LOCKNEW d      000011 0011 1111 ddddddddd ------100",  // 26
    "LOCKRET d      000011 0001 1111 ddddddddd ------101",  // 27
    "LOCKSET d      000011 0001 1111 ddddddddd ------110",  // 28
    "MAX     d,{#}s 010011 001i 1111 ddddddddd sssssssss",  // 29
    "MAXS    d,{#}s 010001 001i 1111 ddddddddd sssssssss",  // 30
    "MIN     d,{#}s 010010 001i 1111 ddddddddd sssssssss",  // 31
    "MINS    d,{#}s 010000 001i 1111 ddddddddd sssssssss",  // 32
    "MOV     d,{#}s 101000 001i 1111 ddddddddd sssssssss",  // 33
    "MOVD    d,{#}s 010101 001i 1111 ddddddddd sssssssss",  // 34
    "MOVI    d,{#}s 010110 001i 1111 ddddddddd sssssssss",  // 35
    "MOVS    d,{#}s 010100 001i 1111 ddddddddd sssssssss",  // 36
    "MUL     d,{#}s 000100 001i 1111 ddddddddd sssssssss *Mk2",  // 37
    "MULS    d,{#}s 000101 001i 1111 ddddddddd sssssssss *Mk2",  // 38
    "MUXC    d,{#}s 011100 001i 1111 ddddddddd sssssssss",  // 39
    "MUXNC   d,{#}s 011101 001i 1111 ddddddddd sssssssss",  // 40
    "MUXNZ   d,{#}s 011111 001i 1111 ddddddddd sssssssss",  // 41
    "MUXZ    d,{#}s 011110 001i 1111 ddddddddd sssssssss",  // 42
    "NEG     d,{#}s 101001 001i 1111 ddddddddd sssssssss",  // 43
    "NEGC    d,{#}s 101100 001i 1111 ddddddddd sssssssss",  // 44
    "NEGNC   d,{#}s 101101 001i 1111 ddddddddd sssssssss",  // 45
    "NEGNZ   d,{#}s 101111 001i 1111 ddddddddd sssssssss",  // 46
    "NEGZ    d,{#}s 101110 001i 1111 ddddddddd sssssssss",  // 47
    "NOP            ------ ---- 0000 --------- ---------",  // 48
    "ONES    d,{#}s 000111 001i 1111 ddddddddd sssssssss *Mk2",  // 49
    "OPCODE  {#}k   kkkkkk kkkk kkkk kkkkkkkkk kkkkkkkkk",  // 50
    "OR      d,{#}s 011010 001i 1111 ddddddddd sssssssss",  // 51
    "RDBYTE  d,{#}m 000000 001i 1111 ddddddddd sssssssss",  // 52
    "RDLONG  d,{#}m 000010 001i 1111 ddddddddd sssssssss",  // 53
    "RDWORD  d,{#}m 000001 001i 1111 ddddddddd sssssssss",  // 54
    "RCL     d{,#n} 001101 001i 1111 ddddddddd sssssssss",  // 55
    "RCR     d{,#n} 001100 001i 1111 ddddddddd sssssssss",  // 56
    "RET     ret    010111 0001 1111 --------- ---------",  // 57
    "REV     d,{#}s 001111 001i 1111 ddddddddd sssssssss",  // 58
    "ROL     d{,#n} 001001 001i 1111 ddddddddd sssssssss",  // 59
    "ROR     d{,#n} 001000 001i 1111 ddddddddd sssssssss",  // 60
    "SAR     d{,#n} 001110 001i 1111 ddddddddd sssssssss",  // 61
    "SHL     d{,#n} 001011 001i 1111 ddddddddd sssssssss",  // 62
    "SHR     d{,#n} 001010 001i 1111 ddddddddd sssssssss",  // 63
    "SUB     d,{#}s 100001 001i 1111 ddddddddd sssssssss",  // 64
    "SUBABS  d,{#}s 100011 001i 1111 ddddddddd sssssssss",  // 65
    "SUBS    d,{#}s 110101 001i 1111 ddddddddd sssssssss",  // 66
    "SUBSX   d,{#}s 110111 001i 1111 ddddddddd sssssssss",  // 67
    "SUBX    d,{#}s 110011 001i 1111 ddddddddd sssssssss",  // 68
    "SUMC    d,{#}s 100100 001i 1111 ddddddddd sssssssss",  // 69
    "SUMNC   d,{#}s 100101 001i 1111 ddddddddd sssssssss",  // 70
    "SUMNZ   d,{#}s 100111 001i 1111 ddddddddd sssssssss",  // 71
    "SUMZ    d,{#}s 100110 001i 1111 ddddddddd sssssssss",  // 72
    "TEST    d,{#}s 011000 000i 1111 ddddddddd sssssssss",  // 73
    "TJNZ    d,{#}a 111010 000i 1111 ddddddddd sssssssss",  // 74
    "TJZ     d,{#}a 111011 000i 1111 ddddddddd sssssssss",  // 75
    "WAITCNT d,{#}s 111110 001i 1111 ddddddddd sssssssss",  // 76
    "WAITPEQ d,{#}s 111100 000i 1111 ddddddddd sssssssss",  // 77
    "WAITPNE d,{#}s 111101 000i 1111 ddddddddd sssssssss",  // 78
    "WAITVID d,{#}s 111111 000i 1111 ddddddddd sssssssss",  // 79
    "WRBYTE  d,{#}s 000000 000i 1111 ddddddddd sssssssss",  // 80
    "WRLONG  d,{#}s 000010 000i 1111 ddddddddd sssssssss",  // 81
    "WRWORD  d,{#}s 000001 000i 1111 ddddddddd sssssssss",  // 82
    "XOR     d,{#}s 011011 001i 1111 ddddddddd sssssssss",  // 83
    // Directive keywords.
    "_CLKMODE",  // 84
    "_CLKFREQ",  // 85
    "_XINFREQ",  // 86
    "ALIGN",  // 87
    "BYTE",  // 88
    "END",  // 89
    "EQU",  // 90
    "EXPORT",  // 91
    "FIT",  // 92
    "LINK",  // 93
    "LONG",  // 94
    "MODULE",  // 95
    "ORG",  // 96
    "OPTION",  // 97
    "OPTIONS",  // 98
    "OVERLAY",  // 99
    "RES",  // 100
    "SET",  // 101
    "TEXT",  // 102
    "WORD",  // 103
    // Condition prefixes.
    "IF_A           0001",  // 104
    "IF_AE          0011",  // 105
    "IF_ALWAYS      1111",  // 106
    "IF_B           1100",  // 107
    "IF_BE          1110",  // 108
    "IF_C           1100",  // 109
    "IF_C_AND_NZ    0100",  // 110
    "IF_C_AND_Z     1000",  // 111
    "IF_C_EQ_Z      1001",  // 112
    "IF_C_NE_Z      0110",  // 113
    "IF_C_OR_NZ     1101",  // 114
    "IF_C_OR_Z      1110",  // 115
    "IF_E           1010",  // 116
    "IF_NC          0011",  // 117
    "IF_NC_AND_NZ   0001",  // 118
    "IF_NC_AND_Z    0010",  // 119
    "IF_NC_OR_NZ    0111",  // 120
    "IF_NC_OR_Z     1011",  // 121
    "IF_NE          0101",  // 122
    "IF_NEVER       0000",  // 123
    "IF_NZ          0101",  // 124
    "IF_NZ_AND_C    0100",  // 125
    "IF_NZ_AND_NC   0001",  // 126
    "IF_NZ_OR_C     1101",  // 127
    "IF_NZ_OR_NC    0111",  // 128
    "IF_Z           1010",  // 129
    "IF_Z_AND_C     1000",  // 130
    "IF_Z_AND_NC    0010",  // 131
    "IF_Z_EQ_C      1001",  // 132
    "IF_Z_NE_C      0110",  // 133
    "IF_Z_OR_C      1110",  // 134
    "IF_Z_OR_NC     1011",  // 135
    // Alias mnemonics.
    "ASR     d{,#n} 001110 001i 1111 ddddddddd sssssssss",  // 136
    "BRA     {#}a   010111 000i 1111 --------- sssssssss",  // 137
    "BSR     #c     010111 0011 1111 ????????? sssssssss",  // 138
    "CLR     d      101000 0011 1111 ddddddddd 000000000",  // 139
    "DEC     d      100001 0011 1111 ddddddddd 000000001",  // 140
    "DECBNE  d,{#}a 111001 001i 1111 ddddddddd sssssssss",  // 141
    "DECBNZ  d,{#}a 111001 001i 1111 ddddddddd sssssssss",  // 142
    "DECBZC  d,{#}a 111001 001i 1111 ddddddddd sssssssss",  // 143
    "DECJNE  d,{#}a 111001 001i 1111 ddddddddd sssssssss",  // 144
    "DECJNZ  d,{#}a 111001 001i 1111 ddddddddd sssssssss",  // 145
    "DECJZC  d,{#}a 111001 001i 1111 ddddddddd sssssssss",  // 146
    "GET     d,{#}s 101000 001i 1111 ddddddddd sssssssss",  // 147
    "INC     d      100000 0011 1111 ddddddddd 000000001",  // 148
    "JSR     #c     010111 0011 1111 ????????? sssssssss",  // 149
    "LET     d,{#}s 101000 001i 1111 ddddddddd sssssssss",  // 150
    "PUT     {#}s,d 101000 001i 1111 ddddddddd sssssssss",  // 151
    "RTS     ret    010111 0001 1111 --------- ---------",  // 152
    "TSTAND  d,{#}s 011000 000i 1111 ddddddddd sssssssss",  // 153
    "TSTBEQ  d,{#}a 111011 000i 1111 ddddddddd sssssssss",  // 154
    "TSTBNE  d,{#}a 111010 000i 1111 ddddddddd sssssssss",  // 155
    "TSTBNZ  d,{#}a 111010 000i 1111 ddddddddd sssssssss",  // 156
    "TSTBZ   d,{#}a 111011 000i 1111 ddddddddd sssssssss",  // 157
    "TSTBZC  d,{#}a 111010 000i 1111 ddddddddd sssssssss",  // 158
    "TSTBZS  d,{#}a 111011 000i 1111 ddddddddd sssssssss",  // 159
    "TSTJEQ  d,{#}a 111011 000i 1111 ddddddddd sssssssss",  // 160
    "TSTJNE  d,{#}a 111010 000i 1111 ddddddddd sssssssss",  // 161
    "TSTJNZ  d,{#}a 111010 000i 1111 ddddddddd sssssssss",  // 162
    "TSTJZ   d,{#}a 111011 000i 1111 ddddddddd sssssssss",  // 163
    "TSTJZC  d,{#}a 111010 000i 1111 ddddddddd sssssssss",  // 164
    "TSTJZS  d,{#}a 111011 000i 1111 ddddddddd sssssssss",  // 165
    // Stack pseudo-instructions, expanded by their marker.
    "STKINIT d,{#}s 000000 000i 1111 ddddddddd sssssssss *STK",  // 166
    "PUSH    d,{#}s 000000 000i 1111 ddddddddd sssssssss *PSH",  // 167
    "PSH     d,{#}s 000000 000i 1111 ddddddddd sssssssss *PSH",  // 168
    "POP     s{,d}  000000 000i 1111 ddddddddd sssssssss *POP",  // 169
    "PUSHRET d,#c   000000 0001 1111 ddddddddd sssssssss *PUR",  // 170
    "PSHRET  d,#c   000000 0001 1111 ddddddddd sssssssss *PUR",  // 171
    "POPRET  d,#c   000000 0001 1111 ddddddddd sssssssss *POR",  // 172
    "PUTTOS  d,{#}s 000000 000i 1111 ddddddddd sssssssss *PTS",  // 173
    "SETTOS  d,{#}s 000000 000i 1111 ddddddddd sssssssss *PTS",  // 174
    "GETTOS  s,d    000000 0000 1111 ddddddddd sssssssss *GTS",  // 175
    "GTI     d,s    000000 0000 1111 ddddddddd sssssssss *GTI",  // 176
    "STI     s,d    000000 0000 1111 ddddddddd sssssssss *STI",  // 177
    "MOVII   d,s    000000 0000 1111 ddddddddd sssssssss *MVI",  // 178
    "REBOOT         000000 0000 1111 ddddddddd sssssssss *RST",  // 179
    "RESET          000000 0000 1111 ddddddddd sssssssss *RST",  // 180
};

// PIC-style mnemonics, added only for the /MPASM dialect.
constexpr std::array<std::string_view, 35> kPicRows = {
    "CLRW           101000 1011 1111 wwwwwwwww 000000000 *PWD",  // 181
    "TRISA          101000 0010 1111 111110110 wwwwwwwww *TWR",  // 182
    "TRISB          101000 0010 1111 111110111 wwwwwwwww *TWR",  // 183
    "RETURN  ret    010111 0001 1111 --------- ---------",  // 184
    "CALL    *c     010111 0011 1111 ????????? sssssssss",  // 185
    "GOTO    *a     010111 000i 1111 --------- sssssssss",  // 186
    "ADDLW   *k     100000 1111 1111 wwwwwwwww sssssssss *PWD",  // 187
    "ANDLW   *k     011000 1011 1111 wwwwwwwww sssssssss *PWD",  // 188
    "IORLW   *k     011010 1011 1111 wwwwwwwww sssssssss *PWD",  // 189
    "MOVLW   *k     101000 0011 1111 wwwwwwwww sssssssss *PWD",  // 190
    "SUBLW   *k     100001 1111 1111 wwwwwwwww sssssssss *PWD",  // 191
    "XORLW   *k     011011 1011 1111 wwwwwwwww sssssssss *PWD",  // 192
    "RETLW   *k     101000 0010 1111 wwwwwwwww sssssssss *PRW",  // 193
    "CLRF    *d     101000 1011 1111 ddddddddd 000000000 *PIC",  // 194
    "MOVWF   *t     101000 0010 1111 ddddddddd wwwwwwwww *PWS",  // 195
    "ADDWF   *s,?   100000 1110 1111 wwwwwwwww sssssssss *PWX",  // 196
    "ANDWF   *s,?   011000 1010 1111 wwwwwwwww sssssssss *PWX",  // 197
    "IORWF   *s,?   011010 1010 1111 wwwwwwwww sssssssss *PWX",  // 198
    "MOVF    *t,?   101000 1010 1111 wwwwwwwww sssssssss *PW?",  // 199
    "XORWF   *s,?   011011 1010 1111 wwwwwwwww sssssssss *PWX",  // 200
    "COMF    *d{,?} 011011 1010 1111 ddddddddd wwwwwwwww *NOT",  // 201
    "DECF    *d{,?} 100001 1011 1111 ddddddddd 000000001 *PDD",  // 202
    "DECFSNZ *d{,?} 100001 0011 1111 ddddddddd 000000001 *PDN",  // 203
    "DECFSZ  *d{,?} 100001 0011 1111 ddddddddd 000000001 *PDZ",  // 204
    "INCF    *d{,?} 100000 1011 1111 ddddddddd 000000001 *PII",  // 205
    "INCFSNZ *d{,?} 100000 0011 1111 ddddddddd 000000001 *PIN",  // 206
    "INCFSZ  *d{,?} 100000 0011 1111 ddddddddd 000000001 *PIZ",  // 207
    "NOTF    *d{,?} 011011 1010 1111 ddddddddd wwwwwwwww *NOT",  // 208
    "RLF     *d{,F} 001101 0111 1111 ddddddddd 000000001 *PIC",  // 209
    "RRF     *d{,F} 001100 0111 1111 ddddddddd 000000001 *PIC",  // 210
    "SUBWF   *d{,?} 100001 1110 1111 ddddddddd wwwwwwwww *PSU",  // 211
    "BCF     *d,b   011001 0011 1111 ddddddddd sssssssss *BBC",  // 212
    "BSF     *d,b   011010 0011 1111 ddddddddd sssssssss *BBS",  // 213
    "BTFSC   *d,b   ------ 0011 1111 ddddddddd sssssssss *BSC",  // 214
    "BTFSS   *d,b   ------ 0011 1111 ddddddddd sssssssss *BSS",  // 215
};

// The rows read while the program is compiled.
constexpr auto kBuiltInParts = ReadTemplateRows(kBuiltInRows);
// Traced for CLRW: the text is longer than 19 characters, so columns 1-7 give the keyword and
// columns 9-14, all blank, give an empty pattern and OperandForm::None. The template 101000 1011
// 1111 then fills the top 14 bits, the nine w characters and nine zeros shift in 18 zero bits, and
// the word becomes 0xA2FC0000. The asterisk that follows starts the marker, so *PWD is cut out as
// a view and adds no bits. An asterisk in the operand column, as in *k, is not taken for a marker
// because the template is read only from column 16 on.
constexpr auto kPicParts = ReadTemplateRows(kPicRows);
// A lower-case letter in a keyword stops the build here, since rows that arrive already read are
// not folded again. Only keywords are tested: patterns such as ret and d,{#}s must stay in lower
// case, because FormOf compares them exactly and would turn a differently written one into
// OperandForm::Other. Column positions and template lengths are not tested either. A template with
// 31 positions instead of 32 still compiles, with its bits one place too low, so count the groups
// of 6, 4, 4, 9 and 9 whenever a row is added or edited.
static_assert(KeywordsAreUpperCase(kBuiltInParts) && KeywordsAreUpperCase(kPicParts),
              "the built-in rows are written in upper case");

}  // namespace

// The span covers a constant array of views on string literals, so it and its elements stay valid
// for the whole run and the caller frees nothing. Indexes start at 0 while table numbers start at
// 1: index 0 is ABS, row 1, and index 179 is RESET, row 180. The array size is written out, so a
// row too many fails to compile, but a row too few leaves an empty view at the end, which the
// reader takes for a directive with an empty keyword. Change the size together with the rows, and
// the row ranges in the header with it.
std::span<const std::string_view> BuiltInTemplateRows() { return kBuiltInRows; }

// Numbering continues from the built-in rows, so index k is table row k + 181: CLRW at index 0 is
// row 181 and BTFSS at index 34 is row 215. This holds only while the built-in array keeps its 180
// rows; adding one there moves every number here. Keywords are not unique across the two arrays.
// CALL is row 10 with the pattern #c and also row 185 with *c, so code that searches both sets by
// name has to settle which of them wins. The rows are kept apart from the built-in ones so that a
// caller can leave them out.
std::span<const std::string_view> PicTemplateRows() { return kPicRows; }

// Keywords, markers and instruction patterns are views into the row literals, while a condition's
// pattern is the fixed text IF and a directive's is a lone asterisk. ADD at index 2 reads as
// 0x80BC0000: 100000 001i 1111 sets the opcode, the result bit and the condition 1111, and the
// letters count as 0. IF_A at index 103 has the code 0001, which is shifted left by 18 to give
// 0x40000. A directive such as ORG keeps 0 bits. PUSH and PSH both read as 0x003C0000 with the
// marker *PSH, and as the other stack rows have an opcode of 0 too, the marker is what tells them
// apart.
std::span<const TemplateRowParts> BuiltInTemplateParts() { return kBuiltInParts; }

// The operand form says little for these rows: CLRW, TRISA and TRISB read as None, RETURN as
// Return, and the other 31 as Other, because their patterns begin with an asterisk and are not in
// the reader's list. Code that needs their operands must look at operandPattern itself. The marker
// matters as much as the bits. DECFSNZ and DECFSZ both give 0x84FC0001 and differ only in *PDN and
// *PDZ, so dropping the marker would make them the same instruction. RETURN, CALL and GOTO have an
// empty marker. Fields written as w stay 0, whereas TRISA's destination is fixed, which gives
// 0xA0BFEC00.
std::span<const TemplateRowParts> PicTemplateParts() { return kPicParts; }

}  // namespace veltro
