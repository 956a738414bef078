#!/usr/bin/env bash
# Cross-builds qeln for aarch64 Linux, runs its unit tests under qemu-aarch64
# (the committed x87 results among them, rechecked bit for bit on the
# software arithmetic), then runs the whole program under qemu on both real
# records and a random 100,000-day file and requires each day file to equal,
# byte for byte, the one of the x86-64 build.
#   tools/test-aarch64.sh
# GoogleTest is built for the target from the sources of Debian's googletest
# package; the benchmarks are off. Ends with one summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
out=$PWD/build-aarch64
toolchain=$PWD/cmake/aarch64-linux-gnu.cmake
jobs=$(nproc)
root=$PWD

if [ ! -f "$out/googletest/install/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B "$out/googletest/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out/googletest/install" -DBUILD_GMOCK=ON >/dev/null
  cmake --build "$out/googletest/build" --target install >/dev/null
fi
cmake -S . -B "$out/qeln" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DQELN_BENCH=OFF -DBUILD_TESTING=ON \
  -DCMAKE_PREFIX_PATH="$out/googletest/install" >/dev/null
cmake --build "$out/qeln"

# The end-to-end tests start the binary themselves and are run on x86-64.
log=$(mktemp)
ctest --test-dir "$out/qeln" --output-on-failure -j "$jobs" -LE e2e | tee "$log"
passed=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
rm -f "$log"

# Whole runs: the same station files through both builds.
tools/build.sh build -DCMAKE_BUILD_TYPE=Release >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/data/azmet-maricopa.csv tests/data/agrimet-fallon-2015.csv "$work/"
awk 'BEGIN {
  srand(15)
  printf "Random,%.4f,-105.08,%.1f,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n", \
    rand() * 120 - 60, rand() * 3000
  for (i = 0; i < 100000; i++) {
    tx = rand() * 60 - 15
    printf "1/1/01,%d,%.3f,%.3f,%.3f,%.3f,%.3f\r\n", 1 + int(rand() * 366), \
      rand() * 35, tx, tx - rand() * 25, rand() * 9, tx - rand() * 40
  }
}' > "$work/random-days.csv"
for name in azmet-maricopa agrimet-fallon-2015 random-days; do
  for build in x86 aarch64; do
    mkdir -p "$work/$build"
    cp "$work/$name.csv" "$work/$build/"
  done
  (cd "$work/x86" && printf '%s\r\r' "$name" | "$root/build/qeln" >/dev/null)
  start=$(date +%s%N)
  (cd "$work/aarch64" && printf '%s\r\r' "$name" |
    qemu-aarch64 -L /usr/aarch64-linux-gnu "$out/qeln/qeln" >/dev/null)
  tenths=$((($(date +%s%N) - start) / 100000000))
  days=$(($(wc -l < "$work/x86/$name.day") - 2))
  if ! cmp -s "$work/x86/$name.day" "$work/aarch64/$name.day"; then
    echo "test-aarch64: $name: the day files differ"
    cmp "$work/x86/$name.day" "$work/aarch64/$name.day" || true
    exit 1
  fi
  printf 'test-aarch64: %s: %d days, day files equal (%d.%d s under qemu)\n' \
    "$name" "$days" $((tenths / 10)) $((tenths % 10))
  passed=$((passed + 1))
done
echo "aarch64: $passed passed, 0 failed"
