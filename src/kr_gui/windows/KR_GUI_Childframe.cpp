/*
 * Gives a net's window its menus and turns their choices into calls on the graph, the core and the
 * export manager. AddGraphToMenu builds the bar and keeps the graph with its Elements and Extras
 * menus in members, which stay null until then and which the later lookups test. AddFrameMenus
 * needs that bar, so it comes second. A chosen element goes from menu id to label, from label to a
 * class of the graph, and on to SetElement. Activating the window switches the main frame's trees
 * and, unless told to skip it, reports the outermost document to the core.
 */
#include "kr_gui/windows/KR_GUI_Childframe.h"

#include <wx/accel.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>

#include <array>
#include <memory>

#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {
// The net's commands whose dialogs come later: none at present.
constexpr std::array<int, 0> kUnbuilt{};
}  // namespace

KR_GUI_Childframe::KR_GUI_Childframe(wxDocument* p_pcDoc, wxView* p_pcView,
                                     wxMDIParentFrame* p_pcParent, const wxString& p_sTitle,
                                     const wxPoint& p_cPos, const wxSize& p_cSize)
    : wxDocMDIChildFrame(p_pcDoc, p_pcView, p_pcParent, wxID_ANY, p_sTitle, p_cPos, p_cSize) {
  // Repainted beneath its canvas with every change the canvas shows: the theme's background,
  // drawn without the drawing context that an erasing of the window would first make.
  SetBackgroundStyle(wxBG_STYLE_SYSTEM);
  // The entries come from the graph, so whole id ranges are bound and the handlers tell the
  // entries apart by id. No menu exists yet at this point.
  Bind(wxEVT_MENU, &KR_GUI_Childframe::OnElement, this, KR_ID_ELEMENTS_FIRST, KR_ID_ELEMENTS_LAST);
  Bind(wxEVT_MENU, &KR_GUI_Childframe::OnConnection, this, KR_ID_CONNECTIONS_FIRST,
       KR_ID_CONNECTIONS_LAST);
  for (int l_nId : kUnbuilt) Bind(wxEVT_UPDATE_UI, &KR_GUI_Childframe::OnUpdateUnbuilt, this, l_nId);
  Bind(wxEVT_ACTIVATE, &KR_GUI_Childframe::OnActivate, this);
  // File/Export in this window's menus exports this window's net, whichever document the
  // document manager holds for current.
  Bind(wxEVT_MENU,
       [this](wxCommandEvent& p_cEvent) {
         auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument());
         auto* l_pcApp = dynamic_cast<Korvel*>(wxApp::GetInstance());
         KR_ExportManager* l_pcManager = l_pcApp ? l_pcApp->GetExportManager() : nullptr;
         // Without a graph or an export manager the event is passed on, so that another handler
         // can still take the command.
         if (!l_pcDoc || !l_pcDoc->GetGraph() || !l_pcManager) {
           p_cEvent.Skip();
           return;
         }
         l_pcManager->DoExport(l_pcDoc);
       },
       KR_ID_EXPORT);
  Bind(wxEVT_MENU, &KR_GUI_Childframe::OnHierarchy, this, KR_ID_HIERARCHY_UP,
       KR_ID_HIERARCHY_PREV_SIBLING);
  Bind(wxEVT_UPDATE_UI, &KR_GUI_Childframe::OnUpdateHierarchy, this, KR_ID_HIERARCHY_UP,
       KR_ID_HIERARCHY_PREV_SIBLING);
}

KR_GUI_Childframe::~KR_GUI_Childframe() {
  // The window's own close lets go of its document before the window goes; the file history
  // must still forget the menu, or the next file it lists is written into a destroyed one.
  if (!m_pcFileMenu) return;
  // When the document is already gone, the application's one document manager is asked instead.
  wxDocManager* l_pcManager = GetDocument() ? GetDocument()->GetDocumentManager() : wxDocManager::GetDocumentManager();
  if (l_pcManager) l_pcManager->FileHistoryRemoveMenu(m_pcFileMenu);
}

