#!/usr/bin/env bash
# Builds qeln and passes every test: the optimised build, the same suite from
# a fresh clone of HEAD in an empty folder, the suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, the Clang and libc++ build, the builds for
# aarch64, armhf, i386, ppc64el, riscv64 and s390x under qemu, the build of
# qeln alone with no test package to be found, every fuzzer for a bounded
# time and whole runs under valgrind. Ends with one summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
jobs=$(nproc)
passed=0

# ctest_counted DIR: runs the suite of one build folder and counts its tests.
ctest_counted() {
  local log
  log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure -j "$jobs" | tee "$log"
  passed=$((passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
  rm -f "$log"
}

tools/build.sh build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DQELN_BENCH=ON
ctest_counted build

# The same suite from a clone of HEAD alone, in an empty folder: nothing may
# depend on files beside the checkout or left out of the repository.
clone=$(mktemp -d)
trap 'rm -rf "$clone"' EXIT
git clone -q . "$clone/qeln"
"$clone/qeln/tools/build.sh" build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
ctest_counted "$clone/qeln/build"
rm -rf "$clone"

tools/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQELN_SANITIZE=ON -DBUILD_TESTING=ON
ctest_counted build-asan
tools/test-libcxx.sh

# Every other Linux machine, cross-built and run under qemu-user: its unit
# tests, the committed x87 results, and whole runs and --check on the real
# records and on random days, byte for byte against this build. More random
# days where the machine does more of its own: the 128-bit integers of two
# halves (armhf, i386, the latter on this processor itself and fast) and
# the byte order (s390x).
declare -A cross_days=([aarch64]=100000 [armhf]=300000 [i386]=1000000
                       [ppc64el]=100000 [riscv64]=100000 [s390x]=300000)
for target in aarch64 armhf i386 ppc64el riscv64 s390x; do
  log=$(mktemp)
  tools/test-cross.sh "$target" "${cross_days[$target]}" | tee "$log"
  passed=$((passed + $(sed -n "s/^$target: \([0-9]*\) passed, 0 failed$/\1/p" "$log")))
  rm -f "$log"
done

# qeln alone builds with nothing but CMake and the compiler: no GoogleTest,
# Google Benchmark, Python or pytest to be found.
tools/minimal-build.sh
passed=$((passed + 1))

# Every fuzzer for a bounded time from its seed corpus (clang, ASan, UBSan),
# then whole runs of the release binary under valgrind.
tools/fuzz.sh "${QELN_FUZZ_SECONDS:-60}"
passed=$((passed + $(ls fuzz/*_fuzz.cc | wc -l)))
tools/valgrind-e2e.sh
passed=$((passed + 3))

echo "qeln: $passed passed, 0 failed"
