#include "kr_ds/KR_CountedText.h"

#include <mutex>
#include <vector>

KR_CountedText::Text* KR_CountedText::KeepLasting(Text* p_pcText) {
  // Never destroyed: the statics that hold lasting texts go at exit in any order, the store
  // and its lock stay, so every lasting text is held to the end.
  struct Store {
    std::mutex m_cLock;
    std::vector<Text*> m_vTexts;
  };
  static Store* const s_pcStore = new Store();
  std::lock_guard<std::mutex> l_cGuard(s_pcStore->m_cLock);
  s_pcStore->m_vTexts.push_back(p_pcText);
  return p_pcText;
}
