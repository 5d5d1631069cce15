#include "import/csv/KR_ImportCSV.h"

#include <wx/docview.h>

#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// The graph of the document manager's current document when that is a net document.
KR_DS_Graph* CurrentGraph() {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  auto* l_pcDoc = l_pcManager ? dynamic_cast<KR_MDI_Doc*>(l_pcManager->GetCurrentDocument()) : nullptr;
  return l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
}

}  // namespace

bool KR_ImportCSV::ReadFile(const wxString& p_sPath) {
  Clear();
  ResetError();
  m_pcGraph = CurrentGraph();
  if (!m_pcGraph) return Fail(wxT("Error: No document open."));
  return ReadForGraph(p_sPath);
}

bool KR_ImportCSV::ReadFile(const wxString& p_sPath, krsim::Simulator* p_pcSimulator) {
  return ReadFile(p_sPath, p_pcSimulator, CurrentGraph());
}
