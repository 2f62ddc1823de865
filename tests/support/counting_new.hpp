// Counts calls of the global operator new in a test program that links counting_new.cpp.
#pragma once

#include <cstddef>

namespace test_support {

// Returns how many times the global operator new (single or array, throwing or nothrow) has been
// called so far.
std::size_t allocations();

}  // namespace test_support
