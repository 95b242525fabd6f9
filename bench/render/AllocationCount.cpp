// Replaces the global operator new; in its own file so that no caller sees the pair inlined.
#include "bench/render/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool counting = false;
thread_local long count = 0;
}  // namespace

namespace bench {
void CountAllocations(bool on) { counting = on; }
long Allocations() { return count; }
}  // namespace bench

void* operator new(std::size_t size) {
  if (counting) ++count;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
