/*
 * Runs the inherited table reader on whichever net is open at each call.
 */
#include "import/csv/KR_ImportCSV.h"

bool KR_ImportCSV::ReadFile(const wxString& p_sPath) {
  Clear();
  ResetError();
  m_pcGraph = m_cContext.OpenNet().m_pcGraph;
  if (!m_pcGraph) return Fail(wxT("Error: No document open."));
  return ReadForGraph(p_sPath);
}

bool KR_ImportCSV::ReadFile(const wxString& p_sPath, krsim::Simulator* p_pcSimulator) {
  // The three-argument overload is the base reader's, visible here only through the header's
  // using-declaration.
  return ReadFile(p_sPath, p_pcSimulator, m_cContext.OpenNet().m_pcGraph);
}
