#!/usr/bin/env bash
# Installs what is needed, builds Quorvast for speed and runs every benchmark under a virtual X
# server (one after another, as each uses the whole machine): the frame, start-up, switch and memory figures of the whole viewer, and the figures of
# the kit, the text drawing, the star display and the Space key's search. Prints figures; it
# never fails on a time. The figures last recorded are in docs/performance.md.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUORVAST_TESTS=OFF
cmake --build build-bench -j"$(nproc)"

# Arguments go to the frame benchmark: --parts adds the cost of each part of the scene.
screen=(xvfb-run -a -s '-screen 0 1920x1080x24')
echo "== frame_bench"
"${screen[@]}" build-bench/bin/bench/frame_bench "$@"
for bench in kit_benchmark text_bench scene_bench space_key_bench; do
  echo "== $bench"
  "${screen[@]}" "build-bench/bin/bench/$bench"
done
