#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build_dir="${VELLORA_BUILD_DIR:-build}"
# With ccache, a build after an earlier one (CI's second, sanitizer build included, or the next
# run) compiles only what changed.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build_dir" -G Ninja -DVELLORA_WERROR=ON "${launcher[@]}" ${VELLORA_CMAKE_ARGS:-}
cmake --build "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
