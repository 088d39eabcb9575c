#!/usr/bin/env bash
# Installs what is needed, checks the layering and the formatting of the sources, builds
# Quorvast and runs the whole test suite:
#   build-test/      an optimised build: the unit tests directly, the GL and end-to-end tests
#                    under a virtual X server;
#   build-release/   the run command's build (Release, no tests) with warnings as errors;
#   build-sanitize/  an unoptimised build with AddressSanitizer and UndefinedBehaviorSanitizer
#                    (where the compiler folds nothing, so the exact figures hold in every
#                    build): the unit, GL and end-to-end tests and a minute of random input to
#                    its viewer;
#   build-fuzz/      the fuzzers of the readers of outside files, a minute each
#                    (scripts/fuzz.sh runs them longer on demand);
# and last the run command's own build in build/ (scripts/run.sh --build-only), whatever the
# builds before it left. The tests get a temporary folder of their own (build-test/tmp); at the
# end nothing a test made may be left in it, nor in the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh

python3 scripts/check-layers.py
bash scripts/check-format.sh

# The tests' temporary folder, and the files git does not know of before they run. xvfb-run
# keeps its own files in the machine's temporary folder, as it always does.
tests_tmp=$PWD/build-test/tmp
rm -rf "$tests_tmp"
mkdir -p "$tests_tmp"
untracked() {
  { git status --porcelain --untracked-files=all 2>/dev/null || true; } | sed -n 's/^?? //p' | sort
}
untracked_before=$(untracked)
tests() { TMPDIR=$tests_tmp "$@"; }
on_screen() { xvfb-run -a -s '-screen 0 1920x1080x24' env TMPDIR="$tests_tmp" "$@"; }

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVAST_WERROR=ON
cmake --build build-test -j"$jobs"
tests ctest --test-dir build-test -L unit --output-on-failure -j"$jobs"
# Side by side under one X server: the tests that need it to themselves (keyboard focus, the
# pointer, what the screen shows) run alone.
on_screen ctest --test-dir build-test -L 'gl|e2e' --output-on-failure -j6

# The options of scripts/run.sh, with warnings as errors: the optimiser's warnings show here.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQUORVAST_TESTS=OFF \
  -DQUORVAST_SANITIZE=OFF -DQUORVAST_FUZZERS=OFF -DQUORVAST_WERROR=ON
cmake --build build-release -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVAST_WERROR=ON \
  -DQUORVAST_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
tests ctest --test-dir build-sanitize -L unit --output-on-failure -j"$jobs"
# Its GL and end-to-end tests too, but the typewriter's, whose clicks and fade are measured
# against the clock, which the unoptimised build does not keep at full screen.
on_screen ctest --test-dir build-sanitize -L 'gl|e2e' \
  -E 'overlay_e2e_test|viewer_random_input_e2e_test' --output-on-failure -j6
on_screen ctest --test-dir build-sanitize -R viewer_random_input_e2e_test --output-on-failure

tests bash scripts/fuzz.sh 60

bash scripts/run.sh --build-only

# What the tests left behind.
left=$(find "$tests_tmp" -mindepth 1 -maxdepth 1 | sort)
new_untracked=$(comm -13 <(echo "$untracked_before") <(untracked))
if [ -n "$left" ] || [ -n "$new_untracked" ]; then
  echo "test.sh: the tests left files behind:"
  [ -z "$left" ] || sed 's/^/  /' <<<"$left"
  [ -z "$new_untracked" ] || sed 's/^/  (source tree) /' <<<"$new_untracked"
  exit 1
fi
rmdir "$tests_tmp"
echo "test.sh: every test passed, and nothing is left behind"
