#!/usr/bin/env python3
"""Checks that the short first pass changes no output.

    tools/compare-first-passes.py VELTRO SOURCES [MUTANTS [SWITCH...]]

Assembles every source under SOURCES (a directory, e.g. the sources that
tools/record-outputs.sh records) and MUTANTS variants of each (lines dropped,
doubled or swapped, and characters such as "{", "/" or "[" put in), each
twice: as given, where the first pass may leave operands unread, and with
/DEBUG, which makes the first pass read every line whole. The exit status,
the image and the error file (less its switch line's " /DEBUG") must match.
Prints the cases that differ and exits 1 if there are any.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

INSERTS = ["{", "}", "/", "[", "]", "#", ",", " ", "'", '"', "{{", "}}", "/*", "*/", "x", "1", ":"]
MAX_SOURCE = 400_000


def mutate(data, rnd):
    lines = data.split(b"\n")
    for _ in range(rnd.randint(1, 3)):
        if not lines:
            break
        i = rnd.randrange(len(lines))
        op = rnd.randrange(5)
        if op == 0:
            del lines[i]
        elif op == 1:
            lines.insert(i, lines[i])
        elif op == 2:
            j = rnd.randrange(len(lines))
            lines[i], lines[j] = lines[j], lines[i]
        else:
            k = rnd.randint(0, len(lines[i]))
            lines[i] = lines[i][:k] + rnd.choice(INSERTS).encode() + lines[i][k:]
    return b"\n".join(lines)


def assemble(program, directory, data, switches):
    for name in os.listdir(directory):
        os.unlink(os.path.join(directory, name))
    with open(os.path.join(directory, "P.ASM"), "wb") as source:
        source.write(data)
    try:
        run = subprocess.run([program, "P.ASM"] + switches, cwd=directory, capture_output=True, timeout=30)
    except subprocess.TimeoutExpired:
        return ("timeout",)

    def read(name):
        path = os.path.join(directory, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as file:
            return file.read()

    errors = read("P.ERR")
    if errors is not None:
        errors = errors.replace(b" /DEBUG", b"")
    return (run.returncode, read("P.EEP"), errors)


def check(task):
    program, path, index, mutants, switches, out = task
    with open(path, "rb") as file:
        data = file.read()
    rnd = random.Random(index)
    directory = tempfile.mkdtemp(prefix="veltro-passes-")
    differing = []
    for k in range(mutants + 1):
        case = data if k == 0 else mutate(data, rnd)
        if assemble(program, directory, case, switches) != assemble(program, directory, case, switches + ["/DEBUG"]):
            kept = os.path.join(out, "differs-%d-%d.ASM" % (index, k))
            with open(kept, "wb") as file:
                file.write(case)
            differing.append(kept)
    shutil.rmtree(directory)
    return differing


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    mutants = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    switches = sys.argv[4:]
    sources = sorted(
        os.path.join(root, name)
        for root, _, names in os.walk(sys.argv[2])
        for name in names
        if os.path.getsize(os.path.join(root, name)) <= MAX_SOURCE
    )
    out = tempfile.mkdtemp(prefix="veltro-differs-")
    tasks = [(program, path, i, mutants, switches, out) for i, path in enumerate(sources)]
    with ProcessPoolExecutor() as pool:
        differing = [case for result in pool.map(check, tasks) for case in result]
    print("%d sources, %d cases, %d differ" % (len(sources), len(sources) * (mutants + 1), len(differing)))
    for case in differing:
        print(case)
    if not differing:
        shutil.rmtree(out)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
