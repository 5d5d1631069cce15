// Every form of the replaceable global allocation functions but the aligned ones goes through
// one allocator: were a form left to the runtime, a block it gave would be freed here by another
// allocator's free, which the address sanitizer rightly reports. The aligned forms stay the
// runtime's, in pairs.
#include "AllocationFailures.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace korvel_test {
thread_local long t_nAllocationsUntilFailure = 0;
thread_local bool t_bCountAllocations = false;
thread_local long t_nAllocationsCounted = 0;
thread_local bool t_bMeasureBytes = false;
thread_local long long t_nBytesInUse = 0;
thread_local long long t_nBytesPeak = 0;
}  // namespace korvel_test

namespace {

void* Allocate(std::size_t p_nSize) noexcept {
  using namespace korvel_test;
  if (t_bCountAllocations) ++t_nAllocationsCounted;
  if (t_nAllocationsUntilFailure > 0 && --t_nAllocationsUntilFailure == 0) return nullptr;
  void* l_pBlock = std::malloc(p_nSize ? p_nSize : 1);
  if (t_bMeasureBytes && l_pBlock) {
    t_nBytesInUse += (long long)malloc_usable_size(l_pBlock);
    t_nBytesPeak = std::max(t_nBytesPeak, t_nBytesInUse);
  }
  return l_pBlock;
}

void Free(void* p_pBlock) noexcept {
  using namespace korvel_test;
  if (t_bMeasureBytes && p_pBlock) t_nBytesInUse -= (long long)malloc_usable_size(p_pBlock);
  std::free(p_pBlock);
}

void* AllocateOrThrow(std::size_t p_nSize) {
  if (void* l_pBlock = Allocate(p_nSize)) return l_pBlock;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t p_nSize) { return AllocateOrThrow(p_nSize); }
void* operator new[](std::size_t p_nSize) { return AllocateOrThrow(p_nSize); }
void* operator new(std::size_t p_nSize, const std::nothrow_t&) noexcept { return Allocate(p_nSize); }
void* operator new[](std::size_t p_nSize, const std::nothrow_t&) noexcept { return Allocate(p_nSize); }
void operator delete(void* p_pBlock) noexcept { Free(p_pBlock); }
void operator delete[](void* p_pBlock) noexcept { Free(p_pBlock); }
void operator delete(void* p_pBlock, std::size_t) noexcept { Free(p_pBlock); }
void operator delete[](void* p_pBlock, std::size_t) noexcept { Free(p_pBlock); }
void operator delete(void* p_pBlock, const std::nothrow_t&) noexcept { Free(p_pBlock); }
void operator delete[](void* p_pBlock, const std::nothrow_t&) noexcept { Free(p_pBlock); }
