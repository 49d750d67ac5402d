#!/usr/bin/env bash
# Records what the program writes for a large set of sources, so a change
# meant to leave behaviour alone can be checked byte for byte.
#
#   tools/record-outputs.sh record OUTDIR
#       collects the sources (every source the test suite compiles, the
#       benchmark sources, the examples and the fuzz corpus) into
#       OUTDIR/sources and records the outputs into OUTDIR/outputs
#   tools/record-outputs.sh compare BASELINE [OUTDIR]
#       assembles BASELINE/sources with the current code into OUTDIR
#       (default: a temporary directory) and fails on any difference
#
# Each source is assembled as PROG.ASM under three switch sets: none;
# "/LIST /LIST:CODE /LIST:ALL /LIST:STAT"; "/LIST /LIST:PASS1 /LIST:SORT
# /BOOT:MIN". Kept per source and set: the image (.EEP), the error file
# (.ERR), the listing (.LST), standard error and the exit status.
#
# The program is built (Release, without the windows) into BUILD (default
# build-record below the repository); VELTRO=path takes a built program
# instead (then "record" also needs TEST_BUILD, a build tree with the tests).
# The program's own directory shows in the error file and the run's date and
# time in the listing, so the program is copied to a fixed place
# (WORK, default /tmp/veltro-record) and runs with a fixed clock. JOBS sets
# the parallel runs (default 8).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD:-$root/build-record}
work=${WORK:-/tmp/veltro-record}
jobs=${JOBS:-8}

switch_sets=(
  ""
  "/LIST /LIST:CODE /LIST:ALL /LIST:STAT"
  "/LIST /LIST:PASS1 /LIST:SORT /BOOT:MIN"
)

usage() {
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

build_program() {
  if [ -n "${VELTRO:-}" ]; then
    program=$VELTRO
    test_build=${TEST_BUILD:-}
    return
  fi
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTRO_WITH_UI=OFF >/dev/null
  cmake --build "$build" -j"$jobs" >/dev/null
  program=$build/veltro
  test_build=$build
}

# A fixed clock: time() answers 2026-12-22 10:20:30 UTC.
prepare_work() {
  rm -rf "$work"
  mkdir -p "$work/bin" "$work/runs"
  cp "$program" "$work/bin/veltro"
  cat >"$work/fixed-time.c" <<'EOF'
#include <time.h>
time_t time(time_t* result) {
  const time_t fixed = 1798021230;
  if (result) *result = fixed;
  return fixed;
}
EOF
  cc -shared -fPIC -O2 -o "$work/fixed-time.so" "$work/fixed-time.c"
}

collect_sources() {
  local sources=$1
  mkdir -p "$sources/tests" "$sources/bench" "$sources/examples" "$sources/fuzz"
  [ -n "$test_build" ] || { echo "record: TEST_BUILD is needed with VELTRO" >&2; exit 2; }
  echo "record: running the test suite to collect its sources" >&2
  VELTRO_RECORD_SOURCES=$sources/tests ctest --test-dir "$test_build" -j"$jobs" >/dev/null ||
    { echo "record: the test suite failed" >&2; exit 1; }
  rm -f "$sources"/tests/*.part
  python3 "$root/bench/gen.py" "$sources/bench" >/dev/null
  for f in "$root"/examples/*.asm; do cp "$f" "$sources/examples/$(basename "$f")"; done
  cp "$root"/fuzz/corpus/* "$sources/fuzz/"
}

# One source under every switch set: run_one SOURCE_FILE OUTPUT_STEM
run_one() {
  local source=$1 stem=$2 index=0
  local scratch
  scratch=$(mktemp -d "$work/runs/XXXXXX")
  for switches in "${switch_sets[@]}"; do
    local target=$outputs/set$index/$stem
    mkdir -p "$(dirname "$target")"
    rm -f "$scratch"/*
    cp "$source" "$scratch/PROG.ASM"
    # shellcheck disable=SC2086  # the switches are separate arguments
    (cd "$scratch" && TZ=UTC LD_PRELOAD="$work/fixed-time.so" "$work/bin/veltro" PROG.ASM $switches \
       </dev/null >/dev/null 2>"$target.stderr"; echo $? >"$target.status") || true
    for ext in EEP ERR LST; do
      [ -e "$scratch/PROG.$ext" ] && cp "$scratch/PROG.$ext" "$target.$ext"
    done
    index=$((index + 1))
  done
  rm -rf "$scratch"
}

record_outputs() {
  local sources=$1
  outputs=$2
  rm -rf "$outputs"
  mkdir -p "$outputs"
  export outputs work
  export -f run_one
  local sets
  sets=$(declare -p switch_sets)
  (cd "$sources" && find . -type f | sed 's|^\./||' | sort) |
    xargs -P "$jobs" -I{} bash -c "$sets; run_one \"$sources/{}\" \"{}\""
  echo "record: $(cd "$sources" && find . -type f | wc -l) sources, $(find "$outputs" -type f | wc -l) files" >&2
}

[ $# -ge 2 ] || usage
case $1 in
  record)
    out=$(mkdir -p "$2" && cd "$2" && pwd)
    build_program
    prepare_work
    rm -rf "$out/sources"
    collect_sources "$out/sources"
    record_outputs "$out/sources" "$out/outputs"
    ;;
  compare)
    baseline=$(cd "$2" && pwd)
    out=${3:-$(mktemp -d)}
    out=$(mkdir -p "$out" && cd "$out" && pwd)
    build_program
    prepare_work
    record_outputs "$baseline/sources" "$out/outputs"
    if diff -r -q "$baseline/outputs" "$out/outputs" >"$out/differences"; then
      echo "compare: byte-identical to $baseline" >&2
    else
      echo "compare: $(wc -l <"$out/differences") differences (in $out/differences):" >&2
      head -20 "$out/differences" >&2
      exit 1
    fi
    ;;
  *) usage ;;
esac
