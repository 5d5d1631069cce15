/*
 * Replaces the global operator new and delete and gives libxml2 matching hooks, so both kinds of
 * allocation run through one pair of atomic counters, the bytes in use and their peak. Blocks are
 * counted by malloc_usable_size, which can be asked again when a block is freed, so no size has to
 * be stored with it. AllocatorInUse asks malloc itself and does not depend on the counters.
 */
#include "bench_native_heap.h"

#include <libxml/xmlmemory.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<size_t> g_nInUse{0};
std::atomic<size_t> g_nPeak{0};

void Added(void* p_pBlock) {
  if (!p_pBlock) return;
  // fetch_add returns the total before the addition, so the size is added once more: 100 bytes in
  // use and a block of 24 give 124.
  const size_t l_nNow = g_nInUse.fetch_add(malloc_usable_size(p_pBlock), std::memory_order_relaxed) +
                        malloc_usable_size(p_pBlock);
  size_t l_nPeak = g_nPeak.load(std::memory_order_relaxed);
  // A failed exchange reloads l_nPeak, so the loop ends once another thread has stored a peak at
  // least as high.
  while (l_nNow > l_nPeak && !g_nPeak.compare_exchange_weak(l_nPeak, l_nNow, std::memory_order_relaxed)) {
  }
}

void Removed(void* p_pBlock) {
  if (p_pBlock) g_nInUse.fetch_sub(malloc_usable_size(p_pBlock), std::memory_order_relaxed);
}

void* Allocate(size_t p_nSize) {
  // malloc(0) may return null, which would be taken for a failure here.
  void* l_pBlock = std::malloc(p_nSize ? p_nSize : 1);
  if (!l_pBlock) throw std::bad_alloc();
  Added(l_pBlock);
  return l_pBlock;
}

void Release(void* p_pBlock) {
  // The size has to be read while the block is still allocated.
  Removed(p_pBlock);
  std::free(p_pBlock);
}

void* XmlMalloc(size_t p_nSize) {
  void* l_pBlock = std::malloc(p_nSize);
  Added(l_pBlock);
  return l_pBlock;
}

void* XmlRealloc(void* p_pBlock, size_t p_nSize) {
  // Taken first, because realloc may free the old block.
  const size_t l_nOld = p_pBlock ? malloc_usable_size(p_pBlock) : 0;
  void* l_pNew = std::realloc(p_pBlock, p_nSize);
  if (!l_pNew) return nullptr;
  // Subtracting before adding keeps the old and new sizes from both entering the peak.
  g_nInUse.fetch_sub(l_nOld, std::memory_order_relaxed);
  Added(l_pNew);
  return l_pNew;
}

char* XmlStrdup(const char* p_pchText) {
  const size_t l_nSize = std::strlen(p_pchText) + 1;
  auto* l_pchCopy = static_cast<char*>(XmlMalloc(l_nSize));
  if (l_pchCopy) std::memcpy(l_pchCopy, p_pchText, l_nSize);
  return l_pchCopy;
}

}  // namespace

void* operator new(size_t p_nSize) { return Allocate(p_nSize); }
void* operator new[](size_t p_nSize) { return Allocate(p_nSize); }
void* operator new(size_t p_nSize, const std::nothrow_t&) noexcept {
  void* l_pBlock = std::malloc(p_nSize ? p_nSize : 1);
  Added(l_pBlock);
  return l_pBlock;
}
void* operator new[](size_t p_nSize, const std::nothrow_t& p_rTag) noexcept { return operator new(p_nSize, p_rTag); }
void operator delete(void* p_pBlock) noexcept { Release(p_pBlock); }
void operator delete[](void* p_pBlock) noexcept { Release(p_pBlock); }
void operator delete(void* p_pBlock, size_t) noexcept { Release(p_pBlock); }
void operator delete[](void* p_pBlock, size_t) noexcept { Release(p_pBlock); }
void operator delete(void* p_pBlock, const std::nothrow_t&) noexcept { Release(p_pBlock); }
void operator delete[](void* p_pBlock, const std::nothrow_t&) noexcept { Release(p_pBlock); }

namespace bench_heap {

void CountLibxml2() { xmlMemSetup(Release, XmlMalloc, XmlRealloc, XmlStrdup); }
size_t InUse() { return g_nInUse.load(std::memory_order_relaxed); }
size_t Peak() { return g_nPeak.load(std::memory_order_relaxed); }
void ResetPeak() { g_nPeak.store(InUse(), std::memory_order_relaxed); }
size_t AllocatorInUse() {
  const struct mallinfo2 l_cInfo = mallinfo2();
  // hblkhd adds the blocks malloc maps separately, which uordblks leaves out.
  return l_cInfo.uordblks + l_cInfo.hblkhd;
}

}  // namespace bench_heap
