#!/usr/bin/env bash
# Builds qeln and starts it in examples/, where the sample station files are.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
tools/build.sh build -DCMAKE_BUILD_TYPE=Release
cd examples
exec ../build/qeln
