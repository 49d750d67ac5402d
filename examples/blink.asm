' blink.asm: a cog that toggles pin 16 twice a second.
'
' No _CLKMODE is given, so the chip runs on its internal fast RC
' oscillator (about 12 MHz): 6,000,000 clocks are half a second.

        ORG 0
start   OR DIRA, pinMask            ' pin 16 is an output
        MOV nextTime, CNT
        ADD nextTime, halfSecond
loop    XOR OUTA, pinMask           ' toggle the pin
        WAITCNT nextTime, halfSecond
        JMP #loop

pinMask     LONG |< 16
halfSecond  LONG 6_000_000
nextTime    RES 1
