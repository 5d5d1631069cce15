// The main frame: the parent of the net windows under a docking manager, with the file and
// element tool bars at the top, the net windows in the centre and, on the left, the side panes
// of the element trees, the coarse-hierarchy trees and the declarations trees; the File, View
// and Help menus, the status bar and the log window. The application has at most one;
// GetMainframe() is null when there is none.
#pragma once
#include <wx/aui/framemanager.h>
#include <wx/docmdi.h>
#include <wx/longlong.h>

#include <memory>

class KR_GUI_Childframe;
class KR_GUI_DevbarContainer;
class KR_GUI_LogWindow;
class KR_GUI_MainKeys;
class KR_MDI_Doc;
class KR_WDG_Toolbar;
class wxMenu;
class wxCloseEvent;
class wxHtmlHelpController;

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
  // The frame's View items, appended to a net window's View menu or the frame's own.
  static void AppendViewItems(wxMenu* p_pcMenu);

  // The element tool bar, whose tools act on the active net window.
  KR_WDG_Toolbar* GetToolbar() const { return m_pcChildToolbar; }
  KR_WDG_Toolbar* GetFileToolbar() const { return m_pcToolbar; }
  wxAuiManager& GetDockingManager() { return m_cManager; }
  // The net window that has the focus among the frame's children, or null.
  KR_GUI_Childframe* GetActiveChildframe();

  // The help book's base path: "help" in the data folder, or beside the program in a build
  // tree when the data folder has no book.
  static wxString HelpBookBase();
  // Whether a book of that base path exists (.zip, .htb or .hhp).
  static bool HelpBookExists(const wxString& p_sBase);
  wxHtmlHelpController* GetHelpController() const { return m_pcHelpController; }

  // The log window, made with the frame and hidden until text arrives.
  KR_GUI_LogWindow* GetExportLogWindow() const { return m_pcExportLogWindow; }
  // Shows the log window when text arrived since it was last shown, unless it is held back.
  void ShowPendingLog();
  // The part of the frame that the log window leaves free, in screen pixels: from the top of
  // the frame down to the tabs of the net windows (the title, the menu bar, the tool bars and
  // the tabs); empty while the frame is not shown.
  wxRect GetHeadRect();
  // The part at the frame's bottom that the log window leaves free as well: from the top of the
  // status bar down to the frame's bottom edge; empty while the frame or its status bar is not
  // shown.
  wxRect GetFootRect();
  // Shows the log window in front of the program's windows; a hidden one opens where
  // ShowLogWindow puts it.
  void RaiseLogWindow();

 private:
  void CreateToolbar();
  void CreateDevbar();
  // Refused, with a box saying why, while the token game or a simulation runs; otherwise
  // stores the frame's position, size and maximised state in the application and lets the
  // documents close.
  void OnStoreGeometry(wxCloseEvent& p_cEvent);
  // A close that the save question can veto (Cancel keeps the program and the documents).
  void OnExit(wxCommandEvent& p_cEvent);
  // Opens one more window that connects to a steering server.
  void OnSteeringMode(wxCommandEvent& p_cEvent);
  void OnAbout(wxCommandEvent& p_cEvent);
  // The help book's contents; a clear message when the book is missing.
  void OnHelp(wxCommandEvent& p_cEvent);
  void OnCheckForUpdate(wxCommandEvent& p_cEvent);
  void OnPreferences(wxCommandEvent& p_cEvent);
  void OnImport(wxCommandEvent& p_cEvent);
  // File/Export: the export command on the current net document; shown enabled while there is
  // one.
  void OnExport(wxCommandEvent& p_cEvent);
  void OnUpdateExport(wxUpdateUIEvent& p_cEvent);
  static KR_MDI_Doc* CurrentNetDocument();
  // The element tool bar's tools go to the active net window.
  void OnToolbarEvent(wxCommandEvent& p_cEvent);
  // Hides a shown pane and shows a hidden one; the two tool bars go together.
  void OnToggleBar(wxCommandEvent& p_cEvent);
  void OnToggleExpLog(wxCommandEvent& p_cEvent);
  // Shows the log window when text arrived since the last update.
  void OnUpdateUI(wxUpdateUIEvent& p_cEvent);
  // Shows the log window; a hidden one first moves onto the screen and off the frame's head and
  // foot (GetHeadRect, GetFootRect), with its frame as the window manager draws it.
  void ShowLogWindow();
  // Moves the log window where the rule of KR_GUI_LogWindow::ClearOf puts it. Again: the window
  // manager framed it after it was placed, and only its new size is taken from the frame.
  void PlaceLogWindow(bool p_bAgain = false);

  // The docking manager, which leaves alone a paint of the frame that lies in the drawing of a
  // net window: the net window paints every pixel of it over whatever the frame draws.
  class DockingManager : public wxAuiManager {
   public:
    DockingManager();

   private:
    void OnFramePaint(wxPaintEvent& p_cEvent);
  };

  static KR_GUI_Mainframe* s_pcMainframe;
  DockingManager m_cManager;
  KR_WDG_Toolbar* m_pcToolbar = nullptr;
  KR_WDG_Toolbar* m_pcChildToolbar = nullptr;
  KR_GUI_DevbarContainer* m_pcHierarchy = nullptr;
  KR_GUI_DevbarContainer* m_pcDeclarations = nullptr;
  KR_GUI_DevbarContainer* m_pcElements = nullptr;
  KR_GUI_LogWindow* m_pcExportLogWindow = nullptr;
  // When and where the log window was last placed to be shown, and whether its size changes
  // are watched.
  wxLongLong m_nLogPlacedAt = 0;
  wxPoint m_cLogPlace;
  bool m_bLogFrameWatched = false;
  wxHtmlHelpController* m_pcHelpController = nullptr;
  wxString m_sHelpBook;
  bool m_bHelpBook = false;
  // The menus' keys typed in the windows this one opens.
  std::unique_ptr<KR_GUI_MainKeys> m_pcMainKeys;
};
