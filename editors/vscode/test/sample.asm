; SYNTAX TEST "source.pasm" "the veltro grammar on a sample of every kind of word"
        ORG 0
;       ^^^ keyword.other.directive.pasm
start   MOV count, #5           ' a line comment
; <----- entity.name.label.pasm
;       ^^^ keyword.mnemonic.pasm
;                  ^ keyword.operator.immediate.pasm
;                   ^ constant.numeric.decimal.pasm
;                               ^^^^^^^^^^^^^^^^ comment.line.pasm
:loop   IF_NZ ADD total, count WZ, WC
; <----- entity.name.label.local.pasm
;       ^^^^^ keyword.control.condition.pasm
;             ^^^ keyword.mnemonic.pasm
;                              ^^ keyword.other.effect.pasm
;                                  ^^ keyword.other.effect.pasm
        DJNZ count, #:loop      ; another comment
;       ^^^^ keyword.mnemonic.pasm
;                    ^^^^^ variable.other.label.local.pasm
;                               ^^^^^^^^^^^^^^^^^ comment.line.pasm
        MOV OUTA, #$1F { inline } WZ
;           ^^^^ variable.language.register.pasm
;                  ^^^ constant.numeric.hex.pasm
;                      ^^^^^^^^^^ comment.block.pasm
;                                 ^^ keyword.other.effect.pasm
        MOV DIRA, #%1010
;           ^^^^ variable.language.register.pasm
;                  ^^^^^ constant.numeric.binary.pasm
        mov dira, #0b1010 wc
;       ^^^ keyword.mnemonic.pasm
;           ^^^^ variable.language.register.pasm
;                  ^^^^^^ constant.numeric.binary.pasm
;                         ^^ keyword.other.effect.pasm
limit   EQU POSX
; <----- entity.name.label.pasm
;       ^^^ keyword.other.directive.pasm
;           ^^^^ constant.language.pasm
msg     BYTE "it's ""quoted""", 0
;            ^^^^^^^^^^^^^^^^^ string.quoted.double.pasm
;                  ^^ constant.character.escape.pasm
        MODULE blink
;       ^^^^^^ keyword.other.directive.pasm
        END MODULE
;       ^^^^^^^^^^ keyword.other.directive.pasm
{{ a block comment
; <------------------ comment.block.documentation.pasm
   over two lines }}
; <-------------------- comment.block.documentation.pasm
'#DONE
; <------ comment.line.control.pasm
