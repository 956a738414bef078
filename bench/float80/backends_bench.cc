// Speed of the day's computation on the two arithmetics of an x86-64
// machine, the x87 unit and the software one: DayModel (what the program
// runs) and the plain functions, on a real multi-year record (temperatures to
// a tenth of a degree, so DayModel's tables serve most days) and on random
// full-precision days. Items are days.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "inputs.h"
#include "probe.h"

namespace {

struct Station {
  float latitude = 0, elevation = 0;
  std::vector<model::DayInputs> days;
};

// AZMET Maricopa 2003–2020.
const Station& RealRecord() {
  static const Station station = [] {
    Station s;
    const std::string path =
        std::string(QELN_TEST_DATA) + "/azmet-maricopa.csv";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return s;
    char line[256];
    float longitude, doy;
    if (std::fgets(line, sizeof line, file) != nullptr) {
      std::sscanf(line, "%*[^,],%f,%f,%f", &s.latitude, &longitude,
                  &s.elevation);
    }
    if (std::fgets(line, sizeof line, file) == nullptr) return s;
    model::DayInputs d;
    while (std::fscanf(file, "%*[^,],%f,%f,%f,%f,%f,%f", &doy, &d.Rs, &d.Tx,
                       &d.Tn, &d.U, &d.Td) == 6) {
      d.DayNumber = static_cast<int16_t>(doy + 0.5f);
      s.days.push_back(d);
    }
    std::fclose(file);
    return s;
  }();
  return station;
}

const Station& RandomDays() {
  static const Station station = [] {
    Station s{33.069f, 361, {}};
    probe::Sequence sequence(5);
    for (int i = 0; i < 1 << 16; ++i) {
      const float Tx = sequence.Uniform(-10, 45);
      s.days.push_back({static_cast<int16_t>(1 + sequence.Below(366)),
                        sequence.Uniform(1, 35), Tx,
                        Tx - sequence.Uniform(0, 25), sequence.Uniform(0, 8),
                        Tx - sequence.Uniform(5, 40)});
    }
    return s;
  }();
  return station;
}

template <auto compute_days>
void BM_Days(benchmark::State& state) {
  const Station& s = state.range(0) == 0 ? RealRecord() : RandomDays();
  if (s.days.empty()) return state.SkipWithError("no station record");
  const bool day_model = state.range(1) != 0;
  std::vector<model::DayValues> out(s.days.size());
  for (auto _ : state) {
    compute_days(s.latitude, s.elevation, s.days.data(), s.days.size(),
                 day_model, out.data(), nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<int64_t>(s.days.size()));
}
BENCHMARK(BM_Days<probe::x87::ComputeDays>)
    ->Name("x87")
    ->ArgNames({"random", "day_model"})
    ->ArgsProduct({{0, 1}, {1, 0}});
BENCHMARK(BM_Days<probe::soft::ComputeDays>)
    ->Name("soft")
    ->ArgNames({"random", "day_model"})
    ->ArgsProduct({{0, 1}, {1, 0}});

}  // namespace

BENCHMARK_MAIN();
