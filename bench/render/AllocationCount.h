#pragma once
// Counts the allocations made through operator new on the calling thread while counting is on.
namespace bench {
void CountAllocations(bool on);
long Allocations();
}  // namespace bench
