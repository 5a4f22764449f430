#!/usr/bin/env bash
# Installs what is needed, builds, and starts Brenquil on the default device root.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENQUIL_TESTS=OFF
cmake --build build --target brenquil
exec build/brenquil "$@"