void KR_GUI_Childframe::AddFrameMenus() {
  wxMenuBar* l_pcBar = GetMenuBar();
  // A set m_pcFileMenu means the menus are in place, so a second call adds nothing.
  if (!l_pcBar || m_pcFileMenu) return;
  m_pcFileMenu = KR_GUI_Mainframe::CreateFileMenu();
  l_pcBar->Insert(0, m_pcFileMenu, wxT("&File"));
  l_pcBar->Append(KR_GUI_Mainframe::CreateHelpMenu(), wxT("&Help"));
  if (GetDocument() && GetDocument()->GetDocumentManager()) {
    wxDocManager* l_pcManager = GetDocument()->GetDocumentManager();
    // Registering the menu makes files opened later appear in it; the next call writes in those
    // the history already holds, which registering alone does not do.
    l_pcManager->FileHistoryUseMenu(m_pcFileMenu);
    l_pcManager->FileHistoryAddFilesToMenu(m_pcFileMenu);
  }
}

void KR_GUI_Childframe::OnUpdateUnbuilt(wxUpdateUIEvent& p_cEvent) { p_cEvent.Enable(false); }

void KR_GUI_Childframe::OnActivate(wxActivateEvent& p_cEvent) {
  if (p_cEvent.GetActive()) {
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument());
    // The main frame gets the window's own document, before the climb to the outermost one below.
    if (KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe())
      l_pcMainframe->ShowTreesOf(l_pcDoc);
    KR_Core* l_pcCore = KR_Core::Instance();
    // A document that is making its graph has made itself current already.
    if (l_pcCore->GetSkipActivation()) {
      // The flag serves for one activation only: left set, it would keep the next window from
      // becoming current.
      l_pcCore->SetSkipActivation(false);
    } else if (l_pcDoc) {
      // A subnet window belongs to the game of its net.
      while (l_pcDoc->GetParentDoc()) l_pcDoc = l_pcDoc->GetParentDoc();
      // If C is a subnet of B and B one of A, activating the window of C reports A.
      l_pcCore->ManageDocChange(l_pcDoc);
    }
  }
  // The base frame still has to see the event to activate its view.
  p_cEvent.Skip();
}

