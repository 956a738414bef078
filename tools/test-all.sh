#!/usr/bin/env bash
# Builds qeln and passes every test: the optimised build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
jobs=$(nproc)

tools/build.sh build -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build --output-on-failure -j "$jobs"

tools/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DQELN_SANITIZE=ON -DQELN_BENCH=OFF
ctest --test-dir build-asan --output-on-failure -j "$jobs"
