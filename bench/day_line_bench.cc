// Day lines per second: the line of every day of a run, built into one
// string that keeps its room, as the daily loop builds it.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "format/day_line.h"
#include "format/number_text.h"
#include "format/value_fields.h"
#include "format/value_fields_x86.h"
#include "testing/template.h"

namespace {

// A year of plausible days: values with one to seven decimals in the ranges
// of real weather records, and their computed quantities.
std::vector<format::DayLineItems> MakeDays() {
  std::mt19937 random(7);
  auto in = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  std::vector<format::DayLineItems> days(365);
  for (size_t i = 0; i < days.size(); ++i) {
    format::DayLineItems& d = days[i];
    d.DateText = "  6/29/98";
    d.DayNumber = int16_t(i + 1);
    d.Rs = in(0, 35), d.Tx = in(-10, 45), d.Tn = in(-25, 30);
    d.U = in(0, 12), d.Td = in(-30, 25);
    d.ETo = in(0, 12), d.ETr = in(0, 16), d.HS = in(0, 12);
    d.Rn = in(-5, 25), d.Ho = in(-10, 10), d.LEo = in(0, 30);
    d.Hr = in(-10, 10), d.LEr = in(0, 40);
  }
  return days;
}

void BM_BuildDayLine(benchmark::State& state) {
  const std::vector<format::DayLineItems> days = MakeDays();
  std::string line;
  size_t i = 0;
  for (auto _ : state) {
    format::BuildDayLine(days[i], &line);
    benchmark::DoNotOptimize(line.data());
    i = i + 1 == days.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items/s = day lines per second");
}
BENCHMARK(BM_BuildDayLine);

// The line written in place, as the daily loop writes it into the output.
void BM_WriteDayLine(benchmark::State& state) {
  const std::vector<format::DayLineItems> days = MakeDays();
  char room[format::kDayLineRoom];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format::WriteDayLine(days[i], room));
    benchmark::ClobberMemory();
    i = i + 1 == days.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items/s = day lines per second");
}
BENCHMARK(BM_WriteDayLine);

// The value fields alone, as the day line makes them, in each form.
using FieldWriter = bool (*)(const float (&)[format::kValueLanes], char*,
                             size_t);

struct Lanes {
  float values[format::kValueLanes];
};

void BM_ValueFieldWords(benchmark::State& state, FieldWriter write) {
  std::vector<Lanes> lanes;
  for (const format::DayLineItems& d : MakeDays()) {
    lanes.push_back({{d.Rs, d.Tx, d.Tn, d.U, d.Td, d.ETo, d.ETr, d.HS, d.Rn,
                      d.Ho, d.LEo, d.Hr, d.LEr, float(d.DayNumber)}});
  }
  char room[format::kDayLineRoom];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(lanes[i].values, room + 15, 7));
    benchmark::ClobberMemory();
    i = i + 1 == lanes.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ValueFieldWords, chosen, format::WriteValueFieldWords);
BENCHMARK_CAPTURE(BM_ValueFieldWords, one_by_one,
                  format::WriteValueFieldWordsOneByOne);
#if defined(QELN_VALUE_FIELDS_X86)
// Runs only where the processor has AVX2.
void BM_ValueFieldWordsAvx2(benchmark::State& state) {
  if (!format::x86::kHasAvx2) {
    state.SkipWithError("no AVX2 here");
    return;
  }
  BM_ValueFieldWords(state, format::x86::WriteValueFieldWordsAvx2);
}
BENCHMARK(BM_ValueFieldWordsAvx2);
#endif

// The same lines through the general template path, for comparison.
void BM_DayLineByTemplates(benchmark::State& state) {
  const std::vector<format::DayLineItems> days = MakeDays();
  size_t i = 0;
  for (auto _ : state) {
    const format::DayLineItems& d = days[i];
    const std::vector<test_support::TemplateItem> values{
        d.Rs,  d.Tx, d.Tn, d.U,  d.Td,  d.ETo,
        d.ETr, d.HS, d.Rn, d.Ho, d.LEo, d.Hr};
    const std::vector<test_support::TemplateItem> last{d.LEr};
    std::string line = test_support::ApplyTemplate("####.#,", values) +
                       test_support::ApplyTemplate("####.#", last);
    benchmark::DoNotOptimize(line.data());
    i = i + 1 == days.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DayLineByTemplates);

void BM_NumberText(benchmark::State& state) {
  float value = -105.08f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format::NumberText(value));
  }
}
BENCHMARK(BM_NumberText);

}  // namespace

BENCHMARK_MAIN();
