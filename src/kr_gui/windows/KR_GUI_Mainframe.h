// The main frame: the parent of the net windows, with the status bar and, in a side pane on
// the left, the container of the coarse-hierarchy trees above the container of the
// declarations trees. The application has at most one; GetMainframe() is null when there is
// none.
#pragma once
#include <wx/docmdi.h>

class KR_GUI_DevbarContainer;
class wxSashLayoutWindow;
class wxSashEvent;
class wxCloseEvent;

class KR_GUI_Mainframe : public wxDocMDIParentFrame {
 public:
  // The manager may be null (no documents are opened through the frame then).
  KR_GUI_Mainframe(wxDocManager* p_pcManager, const wxString& p_sTitle,
                   const wxPoint& p_cPos = wxDefaultPosition,
                   const wxSize& p_cSize = wxSize(800, 600));
  ~KR_GUI_Mainframe() override;

  static KR_GUI_Mainframe* GetMainframe() { return s_pcMainframe; }

  KR_GUI_DevbarContainer* GetHierarchyContainer() const { return m_pcHierarchy; }
  KR_GUI_DevbarContainer* GetDeclarationContainer() const { return m_pcDeclarations; }

 private:
  void OnSize(wxSizeEvent& p_cEvent);
  // Stores the frame's position, size and maximised state in the application.
  void OnStoreGeometry(wxCloseEvent& p_cEvent);
  void OnSashDrag(wxSashEvent& p_cEvent);

  static KR_GUI_Mainframe* s_pcMainframe;
  wxSashLayoutWindow* m_pcSidePane = nullptr;
  KR_GUI_DevbarContainer* m_pcHierarchy = nullptr;
  KR_GUI_DevbarContainer* m_pcDeclarations = nullptr;
};
