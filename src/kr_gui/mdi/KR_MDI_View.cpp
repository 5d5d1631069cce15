/*
 * Ties a document to a window: it makes the child frame and canvas, draws the document's shapes
 * and routes menu commands to handlers. OnCreate links the canvas and the document's diagram in
 * both directions, and OnClose cuts that link once the document has agreed to close. OnDraw
 * reaches the shapes through the canvas, so without that link it draws nothing. Printing goes
 * through the same OnDraw, with another device context than the screen's.
 */
#include "kr_gui/mdi/KR_MDI_View.h"

#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_Printout.h"
#include "kr_gui/mdi/KR_MDI_ViewFolding.h"
#include "kr_gui/mdi/KR_MDI_ViewInteraction.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "ogl/ogl.h"

// Lets a document template make the view from its run-time class information, which needs a
// default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_View, wxView);

// Handlers bound to virtual members reach a derived view's override.
wxBEGIN_EVENT_TABLE(KR_MDI_View, wxView)
  EVT_MENU(KR_ID_CUT, KR_MDI_View::OnCut)
  EVT_MENU(KR_ID_COPY, KR_MDI_View::OnCopy)
  EVT_MENU(KR_ID_PASTE, KR_MDI_View::OnPaste)
  EVT_MENU(KR_ID_COPY_NEW_NET, KR_MDI_View::OnCopyInNewNet)
  EVT_MENU(KR_ID_SELECT_ALL, KR_MDI_View::OnSelectAll)
  EVT_MENU(KR_ID_DELETE, KR_MDI_View::OnDelete)
  EVT_MENU(KR_ID_DELETE_ALL, KR_MDI_View::OnDelete)
  EVT_MENU(KR_ID_HIDE, KR_MDI_View::OnHide)
  EVT_MENU(KR_ID_HIDE_ALL, KR_MDI_View::OnHide)
  EVT_MENU(KR_ID_UNHIDE, KR_MDI_View::OnUnHide)
  EVT_MENU(KR_ID_UNHIDE_ALL, KR_MDI_View::OnUnHide)
  EVT_MENU(KR_ID_SELECT_CLASS, KR_MDI_View::OnSelectAllClass)
  EVT_MENU(KR_ID_ZOOM_100, KR_MDI_View::OnZoom)
  EVT_MENU(KR_ID_ZOOM_IN, KR_MDI_View::OnZoom)
  EVT_MENU(KR_ID_ZOOM_OUT, KR_MDI_View::OnZoom)
  EVT_MENU(KR_ID_REFRESH, KR_MDI_View::OnRefresh)
  EVT_MENU(KR_ID_SQUEEZE, KR_MDI_View::OnSqueeze)
  EVT_MENU(KR_ID_FLATTEN, KR_MDI_View::OnFlatten)
  EVT_MENU(KR_ID_MERGE_LOGICAL, KR_MDI_View::OnMergeNodes)
  EVT_MENU(KR_ID_DUPLICATE_LOGICAL, KR_MDI_View::OnDuplicateNodes)
  EVT_MENU(KR_ID_COARSE, KR_MDI_View::OnCoarse)
  EVT_MENU(KR_ID_EDIT_PROPERTIES, KR_MDI_View::OnEditProperties)
  EVT_MENU(KR_ID_TRANSFORM, KR_MDI_View::OnTransformShapes)
  EVT_MENU(KR_ID_NET_INFO, KR_MDI_View::OnNetInformations)
  EVT_MENU(KR_ID_EDIT_CLASS, KR_MDI_View::OnEditPropertiesClass)
  EVT_MENU(KR_ID_SORT_NODES, KR_MDI_View::OnSortNodes)
  EVT_MENU(KR_ID_CHECK_NET, KR_MDI_View::OnCheckNet)
  EVT_MENU(KR_ID_SEARCH, KR_MDI_View::OnSearchId)
  EVT_MENU(KR_ID_CONVERT, KR_MDI_View::OnConvert)
  EVT_MENU(KR_ID_SIMULATION, KR_MDI_View::OnStartSimulation)
  EVT_MENU(KR_ID_DIRECT_SIMULATION, KR_MDI_View::OnStartDirSimulation)
  EVT_MENU(KR_ID_ANIM_MODE, KR_MDI_View::OnToggleAnim)
  EVT_MENU(KR_ID_MARKING_EDGES, KR_MDI_View::OnToggleMarking)
  EVT_MENU(KR_ID_NODESET, KR_MDI_View::OnLoadInvariantFile)
  EVT_MENU(KR_ID_GENERAL_INFO, KR_MDI_View::OnMDEditGeneral)
  EVT_MENU(KR_ID_SHOW_ATTRIBUTES, KR_MDI_View::OnEditGlobalOptions)
  EVT_MENU(KR_ID_REDUCTION, KR_MDI_View::OnReduceFTree)
  EVT_MENU(KR_ID_DE_MORGAN, KR_MDI_View::OnTransformFTree)
  EVT_UPDATE_UI(KR_ID_REDUCTION, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_DE_MORGAN, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_MASTER_NETS, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_TWIN_NETS, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_COLORIZE, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI_RANGE(KR_ID_EDIT_PROPERTIES, KR_ID_DELETE, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI_RANGE(KR_ID_SELECT_CLASS, KR_ID_FLATTEN, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_CUT, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_COPY, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_PASTE, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_CONVERT, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_SIMULATION, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_DIRECT_SIMULATION, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_ANIM_MODE, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_MARKING_EDGES, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_NODESET, KR_MDI_View::OnUpdateUI)
  EVT_UPDATE_UI(KR_ID_GENERAL_INFO, KR_MDI_View::OnUpdateUI)
wxEND_EVENT_TABLE()

bool KR_MDI_View::OnCreate(wxDocument* p_pcDoc, long) {
  KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe();
  if (!l_pcMainframe || !p_pcDoc) return false;
  const wxSize l_cSize(640, 480);
  m_pcChildframe = new KR_GUI_Childframe(p_pcDoc, this, l_pcMainframe, p_pcDoc->GetUserReadableName(),
                                         wxDefaultPosition, l_cSize);
  // Made at the frame's size: the canvas has scroll bars, which the toolkit must never give less
  // room than they take, and it shows before the frame lays it out over all of the frame.
  m_pcCanvas = new KR_GUI_Canvas(this, m_pcChildframe, 1000, wxDefaultPosition, l_cSize);
  if (auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(p_pcDoc)) {
    m_pcCanvas->SetDiagram(l_pcDoc->GetDiagram());
    // The diagram holds a single canvas pointer, so when a document gets a second view, the newest
    // canvas is the one it refers to.
    l_pcDoc->GetDiagram()->SetCanvas(m_pcCanvas);
  }
  SetFrame(m_pcChildframe);
  // Handlers bound at run time are tried before the event table, so an id bound here that the
  // table also lists would reach this handler first.
  Bind(wxEVT_MENU, &KR_MDI_View::OnLayout, this, KR_ID_LAYOUT);
  KR_MDI_ViewInteraction::Bind(this);
  KR_MDI_ViewFolding::Bind(this);
  return true;
}

void KR_MDI_View::OnLayout(wxCommandEvent&) {
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument());
  if (!l_pcDoc) return;
  KR_DLG_LayoutProperties l_cDialog(nullptr, l_pcDoc, wxT("Layout Properties"));
  l_cDialog.ShowModal();
}

// The order matters: up to the second return this method has taken nothing down, so a refused
// close or a cancelled save question leaves the view working. The base class asks the document to
// close; only after that are frame and canvas dealt with.
bool KR_MDI_View::OnClose(bool p_bDeleteWindow) {
  // Asked before the document is, so that a refused close asks nothing.
  if (auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument()))
    if (!l_pcDoc->MayClose()) return false;
  if (!wxView::OnClose(p_bDeleteWindow)) return false;
  if (m_pcChildframe) m_pcChildframe->CloseWindow();
  if (m_pcCanvas) {
    if (wxDiagram* l_pcDiagram = m_pcCanvas->GetDiagram()) {
      // The diagram is a member of the document and the canvas a child of the frame, so their
      // lifetimes differ; clearing both pointers keeps the one that lives longer from reaching a
      // deleted object.
      l_pcDiagram->SetCanvas(nullptr);
      m_pcCanvas->SetDiagram(nullptr);
    }
    m_pcCanvas->SetEditElement(nullptr);
  }
  // Tells the document manager that this view is no longer the current one.
  Activate(false);
  return true;
}

