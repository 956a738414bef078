/*
 * Times a loop with no work: the harness's own cost.
 */
#include <benchmark/benchmark.h>
static void BM_Noop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(0);
}
BENCHMARK(BM_Noop);
BENCHMARK_MAIN();
