// Speed of the screen: writing day lines into the grid (a long run writes
// about a million a second) and building one frame's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "console/renderer.h"
#include "console/screen_grid.h"

namespace {

constexpr char kDayLine[] =
    "  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,   6.1,"
    "  14.4,  -0.4,  14.8,  -4.6,  19.0";

// Once the text area is full every day scrolls it twice.
void BM_WriteDayLine(benchmark::State& state) {
  console::ScreenGrid grid;
  grid.MoveCursor(24, 1);
  for (auto _ : state) {
    grid.WriteText(kDayLine);
    grid.WriteLineEnd();
    benchmark::DoNotOptimize(grid.At(22, 1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteDayLine);

// A day line holding a tab in its date: the per-character path.
void BM_WriteDayLineWithTab(benchmark::State& state) {
  std::string line = kDayLine;
  line[1] = '\t';
  console::ScreenGrid grid;
  grid.MoveCursor(24, 1);
  for (auto _ : state) {
    grid.WriteText(line);
    grid.WriteLineEnd();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteDayLineWithTab);

// The frame after `days` more days, with the grid writes and the frame
// copies that a frame costs. Each day's line is the last one turned by one
// character, so that nearly every cell of a scrolled row changes: the worst
// case of a long run.
void BM_RenderDiff(benchmark::State& state) {
  console::ScreenGrid grid;
  grid.SetTextColour(15, 0);
  grid.ClearScreen();
  grid.MoveCursor(24, 1);
  std::string line = kDayLine;
  size_t bytes = 0;
  for (auto _ : state) {
    const console::Frame shown =
        console::Frame::Of(grid, console::CursorShape::kHidden);
    for (int day = 0; day < state.range(0); ++day) {
      std::rotate(line.begin(), line.begin() + 1, line.end());
      grid.WriteText(line);
      grid.WriteLineEnd();
    }
    const console::Frame next =
        console::Frame::Of(grid, console::CursorShape::kHidden);
    const std::string frame =
        console::RenderDiff(shown, next, console::Viewport{}, false);
    bytes += frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["bytes_per_frame"] = benchmark::Counter(
      static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderDiff)->Arg(1)->Arg(12);

void BM_RenderFullRepaint(benchmark::State& state) {
  console::ScreenGrid grid;
  grid.MoveCursor(1, 1);
  for (int day = 0; day < 12; ++day) grid.WriteText(kDayLine);
  const console::Frame next =
      console::Frame::Of(grid, console::CursorShape::kUnderline);
  const console::Frame unknown = console::Frame::Unknown();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        console::RenderDiff(unknown, next, console::Viewport{}, false));
  }
}
BENCHMARK(BM_RenderFullRepaint);

}  // namespace

BENCHMARK_MAIN();
