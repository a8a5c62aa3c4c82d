#!/usr/bin/env bash
# ./fuzz.sh TARGET SECONDS [libFuzzer options...]   runs one fuzz target
# ./fuzz.sh all SECONDS                              runs each target in turn
# Builds the targets with clang, libFuzzer, AddressSanitizer and UBSan in
# build-fuzz/ and seeds each corpus (build-fuzz/corpus/TARGET) from the real
# seasons. A finding is left as build-fuzz/findings/TARGET/crash-* and makes
# the script fail.
source "$(dirname "$0")/scripts/common.sh"

if [ $# -lt 1 ]; then
  echo "Aufruf: ./fuzz.sh ZIEL|all [SEKUNDEN] [libFuzzer-Optionen...]" >&2
  exit 2
fi
target="$1"
seconds="${2:-60}"
shift $(( $# < 2 ? $# : 2 ))

FUZZ_BUILD="${FUX_FUZZ_BUILD:-$FUX_ROOT/build-fuzz}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$FUX_ROOT" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DFUX_FUZZ=ON -DFUX_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build "$FUZZ_BUILD" --parallel "$(nproc)" --target fuzz_all

seasons="$FUX_ROOT/server/seasons"
# The shipped real seasons seed the corpora, besides the hand-written seeds.
"$FUZZ_BUILD/fuzz/fuzz_seeds" "$seasons" "$FUZZ_BUILD/corpus"

targets=("$target")
if [ "$target" = all ]; then
  targets=(fuzz_seasontext fuzz_cachetext fuzz_leaguereply fuzz_datafile fuzz_typed fuzz_codecs fuzz_settings
           fuzz_updateaddress)
fi

# Qt keeps some allocations for the whole run; they are no finding.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for name in "${targets[@]}"; do
  findings="$FUZZ_BUILD/findings/$name"
  mkdir -p "$FUZZ_BUILD/corpus/$name" "$findings"
  echo "== $name, $seconds s"
  if ! "$FUZZ_BUILD/fuzz/$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$FUZZ_BUILD/corpus/$name" 2>"$findings/log.txt"; then
    status=1
    tail -n 40 "$findings/log.txt" >&2
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added" "$findings/log.txt" \
    | sed "s/^/   /" || true
done
exit $status
