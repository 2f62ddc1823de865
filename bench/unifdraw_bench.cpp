/*
 * Times a random draw, the general formatting of drawn values and the exponent digits call,
 * keeping each result from being optimized away.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "general_format.hpp"
#include "uniform.hpp"

namespace {

void BM_draw(benchmark::State& state) {
  std::mt19937 mt(5489);
  const unifdraw::uniform_dist dist;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dist(mt));
  }
}
BENCHMARK(BM_draw);

void BM_format_general(benchmark::State& state) {
  std::mt19937 mt(5489);
  const unifdraw::uniform_dist dist;
  constexpr std::size_t count = 4096;  // a power of two, so that cycling through costs a mask
  // Filled before the timed loop, so that only formatting is measured; the fixed seed gives every
  // run the same values.
  std::vector<double> values(count);
  for (double& v : values) {
    v = dist(mt);
  }
  std::array<char, unifdraw::general_capacity> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(unifdraw::format_general(values[i], 3, out));
    // From 4095 the index goes to 4096 & 4095 = 0.
    i = (i + 1) & (count - 1);
  }
}
BENCHMARK(BM_format_general);

void BM_exponent_digits(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(unifdraw::exponent_digits());
  }
}
BENCHMARK(BM_exponent_digits);

}  // namespace

BENCHMARK_MAIN();
