#include "import/drawing/KR_ImportDrawing.h"

#include "import/KR_ImportDocument.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"
#include "kr_core/kr_utilities.h"

bool KR_ImportDrawing::CreateGraph() {
  KR_LOGDEBUG_(wxT("Creating Graph"));
  KR_ImportDocument l_cDocument;
  m_pcGraph = l_cDocument.Create(KR_DS_NetclassOfNetModel(zelkmc::andl::PN));
  m_pcMyDoc = l_cDocument.m_pcDoc;
  m_pcView = l_cDocument.m_pcView;
  m_pcCanvas = l_cDocument.m_pcCanvas;
  return m_pcGraph != nullptr;
}
