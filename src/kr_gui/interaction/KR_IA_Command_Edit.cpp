/*
 * Applies one edit, chosen by the edit type given at construction, to all node, metadata and edge
 * graphics of the processed elements at once. Do gathers the graphics into a single edit command
 * and keeps it, and Undo reverts and drops that command.
 */
#include "kr_gui/interaction/KR_IA_Command_Edit.h"

#include "kr_ds/KR_Data.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/commands/KR_CMD_Edit.h"

KR_IA_Command_Edit::KR_IA_Command_Edit(KR_IA_CMD_T p_eType, int p_nEditType,
                                       const wxString& p_sName, bool p_bConfigurable,
                                       bool p_bCanUndo)
    : KR_IA_Command(p_eType, p_sName, p_bConfigurable, p_bCanUndo), m_nEditType(p_nEditType) {}

KR_IA_Command_Edit::~KR_IA_Command_Edit() { delete m_pcEdit; }

bool KR_IA_Command_Edit::Do(KR_IA_DataList* p_plElements) {
  KR_IA_DataList* l_plList = DoDataProcessing(p_plElements);
  if (!l_plList || l_plList->empty()) return false;
  std::list<KR_Graphic*> l_lGraphics;
  for (KR_Data* l_pcElement : *l_plList) {
    // An element without graphics adds nothing but is still released. If no graphic qualifies at
    // all, the edit command runs on an empty list.
    if (KR_GraphicList* l_plOwn = l_pcElement->GetGraphics())
      for (KR_Graphic* l_pcGraphic : *l_plOwn)
        if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE ||
            l_pcGraphic->GetGraphicType() == KR_GRAPHIC_METADATA ||
            l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
          l_lGraphics.push_back(l_pcGraphic);
    KR_IA_DataProcessor::ReleaseData(l_pcElement, false, true);
  }
  // Only the latest edit is kept, so a second Do gives up the undo of the first.
  delete m_pcEdit;
  m_pcEdit = new KR_CMD_Edit(m_nEditType, &l_lGraphics, wxT("Edit Command <Default>"));
  return m_pcEdit->Do();
}

bool KR_IA_Command_Edit::Undo() {
  if (!m_pcEdit) return false;
  bool l_bDone = m_pcEdit->Undo();
  delete m_pcEdit;
  m_pcEdit = nullptr;
  return l_bDone;
}
