#!/usr/bin/env bash
# Installs what is needed, builds Quorvast into build/ and starts the viewer from its own
# directory, build/bin.
#
#   scripts/run.sh                # install, build, start
#   scripts/run.sh --build-only   # build only (the test command checks this build with it)
#
# Every option of the build is stated each time, so that whatever configured build/ before
# (an older test command, a hand-made configuration) the viewer is built the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
case "${1:-}" in
  "") ;;
  --build-only) build_only=1 ;;
  *) echo "usage: scripts/run.sh [--build-only]" >&2; exit 2 ;;
esac

if ((!build_only)); then bash scripts/install-deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVAST_TESTS=OFF -DQUORVAST_SANITIZE=OFF \
  -DQUORVAST_FUZZERS=OFF -DQUORVAST_WERROR=OFF
cmake --build build -j"$(nproc)"
if ((build_only)); then exit 0; fi
cd build/bin
exec ./quorvast
