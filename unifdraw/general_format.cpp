#include "general_format.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace unifdraw {

int exponent_digits() {
  const char* value = std::getenv("PRINTF_EXPONENT_DIGITS");
  const bool two = value != nullptr && (value[0] == '0' || value[0] == '1' || value[0] == '2');
  return two ? 2 : 3;
}

std::string_view format_general(double v, int min_exponent_digits,
                                std::span<char, general_capacity> out) {
  assert(std::isfinite(v));
  assert(min_exponent_digits >= 2 && min_exponent_digits <= 3);

  // The library writes C's "%.6g" exactly, with at least two exponent digits; a wider minimum is
  // the only part of the layout that is ours.
  char* const first = out.data();
  char* end = std::to_chars(first, first + out.size(), v, std::chars_format::general, 6).ptr;
  char* const e = std::find(first, end, 'e');
  if (e != end) {
    char* const digits = e + 2;  // past "e" and the exponent's sign
    const auto pad = std::max<std::ptrdiff_t>(0, min_exponent_digits - (end - digits));
    std::copy_backward(digits, end, end + pad);
    std::fill_n(digits, pad, '0');
    end += pad;
  }
  return {first, static_cast<std::size_t>(end - first)};
}

}  // namespace unifdraw
