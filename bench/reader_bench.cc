// Speed of the station file reader: day records read and converted per
// second from a generated file on disk and from a real station file, and the
// text-to-number conversion of typical field texts alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "files/station_file.h"
#include "files/station_reader.h"
#include "files/station_records.h"
#include "files/text_to_number.h"

namespace {

// A station file of `days` records with values like those of real stations.
std::string GenerateStationFile(int days) {
  // The fixed seed repeats the same random sequence on every run, so timings compare like with
  // like.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(0, 1);
  std::string bytes = "Bench,38.5,-105.08,1000,2,0,0,0\r\n";
  bytes += "CalDate,DOY,Rs,Tx,Tn,U,Td\r\n";
  char line[96];
  for (int day = 0; day < days; ++day) {
    const int doy = day % 365 + 1;
    // Month and day only look like a date and don't follow the day number: day 364 gives doy 365
    // and the text 6/2/00. Tn stays at or below 10 and Tx starts at 15, so the two never cross.
    // The compiler may choose the order of the five random draws.
    std::snprintf(line, sizeof line,
                  "%d/%d/%02d,%d,%.2f,%.1f,%.1f,%.2f,%.1f\r\n", doy % 12 + 1,
                  doy % 28 + 1, day / 365 % 100, doy, 30 * spread(random),
                  15 + 20 * spread(random), -5 + 15 * spread(random),
                  4 * spread(random), -10 + 15 * spread(random));
    bytes += line;
  }
  return bytes;
}

// Reads a whole station file; returns the number of day records.
int64_t ReadWholeFile(const std::string& base_name) {
  files::StationReader reader(files::OpenStationFile(base_name));
  benchmark::DoNotOptimize(files::ReadSiteBlock(reader));
  // The heading line must go before the loop, or its words would be read as the first day.
  reader.SkipLine();
  files::DayRecord record;
  int64_t days = 0;
  while (!reader.AtEndOfData()) {
    files::ReadDayRecord(reader, &record);
    benchmark::DoNotOptimize(record);
    ++days;
  }
  return days;
}

void RunWholeFile(benchmark::State& state, const std::string& base_name) {
  int64_t days = 0;
  // Opening the file is part of the timed work; days adds up over all iterations, so dividing by
  // their number below gives the days of one file.
  for (auto _ : state) days += ReadWholeFile(base_name);
  state.SetItemsProcessed(days);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          std::filesystem::file_size(base_name + ".csv"));
  state.counters["days_per_file"] =
      static_cast<double>(days) / static_cast<double>(state.iterations());
}

void BM_ReadGeneratedDays(benchmark::State& state) {
  // The process id keeps runs at the same time from sharing a file.
  const std::string base_name =
      (std::filesystem::temp_directory_path() /
       ("qeln-reader-bench-" + std::to_string(getpid())))
          .string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the reader opens it.
  std::ofstream(base_name + ".csv", std::ios::binary)
      << GenerateStationFile(static_cast<int>(state.range(0)));
  RunWholeFile(state, base_name);
  std::filesystem::remove(base_name + ".csv");
}
BENCHMARK(BM_ReadGeneratedDays)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadRealStationFile(benchmark::State& state) {
  RunWholeFile(state, QELN_TEST_DATA "/azmet-maricopa");
}
BENCHMARK(BM_ReadRealStationFile)->Unit(benchmark::kMicrosecond);

void BM_TextToNumber(benchmark::State& state) {
  const std::vector<std::string> texts = {
      "6/29/98", "180", "25.31", "-0.5", "31.2", "1.84", "-17.08", "1208.5"};
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(files::TextToNumber(text));
    }
  }
  // One iteration converts all eight texts, so an item is one text.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_TextToNumber);

}  // namespace

BENCHMARK_MAIN();
