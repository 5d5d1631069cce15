// The document templates a net class contributes to the document manager: they tie the class
// to its document and view classes, which live among the windows.
#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_CoarseView.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"

bool KR_DS_Netclass::AddToGui(KR_GM_Docmanager* p_pcDocmanager) {
  KR_CHECK_POINTER(p_pcDocmanager, return false);
  // One template per net class: a second call changes nothing and returns false.
  if (m_pcDocTemplate) return false;
  // A class without a filter of its own gets one from its extension: "pn" gives "*.pn".
  wxString l_sFilter = m_sFilter.IsEmpty() ? wxT("*.") + m_sExtension : m_sFilter;
  m_pcDocTemplate = new KR_GM_DocTemplate(
      p_pcDocmanager, this, GetName(), l_sFilter, wxEmptyString, m_sExtension,
      GetName() + wxT(" Document"), GetName() + wxT(" View"), CLASSINFO(KR_MDI_Doc),
      CLASSINFO(KR_MDI_View), wxTEMPLATE_VISIBLE);
  return true;
}

bool KR_DS_Netclass::CreateCoarse() {
  // The manager is reached through the class's own template, so AddToGui must have run before.
  KR_CHECK_POINTER(m_pcDocTemplate, return false);
  KR_CHECK_POINTER(m_pcDocTemplate->GetDocumentManager(), return false);
  auto* l_pcDM = dynamic_cast<KR_GM_Docmanager*>(m_pcDocTemplate->GetDocumentManager());
  KR_CHECK_POINTER(l_pcDM, return false);
  wxString l_sDescription = GetName() + wxT(" Coarse");
  // A template already there counts as success, so repeated calls add no second one.
  if (l_pcDM->HasTemplate(l_sDescription)) return true;
  wxString l_sExtension = m_sExtension + wxT("coarse");
  // The result of new is not kept, because the manager owns the template from its constructor on.
  // Being invisible, it appears neither in the open filter nor in the list of document types. "pn"
  // gives the extension "pncoarse".
  new KR_GM_DocTemplate(l_pcDM, this, l_sDescription, wxT("*.") + l_sExtension, wxEmptyString,
                        l_sExtension, GetName() + wxT(" Coarse Document"),
                        GetName() + wxT("Coarse View"), CLASSINFO(KR_MDI_CoarseDoc),
                        CLASSINFO(KR_MDI_CoarseView), wxTEMPLATE_INVISIBLE);
  return true;
}
