// Memory running out at a chosen allocation, for the tests of what a failed allocation leaves
// behind. AllocationFailures.cpp replaces every form of the global operator new and delete that
// the program's code and the libraries reach, so that they all take their blocks from malloc;
// a test binary that wants the hook lists that source among its own.
#pragma once

namespace korvel_test {

// While above zero, the allocations of this thread count it down; the one that reaches zero
// throws std::bad_alloc (or gives null, for the forms that throw nothing).
extern thread_local long t_nAllocationsUntilFailure;
// While true, the allocations of this thread are counted in t_nAllocationsCounted.
extern thread_local bool t_bCountAllocations;
extern thread_local long t_nAllocationsCounted;
// While true, the bytes of the blocks this thread allocates and frees are summed in
// t_nBytesInUse (the allocator's usable size of each block; a block freed that was allocated
// before counts against it), and the highest sum reached is kept in t_nBytesPeak.
extern thread_local bool t_bMeasureBytes;
extern thread_local long long t_nBytesInUse;
extern thread_local long long t_nBytesPeak;

}  // namespace korvel_test
