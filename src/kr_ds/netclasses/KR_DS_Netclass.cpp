#include "kr_ds/netclasses/KR_DS_Netclass.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_CoarseView.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"

KR_DS_Netclass::KR_DS_Netclass(const wxString& p_sName)
    : KR_Type(KR_ELEMENT_NETCLASS), KR_Name(p_sName, wxEmptyString),
      m_sExtension(wxT("net")),
      m_cFlags(KR_DS_NetclassFlags::ForName(p_sName)) {}

KR_DS_Graph* KR_DS_Netclass::CreateGraph(KR_DS_Graph* p_pcGraph) {
  KR_CHECK_POINTER(p_pcGraph, return nullptr);
  p_pcGraph->SetName(GetName());
  return p_pcGraph;
}

bool KR_DS_Netclass::NodeRequirement(KR_DS_Node* p_pcNode) {
  KR_CHECK_POINTER(p_pcNode, return false);
  return true;
}

bool KR_DS_Netclass::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                     KR_Data* p_pcTrg) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcSrc, return false);
  KR_CHECK_POINTER(p_pcTrg, return false);
  return true;
}

bool KR_DS_Netclass::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  KR_CHECK_POINTER(p_pcMetadata, return false);
  return true;
}

bool KR_DS_Netclass::AddToGui(KR_GM_Docmanager* p_pcDocmanager) {
  KR_CHECK_POINTER(p_pcDocmanager, return false);
  if (m_pcDocTemplate) return false;
  wxString l_sFilter = m_sFilter.IsEmpty() ? wxT("*.") + m_sExtension : m_sFilter;
  m_pcDocTemplate = new KR_GM_DocTemplate(
      p_pcDocmanager, this, GetName(), l_sFilter, wxEmptyString, m_sExtension,
      GetName() + wxT(" Document"), GetName() + wxT(" View"), CLASSINFO(KR_MDI_Doc),
      CLASSINFO(KR_MDI_View), wxTEMPLATE_VISIBLE);
  return true;
}

bool KR_DS_Netclass::CreateCoarse() {
  KR_CHECK_POINTER(m_pcDocTemplate, return false);
  KR_CHECK_POINTER(m_pcDocTemplate->GetDocumentManager(), return false);
  auto* l_pcDM = dynamic_cast<KR_GM_Docmanager*>(m_pcDocTemplate->GetDocumentManager());
  KR_CHECK_POINTER(l_pcDM, return false);
  wxString l_sDescription = GetName() + wxT(" Coarse");
  if (l_pcDM->HasTemplate(l_sDescription)) return true;
  wxString l_sExtension = m_sExtension + wxT("coarse");
  new KR_GM_DocTemplate(l_pcDM, this, l_sDescription, wxT("*.") + l_sExtension, wxEmptyString,
                        l_sExtension, GetName() + wxT(" Coarse Document"),
                        GetName() + wxT("Coarse View"), CLASSINFO(KR_MDI_CoarseDoc),
                        CLASSINFO(KR_MDI_CoarseView), wxTEMPLATE_INVISIBLE);
  return true;
}
