// Speed of the day file writer: 105-character day lines through the 512-byte
// output buffer, to /dev/null (the buffering and the block writes alone) and
// to a real file in a temporary folder (whole day files of 100,000 days).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/day_file.h"

namespace {

const std::string kDayLine =
    "  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,   6.1, "
    " 14.4,  -0.4,  14.8,  -4.6,  19.0";

std::string MakeFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "qeln_bench_XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void BM_WriteDayLineToNull(benchmark::State& state) {
  const std::string folder = MakeFolder();
  symlink("/dev/null", (folder + "/STN.day").c_str());
  files::DayFile day_file;
  day_file.Open(folder + "/STN");
  for (auto _ : state) day_file.WriteDayLine(kDayLine);
  day_file.Close();
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * (kDayLine.size() + 2));
}
BENCHMARK(BM_WriteDayLineToNull);

void BM_WriteDayFile(benchmark::State& state) {
  const std::string folder = MakeFolder();
  const int64_t days = state.range(0);
  for (auto _ : state) {
    files::DayFile day_file;
    day_file.Open(folder + "/STN");
    for (int64_t day = 0; day < days; ++day) day_file.WriteDayLine(kDayLine);
    day_file.Close();
  }
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * days);
  state.SetBytesProcessed(state.iterations() * days * (kDayLine.size() + 2));
}
BENCHMARK(BM_WriteDayFile)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
