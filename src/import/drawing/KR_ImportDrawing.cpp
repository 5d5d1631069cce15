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
