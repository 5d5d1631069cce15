#include "StackUse.h"

#include <pthread.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace korvel_test {

namespace {

const unsigned char kPattern = 0xA5;

struct Job {
  const std::function<void()>* m_pfWork;
};

void* Run(void* p_pJob) {
  (*static_cast<Job*>(p_pJob)->m_pfWork)();
  return nullptr;
}

// Reads the stack the sanitizer may still hold poisoned from the work's frames.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize_address))
#endif
size_t FirstTouched(const unsigned char* p_pchBottom, size_t p_nSize) {
  size_t l_nAt = 0;
  while (l_nAt < p_nSize && p_pchBottom[l_nAt] == kPattern) ++l_nAt;
  return l_nAt;
}

}  // namespace

size_t StackUsed(const std::function<void()>& p_fWork, size_t p_nRoom) {
  void* l_pStack = mmap(nullptr, p_nRoom, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (l_pStack == MAP_FAILED) return 0;
  // The stack grows down from its top: the bytes never written lie at its bottom.
  std::memset(l_pStack, kPattern, p_nRoom);
  pthread_attr_t l_cAttr;
  pthread_attr_init(&l_cAttr);
  pthread_attr_setstack(&l_cAttr, l_pStack, p_nRoom);
  Job l_cJob{&p_fWork};
  pthread_t l_nThread;
  size_t l_nUsed = 0;
  if (pthread_create(&l_nThread, &l_cAttr, &Run, &l_cJob) == 0) {
    pthread_join(l_nThread, nullptr);
    l_nUsed = p_nRoom - FirstTouched(static_cast<const unsigned char*>(l_pStack), p_nRoom);
  }
  pthread_attr_destroy(&l_cAttr);
  munmap(l_pStack, p_nRoom);
  return l_nUsed;
}

}  // namespace korvel_test
