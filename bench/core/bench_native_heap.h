// The heap the benchmark program holds through operator new and libxml2, with its peak since the
// last reset: what reading a net holds on top of the net it builds. Allocator overhead is not
// counted (the net's own size is taken from the allocator's totals instead).
#pragma once
#include <cstddef>

namespace bench_heap {

// Routes libxml2's allocations through the counter; call before libxml2 is used.
void CountLibxml2();
size_t InUse();
size_t Peak();
// The peak starts again from what is in use now.
void ResetPeak();
// Bytes the allocator has handed out and not taken back, overhead included.
size_t AllocatorInUse();

}  // namespace bench_heap
