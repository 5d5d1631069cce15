#include "kr_gui/interaction/KR_IA_Manager.h"

#include <wx/docview.h>

#include <memory>

#include "kr_core/kr_utilities.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

KR_IA_Manager* KR_IA_Manager::s_pcManager = nullptr;

KR_IA_Manager::KR_IA_Manager() {
  if (!s_pcManager) s_pcManager = this;
}

KR_IA_Manager::~KR_IA_Manager() {
  if (s_pcManager == this) s_pcManager = nullptr;
}

wxString KR_IA_Manager::GetConnectionKey(const wxString& p_sSource, const wxString& p_sTarget) {
  return p_sSource + wxT("|") + p_sTarget;
}

bool KR_IA_Manager::AddConnection(const wxString& p_sSource, const wxString& p_sTarget,
                                  bool p_bEnabled) {
  if (p_sSource.IsEmpty() || p_sTarget.IsEmpty()) return false;
  return m_mConnections.emplace(std::make_pair(p_sSource, p_sTarget), p_bEnabled).second;
}

bool KR_IA_Manager::RemoveConnection(const wxString& p_sSource, const wxString& p_sTarget) {
  return m_mConnections.erase(std::make_pair(p_sSource, p_sTarget)) > 0;
}

bool KR_IA_Manager::HasConnection(const wxString& p_sSource, const wxString& p_sTarget) const {
  return m_mConnections.count(std::make_pair(p_sSource, p_sTarget)) > 0;
}

wxArrayString KR_IA_Manager::GetConnectedNets(const wxString& p_sFile) const {
  wxArrayString l_asNets;
  for (auto l_it = m_mConnections.lower_bound(std::make_pair(p_sFile, wxString()));
       l_it != m_mConnections.end() && l_it->first.first == p_sFile; ++l_it)
    l_asNets.Add(l_it->first.second);
  return l_asNets;
}

bool KR_IA_Manager::IAModeEnabled(const wxString& p_sSource, const wxString& p_sTarget) const {
  if (!p_sTarget.IsEmpty()) {
    auto l_it = m_mConnections.find(std::make_pair(p_sSource, p_sTarget));
    return l_it != m_mConnections.end() && l_it->second;
  }
  for (auto l_it = m_mConnections.lower_bound(std::make_pair(p_sSource, wxString()));
       l_it != m_mConnections.end() && l_it->first.first == p_sSource; ++l_it)
    if (l_it->second) return true;
  return false;
}

bool KR_IA_Manager::IAModeEnabled(KR_DS_Graph* p_pcGraph, KR_DS_Graph* p_pcOther) const {
  wxString l_sSource = GetFilenameFromGraph(p_pcGraph);
  if (l_sSource.IsEmpty()) return false;
  wxString l_sTarget;
  if (p_pcOther) {
    l_sTarget = GetFilenameFromGraph(p_pcOther);
    if (l_sTarget.IsEmpty()) return false;
  }
  return IAModeEnabled(l_sSource, l_sTarget);
}

bool KR_IA_Manager::EnableConnection(bool p_bEnable, const wxString& p_sSource,
                                     const wxString& p_sTarget) {
  auto l_it = m_mConnections.find(std::make_pair(p_sSource, p_sTarget));
  if (l_it == m_mConnections.end()) return false;
  l_it->second = p_bEnable;
  return true;
}

wxString KR_IA_Manager::GetFilenameFromGraph(KR_DS_Graph* p_pcGraph) const {
  KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(p_pcGraph);
  return l_pcDoc ? l_pcDoc->GetFilename() : wxString();
}

KR_DS_Graph* KR_IA_Manager::GetGraphFromFilename(const wxString& p_sFile) const {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  if (p_sFile.IsEmpty() || !l_pcManager) return nullptr;
  for (wxDocument* l_pcDoc : l_pcManager->GetDocumentsVector())
    if (auto* l_pcNetDoc = dynamic_cast<KR_MDI_Doc*>(l_pcDoc))
      if (l_pcNetDoc->GetFilename() == p_sFile) return l_pcNetDoc->GetGraph();
  return nullptr;
}

bool KR_IA_Manager::SubmitEvent(KR_IA_Event* p_pcEvent) {
  std::unique_ptr<KR_IA_Event> l_pcEvent(p_pcEvent);
  if (!l_pcEvent || l_pcEvent->GetSourceElements().empty()) return false;
  KR_LOGDEBUG_(wxT("Executed no command."));
  return false;
}
