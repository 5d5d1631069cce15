#include "kr_gui/windows/KR_GUI_Mainframe.h"

#include <wx/laywin.h>
#include <wx/sizer.h>

#include "kr_gui/korvel.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"

KR_GUI_Mainframe* KR_GUI_Mainframe::s_pcMainframe = nullptr;

namespace {
constexpr int kSidePaneWidth = 200;
}

KR_GUI_Mainframe::KR_GUI_Mainframe(wxDocManager* p_pcManager, const wxString& p_sTitle,
                                   const wxPoint& p_cPos, const wxSize& p_cSize)
    : wxDocMDIParentFrame(p_pcManager, nullptr, wxID_ANY, p_sTitle, p_cPos, p_cSize) {
  if (!s_pcMainframe) s_pcMainframe = this;
  CreateStatusBar();

  m_pcSidePane = new wxSashLayoutWindow(this, wxID_ANY, wxDefaultPosition,
                                        wxSize(kSidePaneWidth, -1), wxSW_3D | wxCLIP_CHILDREN);
  m_pcSidePane->SetDefaultSize(wxSize(kSidePaneWidth, 1000));
  m_pcSidePane->SetOrientation(wxLAYOUT_VERTICAL);
  m_pcSidePane->SetAlignment(wxLAYOUT_LEFT);
  m_pcSidePane->SetSashVisible(wxSASH_RIGHT, true);

  m_pcHierarchy = new KR_GUI_DevbarContainer(m_pcSidePane);
  m_pcDeclarations = new KR_GUI_DevbarContainer(m_pcSidePane);
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(m_pcHierarchy, 1, wxEXPAND);
  l_pcSizer->Add(m_pcDeclarations, 1, wxEXPAND);
  m_pcSidePane->SetSizer(l_pcSizer);

  Bind(wxEVT_SIZE, &KR_GUI_Mainframe::OnSize, this);
  Bind(wxEVT_CLOSE_WINDOW, &KR_GUI_Mainframe::OnStoreGeometry, this);
  m_pcSidePane->Bind(wxEVT_SASH_DRAGGED, &KR_GUI_Mainframe::OnSashDrag, this);
}

KR_GUI_Mainframe::~KR_GUI_Mainframe() {
  if (s_pcMainframe == this) s_pcMainframe = nullptr;
}

void KR_GUI_Mainframe::OnStoreGeometry(wxCloseEvent& p_cEvent) {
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
