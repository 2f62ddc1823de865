/*
 * Turns a seed into printed draws; one engine serves the whole loop, so each draw continues the
 * sequence.
 */
#include "sample.hpp"

#include <array>
#include <random>

#include "general_format.hpp"
#include "uniform.hpp"

namespace unifdraw {

std::uint32_t seed_of(std::time_t reading) { return static_cast<std::uint32_t>(reading); }

void print_sample(std::uint32_t seed, std::ostream& out) {
  std::mt19937 mt(seed);
  const uniform_dist dist{0.0, 1.0};
  std::array<char, general_capacity> text{};
  for (std::int32_t i = 0; i < draws; ++i) {
    // The returned view points into text, which the next pass overwrites.
    out << format_general(dist(mt), exponent_digits(), text) << '\n';
  }
}

}  // namespace unifdraw
