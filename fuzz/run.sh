#!/usr/bin/env bash
# Fuzzes the compiler for SECONDS seconds: fuzz/run.sh SECONDS [libFuzzer flags...]
#
# Seeds: fuzz/corpus/*.in (sources from the tests, in the fuzzer's input
# layout: two switch-mask bytes, then the source) and examples/*.asm, each
# under a few switch masks. New inputs go to fuzz/grown/, crashes, hangs
# and leaks to fuzz/artifacts/; both stay out of git.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 SECONDS [libFuzzer flags...]" >&2
  exit 2
fi
seconds="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../build-fuzz/libfuzzer"
fuzzer="$("$here/build.sh" "$build")"

# The examples under no switches, the listing switches, and the dialect and
# report switches (masks low byte first; see FuzzCompile.cpp for the bits).
examples="$build/example-seeds"
rm -rf "$examples"
mkdir -p "$examples" "$here/grown" "$here/artifacts"
for source in "$here"/../examples/*.asm; do
  name="$(basename "$source" .asm)"
  for mask in '\x00\x00' '\x60\x09' '\x1e\x00'; do
    { printf "$mask"; cat "$source"; } >"$examples/$name-$(printf "$mask" | od -An -tx1 | tr -d ' ')"
  done
done

exec "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=16384 \
  -dict="$here/veltro.dict" -artifact_prefix="$here/artifacts/" -print_final_stats=1 "$@" \
  "$here/grown" "$here/corpus" "$examples"
