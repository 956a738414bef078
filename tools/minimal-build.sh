#!/usr/bin/env bash
# Shows that qeln builds with CMake and a C++ compiler alone: configures a
# build folder in which GoogleTest, Google Benchmark, Python and pytest
# cannot be found, builds it with the plain command, and checks that the
# binary is there and runs, and that no test was configured.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-minimal
rm -rf "$dir"; mkdir -p "$dir"; log=$dir/configure.log
cmake -S . -B "$dir" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DQELN_PYTEST=QELN_PYTEST-NOTFOUND \
  >"$log" 2>&1 || { cat "$log"; exit 1; }
grep -q "tests not configured" "$log" || { echo "minimal build: no notice"; exit 1; }
cmake --build "$dir" -j "$(nproc)" >>"$log" 2>&1 || { cat "$log"; exit 1; }
if [ ! -x "$dir/qeln" ] || [ -e "$dir/qeln_tests" ]; then
  echo "minimal build: expected qeln alone in $dir"; exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/STN.csv "$work/"
status=0
printf 'STN\r\r' | (cd "$work" && "$OLDPWD/$dir/qeln" >/dev/null) || status=$?
[ -s "$work/STN.day" ] || status=1
[ "$status" -eq 0 ] || { echo "minimal build: qeln ended with $status"; exit 1; }
echo "minimal build: qeln alone builds and runs"
