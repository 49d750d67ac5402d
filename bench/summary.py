#!/usr/bin/env python3
"""Summarises the runs of bench/run.sh, in its output directory.

usage: summary.py CPU CORES VELTRO [VELTRO_WITH_WINDOWS]

Reads short.json, growth.json, big.json (hyperfine) and peak.txt, and
prints the table of medians, with ratios to /bin/true and to the chip
maker's assembler, the growth with the number of lines and the targets.
"""

import json
import sys

# The chip maker's assembler on the 15-image program, measured once on this
# machine; it is not run by the benchmark.
MAKER_MS = 89.0


def main():
    cpu, cores, cli = sys.argv[1:4]
    ui = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] else None
    builds = [("command-line build", cli)] + ([("build with windows", ui)] if ui else [])

    medians = {}
    for group in ("short", "growth", "big"):
        for result in json.load(open(group + ".json"))["results"]:
            medians[result["command"]] = result["median"]
    peaks = {}
    for line in open("peak.txt"):
        binary, cogs, million, quiet = line.split()
        peaks[binary] = (int(cogs), int(million), int(quiet))

    def median(binary, source):
        return medians["%s %s.ASM" % (binary, source)]

    true = medians["/bin/true"]

    def cell(binary, source):
        t = median(binary, source)
        if source == "TWO":
            return "%s (%.2f x `/bin/true`)" % (ms(t), t / true)
        if source == "COGS15":
            return "%s (%.3f x the maker's)" % (ms(t), t * 1000 / MAKER_MS)
        return "%s, %.1f MB" % (ms(t), peaks[binary][1] / 1024)

    print("Machine: %s, %s" % (cpu, cores))
    print()
    print("| Program | Lines | %s |" % " | ".join(name for name, _ in builds))
    print("|---|---:|" + "---:|" * len(builds))
    print("| `/bin/true` | | %s |" % " | ".join(ms(true) for _ in builds))
    for source in ("TWO", "COGS15", "MILLION"):
        print("| `%s.ASM` | %s | %s |" % (source, "{:,}".format(lines(source)),
                                         " | ".join(cell(binary, source) for _, binary in builds)))
    print()
    print("Command-line build: COGS2X.ASM %s, COGS4X.ASM %s, HALFMIL.ASM %s, MILLION.ASM without warnings (-w) %s, %.1f MB" % (
        ms(median(cli, "COGS2X")), ms(median(cli, "COGS4X")), ms(median(cli, "HALFMIL")),
        ms(medians["%s -w MILLION.ASM" % cli]), peaks[cli][2] / 1024))
    for name, binary in builds:
        cogs, million, _ = peaks[binary]
        print("Peak memory, %s: COGS15.ASM %.1f MB, MILLION.ASM %.1f MB" % (name, cogs / 1024, million / 1024))
    growth = [
        ("COGS2X/COGS15", median(cli, "COGS2X") / median(cli, "COGS15"), lines("COGS2X") / lines("COGS15")),
        ("COGS4X/COGS2X", median(cli, "COGS4X") / median(cli, "COGS2X"), lines("COGS4X") / lines("COGS2X")),
        ("MILLION/HALFMIL", median(cli, "MILLION") / median(cli, "HALFMIL"),
         lines("MILLION") / lines("HALFMIL")),
    ]
    print("Growth: " + ", ".join("%s %.2f (lines x%.2f)" % g for g in growth))
    print()

    for name, binary in builds:
        cogs = median(binary, "COGS15")
        print("Target, %s: COGS15.ASM <= 5 ms and <= 0.06 x %.0f ms: %s" % (
            name, MAKER_MS, verdict(cogs <= 0.005 and cogs * 1000 <= 0.06 * MAKER_MS)))
        print("Target, %s: TWO.ASM <= 2.0 x /bin/true: %s" % (name, verdict(median(binary, "TWO") <= 2 * true)))
        print("Target, %s: MILLION.ASM <= 1 s and <= 100 MB: %s" % (
            name, verdict(median(binary, "MILLION") <= 1.0 and peaks[binary][1] <= 100 * 1024)))
    print("Target, twice the lines in at most 2.2 times the time: %s" % verdict(max(g[1] for g in growth) <= 2.2))


def lines(source):
    with open(source + ".ASM", "rb") as f:
        return sum(1 for _ in f)


def ms(seconds):
    return "%.2f ms" % (seconds * 1000) if seconds < 0.1 else "%.0f ms" % (seconds * 1000)


def verdict(ok):
    return "met" if ok else "NOT met"


if __name__ == "__main__":
    main()
