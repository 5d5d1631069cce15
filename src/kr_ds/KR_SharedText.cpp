#include "kr_ds/KR_SharedText.h"

#include <wx/hashmap.h>

#include <mutex>
#include <unordered_set>

const wxString* KR_SharedText::Intern(const wxString& p_sText) {
  // Never freed: holders in static objects may outlive any order of destruction.
  static auto* s_pTexts = new std::unordered_set<wxString, wxStringHash, wxStringEqual>();
  static std::mutex s_cLock;
  std::lock_guard<std::mutex> l_cGuard(s_cLock);
  // Elements of a node-based set keep their place when others are added.
  return &*s_pTexts->insert(p_sText).first;
}
