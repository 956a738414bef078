#!/usr/bin/env bash
# Builds qeln with clang and libc++ on this machine and runs its unit tests:
#   tools/test-libcxx.sh
# Debian's GoogleTest libraries are built for libstdc++, so GoogleTest is
# built here from the sources of Debian's googletest package with the same
# compiler and library; the benchmarks are off. The end-to-end tests run on
# the main build. Ends with one summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
out=$PWD/build-libcxx
flags=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
       -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++
       -DCMAKE_BUILD_TYPE=Release)

if [ ! -f "$out/googletest/install/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B "$out/googletest/build" -G Ninja "${flags[@]}" \
    -DCMAKE_INSTALL_PREFIX="$out/googletest/install" -DBUILD_GMOCK=ON >/dev/null
  cmake --build "$out/googletest/build" --target install >/dev/null
fi
cmake -S . -B "$out/qeln" -G Ninja "${flags[@]}" -DQELN_BENCH=OFF -DBUILD_TESTING=ON \
  -DCMAKE_PREFIX_PATH="$out/googletest/install" >/dev/null
cmake --build "$out/qeln"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir "$out/qeln" --output-on-failure -j "$(nproc)" -LE e2e | tee "$log"
passed=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
echo "libc++: ${passed:-0} passed, 0 failed"
