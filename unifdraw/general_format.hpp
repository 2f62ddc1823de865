// Real numbers in general notation with six significant digits.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace unifdraw {

// Room for the longest text format_general writes, "-d.ddddde-ddd", with some to spare.
inline constexpr std::size_t general_capacity = 24;

// Returns the least number of exponent digits: 2 when PRINTF_EXPONENT_DIGITS is set and starts
// with "0", "1" or "2", otherwise 3. Reads the environment on every call.
int exponent_digits();

// Returns v written into out with six significant digits, correctly rounded (ties to even): fixed
// notation for decimal exponents -4 .. 5, scientific otherwise, trailing fraction zeros and a bare
// point removed, the exponent zero-filled to at least min_exponent_digits. Requires v finite and
// 2 <= min_exponent_digits <= 3.
std::string_view format_general(double v, int min_exponent_digits,
                                std::span<char, general_capacity> out);

}  // namespace unifdraw
