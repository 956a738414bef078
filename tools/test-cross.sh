#!/usr/bin/env bash
# Cross-builds qeln for one Linux machine and proves under qemu-user (32-bit
# x86 on this processor itself where the kernel runs it) that it gives the
# bytes of the x86-64 build:
#   tools/test-cross.sh TARGET [DAYS]
# TARGET is a file of cmake/cross/ (aarch64, armhf, i386, ppc64el, riscv64,
# s390x). Under qemu: every unit test, the committed x87 results among them
# (rechecked bit for bit on the target's arithmetic); whole runs of both real
# records of tests/data and of DAYS random days (100,000 unless given), whose
# day files and screen output must equal the x86-64 build's byte for byte;
# and qeln --check on the same files, whose output and exit status must
# equal the x86-64 build's. GoogleTest is built for the target from the
# sources of Debian's googletest package; the benchmarks are off. Ends with
# one summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/test-cross.sh TARGET [DAYS]}
days=${2:-100000}
toolchain=$PWD/cmake/cross/$target.cmake
if [ ! -f "$toolchain" ] || [ "$target" = linux-gnu ]; then
  echo "test-cross: no target $target in cmake/cross/"
  exit 2
fi
tools/setup-deps.sh
triplet=$(sed -n 's/^set(QELN_TRIPLET \(.*\))$/\1/p' "$toolchain")
qemu=$(sed -n 's/^set(QELN_QEMU \(.*\))$/\1/p' "$toolchain")
out=$PWD/build-cross/$target
jobs=$(nproc)
root=$PWD
started=$(date +%s)

