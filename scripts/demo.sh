#!/usr/bin/env bash
# The main job: builds the host and runs the demo (JOBS=N caps the build jobs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=OFF >/dev/null
cmake --build build/release -j"${JOBS:-$(nproc)}" --target host
exec build/release/host/host demo "$@"
