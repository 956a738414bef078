// Speed of one whole day, radiation and evapotranspiration, through DayModel
// and through the plain functions, on a real multi-year station record and on
// random full-precision values; and of the parts that decide where the time
// goes: the solar geometry, the saturation vapour pressure, the rest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "model/day_model.h"
#include "model/evapotranspiration.h"
#include "model/net_radiation.h"
#include "model/plain_day.h"
#include "model/solar_geometry.h"

namespace {

struct Station {
  model::SiteQuantities site;
  std::vector<model::DayInputs> days;
};

// AZMET Maricopa 2003–2020: temperatures to a tenth of a degree.
const Station& RealRecord() {
  static const Station station = [] {
    Station s;
    const std::string path =
        std::string(QELN_TEST_DATA) + "/azmet-maricopa.csv";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return s;
    char line[256];
    float lon, doy;
    if (std::fgets(line, sizeof line, file) != nullptr) {
      std::sscanf(line, "%*[^,],%f,%f,%f", &s.site.Latitude, &lon,
                  &s.site.Elevation);
    }
    std::fgets(line, sizeof line, file);
    model::DayInputs d;
    while (std::fscanf(file, "%*[^,],%f,%f,%f,%f,%f,%f", &doy, &d.Rs, &d.Tx,
                       &d.Tn, &d.U, &d.Td) == 6) {
      d.DayNumber = static_cast<int16_t>(doy + 0.5f);
      s.days.push_back(d);
    }
    std::fclose(file);
    model::ComputeSiteQuantities(&s.site);
    return s;
  }();
  return station;
}

// Full-precision values in the ranges of real weather, none repeating.
const Station& RandomRecord() {
  static const Station station = [] {
    Station s{{33.069f, 361}, {}};
    std::mt19937 random(1);
    auto uniform = [&](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    for (int i = 0; i < 1 << 16; ++i) {
      const float Tx = uniform(-10, 45);
      s.days.push_back({static_cast<int16_t>(1 + random() % 366),
                        uniform(1, 35), Tx, Tx - uniform(0, 25), uniform(0, 8),
                        Tx - uniform(5, 40)});
    }
    model::ComputeSiteQuantities(&s.site);
    return s;
  }();
  return station;
}

// The days of bench/make_station_file.sh, which the whole-run benchmark
// reads: values to a tenth, a year of day numbers.
const Station& RunFileRecord() {
  static const Station station = [] {
    Station s{{40, 1000}, {}};
    auto tenths = [](int t) {
      char text[16];
      std::snprintf(text, sizeof text, "%.1f", t / 10.0);
      return std::strtof(text, nullptr);
    };
    for (int i = 0; i < 365 * 150; ++i) {
      s.days.push_back({static_cast<int16_t>(i % 365 + 1),
                        tenths(100 + (i * 7) % 200),
                        tenths(200 + (i * 3) % 150), tenths(50 + (i * 11) % 90),
                        tenths(5 + (i * 13) % 40), tenths((i * 17) % 80 - 20)});
    }
    model::ComputeSiteQuantities(&s.site);
    return s;
  }();
  return station;
}

const Station& StationOf(int64_t which) {
  return which == 0 ? RealRecord() : RandomRecord();
}

// The station's days through one DayModel, over and over.
void ComputeDays(benchmark::State& state, const Station& s) {
  if (s.days.empty()) return state.SkipWithError("no station record");
  model::DayModel day_model(s.site);
  model::DayValues v;
  size_t i = 0;
  for (auto _ : state) {
    day_model.ComputeDay(s.days[i], &v);
    benchmark::DoNotOptimize(v);
    if (++i == s.days.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_DayModel(benchmark::State& state) {
  ComputeDays(state, StationOf(state.range(0)));
}
BENCHMARK(BM_DayModel)->ArgName("random")->Arg(0)->Arg(1);

// The days of the whole-run benchmark's station file, whose temperatures
// to a tenth fill only some of the temperature tables' sets.
void BM_DayModelRunFile(benchmark::State& state) {
  ComputeDays(state, RunFileRecord());
}
BENCHMARK(BM_DayModelRunFile);

void BM_PlainDay(benchmark::State& state) {
  const Station& s = StationOf(state.range(0));
  if (s.days.empty()) return state.SkipWithError("no station record");
  model::DayValues v;
  size_t i = 0;
  for (auto _ : state) {
    model::ComputePlainDay(s.site, s.days[i], &v);
    benchmark::DoNotOptimize(v);
    if (++i == s.days.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainDay)->ArgName("random")->Arg(0)->Arg(1);

// The parts of one plain day.
void BM_SolarGeometry(benchmark::State& state) {
  const Station& s = RealRecord();
  if (s.days.empty()) return state.SkipWithError("no station record");
  model::DayValues v;
  size_t i = 0;
  for (auto _ : state) {
    model::ComputeSolarGeometry(s.site, s.days[i].DayNumber, &v);
    benchmark::DoNotOptimize(v);
    if (++i == s.days.size()) i = 0;
  }
}
BENCHMARK(BM_SolarGeometry);

// The part of the geometry that a batch of sites computes for each site and
// day, with the day number's and the site's terms already kept: the sunset
// angle, its sine and the radiation terms, in the deferred form.
void BM_SiteDayGeometry(benchmark::State& state) {
  using model::FaultChecks;
  const Station& s = RealRecord();
  if (s.days.empty()) return state.SkipWithError("no station record");
  std::vector<model::DayNumberTerms> terms;
  for (int16_t n = 1; n <= 366; ++n) {
    terms.push_back(model::DayNumberTermsOf<FaultChecks::kEndOfPass>(n));
  }
  const model::SiteTerms at =
      model::SiteTermsOf<FaultChecks::kEndOfPass>(s.site);
  model::DayValues v;
  size_t i = 0;
  for (auto _ : state) {
    if (state.range(0)) {
      model::ComputeSolarGeometryQuickly(s.site, terms[i], at, &v);
    } else {
      model::ComputeSolarGeometry<FaultChecks::kEndOfPass>(s.site, terms[i], at,
                                                           &v);
    }
    benchmark::DoNotOptimize(v);
    if (++i == terms.size()) i = 0;
  }
}
BENCHMARK(BM_SiteDayGeometry)->ArgName("quick")->Arg(0)->Arg(1);

void BM_SatVapourPressure(benchmark::State& state) {
  const Station& s = RandomRecord();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        model::Store(model::SatVapourPressure(s.days[i].Tx)));
    if (++i == s.days.size()) i = 0;
  }
}
BENCHMARK(BM_SatVapourPressure);

// Steps 9–36 with the vapour pressures already known: the arithmetic alone.
struct KnownVapour {
  float OfMean(float) const { return 2.7f; }
  float OfInput(float) const { return 1.2f; }
};
struct FreshTerms {
  float GammaOf(const model::SiteQuantities& site) const {
    return model::Store(model::GammaOf(site.Pressure));
  }
  float DeltaOf(float Tmean, float EsTmean) const {
    return model::Store(model::DeltaOf(Tmean, EsTmean));
  }
};

void BM_ArithmeticOfTheDay(benchmark::State& state) {
  const Station& s = RealRecord();
  if (s.days.empty()) return state.SkipWithError("no station record");
  model::DayValues v;
  model::ComputeSolarGeometry(s.site, 180, &v);
  size_t i = 0;
  for (auto _ : state) {
    model::ComputeNetRadiation(s.days[i], KnownVapour(), &v);
    model::ComputeEvapotranspiration(s.site, s.days[i], FreshTerms(), &v);
    benchmark::DoNotOptimize(v);
    if (++i == s.days.size()) i = 0;
  }
}
BENCHMARK(BM_ArithmeticOfTheDay);

}  // namespace

BENCHMARK_MAIN();
