#include "kr_gui/windows/KR_GUI_Mainframe.h"

#include <wx/laywin.h>
#include <wx/sizer.h>

#include <wx/menu.h>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_About.h"
#include "kr_gui/dialogs/KR_DLG_CheckForUpdate.h"
#include "kr_gui/dialogs/KR_DLG_GlobalPreferences.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_Treectrl.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"

KR_GUI_Mainframe* KR_GUI_Mainframe::s_pcMainframe = nullptr;

namespace {
constexpr int kSidePaneWidth = 250;
// Export, Import.
constexpr int kUnbuilt[] = {12041, 12229};
}

bool KR_GUI_Mainframe::IsUnbuiltCommand(int p_nId) {
  for (int l_nId : kUnbuilt)
    if (l_nId == p_nId) return true;
  return false;
}

wxMenu* KR_GUI_Mainframe::CreateFileMenu() {
  auto* l_pcMenu = new wxMenu;
  l_pcMenu->Append(wxID_NEW, wxT("&New...\tCtrl+N"), wxT("Create a new document"));
  l_pcMenu->Append(wxID_OPEN, wxT("&Open...\tCtrl+O"), wxT("Load an existing document"));
  l_pcMenu->Append(wxID_CLOSE, wxT("&Close Window\tCtrl+W"), wxT("Close the current document"));
  l_pcMenu->Append(wxID_SAVE, wxT("&Save\tCtrl+S"), wxT("Save the current document"));
  l_pcMenu->Append(wxID_SAVEAS, wxT("Save &As...\tF11"),
                   wxT("Save the current document under a new name"));
  l_pcMenu->Append(KR_ID_SAVE_SIGN, wxT("Save As and Sign...\tF12"), wxT("Save the current document and sign it"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(12041, wxT("&Export\tCtrl+Shift+E"));
  l_pcMenu->Append(12229, wxT("&Import\tCtrl+Shift+I"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_PREFERENCES, wxT("Preferences..."),
                   wxT("Modify default properties such as shapes, colors, etc."));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(wxID_EXIT, wxT("E&xit"), wxT("Exit the application"));
  for (int l_nId : kUnbuilt) l_pcMenu->Enable(l_nId, false);
  return l_pcMenu;
}

wxMenu* KR_GUI_Mainframe::CreateHelpMenu() {
  auto* l_pcMenu = new wxMenu;
  l_pcMenu->Append(wxID_ABOUT, wxT("&About"), wxT("Display some informations"));
  l_pcMenu->Append(KR_ID_CHECK_UPDATE, wxT("&Check Update"), wxT("Check for new Version"));
  return l_pcMenu;
}

void KR_GUI_Mainframe::ShowTreesOf(KR_MDI_Doc* p_pcDoc) {
  KR_DS_Graph* l_pcGraph = p_pcDoc ? p_pcDoc->GetGraph() : nullptr;
  for (KR_GUI_DevbarContainer* l_pcContainer : {m_pcElements, m_pcHierarchy, m_pcDeclarations}) {
    for (wxWindow* l_pcChild : l_pcContainer->GetChildren())
      if (auto* l_pcTree = dynamic_cast<KR_WDG_Treectrl*>(l_pcChild))
        l_pcTree->Show(!l_pcGraph || l_pcTree->GetGraph() == l_pcGraph);
    l_pcContainer->Layout();
  }
}

void KR_GUI_Mainframe::OnExit(wxCommandEvent&) { Close(false); }

void KR_GUI_Mainframe::OnAbout(wxCommandEvent&) { KR_DLG_About l_cAbout(this, 10000); }

void KR_GUI_Mainframe::OnCheckForUpdate(wxCommandEvent&) {
  KR_DLG_CheckForUpdate l_cCheck(this);
  l_cCheck.CheckForUpdate(true);
}

void KR_GUI_Mainframe::OnPreferences(wxCommandEvent&) {
  KR_DLG_GlobalPreferences l_cDialog(this);
  l_cDialog.ShowModal();
}

void KR_GUI_Mainframe::OnUpdateUnbuilt(wxUpdateUIEvent& p_cEvent) { p_cEvent.Enable(false); }

KR_GUI_Mainframe::KR_GUI_Mainframe(wxDocManager* p_pcManager, const wxString& p_sTitle,
                                   const wxPoint& p_cPos, const wxSize& p_cSize)
    : wxDocMDIParentFrame(p_pcManager, nullptr, wxID_ANY, p_sTitle, p_cPos, p_cSize) {
  if (!s_pcMainframe) s_pcMainframe = this;
  CreateStatusBar();
  SetStatusText(wxT("Welcome."));
  auto* l_pcBar = new wxMenuBar;
  wxMenu* l_pcFile = CreateFileMenu();
  l_pcBar->Append(l_pcFile, wxT("&File"));
  l_pcBar->Append(CreateHelpMenu(), wxT("&Help"));
  SetMenuBar(l_pcBar);
  if (p_pcManager) {
    p_pcManager->FileHistoryUseMenu(l_pcFile);
    p_pcManager->FileHistoryAddFilesToMenu(l_pcFile);
  }

  m_pcSidePane = new wxSashLayoutWindow(this, wxID_ANY, wxDefaultPosition,
                                        wxSize(kSidePaneWidth, -1), wxSW_3D | wxCLIP_CHILDREN);
  m_pcSidePane->SetDefaultSize(wxSize(kSidePaneWidth, 1000));
  m_pcSidePane->SetOrientation(wxLAYOUT_VERTICAL);
  m_pcSidePane->SetAlignment(wxLAYOUT_LEFT);
  m_pcSidePane->SetSashVisible(wxSASH_RIGHT, true);

  m_pcElements = new KR_GUI_DevbarContainer(m_pcSidePane);
  m_pcHierarchy = new KR_GUI_DevbarContainer(m_pcSidePane);
  m_pcDeclarations = new KR_GUI_DevbarContainer(m_pcSidePane);
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(m_pcElements, 1, wxEXPAND);
  l_pcSizer->Add(m_pcHierarchy, 1, wxEXPAND);
  l_pcSizer->Add(m_pcDeclarations, 1, wxEXPAND);
  m_pcSidePane->SetSizer(l_pcSizer);

  Bind(wxEVT_SIZE, &KR_GUI_Mainframe::OnSize, this);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnExit, this, wxID_EXIT);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnAbout, this, wxID_ABOUT);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnCheckForUpdate, this, KR_ID_CHECK_UPDATE);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnPreferences, this, KR_ID_PREFERENCES);
  for (int l_nId : kUnbuilt) Bind(wxEVT_UPDATE_UI, &KR_GUI_Mainframe::OnUpdateUnbuilt, this, l_nId);
  Bind(wxEVT_CLOSE_WINDOW, &KR_GUI_Mainframe::OnStoreGeometry, this);
  m_pcSidePane->Bind(wxEVT_SASH_DRAGGED, &KR_GUI_Mainframe::OnSashDrag, this);
}

