' hello.asm: sends "Hello" over the serial transmit pin 30 at 115200 baud,
' 8 data bits, no parity, one stop bit, then keeps the line idle.

        _CLKMODE XTAL1 + PLL16X     ' 5 MHz crystal times 16: 80 MHz
        _XINFREQ 5_000_000

        ORG 0
start   OR OUTA, txMask             ' the idle line is high
        OR DIRA, txMask
        MOV pointer, textAddress
        MOV nextBit, CNT
        ADD nextBit, bitTime
:next   RDBYTE char, pointer WZ     ' the text ends with a zero byte
  IF_Z  JMP #idle
        CALL #sendByte
        ADD pointer, #1
        JMP #:next
idle    JMP #idle

' Sends the byte in char: a start bit, eight data bits (lowest first) and
' a stop bit, each one bit time long.
sendByte
        OR char, #$100              ' the stop bit
        SHL char, #1                ' the start bit
        MOV bits, #10
:bit    SHR char, #1 WC
        MUXC OUTA, txMask
        WAITCNT nextBit, bitTime
        DJNZ bits, #:bit
sendByte_ret
        RET

txMask      LONG |< 30
bitTime     LONG 80_000_000 / 115_200
textAddress LONG @message           ' the text's hub address
pointer     RES 1
nextBit     RES 1
char        RES 1
bits        RES 1

message     TEXT "Hello"