namespace {
// The window's own items of the Edit menu; the net's items follow them.
wxMenu* CreateEditMenu() {
  auto* l_pcMenu = new wxMenu;
  // The command processor rewrites these two labels once AddGraphToMenu hands it the menu.
  l_pcMenu->Append(wxID_UNDO, wxT("&Undo"));
  l_pcMenu->Append(wxID_REDO, wxT("&Redo"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_SELECT_ALL, wxT("Select a&ll\tCtrl+A"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_CUT, wxT("Cu&t\tCtrl+X"));
  l_pcMenu->Append(KR_ID_COPY, wxT("&Copy\tCtrl+C"));
  l_pcMenu->Append(KR_ID_PASTE, wxT("&Paste\tCtrl+V"));
  l_pcMenu->Append(KR_ID_COPY_NEW_NET, wxT("Copy in new net\tShift+Ctrl+C"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_DELETE, wxT("&Delete\tDel"));
  l_pcMenu->Append(KR_ID_DELETE_ALL, wxT("Delete all"),
                   wxT("Delete all graphics of the selected elements"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_HIDE, wxT("Hide\tCtrl+H"));
  l_pcMenu->Append(KR_ID_HIDE_ALL, wxT("Hide all"));
  l_pcMenu->Append(KR_ID_UNHIDE, wxT("UnHide\tShift+Ctrl+H"));
  l_pcMenu->Append(KR_ID_UNHIDE_ALL, wxT("UnHide all"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_EDIT_PROPERTIES, wxT("&Edit selected elements\tCtrl+E"));
  l_pcMenu->Append(KR_ID_TRANSFORM, wxT("&Transform Shapes...\tCtrl+T"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_LAYOUT, wxT("&Layout...\tCtrl+L"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_SORT_NODES, wxT("Sort Nodes..."));
  l_pcMenu->Append(KR_ID_SQUEEZE, wxT("Squeeze Numbers"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_CHECK_NET, wxT("Check Net..."));
  return l_pcMenu;
}

wxMenu* CreateViewMenu() {
  auto* l_pcMenu = new wxMenu;
  l_pcMenu->Append(KR_ID_ZOOM_100, wxT("Zoom 100%\tCtrl+F10"));
  l_pcMenu->Append(KR_ID_ZOOM_IN, wxT("Zoom In\tCtrl+F11"));
  l_pcMenu->Append(KR_ID_ZOOM_OUT, wxT("Zoom Out\tCtrl+F12"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_REFRESH, wxT("Refresh\tCtrl+R"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_NET_INFO, wxT("Net Informations..."));
  l_pcMenu->AppendSeparator();
  // The items shared with the main frame's own View menu come from there, so both stay alike.
  KR_GUI_Mainframe::AppendViewItems(l_pcMenu);
  return l_pcMenu;
}

wxMenu* CreateHierarchyMenu() {
  auto* l_pcMenu = new wxMenu;
  l_pcMenu->Append(KR_ID_COARSE, wxT("&Coarse\tCtrl+G"));
  l_pcMenu->Append(KR_ID_FLATTEN, wxT("&Flatten\tShift+Ctrl+G"));
  l_pcMenu->AppendSeparator();
  // The four entries from here on have the ids that the constructor binds to OnHierarchy and
  // OnUpdateHierarchy.
  l_pcMenu->Append(KR_ID_HIERARCHY_UP, wxT("Go &Up in Hierarchy\tCtrl+U"));
  l_pcMenu->Append(KR_ID_HIERARCHY_FIRST_CHILD, wxT("Go To &First Child in Hierarchy\tCtrl+D"));
  l_pcMenu->Append(KR_ID_HIERARCHY_NEXT_SIBLING, wxT("Go To &Next Sibling in Hierarchy\tCtrl+F"));
  l_pcMenu->Append(KR_ID_HIERARCHY_PREV_SIBLING,
                   wxT("Go To &Previous Sibling in Hierarchy\tCtrl+B"));
  return l_pcMenu;
}
}  // namespace

// A failing builder does not stop the work: the bar is still installed and the members set, and
// only the result tells of it.
bool KR_GUI_Childframe::AddGraphToMenu(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return false;
  wxMenu* l_pcEdit = CreateEditMenu();
  wxMenu* l_pcView = CreateViewMenu();
  auto* l_pcElements = new wxMenu;
  auto* l_pcExtras = new wxMenu;
  bool l_bOk = p_pcGraph->AddToEditMenu(l_pcEdit);
  // The call stands before l_bOk so that it runs even after a failure; the other way round, a
  // false from the Edit menu would leave the other three without the graph's items.
  l_bOk = p_pcGraph->AddToViewMenu(l_pcView) && l_bOk;
  l_bOk = p_pcGraph->AddToElementsMenu(l_pcElements) && l_bOk;
  l_bOk = p_pcGraph->AddToExtrasMenu(l_pcExtras) && l_bOk;

  auto* l_pcBar = new wxMenuBar;
  l_pcBar->Append(l_pcEdit, wxT("&Edit"));
  l_pcBar->Append(l_pcView, wxT("&View"));
  l_pcBar->Append(l_pcElements, wxT("E&lements"));
  l_pcBar->Append(CreateHierarchyMenu(), wxT("&Hierarchy"));
  auto* l_pcSearch = new wxMenu;
  l_pcSearch->Append(KR_ID_SEARCH, wxT("&Search nodes...\tCtrl+Shift+F"));
  l_pcBar->Append(l_pcSearch, wxT("&Search"));
  l_pcBar->Append(l_pcExtras, wxT("E&xtras"));
  SetMenuBar(l_pcBar);
  // Undo and Redo name the step they would take.
  if (GetDocument() && GetDocument()->GetCommandProcessor()) {
    // The menu has to be set first, because SetMenuStrings writes into the menu the processor
    // knows.
    GetDocument()->GetCommandProcessor()->SetEditMenu(l_pcEdit);
    GetDocument()->GetCommandProcessor()->SetMenuStrings();
  }
  m_pcGraph = p_pcGraph;
  // Plain pointers for later lookups; the menu bar owns both menus.
  m_pcElementsMenu = l_pcElements;
  m_pcExtrasMenu = l_pcExtras;
  return l_bOk;
}

// Goes by the displayed name, asking node classes first, then edge classes, then metadata classes,
// so a name used by two kinds yields the earlier one. The graph's displayed names and the entries'
// labels must therefore match.
KR_Type* KR_GUI_Childframe::FindElementClass(int p_nId) {
  if (!m_pcGraph || !m_pcElementsMenu) return nullptr;
  wxMenuItem* l_pcItem = m_pcElementsMenu->FindChildItem(p_nId);
  if (!l_pcItem) return nullptr;
  // Cuts off the shortcut: a label made of Place, a tab and P is looked up as Place. A label
  // without a tab stays whole.
  wxString l_sName = l_pcItem->GetItemLabel().BeforeFirst(wxT('\t'));
  if (KR_DS_Nodeclass* l_pcNodes = m_pcGraph->GetNodeclassByDisplayedName(l_sName)) return l_pcNodes;
  if (KR_DS_Edgeclass* l_pcEdges = m_pcGraph->GetEdgeclassByDisplayedName(l_sName)) return l_pcEdges;
  return m_pcGraph->GetMetadataclassByDisplayedName(l_sName);
}

int KR_GUI_Childframe::FindElementShortcut(int p_nKeyCode, int p_nModifiers) const {
  if (!m_pcElementsMenu) return wxID_NONE;
  // Key events and menu shortcuts each have their own set of flags, so the modifiers are
  // translated one by one.
  const int l_nFlags = ((p_nModifiers & wxMOD_ALT) ? wxACCEL_ALT : 0) |
                       ((p_nModifiers & wxMOD_CONTROL) ? wxACCEL_CTRL : 0) |
                       ((p_nModifiers & wxMOD_SHIFT) ? wxACCEL_SHIFT : 0);
  for (wxMenuItem* l_pcItem : m_pcElementsMenu->GetMenuItems()) {
    // GetAccel hands over a new object, or null for an entry without a shortcut; the unique_ptr
    // frees it on every way out of the loop body.
    std::unique_ptr<wxAcceleratorEntry> l_pcAccel(l_pcItem->GetAccel());
    // The modifiers must match exactly, so Shift+P does not find an entry for plain P, while the
    // case of the key's letter does not matter. The first match in menu order wins.
    if (l_pcAccel && l_pcAccel->GetFlags() == l_nFlags &&
        wxToupper(l_pcAccel->GetKeyCode()) == wxToupper(p_nKeyCode))
      return l_pcItem->GetId();
  }
  return wxID_NONE;
}

void KR_GUI_Childframe::OnElement(wxCommandEvent& p_cEvent) {
  // An id that leads to no class gives null, which SetElement treats as "Select".
  SetElement(FindElementClass(p_cEvent.GetId()));
}

void KR_GUI_Childframe::UpdateIASubMenu() {
  if (!m_pcGraph || !m_pcExtrasMenu) return;
  // Looks only among the direct entries of the Extras menu. A missing entry, or one without a
  // submenu, leaves everything as it is.
  if (wxMenuItem* l_pcItem = m_pcExtrasMenu->FindChildItem(KR_ID_INTERACTION))
    if (l_pcItem->GetSubMenu()) m_pcGraph->UpdateIASubMenu(l_pcItem->GetSubMenu());
}

void KR_GUI_Childframe::OnConnection(wxCommandEvent& p_cEvent) {
  if (m_pcGraph) m_pcGraph->UpdateIASubMenuSelection(m_pcExtrasMenu, p_cEvent);
}