if [ ! -f "$out/googletest/install/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B "$out/googletest/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out/googletest/install" -DBUILD_GMOCK=OFF >/dev/null
  cmake --build "$out/googletest/build" --target install >/dev/null
fi
cmake -S . -B "$out/qeln" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DQELN_BENCH=OFF -DBUILD_TESTING=ON \
  -DCMAKE_PREFIX_PATH="$out/googletest/install" >/dev/null
cmake --build "$out/qeln"
built=$(date +%s)

# The target's programs run under qemu with the target's libraries, named
# outright: the loader would otherwise take this machine's own 32-bit x86
# libraries (/lib32, from its cache) for i386 ones. 32-bit x86 programs run
# on this machine's own processor where its kernel runs them, four times as
# fast.
runner=("$qemu" -L "/usr/$triplet" -E "LD_LIBRARY_PATH=/usr/$triplet/lib")
loader=/usr/$triplet/lib/ld-linux.so.2
if [ "$target" = i386 ] &&
  "$loader" --library-path "/usr/$triplet/lib" "$out/qeln/qeln" --version >/dev/null 2>&1; then
  runner=("$loader" --library-path "/usr/$triplet/lib")
fi

# Every unit test under qemu: each test program split into one shard per
# core, side by side, each shard one start of qemu (the end-to-end tests
# start the binary themselves and are run on x86-64).
logs=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$logs" "$work"' EXIT
pids=()
for program in qeln_tests qeln_float80_tests; do
  for ((shard = 0; shard < jobs; shard++)); do
    (cd "$out/qeln" && GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard \
      timeout 1800 "${runner[@]}" "./$program") \
      </dev/null >"$logs/$program.$shard" 2>&1 &
    pids+=($!)
  done
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [ "$failed" -ne 0 ]; then
  for log in "$logs"/*; do
    grep -q '^\[  PASSED  \]' "$log" && ! grep -q '^\[  FAILED  \]' "$log" ||
      cat "$log"
  done
  echo "test-cross: $target: unit tests failed"
  exit 1
fi
passed=$(cat "$logs"/* | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' |
  awk '{ n += $1 } END { print n }')
echo "test-cross: $target: $passed unit tests passed on ${runner[0]}"
tested=$(date +%s)

# Whole runs: the same station files through both builds. The random days
# mix the usual numbers with the other forms that the field by field rule
# reads (one to six decimals, whole numbers, exponents, 17 digits), so that
# both the quick scan and the conversions of the general rule are compared.
tools/build.sh build -DCMAKE_BUILD_TYPE=Release >/dev/null
cp tests/data/azmet-maricopa.csv tests/data/agrimet-fallon-2015.csv "$work/"
awk -v days="$days" '
function number(v, k) {
  k = int(rand() * 16)
  if (k < 9) return sprintf("%.3f", v)
  if (k < 11) return sprintf("%.1f", v)
  if (k == 11) return sprintf("%.2f", v)
  if (k == 12) return sprintf("%.6f", v)
  if (k == 13) return sprintf("%d", v)
  if (k == 14) return sprintf("%.3e", v)
  return sprintf("%.17g", v)
}
BEGIN {
  srand(15)
  printf "Random,%.4f,%.2f,%.1f,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n", \
    rand() * 120 - 60, rand() * 360 - 180, rand() * 3000
  for (i = 0; i < days; i++) {
    tx = rand() * 60 - 15
    # Tn stays a degree below Tx however each is written.
    printf "%d/%d/%02d,%d,%s,%s,%s,%s,%s\r\n", 1 + int(rand() * 12), \
      1 + int(rand() * 28), int(rand() * 100), 1 + int(rand() * 366), \
      number(rand() * 35), number(tx), number(tx - 1 - rand() * 25), \
      number(rand() * 9), number(tx - rand() * 40)
  }
}' > "$work/random-days.csv"

# The screen of a run from the prompt on: the folder's listing above it
# shows the folder and its free bytes.
from_prompt() { awk 'shown || /^Filename w\/o ext/ { shown = 1; print }'; }

# same WHAT FILE...: fails unless the files of the two builds are equal.
same() {
  local what=$1
  shift
  for file in "$@"; do
    if ! cmp -s "$work/x86/$file" "$work/$target/$file"; then
      echo "test-cross: $target: $what: $file differs"
      cmp "$work/x86/$file" "$work/$target/$file" || true
      exit 1
    fi
  done
}

for name in azmet-maricopa agrimet-fallon-2015 random-days; do
  for build in x86 "$target"; do
    mkdir -p "$work/$build"
    cp "$work/$name.csv" "$work/$build/"
  done
  (cd "$work/x86" &&
    printf '%s\r\r' "$name" | "$root/build/qeln" | from_prompt >"$name.screen")
  start=$(date +%s%N)
  (cd "$work/$target" && printf '%s\r\r' "$name" |
    "${runner[@]}" "$out/qeln/qeln" | from_prompt >"$name.screen")
  tenths=$((($(date +%s%N) - start) / 100000000))
  same "run" "$name.day" "$name.screen"
  lines=$(($(wc -l < "$work/x86/$name.day") - 2))
  printf 'test-cross: %s: %s: %d days, day files and screens equal (%d.%d s)\n' \
    "$target" "$name" "$lines" $((tenths / 10)) $((tenths % 10))
  passed=$((passed + 1))

  for build in x86 "$target"; do
    status=0
    (cd "$work/$build" &&
      if [ "$build" = x86 ]; then
        "$root/build/qeln" --check "$name.csv"
      else
        "${runner[@]}" "$out/qeln/qeln" --check "$name.csv"
      fi >"$name.check" 2>&1) || status=$?
    echo "$status" >>"$work/$build/$name.check"
  done
  same "--check" "$name.check"
  printf 'test-cross: %s: %s: --check gives the same %d lines\n' \
    "$target" "$name" "$(wc -l < "$work/x86/$name.check")"
  passed=$((passed + 1))
done
ended=$(date +%s)
printf 'test-cross: %s: build %d s, unit tests %d s, whole runs %d s\n' \
  "$target" $((built - started)) $((tested - built)) $((ended - tested))
echo "$target: $passed passed, 0 failed"
