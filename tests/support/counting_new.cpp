#include "counting_new.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> count{0};

// Returns size bytes (at least one) from malloc, or null, and counts the call.
void* counted(std::size_t size) noexcept {
  count.fetch_add(1);
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

std::size_t test_support::allocations() { return count.load(); }

// The nothrow forms too: a sanitizer's own would otherwise allocate what these deletes free.
void* operator new(std::size_t size) {
  if (void* p = counted(size)) {
    return p;
  }
  std::abort();  // as an uncaught std::bad_alloc ends the program, also where nothing can throw
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return counted(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
