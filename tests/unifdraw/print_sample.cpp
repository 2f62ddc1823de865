// Prints the sample unifdraw prints when its clock reads READING, through the calls its main
// makes, for the end-to-end cases that pin the clock. Usage: unifdraw_print_sample READING
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <system_error>

#include "sample.hpp"

int main(int argc, char** argv) {
  std::time_t reading{};
  const char* const text = argc == 2 ? argv[1] : "";
  const char* const end = text + std::strlen(text);
  const auto [last, error] = std::from_chars(text, end, reading);
  if (argc != 2 || error != std::errc{} || last != end) {
    std::fputs("usage: unifdraw_print_sample READING (an integer this platform's time_t holds)\n",
               stderr);
    return 2;
  }
  unifdraw::print_sample(unifdraw::seed_of(reading), std::cout);
  return std::cout.flush() ? 0 : 1;
}
