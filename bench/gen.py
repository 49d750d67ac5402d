#!/usr/bin/env python3
"""Writes the benchmark sources for veltro into one directory.

COGS15.ASM   15 cog images: ORG 0, 480 instructions and 8 data longs each,
             with comment lines (about 8,800 lines, 29 KB of image).
COGS2X.ASM   COGS15.ASM with comment and EQU lines woven in: 2x the lines.
COGS4X.ASM   the same at 4x the lines; the image is the one of COGS15.ASM.
MILLION.ASM  1,000,000 lines: comments, EQU and SET with expressions, and
             500 ORG sections with a little code and data each.
HALFMIL.ASM  the first half of the sections of MILLION.ASM (about 500,000
             lines), to show the growth where start-up does not count.

Every source assembles without error. The output is the same on every run
(a fixed random seed), so timings of different builds compare.

usage: gen.py OUTDIR
"""

import os
import random
import sys

COG_COUNT = 15
COG_INSTRUCTIONS = 480
COG_DATA_LONGS = 8
SUBROUTINE_LENGTH = 40  # instructions of each cog's subroutine, RET included

MILLION_LINES = 1_000_000
MILLION_SECTIONS = 500

CONDITIONS = ["IF_Z", "IF_NZ", "IF_C", "IF_NC", "IF_A", "IF_BE", "IF_C_OR_Z",
              "IF_NC_AND_NZ", "IF_Z_EQ_C", "IF_NEVER", "IF_ALWAYS", "IF_E", "IF_NE"]
# Two-operand instructions with a register destination and a register or
# immediate source.
ALU_OPS = ["MOV", "ADD", "SUB", "AND", "ANDN", "OR", "XOR", "CMP", "CMPS",
           "CMPSUB", "MIN", "MAX", "MINS", "MAXS", "ADDS", "SUBS", "ADDX",
           "SUBX", "TEST", "MUXC", "MUXNC", "MUXZ", "MUXNZ", "NEG", "ABS",
           "NEGC", "SUMC", "SUMZ", "MOVS", "MOVD", "MOVI", "REV"]
SHIFT_OPS = ["SHL", "SHR", "SAR", "ROL", "ROR", "RCL", "RCR"]
HUB_OPS = ["RDLONG", "RDWORD", "RDBYTE", "WRLONG", "WRWORD", "WRBYTE"]
EFFECTS = ["WZ", "WC", "WZ, WC", "WC WZ", "NR", "WZ NR", "WR"]
# Label names are words with the number of their cog image or section
# appended, so they begin with many different letters as real labels do.
DATA_WORDS = ["count", "mask", "delay", "time", "pins", "bits", "buffer",
              "pointer", "sample", "state", "result", "temp", "index",
              "limit", "period", "phase", "level", "width", "address",
              "offset", "flags", "speed", "total", "xpos", "ypos", "zone",
              "error", "gain", "quota", "rate", "null", "value"]
JUMP_WORDS = ["loop", "wait", "next", "done", "again", "skip", "retry",
              "check", "send", "read", "write", "shift", "update", "idle",
              "fetch", "store", "test", "begin", "finish", "exit", "poll",
              "home", "jump", "keep", "over", "quit", "reset", "tick",
              "vsync", "hsync", "frame", "carry"]
ROUTINE_WORDS = ["transmit", "receive", "convert", "scan", "measure",
                 "compute", "filter", "draw", "mix", "blink", "decode",
                 "encode", "play", "average", "keypad"]
CONSTANT_WORDS = ["baud", "clocks", "pin", "bitrate", "divider", "columns",
                  "rows", "height", "lines", "kbits", "ticks", "mode",
                  "quantum", "volume", "origin", "voltage", "scale",
                  "window", "entries", "factor", "jitter", "umax", "gap"]
assert not set(CONSTANT_WORDS) & set(DATA_WORDS + JUMP_WORDS + ROUTINE_WORDS)
assert not set(DATA_WORDS) & set(JUMP_WORDS + ROUTINE_WORDS)
COMMENT_WORDS = ["loop", "counter", "pin", "mask", "delay", "the", "next",
                 "value", "state", "buffer", "pointer", "sample", "clock",
                 "bit", "byte", "result", "carry", "zero", "flag", "phase"]


def comment_text(rng):
    return " ".join(rng.choice(COMMENT_WORDS) for _ in range(rng.randint(3, 9)))


def comment_line(rng):
    style = rng.random()
    if style < 0.7:
        return "' " + comment_text(rng)
    if style < 0.9:
        return "        ' " + comment_text(rng)
    return "; " + comment_text(rng)


def number_text(rng, low, high):
    """A value in [low, high], written in one of the number notations."""
    value = rng.randint(low, high)
    style = rng.random()
    if style < 0.5:
        return str(value), value
    if style < 0.8:
        return "$%X" % value, value
    return "%" + format(value, "b"), value


