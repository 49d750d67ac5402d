' stack.asm: a recursive routine on the software stack.
'
' sum adds n + (n-1) + ... + 1 to total by calling itself with n - 1.
' A Propeller call keeps its return address in the routine's RET, so
' before sum calls itself it pushes that RET (PUSHRET) and its own n
' (PUSH); after the inner call it takes both back (POP, POPRET).
' The result, 15 for n = 5, is shown on pins 16 to 23.

        ORG 0
entry   STKINIT sp, #stack          ' sp := stack - 1, and the stack routine
        MOV n, #5
        MOV total, #0
        CALL #sum
        SHL total, #16
        MOV OUTA, total
        MOV DIRA, ledMask
halt    JMP #halt

sum     TJZ n, #sum_ret             ' nothing left to add
        PUSHRET sp, #sum            ' this call's return address
        PUSH sp, n
        SUB n, #1
        CALL #sum                   ' total += (n - 1) + ... + 1
        POP sp, n
        POPRET sp, #sum
        ADD total, n
sum_ret RET

ledMask LONG $00FF_0000
sp      LONG 0
n       LONG 0
total   LONG 0
stack   RES 16                      ' two longs per level of recursion
