#include "kr_gui/mdi/KR_GM_Docmanager.h"

#include "kr_gui/mdi/KR_GM_DocTemplate.h"

KR_GM_DocTemplate* KR_GM_Docmanager::GetTemplate(const wxString& p_sDescription) {
  if (p_sDescription.IsEmpty()) return nullptr;
  for (wxList::compatibility_iterator l_it = GetTemplates().GetFirst(); l_it; l_it = l_it->GetNext()) {
    auto* l_pcTemplate = dynamic_cast<KR_GM_DocTemplate*>(l_it->GetData());
    if (l_pcTemplate && l_pcTemplate->GetDescription().IsSameAs(p_sDescription, false))
      return l_pcTemplate;
  }
  return nullptr;
}
