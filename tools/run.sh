#!/usr/bin/env bash
# Installs what building and running need, builds the program, and starts it (on the default
# device root unless the arguments name another). The tests stay configured when GoogleTest is
# there, so `cmake --build build && ctest --test-dir build` runs them later. It builds with every
# processor unless BRENQUIL_JOBS says how many, as tools/test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target brenquil -j "${BRENQUIL_JOBS:-$(nproc)}"
exec build/brenquil "$@"
