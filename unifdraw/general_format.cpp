#include "general_format.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace unifdraw {
namespace {

constexpr int precision = 6;

// Drops trailing zeros after the point, then the point itself if nothing follows it.
char* trim_fraction(char* begin, char* end) {
  if (std::find(begin, end, '.') == end) {
    return end;
  }
  while (end[-1] == '0') {
    --end;
  }
  if (end[-1] == '.') {
    --end;
  }
  return end;
}

}  // namespace

int exponent_digits() {
  const char* value = std::getenv("PRINTF_EXPONENT_DIGITS");
  const bool two = value != nullptr && (value[0] == '0' || value[0] == '1' || value[0] == '2');
  return two ? 2 : 3;
}

std::string_view format_general(double v, int min_exponent_digits,
                                std::span<char, general_capacity> out) {
  assert(std::isfinite(v));
  assert(min_exponent_digits >= 1 && min_exponent_digits <= 3);

  // The library rounds correctly from the exact binary value; only the layout is ours.
  std::array<char, general_capacity> sci{};
  const auto sci_end =
      std::to_chars(sci.begin(), sci.end(), v, std::chars_format::scientific, precision - 1).ptr;
  const bool negative = sci[0] == '-';
  const char* mantissa = sci.data() + (negative ? 1 : 0);  // "d.ddddd"
  const char* e = mantissa + precision + 1;                // "e+dd" or "e-ddd"
  const bool negative_exponent = e[1] == '-';
  int magnitude = 0;
  std::from_chars(e + 2, sci_end, magnitude);
  const int x = negative_exponent ? -magnitude : magnitude;

  std::array<char, precision> digits{};
  digits[0] = mantissa[0];
  std::copy(mantissa + 2, mantissa + precision + 1, digits.begin() + 1);

  char* o = out.data();
  if (negative) {
    *o++ = '-';
  }
  if (x >= -4 && x < precision) {
    if (x >= 0) {
      o = std::copy_n(digits.begin(), x + 1, o);
      *o++ = '.';
      o = std::copy(digits.begin() + x + 1, digits.end(), o);
    } else {
      *o++ = '0';
      *o++ = '.';
      o = std::fill_n(o, -x - 1, '0');
      o = std::copy(digits.begin(), digits.end(), o);
    }
    o = trim_fraction(out.data(), o);
  } else {
    *o++ = digits[0];
    *o++ = '.';
    o = std::copy(digits.begin() + 1, digits.end(), o);
    o = trim_fraction(out.data(), o);
    *o++ = 'e';
    *o++ = negative_exponent ? '-' : '+';
    const int width = magnitude >= 100 ? 3 : magnitude >= 10 ? 2 : 1;
    o = std::fill_n(o, std::max(0, min_exponent_digits - width), '0');
    o = std::to_chars(o, out.data() + out.size(), magnitude).ptr;
  }
  return {out.data(), static_cast<std::size_t>(o - out.data())};
}

}  // namespace unifdraw
