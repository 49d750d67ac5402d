#!/bin/sh
# Times the whole veltro process on the generated benchmark sources, in the
# command-line build and in the build with windows, side by side.
#
#   bench/run.sh            build if needed, generate, check, time, summarise
#   RUNS=100 bench/run.sh   more runs for the short sources (default 60)
#   BENCH_CPU=3 bench/run.sh  the processor the timed runs are kept on
#                             (default: the last one; "" for no pinning)
#
# Pinning the runs to one processor (taskset) keeps a busy machine from
# moving them around, which otherwise spreads the times widely.
#
# Builds (Release) the command-line build into build-bench and, when Qt 6
# Widgets is installed, the build with windows (the program and its window
# module) into build-bench-ui; BUILD and UI_BUILD override them. Each group
# of runs is one hyperfine call holding both builds, with /bin/true as the
# floor of an empty process. The sources, the hyperfine results (*.json) and
# summary.txt (bench/summary.py) go to bench/out/. The generated sources
# give warnings; MILLION.ASM is also timed without them (-w).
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
    cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=Release -DVELTRO_WITH_UI="$2" -DVELTRO_BUILD_TESTS=OFF >/dev/null
  fi
}
configure "$build" OFF
cmake --build "$build" --target veltro -j2 >/dev/null
veltro=$build/veltro

# Without Qt 6 Widgets the second build has no window module and is not timed.
veltro_ui=
configure "$uibuild" ON
cmake --build "$uibuild" --target veltro -j2 >/dev/null
if [ -f "$uibuild/veltro-windows.so" ]; then veltro_ui=$uibuild/veltro; fi

# --- sources ------------------------------------------------------------------
mkdir -p "$out"
if [ ! -f "$out/MILLION.ASM" ] || [ "$bench/gen.py" -nt "$out/MILLION.ASM" ]; then
  python3 "$bench/gen.py" "$out"
fi
cd "$out"
printf '        ORG     0\r\n        NOP\r\n' >TWO.ASM

# Every source must assemble without error, in both builds.
for binary in "$veltro" $veltro_ui; do
  for name in TWO COGS15 COGS2X COGS4X HALFMIL MILLION; do
    if ! "$binary" -w "$name.ASM" || [ -s "$name.ERR" ]; then
      echo "run.sh: $name.ASM does not assemble with $binary:" >&2
      cat "$name.ERR" >&2
      exit 1
    fi
  done
done
if [ -n "$veltro_ui" ]; then
  # The program links no Qt, and a compile never opens the window module:
  # with a platform that does not exist, starting Qt would end the program.
  if ldd "$veltro_ui" | grep 'libQt6' >&2; then
    echo "run.sh: $veltro_ui links Qt" >&2
    exit 1
  fi
  if ! QT_QPA_PLATFORM=veltro-no-such-platform "$veltro_ui" -w COGS15.ASM 2>qt-check.txt || [ -s qt-check.txt ]; then
    echo "run.sh: the build with windows touched its windows during a compile:" >&2
    cat qt-check.txt >&2
    exit 1
  fi
fi

# --- timing -------------------------------------------------------------------
cpu_pin=${BENCH_CPU-$(($(nproc) - 1))}
pinned=
if [ -n "$cpu_pin" ] && command -v taskset >/dev/null 2>&1; then pinned="taskset -c $cpu_pin"; fi
time_group() {  # json-name runs warmup command...
  name=$1 count=$2 warmup=$3
  shift 3
  $pinned hyperfine -N --style basic --warmup "$warmup" --runs "$count" --export-json "$name.json" "$@"
}
if [ -n "$veltro_ui" ]; then
  time_group short "$runs" 5 /bin/true "$veltro TWO.ASM" "$veltro_ui TWO.ASM" \
    "$veltro COGS15.ASM" "$veltro_ui COGS15.ASM"
  time_group big "$bigruns" 1 "$veltro HALFMIL.ASM" "$veltro MILLION.ASM" "$veltro_ui MILLION.ASM" \
    "$veltro -w MILLION.ASM"
else
  time_group short "$runs" 5 /bin/true "$veltro TWO.ASM" "$veltro COGS15.ASM"
  time_group big "$bigruns" 1 "$veltro HALFMIL.ASM" "$veltro MILLION.ASM" "$veltro -w MILLION.ASM"
fi
time_group growth "$runs" 5 "$veltro COGS2X.ASM" "$veltro COGS4X.ASM"

# Peak memory of one run each, in kilobytes; the last figure without warnings.
peak() {  # binary source [switch]
  /usr/bin/time -v "$1" ${3:-} "$2" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}
for binary in "$veltro" $veltro_ui; do
  echo "$binary $(peak "$binary" COGS15.ASM) $(peak "$binary" MILLION.ASM) $(peak "$binary" MILLION.ASM -w)"
done >peak.txt

# --- summary ------------------------------------------------------------------
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
cores="$(nproc) processors"
[ -n "$pinned" ] && cores="$cores, runs kept on processor $cpu_pin"
python3 "$bench/summary.py" "$cpu" "$cores" "$veltro" "$veltro_ui" | tee summary.txt
