#!/usr/bin/env bash
# Installs what is needed, checks the layering and the formatting of the sources, builds
# Quorvast and runs the whole test suite: the unit tests directly, the GL and end-to-end tests
# under a virtual X server, then the unit, GL and end-to-end tests again in an unoptimised build
# with AddressSanitizer and UndefinedBehaviorSanitizer (where the compiler folds nothing, so the
# exact figures hold in every build), a minute of random input to that build's viewer, and last
# the fuzzers of the readers of outside files for a minute each (scripts/fuzz.sh runs them
# longer on demand).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh

python3 scripts/check-layers.py
bash scripts/check-format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVAST_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build -L unit --output-on-failure -j"$jobs"
# Side by side under one X server: the tests that need it to themselves (keyboard focus, the
# pointer, what the screen shows) run alone.
xvfb-run -a -s '-screen 0 1920x1080x24' \
  ctest --test-dir build -L 'gl|e2e' --output-on-failure -j6

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVAST_WERROR=ON \
  -DQUORVAST_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize -L unit --output-on-failure -j"$jobs"
# Its GL and end-to-end tests too, but the typewriter's, whose clicks and fade are measured
# against the clock, which the unoptimised build does not keep at full screen.
xvfb-run -a -s '-screen 0 1920x1080x24' \
  ctest --test-dir build-sanitize -L 'gl|e2e' -E 'overlay_e2e_test|viewer_random_input_e2e_test' \
  --output-on-failure -j6
xvfb-run -a -s '-screen 0 1920x1080x24' \
  ctest --test-dir build-sanitize -R viewer_random_input_e2e_test --output-on-failure

bash scripts/fuzz.sh 60
