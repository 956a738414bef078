#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS from a copy of its seed corpus:
#   tools/fuzz.sh SECONDS
# Builds them with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz, runs them side by side, fails on any finding (the input is
# kept in build-fuzz/findings/NAME/) and prints each one's executions per
# second. The fuzzers' own logs are in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS}

out=$PWD/build-fuzz  # absolute: a fuzzer may change its folder
# The fuzz option alone brings the sanitizers and the instrumentation of the
# fuzzers' own library; a plain build makes everything else as well.
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQELN_FUZZ=ON >/dev/null
cmake --build "$out"
targets=()
for source in fuzz/*_fuzz.cc; do targets+=("$(basename "$source" .cc)"); done
rm -rf "$out/runs" "$out/logs" "$out/findings"
mkdir -p "$out/runs" "$out/logs" "$out/findings"

# Inputs longer than 32767 bytes reach the limit of one station-file field.
declare -A max_len=([station_reader_fuzz]=70000 [check_fuzz]=70000)

pids=()
names=()
for name in "${targets[@]}"; do
  binary="$out/fuzz/$name"
  corpus="$out/runs/$name"
  mkdir -p "$corpus" "$out/findings/$name"
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  flags=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10
         -print_final_stats=1 -artifact_prefix="$out/findings/$name/")
  if [ -n "${max_len[$name]:-}" ]; then flags+=(-max_len="${max_len[$name]}"); fi
  "$binary" "${flags[@]}" "$corpus" >"$out/logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  log="$out/logs/$name.log"
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  rate=$(( ${runs:-0} / ( ${time:-0} > 0 ? ${time:-1} : 1 ) ))
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$out/findings/$name")" ]; then
    echo "$name: FINDING (status $status), see $log and $out/findings/$name/"
    grep -m5 -E 'ERROR|broken rule|runtime error' "$log" || true
    failed=1
  else
    echo "$name: ${runs:-0} runs in ${time:-?} s, $rate executions per second"
  fi
done
exit $failed
