#!/usr/bin/env bash
# Installs what is needed, builds Quorvast and starts the viewer from its own directory.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVAST_TESTS=OFF
cmake --build build -j"$(nproc)"
cd build/bin
exec ./quorvast
