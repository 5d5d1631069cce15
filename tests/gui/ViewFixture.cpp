/*
 * Drives an opened net through the view's and canvas's own handlers, so tests build and change
 * elements the way clicks, drags and menu commands do. OpenFile sets the document, view, canvas
 * and graph pointers, which the element and command helpers use unchecked, so it has to succeed
 * first. ClickNode and DragEdge create elements, SelectOnly sets the selection and Command sends
 * the event that acts on it. Fold and EditProperties chain these steps and queue the dialog
 * answers beforehand. Simulation dialogs are found through the toolkit's list of top-level
 * windows.
 */
#include "ViewFixture.h"

#include <gtest/gtest.h>

#include "DialogAnswers.h"

#include <wx/docview.h>
#include <wx/toplevel.h>

#include <set>

#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"
#include "test_widgets_table_support.h"

namespace {
// Destroys the simulation dialogs still open and, when asked, the viewer windows too.
void DestroySimulations(bool p_bViewers) {
  // Destroy on a top-level window queues it for later deletion; IsBeingDeleted skips those already
  // queued.
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if ((dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) ||
         (p_bViewers && dynamic_cast<KR_DLG_ViewerWindow*>(l_pcWindow))) &&
        !l_pcWindow->IsBeingDeleted())
      l_pcWindow->Destroy();
}
}  // namespace

void ViewTest::DestroySimulationWindows() {
  DestroySimulations(true);
  Settle();
}

void ViewTest::Open(const std::string& p_sExample) { OpenFile(CopyExample(p_sExample)); }

void ViewTest::OpenFile(const std::string& p_sPath) {
  ASSERT_TRUE(Start({p_sPath}));
  Settle();
  // The program was started with a single file, so its net is taken from the first document.
  m_pcDoc = Docs().at(0);
  m_pcView = ViewOf(m_pcDoc);
  ASSERT_NE(m_pcView, nullptr);
  m_pcCanvas = m_pcView->GetCanvas();
  m_pcGraph = m_pcDoc->GetGraph();
  ASSERT_NE(m_pcCanvas, nullptr);
  ASSERT_NE(m_pcGraph, nullptr);
}

// Success is judged by the class's element count: it must grow by exactly one, otherwise the
// result is null, as it is for an unknown class.
KR_Graphic* ViewTest::ClickNode(const wxString& p_sClass, double p_nX, double p_nY) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  if (!l_pcClass) return nullptr;
  size_t l_nBefore = l_pcClass->GetElements()->size();
  m_pcCanvas->SetEditElement(l_pcClass);
  m_pcCanvas->OnLeftClick(p_nX, p_nY, 0);
  // Cleared even when nothing was created, so that a later click does not add another node.
  m_pcCanvas->SetEditElement(nullptr);
  if (l_pcClass->GetElements()->size() != l_nBefore + 1) return nullptr;
  return l_pcClass->GetElements()->back()->GetGraphics()->front();
}

KR_Graphic* ViewTest::DragEdge(KR_Graphic* p_pcFrom, KR_Graphic* p_pcTo) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(wxT("Edge"));
  if (!l_pcClass) return nullptr;
  size_t l_nBefore = l_pcClass->GetElements()->size();
  m_pcCanvas->SetEditElement(l_pcClass);
  // Both calls go to the start node's shape; the target is given only by the position where the
  // drag ends.
  m_pcCanvas->OnBeginDragLeftShape(p_pcFrom->GetPrimitive(), p_pcFrom->GetPosX(),
                                   p_pcFrom->GetPosY(), 0, 0);
  m_pcCanvas->OnEndDragLeftShape(p_pcFrom->GetPrimitive(), p_pcTo->GetPosX(), p_pcTo->GetPosY(),
                                 0, 0);
  m_pcCanvas->SetEditElement(nullptr);
  if (l_pcClass->GetElements()->size() != l_nBefore + 1) return nullptr;
  return l_pcClass->GetElements()->back()->GetGraphics()->front();
}

