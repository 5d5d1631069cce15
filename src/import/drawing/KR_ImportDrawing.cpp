/*
 * Makes the new net that a drawing import fills, and gathers the lines it skips by reason, so that
 * TellSkipped can report each reason once.
 */
#include "import/drawing/KR_ImportDrawing.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"
#include "kr_core/kr_utilities.h"

bool KR_ImportDrawing::CreateGraph() {
  KR_LOGDEBUG_(wxT("Creating Graph"));
  const KR_ImportContext::Net l_cNet = m_cContext.NewNet(KR_DS_NetclassOfNetModel(zelkmc::andl::PN));
  m_pcGraph = l_cNet.m_pcGraph;
  m_pcMyDoc = l_cNet.m_pcDoc;
  m_pcCanvas = l_cNet.m_pcCanvas;
  return m_pcGraph != nullptr;
}

void KR_ImportDrawing::Skip(const wxString& p_sWhy, size_t p_nLine, const wxString& p_sName) {
  auto l_it = m_vSkipped.begin();
  while (l_it != m_vSkipped.end() && l_it->first != p_sWhy) ++l_it;
  if (l_it == m_vSkipped.end()) l_it = m_vSkipped.emplace(m_vSkipped.end(), p_sWhy, KR_ImportSkipped());
  l_it->second.Add(p_nLine + 1, wxString(p_sName).Trim(true).Trim(false));
}

void KR_ImportDrawing::TellSkipped() {
  for (const auto& l_rSkipped : m_vSkipped) l_rSkipped.second.Tell(wxT("Lines skipped"), l_rSkipped.first);
  m_vSkipped.clear();
}
