#!/usr/bin/env bash
# Builds qeln alone (installing only a compiler, CMake and Ninja when they
# are missing) and starts it in examples/, where the sample station files are.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target qeln
cd examples
exec ../build/qeln
