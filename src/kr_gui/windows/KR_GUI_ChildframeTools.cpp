// The net window's edit element kept in step with the Elements menu, the element tree and the
// element tool bar; the tool bar's tools; hierarchy navigation; the geometry kept on close.
#include <wx/menu.h>

#include "kr_core/KR_GPR_Canvas.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"
#include "kr_gui/widgets/KR_WDG_Toolbar.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {
// The element tree of the net the window shows (a subnet window shares its net's).
KR_WDG_GraphTreectrl* ElementTreeOf(wxDocument* p_pcDoc) {
  // A document of another type, or none, becomes null here and leads to a null tree, which callers
  // must test.
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(p_pcDoc);
  while (l_pcDoc && l_pcDoc->GetParentDoc()) l_pcDoc = l_pcDoc->GetParentDoc();
  return l_pcDoc ? l_pcDoc->GetGraphTreectrl() : nullptr;
}
}  // namespace

// Menu, tool bar, tree and canvas are all set from here, so a class should be changed through this
// method to keep them in step. The missing parts are skipped one by one; only a missing document
// stops it.
bool KR_GUI_Childframe::SetElement(KR_Type* p_pcElement) {
  if (!GetDocument()) return false;
  KR_WDG_Toolbar* l_pcToolbar =
      KR_GUI_Mainframe::GetMainframe() ? KR_GUI_Mainframe::GetMainframe()->GetToolbar() : nullptr;
  // Stays at "Select" when no entry stands for the class. The canvas still receives the class in
  // that case, since it is given the pointer and not the entry.
  int l_nId = KR_ID_SELECT;
  wxString l_sLabel;
  if (p_pcElement && m_pcElementsMenu)
    for (wxMenuItem* l_pcItem : m_pcElementsMenu->GetMenuItems())
      if (l_pcItem->GetId() != KR_ID_SELECT && FindElementClass(l_pcItem->GetId()) == p_pcElement) {
        l_nId = l_pcItem->GetId();
        l_sLabel = l_pcItem->GetItemLabelText().BeforeFirst(wxT('\t'));
        break;
      }
  if (l_pcToolbar) l_pcToolbar->EnableTool(KR_ID_TOOL_SELECT, l_nId != KR_ID_SELECT);
  wxMenuItem* l_pcItem = m_pcElementsMenu ? m_pcElementsMenu->FindItem(l_nId) : nullptr;
  // wxWidgets allows Check only on checkable entries, hence the test.
  if (l_pcItem && l_pcItem->IsCheckable()) l_pcItem->Check(true);
  if (KR_WDG_GraphTreectrl* l_pcTree = ElementTreeOf(GetDocument())) l_pcTree->ShowClass(l_sLabel);
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(GetView());
  if (l_pcView && l_pcView->GetCanvas()) l_pcView->GetCanvas()->SetEditElement(p_pcElement);
  return true;
}

bool KR_GUI_Childframe::OnToolBar(int p_nId) {
  // Every tool drops the chosen class, not only the Select tool.
  SetElement(nullptr);
  if (p_nId == KR_ID_TOOL_SELECT) {
    auto* l_pcView = dynamic_cast<KR_MDI_View*>(GetView());
    // Key events go to the window with the focus, so the canvas needs it for its arrow moves.
    if (l_pcView && l_pcView->GetCanvas()) l_pcView->GetCanvas()->SetFocus();
  }
  return true;
}

bool KR_GUI_Childframe::CloseWindow() {
  if (KR_GPR_Canvas* l_pcPrefs = KR_GPR_Canvas::Instance()) l_pcPrefs->SaveWindowOptions(this);
  return true;
}

void KR_GUI_Childframe::OnHierarchy(wxCommandEvent& p_cEvent) {
  // A graph that gives no tree makes the command do nothing.
  KR_WDG_CoarseTreectrl* l_pcTree = m_pcGraph ? m_pcGraph->CreateCoarseTree() : nullptr;
  if (!l_pcTree) return;
  switch (p_cEvent.GetId()) {
    case KR_ID_HIERARCHY_UP:
      l_pcTree->HierarchyGoUp();
      break;
    case KR_ID_HIERARCHY_FIRST_CHILD:
      l_pcTree->HierarchyGoToFirstChild();
      break;
    case KR_ID_HIERARCHY_NEXT_SIBLING:
      l_pcTree->HierarchyGoToNextSibling();
      break;
    // The bound range leaves Previous Sibling for this branch; a new id placed inside the range
    // would land here as well.
    default:
      l_pcTree->HierarchyGoToPrevSibling();
      break;
  }
}

void KR_GUI_Childframe::OnUpdateHierarchy(wxUpdateUIEvent& p_cEvent) {
  // Depends on the graph alone, so the entries stay enabled even where the tree has no parent or
  // sibling to go to.
  p_cEvent.Enable(m_pcGraph != nullptr);
}
