#include "import/csv/KR_ImportCSV.h"

#include "import/KR_ImportDocument.h"

bool KR_ImportCSV::ReadFile(const wxString& p_sPath) {
  Clear();
  ResetError();
  m_pcGraph = KR_ImportOpenNet::Current().GetGraph();
  if (!m_pcGraph) return Fail(wxT("Error: No document open."));
  return ReadForGraph(p_sPath);
}

bool KR_ImportCSV::ReadFile(const wxString& p_sPath, krsim::Simulator* p_pcSimulator) {
  return ReadFile(p_sPath, p_pcSimulator, KR_ImportOpenNet::Current().GetGraph());
}