def expression_text(rng):
    """A constant expression: literals, operators and parentheses, never a
    division by zero and no names, so every value is known where it stands."""
    parts = [number_text(rng, 0, 4095)[0]]
    for _ in range(rng.randint(1, 5)):
        operator = rng.choice(["+", "-", "*", "/", "//", "<<", ">>", "&", "|",
                               "^", "MIN", "MAX", "~>", "<-", "->", "AND", "OR"])
        operand = number_text(rng, 1, 31 if operator in ("<<", ">>", "~>", "<-", "->") else 999)[0]
        if rng.random() < 0.2:
            operand = "(" + operand + " + " + number_text(rng, 1, 99)[0] + ")"
        parts.append(operator + " " + operand)
    text = " ".join(parts)
    if rng.random() < 0.3:
        text = rng.choice(["-", "!", "|<", ">|", "SQRT ", "ABS "]) + "(" + text + ")"
    return text


# ---------------------------------------------------------------- COGS15 --

class CogWriter:
    """The lines of one cog image: a main part with jump labels, a
    subroutine with its _ret label, and the data longs. The labels are
    global, so the EQU lines woven in by padded_lines break no scope."""

    # The main part takes a jump label every 16 instructions.
    assert (COG_INSTRUCTIONS - SUBROUTINE_LENGTH) // 16 <= len(JUMP_WORDS)

    def __init__(self, rng, number):
        self.rng = rng
        self.number = number
        suffix = str(number)
        self.data = [word + suffix for word in rng.sample(DATA_WORDS, COG_DATA_LONGS)]
        self.jump_names = [word + suffix for word in rng.sample(JUMP_WORDS, len(JUMP_WORDS))]
        self.routine = ROUTINE_WORDS[number % len(ROUTINE_WORDS)] + suffix
        self.lines = []
        self.targets = []

    def register(self):
        return self.rng.choice(self.data)

    def source_operand(self):
        if self.rng.random() < 0.45:
            return "#" + number_text(self.rng, 0, 511)[0]
        return self.register()

    def decorate(self, text, effects=True, condition=True):
        rng = self.rng
        if condition and rng.random() < 0.3:
            text = rng.choice(CONDITIONS) + " " + text
        else:
            text = "        " + text
        if effects and rng.random() < 0.35:
            text += " " + rng.choice(EFFECTS)
        if rng.random() < 0.25:
            text = text.ljust(40) + "' " + comment_text(rng)
        return text

    def instruction(self, jumps):
        rng = self.rng
        kind = rng.random()
        if jumps and self.targets and kind < 0.12:
            target = rng.choice(self.targets)
            form = rng.random()
            if form < 0.4:
                return self.decorate("JMP #" + target, effects=False)
            if form < 0.7:
                return self.decorate("DJNZ %s, #%s" % (self.register(), target), effects=False)
            return self.decorate("%s %s, #%s" % (rng.choice(["TJZ", "TJNZ"]), self.register(), target),
                                 effects=False)
        if jumps and kind < 0.15:
            return self.decorate("CALL #" + self.routine, effects=False)
        if kind < 0.25:
            return self.decorate("%s %s, #%d" % (rng.choice(SHIFT_OPS), self.register(), rng.randint(0, 31)))
        if kind < 0.30:
            return self.decorate("%s %s, %s" % (rng.choice(HUB_OPS), self.register(), self.register()),
                                 effects=False)
        if kind < 0.32:
            return self.decorate("WAITCNT %s, %s" % (self.register(), self.source_operand()), effects=False)
        if kind < 0.33:
            return self.decorate("NOP", effects=False, condition=False)
        return self.decorate("%s %s, %s" % (rng.choice(ALU_OPS), self.register(), self.source_operand()))

    def comment_lines(self):
        # About one comment line for every five instructions.
        if self.rng.random() < 0.2:
            self.lines.append(comment_line(self.rng))

    def write(self):
        rng = self.rng
        self.lines += ["", "' ---- cog image %d ----" % self.number, "        ORG 0"]
        main_length = COG_INSTRUCTIONS - SUBROUTINE_LENGTH
        self.lines.append("start%d  MOV %s, #%d" % (self.number, self.data[0], rng.randint(0, 511)))
        for index in range(1, main_length):
            self.comment_lines()
            line = self.instruction(jumps=True)
            if index % 16 == 0:
                label = self.jump_names[index // 16 - 1]
                self.targets.append(label)
                line = (label + " ").ljust(8) + line.lstrip()
            self.lines.append(line)
        self.lines.append(self.routine)
        for _ in range(SUBROUTINE_LENGTH - 1):
            self.comment_lines()
            self.lines.append(self.instruction(jumps=False))
        self.lines.append(self.routine + "_ret RET")
        for name in self.data:
            self.lines.append("%-11s LONG %s" % (name, number_text(rng, 1, 0x7FFFFFFF)[0]))
        return self.lines


def cogs15_lines():
    rng = random.Random(15)
    lines = ["' COGS15.ASM: fifteen cog images of 480 instructions and 8 data longs."]
    for number in range(COG_COUNT):
        lines += CogWriter(rng, number).write()
    return lines


def padded_lines(lines, factor):
    """The source with comment and EQU lines woven in after every line, so
    it holds `factor` times as many lines; about one added line in eight is
    an EQU, which keeps the symbol table well under its 10,000 entries."""
    rng = random.Random(factor)
    result = []
    equ_count = 0
    for line in lines:
        result.append(line)
        for _ in range(factor - 1):
            if rng.random() < 0.125:
                equ_count += 1
                name = rng.choice(CONSTANT_WORDS) + str(equ_count)
                result.append("%-11s EQU %s" % (name, expression_text(rng)))
            else:
                result.append(comment_line(rng))
    return result


# --------------------------------------------------------------- MILLION --

# SET gives these few names new values again and again.
SET_NAMES = ["sum", "acc", "tally", "bias", "run", "pos", "mix", "dither"]


def section_lines(rng, number, length):
    """One ORG section of `length` lines: 12 instructions, 4 data longs, 7
    EQUs, and SET and comment lines for the rest (with one block comment)."""
    suffix = str(number)
    routine = rng.choice(ROUTINE_WORDS) + suffix
    mask, count, pointer, value = [word + suffix for word in rng.sample(DATA_WORDS, 4)]
    constants = [word + suffix for word in rng.sample(CONSTANT_WORDS, 7)]
    equs = ["%-11s EQU %s" % (name, expression_text(rng)) for name in constants[1:]]
    repeat, repeat_value = number_text(rng, 1, 200)
    equs.append("%-11s EQU %s + 0" % (constants[0], repeat))
    code = [
        "        ORG 0",
        "%-7s MOV %s, #%s WZ" % (routine, count, constants[0]),
        "        MOV %s, PAR" % pointer,
        ":loop   RDLONG %s, %s WZ" % (value, pointer),
        "  IF_Z  JMP #:skip",
        "        ADD %s, #%d WC    ' %s" % (value, rng.randint(0, 511), comment_text(rng)),
        "  IF_C  XOR %s, %s" % (value, mask),
        "        WRLONG %s, %s" % (value, pointer),
        "        ADD %s, #4" % pointer,
        ":skip   DJNZ %s, #:loop" % count,
        "        SHL %s, #%d WZ, WC" % (value, rng.randint(0, 31)),
        "  IF_NZ MOV OUTA, %s" % value,
        "        JMP #%s" % routine,
        "%-11s LONG %s" % (mask, rng.choice(SET_NAMES)),
        "%-11s LONG %s" % (count, repeat_value),
        "%-11s LONG 0" % pointer,
        "%-11s LONG (%s) & $FFFF" % (value, expression_text(rng)),
    ]
    block = ["{ block comment of section %d" % number] + \
            ["  " + comment_text(rng) for _ in range(4)] + ["}"]
    head = ["", "' ==== section %d ====" % number] + equs
    body_length = length - len(head) - len(code) - len(block)
    body = []
    for _ in range(body_length):
        if rng.random() < 0.45:
            body.append("%-7s SET %s" % (rng.choice(SET_NAMES), expression_text(rng)))
        elif rng.random() < 0.1:
            body.append("")
        else:
            body.append(comment_line(rng))
    # The SETs come before the code, so the data longs see their values.
    middle = len(body) // 2
    return head + body[:middle] + block + body[middle:] + code


def million_lines(sections):
    rng = random.Random(1_000_000)
    lines = ["' MILLION.ASM: comments, EQU and SET with expressions, and ORG sections."]
    lines += ["%-7s SET 0" % name for name in SET_NAMES]
    per_section = (MILLION_LINES - len(lines)) // MILLION_SECTIONS
    spare = MILLION_LINES - len(lines) - per_section * MILLION_SECTIONS
    for number in range(sections):
        length = per_section + (spare if number == MILLION_SECTIONS - 1 else 0)
        lines += section_lines(rng, number, length)
    return lines


def write_source(directory, name, lines):
    path = os.path.join(directory, name)
    with open(path, "w", newline="\n") as file:
        file.write("\n".join(lines) + "\n")
    print("%-12s %9d lines" % (name, len(lines)))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    directory = sys.argv[1]
    os.makedirs(directory, exist_ok=True)
    cogs = cogs15_lines()
    write_source(directory, "COGS15.ASM", cogs)
    write_source(directory, "COGS2X.ASM", padded_lines(cogs, 2))
    write_source(directory, "COGS4X.ASM", padded_lines(cogs, 4))
    write_source(directory, "MILLION.ASM", million_lines(MILLION_SECTIONS))
    write_source(directory, "HALFMIL.ASM", million_lines(MILLION_SECTIONS // 2))


if __name__ == "__main__":
    main()
