#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "baseline.hpp"
#include "block.hpp"
#include "levels.hpp"
#include "sweep.hpp"
#include "walk.hpp"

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

void BM_step(benchmark::State& state) {
  arrangement s = first_arrangement();
  for (auto _ : state) {
    permsweep::step(s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_step);

// One level's judgement of a whole block, from the starts of consecutive blocks of a run.
void BM_level_block(benchmark::State& state, const permsweep::level* level) {
  constexpr std::size_t count = 64;
  std::vector<arrangement> starts(count, first_arrangement());
  for (std::size_t i = 1; i < count; ++i) {
    starts[i] = starts[i - 1];
    // From the block's last arrangement, one step starts the next block.
    std::reverse(starts[i].begin() + permsweep::first_tail_slot, starts[i].end());
    permsweep::step(starts[i]);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(level->block_passes(starts[i].data()));
    i = (i + 1) & (count - 1);
  }
  state.SetItemsProcessed(state.iterations() * permsweep::block_size);
}

// Arrangements per second of a stretch of the run: the sweep at one level, and the plain walk.
void BM_sweep_stretch(benchmark::State& state, const permsweep::level* level) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  const arrangement start = first_arrangement();
  for (auto _ : state) {
    arrangement s = start;
    benchmark::DoNotOptimize(level != nullptr ? permsweep::sweep(s, count, *level)
                                              : baseline::plain_sweep(s, count));
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

int main(int argc, char** argv) {
  for (const permsweep::level& level : permsweep::levels()) {
    if (level.runs_here()) {
      const std::string name = level.name;
      benchmark::RegisterBenchmark(("BM_level_block/" + name).c_str(), BM_level_block, &level);
      benchmark::RegisterBenchmark(("BM_sweep_stretch/" + name).c_str(), BM_sweep_stretch, &level)
          ->Arg(1 << 20);
    }
  }
  benchmark::RegisterBenchmark("BM_sweep_stretch/baseline", BM_sweep_stretch, nullptr)
      ->Arg(1 << 20);
  benchmark::AddCustomContext("chosen level", permsweep::chosen_level().name);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
