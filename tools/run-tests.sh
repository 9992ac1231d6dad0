#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build_dir="${VELLORA_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DVELLORA_WERROR=ON ${VELLORA_CMAKE_ARGS:-}
cmake --build "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
