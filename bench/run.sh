#!/bin/sh
# Times the whole veltro process on the generated benchmark sources.
#
#   bench/run.sh            build if needed, generate, check, time, summarise
#   RUNS=100 bench/run.sh   more runs for the short sources (default 60)
#   BENCH_CPU=3 bench/run.sh  the processor the timed runs are kept on
#                             (default: the last one; "" for no pinning)
#
# Pinning the runs to one processor (taskset) keeps a busy machine from
# moving them around, which otherwise spreads the times widely.
#
# Builds (Release) into build-bench and, when Qt 6 Widgets is installed, the
# build with windows into build-bench-ui; BUILD and UI_BUILD override them.
# The sources, the hyperfine results (*.json) and summary.txt go to bench/out/.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$bench")
build=${BUILD:-$root/build-bench}
uibuild=${UI_BUILD:-$root/build-bench-ui}
out=$bench/out
runs=${RUNS:-60}
bigruns=${BIG_RUNS:-10}

need() {
  command -v "$1" >/dev/null 2>&1 || { echo "run.sh: $1 is missing ($2)" >&2; exit 2; }
}
need cmake "apt-get install cmake"
need python3 "apt-get install python3"
need hyperfine "apt-get install hyperfine"
[ -x /usr/bin/time ] || { echo "run.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }

# --- builds -----------------------------------------------------------------
configure() {  # dir ui
  if [ ! -f "$1/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=Release -DVELTRO_WITH_UI="$2" >/dev/null
  fi
}
configure "$build" OFF
cmake --build "$build" --target veltro -j2 >/dev/null
veltro=$build/veltro

# Without Qt 6 Widgets this build has no windows and is not timed.
veltro_ui=
configure "$uibuild" ON
cmake --build "$uibuild" --target veltro -j2 >/dev/null
if ldd "$uibuild/veltro" | grep -q libQt6Widgets; then veltro_ui=$uibuild/veltro; fi

# --- sources ------------------------------------------------------------------
mkdir -p "$out"
if [ ! -f "$out/MILLION.ASM" ] || [ "$bench/gen.py" -nt "$out/MILLION.ASM" ]; then
  python3 "$bench/gen.py" "$out"
fi
cd "$out"
sources="COGS15 COGS2X COGS4X HALFMIL MILLION"

# Every source must assemble without error; report its size and image use.
for name in $sources; do
  if ! "$veltro" -w "$name.ASM" || [ -s "$name.ERR" ]; then
    echo "run.sh: $name.ASM does not assemble:" >&2
    cat "$name.ERR" >&2
    exit 1
  fi
done
if [ -n "$veltro_ui" ]; then
  # A compile must not start Qt: with a platform plugin that does not exist,
  # creating the QApplication would abort the program.
  if ! QT_QPA_PLATFORM=veltro-no-such-platform "$veltro_ui" COGS15.ASM 2>qt-check.txt; then
    echo "run.sh: the build with windows touched Qt during a compile:" >&2
    cat qt-check.txt >&2
    exit 1
  fi
fi

# --- timing -------------------------------------------------------------------
cpu_pin=${BENCH_CPU-$(($(nproc) - 1))}
pinned=
if [ -n "$cpu_pin" ] && command -v taskset >/dev/null 2>&1; then pinned="taskset -c $cpu_pin"; fi
time_short() {  # json-name binary source
  $pinned hyperfine -N --style basic --warmup 5 --runs "$runs" --export-json "$1.json" "$2 $3"
}
time_short cogs15 "$veltro" COGS15.ASM
time_short cogs2x "$veltro" COGS2X.ASM
time_short cogs4x "$veltro" COGS4X.ASM
[ -n "$veltro_ui" ] && time_short cogs15-ui "$veltro_ui" COGS15.ASM
$pinned hyperfine -N --style basic --warmup 1 --runs "$bigruns" --export-json halfmil.json "$veltro HALFMIL.ASM"
$pinned hyperfine -N --style basic --warmup 1 --runs "$bigruns" --export-json million.json "$veltro MILLION.ASM"

# Peak memory of one run each.
peak() {  # binary source -> kilobytes
  /usr/bin/time -v "$1" "$2" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}
echo "$(peak "$veltro" COGS15.ASM) $(peak "$veltro" MILLION.ASM)" >peak.txt

# --- summary ------------------------------------------------------------------
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
cores="$(nproc) processors"
[ -n "$pinned" ] && cores="$cores, runs kept on processor $cpu_pin"
qtlibs=
[ -n "$veltro_ui" ] && qtlibs=$(ldd "$veltro_ui" | grep -c 'libQt6')
python3 - "$cpu" "$cores" "$qtlibs" $sources <<'EOF' | tee summary.txt
import json, os, sys

cpu, cores, qtlibs = sys.argv[1:4]
sources = sys.argv[4:]

def median(name):
    if not os.path.exists(name + ".json"):
        return None
    return json.load(open(name + ".json"))["results"][0]["median"]

def lines(source):
    with open(source + ".ASM", "rb") as f:
        return sum(1 for _ in f)

def image_bytes(source):
    image = open(source + ".EEP", "rb").read()
    return max(i for i, b in enumerate(image) if b) + 1

def ms(seconds):
    return "%.1f ms" % (seconds * 1000) if seconds < 1 else "%.3f s" % seconds

times = {s: median(s.lower()) for s in sources}
ui = median("cogs15-ui")
peak_cogs, peak_million = (int(k) for k in open("peak.txt").read().split())

print("Machine: %s, %s" % (cpu, cores))
print()
print("| Source | Lines | Image | Median |")
print("|---|---:|---:|---:|")
for s in sources:
    print("| %s.ASM | %d | %d bytes | %s |" % (s, lines(s), image_bytes(s), ms(times[s])))
if ui is not None:
    print("| COGS15.ASM, build with windows | %d | %d bytes | %s |" % (lines("COGS15"), image_bytes("COGS15"), ms(ui)))
print()
print("Peak memory: COGS15.ASM %.1f MB, MILLION.ASM %.1f MB" % (peak_cogs / 1024, peak_million / 1024))
grow2 = times["COGS2X"] / times["COGS15"]
grow4 = times["COGS4X"] / times["COGS2X"]
growm = times["MILLION"] / times["HALFMIL"]
print("Growth: COGS2X/COGS15 %.2f, COGS4X/COGS2X %.2f, MILLION/HALFMIL %.2f (lines x%.2f, x%.2f, x%.2f)" % (
    grow2, grow4, growm, lines("COGS2X") / lines("COGS15"), lines("COGS4X") / lines("COGS2X"),
    lines("MILLION") / lines("HALFMIL")))
if qtlibs:
    print("Build with windows: links %s Qt 6 libraries; a compile creates no QApplication" % qtlibs)
print()

def verdict(ok):
    return "met" if ok else "NOT met"

print("Target COGS15.ASM <= 10 ms: %s" % verdict(times["COGS15"] <= 0.010))
if ui is not None:
    print("Target COGS15.ASM <= 10 ms with windows: %s" % verdict(ui <= 0.010))
print("Target MILLION.ASM <= 1 s: %s" % verdict(times["MILLION"] <= 1.0))
print("Target MILLION.ASM <= 100 MB: %s" % verdict(peak_million <= 100 * 1024))
print("Target 2x lines <= 2.2x time: %s" % verdict(max(grow2, grow4, growm) <= 2.2))
EOF
