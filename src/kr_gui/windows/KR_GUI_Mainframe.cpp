#include "kr_gui/windows/KR_GUI_Mainframe.h"

#include <wx/laywin.h>
#include <wx/sizer.h>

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
  m_pcSidePane->Bind(wxEVT_SASH_DRAGGED, &KR_GUI_Mainframe::OnSashDrag, this);
}

KR_GUI_Mainframe::~KR_GUI_Mainframe() {
  if (s_pcMainframe == this) s_pcMainframe = nullptr;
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