bool KR_MDI_View::ShowFrame() {
  if (!m_pcChildframe) return false;
  m_pcChildframe->Show(true);
  m_pcChildframe->Activate();
  return true;
}

// KR_MDI_Printout calls this too, once on a memory DC to measure the net and once to print it, so
// nothing here may assume the screen, and printing drops the selection as well.
void KR_MDI_View::OnDraw(wxDC* p_pcDC) {
  if (!p_pcDC || !m_pcCanvas || !m_pcCanvas->GetDiagram()) return;
  wxShapeList* l_plShapes = m_pcCanvas->GetDiagram()->GetShapeList();
  // Drawing deselects, which changes the list (handles leave it); walk a copy.
  std::vector<wxShape*> l_vShapes;
  for (auto l_node = l_plShapes->GetFirst(); l_node; l_node = l_node->GetNext())
    l_vShapes.push_back(l_node->GetData());
  for (wxShape* l_pcShape : l_vShapes) {
    if (l_pcShape->IsKindOf(CLASSINFO(wxControlPoint))) continue;
    l_pcShape->Select(false, nullptr);
    // Shapes are drawn in list order, so where two overlap the later one covers the earlier.
    l_pcShape->Draw(*p_pcDC);
  }
}

// The toolkit deletes the printout after use and asks for two when previewing, one to show and one
// to print, so each call must make a new object.
wxPrintout* KR_MDI_View::OnCreatePrintout() { return new KR_MDI_Printout(this); }