KR_Graphic* ViewTest::PlaceArcTransition(KR_Graphic** p_ppcPlace, KR_Graphic** p_ppcTransition) {
  *p_ppcPlace = ClickNode(wxT("Place"), 1000, 1000);
  *p_ppcTransition = ClickNode(wxT("Transition"), 1200, 1000);
  // Both out-parameters are written by now, even on failure; DragEdge dereferences its arguments
  // and needs them non-null.
  if (!*p_ppcPlace || !*p_ppcTransition) return nullptr;
  return DragEdge(*p_ppcPlace, *p_ppcTransition);
}

void ViewTest::SelectOnly(const std::list<KR_Graphic*>& p_lGraphics) {
  m_pcView->SelectAll(false);
  for (KR_Graphic* l_pcGraphic : p_lGraphics) l_pcGraphic->GetPrimitive()->Select(true, nullptr);
}

void ViewTest::Command(int p_nId) {
  wxCommandEvent l_cEvent(wxEVT_MENU, p_nId);
  // The event is handled before this returns, including a modal dialog's whole loop, so answers
  // have to be queued before Command is called.
  m_pcView->ProcessEvent(l_cEvent);
}

KR_DLG_Simulation* ViewTest::OpenSimulation(int p_nCommand) {
  return SimulationOpenedBy([&] { Command(p_nCommand); });
}

KR_DLG_Simulation* ViewTest::SimulationOpenedBy(const std::function<void()>& p_fAction) {
  // Remembers the windows open before the action, so that an older simulation dialog is not
  // mistaken for the new one.
  const std::set<wxWindow*> l_setBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  p_fAction();
  Settle();
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (!l_setBefore.count(l_pcWindow) && !l_pcWindow->IsBeingDeleted())
      if (auto* l_pcDialog = dynamic_cast<KR_DLG_Simulation*>(l_pcWindow)) return l_pcDialog;
  return nullptr;
}

void ViewTest::CloseSimulationDialogs() {
  DestroySimulations(false);
  Settle();
}

KR_DS_Node* ViewTest::Fold(const std::list<KR_Graphic*>& p_lGraphics) {
  SelectOnly(p_lGraphics);
  // The command asks for its answers while it runs, so both are queued ahead of it.
  korvel_test::PushDialogAnswer(wxID_OK);
  korvel_test::PushChoiceAnswer("Coarse Transition");
  Command(KR_ID_COARSE);
  auto* l_plNodes = m_pcGraph->GetNodeclass(wxT("Coarse Transition"))->GetElements();
  return l_plNodes->empty() ? nullptr : l_plNodes->back();
}

// Asks as the toolkit does when it refreshes a menu. The event starts out enabled, so a command
// that no handler touches counts as enabled; a handler calling Enable(false) makes the result
// false.
bool ViewTest::Enabled(int p_nId) {
  wxUpdateUIEvent l_cEvent(p_nId);
  l_cEvent.Enable(true);
  m_pcView->ProcessEvent(l_cEvent);
  return !l_cEvent.GetSetEnabled() || l_cEvent.GetEnabled();
}

size_t ViewTest::Count(const wxString& p_sClass) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  return l_pcClass ? l_pcClass->GetElements()->size() : 0;
}

// Counts the class "Edge" alone; arcs of other classes, such as read arcs, are left out.
size_t ViewTest::EdgeCount() { return m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->size(); }

// Undone commands stay in the processor's list until a new one is submitted, so an undo does not
// lower this number.
size_t ViewTest::History() const {
  return m_pcDoc->GetCommandProcessor()->GetCommands().GetCount();
}

void ViewTest::EditProperties(const std::list<KR_Graphic*>& p_lGraphics,
                              const std::function<void(KR_DLG_ShapeProperties*)>& p_fAction) {
  bool l_bShown = false;
  // Runs inside Command's modal loop below, which is why the locals can be captured by reference.
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    l_bShown = true;
    auto* l_pcDialog = dynamic_cast<KR_DLG_ShapeProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    p_fAction(l_pcDialog);
    // The action may have ended the dialog itself; cancelling only a dialog that is still modal
    // lets Command return in both cases.
    if (p_pcDialog->IsModal()) widgets_test::Press(p_pcDialog, wxID_CANCEL);
  });
  SelectOnly(p_lGraphics);
  Command(KR_ID_EDIT_PROPERTIES);
  EXPECT_TRUE(l_bShown);
  korvel_test::TakeShownDialogs();
}
