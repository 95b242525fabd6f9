#include "tests/support/HeapWatch.h"

// GCC tells of the address sanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define HEAPWATCH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAPWATCH_SANITIZED 1
#endif
#endif

#if defined(HEAPWATCH_SANITIZED)
// The sanitizer's allocator interface (g++ ships no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>

#include <cstdlib>
#include <new>
#endif

namespace {
// Per thread: what other threads allocate (a driver's, the audio device's) is not the counting thread's doing.
thread_local bool counting = false;
thread_local long count = 0;
thread_local std::size_t largest = 0;

void Count(std::size_t size) {
  if (!counting) return;
  ++count;
  if (size > largest) largest = size;
}
}  // namespace

#if defined(HEAPWATCH_SANITIZED)
namespace {
void OnMalloc(const volatile void*, std::size_t size) { Count(size); }
void OnFree(const volatile void*) {}
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

std::size_t testsupport::HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
void* operator new(std::size_t size) {
  Count(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

std::size_t testsupport::HeapInUse() { return mallinfo2().uordblks; }
#endif

void testsupport::CountAllocations(bool on) { counting = on; }
long testsupport::Allocations() { return count; }
std::size_t testsupport::TakeLargestAllocation() {
  const std::size_t taken = largest;
  largest = 0;
  return taken;
}
