#pragma once
// What the heap does: the allocations the calling thread makes while it counts (their number and the largest), and
// the bytes the process has in use.
// Under the address sanitizer both come from its allocator (every malloc and operator new); otherwise the count
// covers operator new and the bytes come from the C library's statistics.
#include <cstddef>

namespace testsupport {

void CountAllocations(bool on);
long Allocations();
std::size_t HeapInUse();
// The largest single allocation in bytes counted since the last call.
std::size_t TakeLargestAllocation();

// The allocations `run` makes.
template <class F>
long AllocationsDuring(F&& run) {
  const long from = Allocations();
  CountAllocations(true);
  run();
  CountAllocations(false);
  return Allocations() - from;
}

// The largest single allocation `run` makes, in bytes.
template <class F>
std::size_t LargestAllocationDuring(F&& run) {
  TakeLargestAllocation();
  CountAllocations(true);
  run();
  CountAllocations(false);
  return TakeLargestAllocation();
}

}  // namespace testsupport
