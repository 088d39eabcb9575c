#!/usr/bin/env bash
# Fuzzes the readers of outside files (grey TGA images, byte-map files, configuration text), and
# the model writers with the kit's model reader reading back what they wrote.
#
#   scripts/fuzz.sh [seconds]    # each fuzzer runs this long; 60 by default
#
# Configures a clang build in build-fuzz with AddressSanitizer, UndefinedBehaviorSanitizer and
# coverage for libFuzzer, builds only the fuzz targets and what they link, and runs each from its
# seed corpus in tests/utility/fuzz/seeds. New inputs gather in build-fuzz/corpus; an input that
# crashes is kept in build-fuzz/artifacts and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
fuzzers=(grey_image byte_map_file config model_export)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fsanitize=float-divide-by-zero" \
  -DQUORVAST_SANITIZE=ON -DQUORVAST_FUZZERS=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${fuzzers[@]/#/fuzz_}"

mkdir -p "$build/artifacts" "$build/logs"
# The fuzzers run side by side: each has the time given, the whole run not much more.
pids=()
for name in "${fuzzers[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "fuzz_$name: ${seconds} s"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$corpus" "tests/utility/fuzz/seeds/$name" >"$build/logs/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!fuzzers[@]}"; do
  name=${fuzzers[$i]}
  log="$build/logs/$name.log"
  if wait "${pids[$i]}"; then
    echo "fuzz_$name:"
    grep -E '^stat::number_of_executed_units|^Done' "$log" | sed 's/^/  /' || true
  else
    echo "fuzz_$name FAILED: see $log and $build/artifacts"
    tail -n 40 "$log"
    failed=1
  fi
done
exit "$failed"