KR_GUI_Mainframe::~KR_GUI_Mainframe() {
  if (wxDocManager* l_pcManager = GetDocumentManager())
    if (GetMenuBar() && GetMenuBar()->GetMenuCount() > 0)
      l_pcManager->FileHistoryRemoveMenu(GetMenuBar()->GetMenu(0));
  if (s_pcMainframe == this) s_pcMainframe = nullptr;
}

void KR_GUI_Mainframe::OnStoreGeometry(wxCloseEvent& p_cEvent) {
  // While the token game or a simulation runs nothing is stored and no document is touched.
  KR_Core* l_pcCore = KR_Core::Instance();
  if (l_pcCore->GetAnimMode() || l_pcCore->GetSimulationMode()) {
    if (p_cEvent.CanVeto()) p_cEvent.Veto();
    return;
  }
  // Stored even when a document then refuses to close; the options writer decides what
  // reaches the file. Frames made without the program's application object store nothing.
  if (auto* l_pcApp = dynamic_cast<Korvel*>(wxApp::GetInstance())) {
    wxRect l_cRect = GetRect();
    l_pcApp->SetMainX(l_cRect.x);
    l_pcApp->SetMainY(l_cRect.y);
    l_pcApp->SetMainWidth(l_cRect.width);
    l_pcApp->SetMainHeight(l_cRect.height);
    l_pcApp->SetMaximized(IsMaximized());
  }
  // The document frame's own handler closes the documents and the frame.
  p_cEvent.Skip();
}

void KR_GUI_Mainframe::OnSize(wxSizeEvent&) {
  wxLayoutAlgorithm().LayoutMDIFrame(this);
  m_pcSidePane->Layout();
}

void KR_GUI_Mainframe::OnSashDrag(wxSashEvent& p_cEvent) {
  if (p_cEvent.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE) return;
  m_pcSidePane->SetDefaultSize(wxSize(p_cEvent.GetDragRect().width, 1000));
  wxLayoutAlgorithm().LayoutMDIFrame(this);
  m_pcSidePane->Layout();
}
