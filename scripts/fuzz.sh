#!/usr/bin/env bash
# Fuzzes every reader of outside files: the image loaders (PNG, JPEG, TGA and LoadPixmap on a
# file), the WAV and Ogg Vorbis decoders, the font loading of the 2D layer, locale.db through
# the locale module, the chunked model loader, the byte maps, grey TGA images and configuration
# text, and the model writers with the kit's model reader reading back what they wrote.
#
#   scripts/fuzz.sh [seconds [jobs]]
#     seconds  how long each fuzzer runs; 60 by default
#     jobs     how many fuzzers run at once (one core each); by default as many as the machine
#              has cores (nproc). scripts/fuzz.sh 600 8 fits an 8-core machine.
#
# Configures a clang build in build-fuzz with AddressSanitizer, UndefinedBehaviorSanitizer (the
# float division by zero included) and coverage for libFuzzer, builds only the fuzz targets and
# what they link, and runs them side by side, each from its seed corpus in the repository, a
# new one as soon as one ends. New inputs gather in build-fuzz/corpus; an input that crashes,
# trips a sanitizer, runs out of memory or out of time is kept in build-fuzz/artifacts and
# makes the script fail. The files the fuzzers write go to build-fuzz/fuzz/scratch, which is
# removed when they end, also when the script is interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-$(nproc)}
if ! [[ $seconds =~ ^[1-9][0-9]*$ && $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds [jobs]]" >&2
  exit 2
fi
build=build-fuzz
# name | seed corpus | longest input: images and sounds stay small enough that what a file may
# decode to (a thousand times its size) keeps within the memory limit.
fuzzers=(
  "grey_image|tests/utility/fuzz/seeds/grey_image|65536"
  "byte_map_file|tests/utility/fuzz/seeds/byte_map_file|65536"
  "byte_map_pixmap|tests/utility/fuzz/seeds/byte_map_pixmap|8192"
  "config|tests/utility/fuzz/seeds/config|65536"
  "model_export|tests/utility/fuzz/seeds/model_export|65536"
  "png|tests/platform/pixmap/fuzz/seeds/png|8192"
  "jpeg|tests/platform/pixmap/fuzz/seeds/jpeg|8192"
  "tga|tests/platform/pixmap/fuzz/seeds/tga|65536"
  "pixmap_file|tests/platform/pixmap/fuzz/seeds/pixmap_file|8192"
  "wav|tests/platform/audio/fuzz/seeds/wav|65536"
  "ogg|tests/platform/audio/fuzz/seeds/ogg|16384"
  "font|tests/platform/graphics2d/fuzz/seeds/font|16384"
  "model|tests/platform/kit/fuzz/seeds/model|16384"
  "locale|tests/base/fuzz/seeds/locale|32768"
)
names=()
for entry in "${fuzzers[@]}"; do names+=("fuzz_${entry%%|*}"); done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fsanitize=float-divide-by-zero" \
  -DQUORVAST_SANITIZE=ON -DQUORVAST_FUZZERS=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${names[@]}"

mkdir -p "$build/artifacts" "$build/logs"
scratch="$build/fuzz/scratch"
rm -rf "$scratch"
# Whatever way the script ends, no fuzzer outlives it and nothing is left in the scratch folder.
declare -A running=()  # pid -> name
stop() {
  ((${#running[@]} == 0)) || kill "${!running[@]}" 2>/dev/null || true
  wait || true
  rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

failed=0
# Reports on the next fuzzer to end.
reap() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  local name=${running[$pid]} log="$build/logs/${running[$pid]}.log"
  unset "running[$pid]"
  if ((status == 0)); then
    echo "fuzz_$name:"
    grep -E '^stat::number_of_executed_units|^Done' "$log" | sed 's/^/  /' || true
  else
    echo "fuzz_$name FAILED: see $log and $build/artifacts"
    tail -n 40 "$log"
    failed=1
  fi
}

echo "${#fuzzers[@]} fuzzers, ${seconds} s each, ${jobs} at a time"
for entry in "${fuzzers[@]}"; do
  while ((${#running[@]} >= jobs)); do reap; done
  IFS='|' read -r name seeds longest <<<"$entry"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$longest" -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$corpus" "$seeds" >"$build/logs/$name.log" 2>&1 &
  running[$!]=$name
done
while ((${#running[@]})); do reap; done
exit "$failed"
