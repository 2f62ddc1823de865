#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "baseline.hpp"
#include "lanes.hpp"
#include "sweep.hpp"

namespace {

using permsweep::arrangement;

arrangement first_arrangement() {
  arrangement s{};
  std::iota(s.begin(), s.end(), 1);
  return s;
}

// Consecutive arrangements of a run: every one of them passes, so nothing is written.
std::vector<arrangement> run_arrangements(std::size_t count) {
  std::vector<arrangement> out(count, first_arrangement());
  for (std::size_t i = 1; i < count; ++i) {
    out[i] = out[i - 1];
    permsweep::step(out[i]);
  }
  return out;
}

void BM_mintree(benchmark::State& state) {
  constexpr std::size_t count = 4096;  // a power of two, so that cycling through costs a mask
  const auto arrangements = run_arrangements(count);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(permsweep::mintree(arrangements[i].data()));
    i = (i + 1) & (count - 1);
  }
}
BENCHMARK(BM_mintree);

// The root condition for lane_width consecutive arrangements of a run at once, as the sweep
// judges its blocks.
void BM_root_condition_lanes(benchmark::State& state) {
  constexpr std::size_t count = 4096;
  const auto arrangements = run_arrangements(count * permsweep::lane_width);
  std::vector<permsweep::lane_arrangements> groups(count);
  for (std::size_t i = 0; i < arrangements.size(); ++i) {
    for (std::size_t k = 0; k < arrangements[i].size(); ++k) {
      groups[i / permsweep::lane_width][k][i % permsweep::lane_width] = arrangements[i][k];
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(permsweep::root_condition(groups[i].data()));
    i = (i + 1) & (count - 1);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(permsweep::lane_width));
}
BENCHMARK(BM_root_condition_lanes);

void BM_step(benchmark::State& state) {
  arrangement s = first_arrangement();
  for (auto _ : state) {
    permsweep::step(s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_step);

// Arrangements per second of a stretch of the run, for the sweep and the plain walk.
template <std::int32_t (*Sweep)(arrangement&, std::int32_t)>
void BM_sweep_stretch(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  const arrangement start = first_arrangement();
  for (auto _ : state) {
    arrangement s = start;
    benchmark::DoNotOptimize(Sweep(s, count));
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_sweep_stretch<permsweep::sweep>)->Arg(1 << 20);
BENCHMARK(BM_sweep_stretch<baseline::plain_sweep>)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
