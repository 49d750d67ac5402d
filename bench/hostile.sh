#!/bin/sh
# Times veltro on inputs made to be large where a careless algorithm grows
# quadratically: a source of many OPTION lines, and a command line of many
# switches. Each should take well under a second; the times are printed,
# never checked, since a busy machine makes any bound unreliable.
#
#   bench/hostile.sh                 build if needed, generate, time
#   OPTIONS=80000 bench/hostile.sh   the number of OPTION lines (default 40000)
#   ARGS_KB=4000 bench/hostile.sh    the command line's size in KB (default 2048)
#   VELTRO=path/to/veltro bench/hostile.sh   time another build
#
# The sources go to bench/out/hostile/.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$bench")
build=${BUILD:-$root/build-bench}
out=$bench/out/hostile
options=${OPTIONS:-40000}
args_kb=${ARGS_KB:-2048}

command -v python3 >/dev/null 2>&1 || { echo "hostile.sh: python3 is missing" >&2; exit 2; }

veltro=${VELTRO:-}
if [ -z "$veltro" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTRO_WITH_UI=OFF >/dev/null
  fi
  cmake --build "$build" --target veltro -j2 >/dev/null
  veltro=$build/veltro
fi
case $veltro in /*) ;; *) veltro=$(pwd)/$veltro ;; esac

mkdir -p "$out"
cd "$out" >/dev/null

# Every OPTION line adds a switch of its own, so the option string grows by
# one switch a line: OPTION X1 ... OPTION X40000.
python3 - "$options" <<'PY'
import sys
count = int(sys.argv[1])
with open("OPTIONS.ASM", "w") as f:
    f.write("        NOP\n")
    for i in range(1, count + 1):
        f.write("        OPTION X%d\n" % i)
PY
printf '        NOP\n' > ARGS.ASM

# Seconds of wall time for one run of the command given.
seconds() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.perf_counter()
status = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
print("%.3f s (exit %d)" % (time.perf_counter() - start, status))
PY
}

echo "veltro: $veltro"
printf '%s OPTION lines: ' "$options"
seconds "$veltro" OPTIONS.ASM

# The switches as separate arguments, about args_kb KB in all. The kernel
# takes at most a quarter of the stack limit for arguments and environment,
# so the stack limit is raised for this run.
printf '%s KB command line: ' "$args_kb"
(
  ulimit -s $((args_kb * 8)) 2>/dev/null || ulimit -s unlimited 2>/dev/null || true
  python3 - "$veltro" "$args_kb" <<'PY'
import subprocess, sys, time
veltro, kb = sys.argv[1], int(sys.argv[2])
switch = "/LIST:X" + "Y" * 92  # 100 bytes with the blank that joins them
args = ["ARGS.ASM"] + [switch] * (kb * 1024 // 100)
start = time.perf_counter()
status = subprocess.run([veltro] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
print("%.3f s (exit %d, %d arguments, %d bytes)" % (time.perf_counter() - start, status, len(args),
                                                     len(" ".join(args))))
PY
)
