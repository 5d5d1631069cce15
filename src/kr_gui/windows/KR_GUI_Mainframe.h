// The main frame: the parent of the net windows, with the File and Help menus, the status bar
// and, in a side pane on the left, the containers of the element trees, the coarse-hierarchy
// trees and the declarations trees, one above the other. The application has at most one; GetMainframe() is null when there is
// none.
#pragma once
#include <wx/docmdi.h>

class KR_GUI_DevbarContainer;
class KR_MDI_Doc;
class wxMenu;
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
  KR_GUI_DevbarContainer* GetElementContainer() const { return m_pcElements; }
  // Shows the side-pane trees of the document's net and hides those of the other nets.
  void ShowTreesOf(KR_MDI_Doc* p_pcDoc);

  // The File and Help menus every frame of the program shares.
  static wxMenu* CreateFileMenu();
  static wxMenu* CreateHelpMenu();

  // The commands without a dialog yet: disabled in every frame.
  static bool IsUnbuiltCommand(int p_nId);

 private:
  void OnSize(wxSizeEvent& p_cEvent);
  // Refused while the token game or a simulation runs; otherwise stores the frame's position,
  // size and maximised state in the application and lets the documents close.
  void OnStoreGeometry(wxCloseEvent& p_cEvent);
  void OnSashDrag(wxSashEvent& p_cEvent);
  // A close that the save question can veto (Cancel keeps the program and the documents).
  void OnExit(wxCommandEvent& p_cEvent);
  void OnAbout(wxCommandEvent& p_cEvent);
  void OnCheckForUpdate(wxCommandEvent& p_cEvent);
  void OnPreferences(wxCommandEvent& p_cEvent);
  void OnUpdateUnbuilt(wxUpdateUIEvent& p_cEvent);

  static KR_GUI_Mainframe* s_pcMainframe;
  wxSashLayoutWindow* m_pcSidePane = nullptr;
  KR_GUI_DevbarContainer* m_pcHierarchy = nullptr;
  KR_GUI_DevbarContainer* m_pcDeclarations = nullptr;
  KR_GUI_DevbarContainer* m_pcElements = nullptr;
};
