/*
 * Sets up the program's main MDI frame, with docked toolbars and side panes around the net
 * windows, and passes commands on to the active net window, the current document or the managers
 * held by the application object. The constructor hands the frame to the docking manager before
 * any pane is added, then builds the log window, menus and help book and binds the handlers; the
 * destructor takes these helpers down while the frame still stands. The log window comes up
 * through ShowLogWindow, which first places it clear of the frame's head, foot and drawing.
 * Closing goes through OnStoreGeometry, which can veto it before the document frame's own handler
 * runs.
 */
#include "kr_gui/windows/KR_GUI_Mainframe.h"

#include <algorithm>

#include "kr_gui/dialogs/steering/KR_GUI_ConnectToServer.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/textentry.h>
#include <wx/time.h>

#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_About.h"
#include "kr_gui/dialogs/KR_DLG_CheckForUpdate.h"
#include "kr_gui/dialogs/preferences/KR_DLG_GlobalPreferences.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_Treectrl.h"
#include "kr_gui/pictures/KR_GUI_Pictures.h"
#include "kr_gui/widgets/KR_WDG_Toolbar.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"
#include "kr_gui/windows/KR_GUI_FirstShow.h"
#include "kr_gui/windows/KR_GUI_HelpController.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_MainKeys.h"

// The first frame constructed claims this pointer, and only that frame clears it again, so a
// further frame neither replaces it nor resets it.
KR_GUI_Mainframe* KR_GUI_Mainframe::s_pcMainframe = nullptr;

namespace {

// Whether the rectangle (client pixels of the frame) lies in the drawing area of a net window
// on screen among the window's descendants.
bool InCanvas(wxWindow* p_pcFrame, wxWindow* p_pcWindow, const wxRect& p_rcBox) {
  // Walks the window tree depth first. p_pcWindow moves down with the recursion while p_pcFrame
  // stays the same, because the box and each canvas's drawing area are compared in the frame's
  // client pixels. A canvas ends its branch: its own children are not searched.
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    // Dialogs and other top-level windows are children too, but they lie on the screen by
    // themselves and cover no part of the frame's layout. A hidden child rules out its whole
    // subtree.
    if (l_pcChild->IsTopLevel() || !l_pcChild->IsShown()) continue;
    if (auto* l_pcCanvas = dynamic_cast<KR_GUI_Canvas*>(l_pcChild)) {
      // This asks about every ancestor as well, including the window the walk started from, whose
      // own visibility the loop does not test.
      if (!l_pcCanvas->IsShownOnScreen()) continue;
      // The box has to lie wholly inside. If it sticks out by a single pixel, it may touch a
      // docking part, and the frame must paint.
      if (l_pcCanvas->GetDrawingIn(p_pcFrame).Contains(p_rcBox)) return true;
    } else if (InCanvas(p_pcFrame, l_pcChild, p_rcBox)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Handlers added with Bind are asked before a class's static event table, so OnFramePaint sees the
// paint ahead of wxAuiManager's own handler and decides whether that one runs.
KR_GUI_Mainframe::DockingManager::DockingManager() { Bind(wxEVT_PAINT, &DockingManager::OnFramePaint, this); }

void KR_GUI_Mainframe::DockingManager::OnFramePaint(wxPaintEvent& p_cEvent) {
  // A net window repainted where something changed asks the frame beneath it to paint the same
  // rectangle first; the docking parts lie outside the panes, so nothing of that paint shows.
  wxWindow* l_pcFrame = GetManagedWindow();
  // GetBox is the bounding box of everything to be repainted. Damage in two separate net windows
  // gives one box spanning both, which no single drawing contains, so the normal paint runs: the
  // test errs towards painting.
  const wxRect l_cBox = l_pcFrame ? l_pcFrame->GetUpdateRegion().GetBox() : wxRect();
  // Returning without Skip ends the event here and the docking parts are not drawn. An empty box
  // proves nothing about where the damage is and takes the normal path.
  if (!l_cBox.IsEmpty() && InCanvas(l_pcFrame, l_pcFrame, l_cBox)) return;
  p_cEvent.Skip();
}

namespace {
constexpr int kSidePaneWidth = 250;

// Whether the window takes typed text: a text field, a combo or spin field, a grid cell's editor.
bool EditsText(wxWindow* p_pcWindow) { return dynamic_cast<wxTextEntry*>(p_pcWindow) != nullptr; }

// Every key reaches the frame before the window with the focus: one that is a shortcut of the
// active net window's Elements menu chooses its entry, whichever pane has the focus (a tree
// would take a letter for its search), unless a text field is being edited. A key typed in a
// window of its own (the log or steering window), which reaches the frame after that window,
// stays with it.
void OnElementShortcut(KR_GUI_Mainframe* p_pcFrame, wxKeyEvent& p_cEvent) {
  KR_GUI_Childframe* l_pcChild = p_pcFrame->GetActiveChildframe();
  // The window the key was typed into (the frame's focus).
  auto* l_pcTarget = dynamic_cast<wxWindow*>(p_cEvent.GetEventObject());
  // The target may be null when EditsText is asked: a dynamic_cast of null gives null, so the
  // answer is false and the next test catches it.
  if (l_pcChild && !EditsText(l_pcTarget) && l_pcTarget && wxGetTopLevelParent(l_pcTarget) == p_pcFrame) {
    const int l_nId = l_pcChild->FindElementShortcut(p_cEvent.GetKeyCode(), p_cEvent.GetModifiers());
    // Only a command that was carried out swallows the key. With no matching entry, or one that
    // ProcessCommand turns down, the key goes on to the focused window, so a tree still gets its
    // search letter.
    if (l_nId != wxID_NONE && l_pcChild->ProcessCommand(l_nId)) return;
  }
  p_cEvent.Skip();
}
}  // namespace

// The menu belongs to the caller until it is appended to a menu bar, which then deletes it. The
// text after each tab is the accelerator, which FindInMenu in KR_GUI_MainKeys also reads, so
// changing it here changes the key in the other windows too.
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
  l_pcMenu->Append(wxID_PAGE_SETUP, wxT("Page Setup...\tShift+Ctrl+P"));
  l_pcMenu->Append(wxID_PRINT, wxT("&Print...\tCtrl+P"));
  l_pcMenu->Append(wxID_PREVIEW, wxT("Print Preview..."));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(12041, wxT("&Export\tCtrl+Shift+E"));
  l_pcMenu->Append(KR_ID_IMPORT, wxT("&Import\tCtrl+Shift+I"));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(KR_ID_PREFERENCES, wxT("Preferences..."),
                   wxT("Modify default properties such as shapes, colors, etc."));
  l_pcMenu->AppendSeparator();
  l_pcMenu->Append(wxID_EXIT, wxT("E&xit"), wxT("Exit the application"));
  return l_pcMenu;
}

wxMenu* KR_GUI_Mainframe::CreateHelpMenu() {
  auto* l_pcMenu = new wxMenu;
  l_pcMenu->Append(wxID_HELP, wxT("&Help\tF1"), wxT("How to use Korvel"));
  l_pcMenu->Append(wxID_ABOUT, wxT("&About"), wxT("Display some informations"));
  l_pcMenu->Append(KR_ID_CHECK_UPDATE, wxT("&Check Update"), wxT("Check for new Version"));
  return l_pcMenu;
}

void KR_GUI_Mainframe::AppendViewItems(wxMenu* p_pcMenu) {
  p_pcMenu->Append(KR_ID_TOGGLE_ELEMENTS, wxT("Toggle &Graphelements\tAlt+0"),
                   wxT("Toggle display of graph elements"));
  p_pcMenu->Append(KR_ID_TOGGLE_FILEBAR, wxT("Toggle &Filebar\tAlt+1"),
                   wxT("Toggle display of the file menu button bar"));
  p_pcMenu->Append(KR_ID_TOGGLE_HIERARCHY, wxT("Toggle &Hierarchy browser\tAlt+2"),
                   wxT("Toggle display of the hierarchy browser"));
  p_pcMenu->Append(KR_ID_TOGGLE_LOG, wxT("Toggle &Log window\tAlt+3"),
                   wxT("Toggle display of the log window"));
  p_pcMenu->AppendSeparator();
  p_pcMenu->AppendCheckItem(KR_ID_STEERING_MODE, wxT("Start Steering-Mode\tF7"), wxT("Toggle Steering mode"));
}

// Leaves visible only the trees that belong to the document's graph. Without a document, or with
// one that has no graph, every tree is shown. The three containers must exist, so this can run
// only after CreateDevbar.
void KR_GUI_Mainframe::ShowTreesOf(KR_MDI_Doc* p_pcDoc) {
  KR_DS_Graph* l_pcGraph = p_pcDoc ? p_pcDoc->GetGraph() : nullptr;
  for (KR_GUI_DevbarContainer* l_pcContainer : {m_pcElements, m_pcHierarchy, m_pcDeclarations}) {
    for (wxWindow* l_pcChild : l_pcContainer->GetChildren())
      if (auto* l_pcTree = dynamic_cast<KR_WDG_Treectrl*>(l_pcChild))
        l_pcTree->Show(!l_pcGraph || l_pcTree->GetGraph() == l_pcGraph);
    // Showing or hiding a child does not move its neighbours; the layout has to be run again to
    // share out the room.
    l_pcContainer->Layout();
  }
}

// False means the close can be refused: the event reaches OnStoreGeometry with CanVeto() true, so
// a running token game or a cancelled save keeps the program open.
void KR_GUI_Mainframe::OnExit(wxCommandEvent&) { Close(false); }

void KR_GUI_Mainframe::OnSteeringMode(wxCommandEvent&) {
  // The window is shown without waiting for it, so it outlives this handler and cannot be a local
  // variable.
  auto* l_pcWindow = new KR_GUI_ConnectToServer(this, wxT("Connect to the server"),
                                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  l_pcWindow->Show();
}

void KR_GUI_Mainframe::OnAbout(wxCommandEvent&) { KR_DLG_About l_cAbout(this, 10000); }

// The base is a path without extension, since each extension is simply added to its end. One
// existing file of the three is enough.
bool KR_GUI_Mainframe::HelpBookExists(const wxString& p_sBase) {
  for (const wxChar* l_pchExtension : {wxT(".zip"), wxT(".htb"), wxT(".hhp")})
    if (wxFileName::FileExists(p_sBase + l_pchExtension)) return true;
  return false;
}

// Looks in the data folder first, then in a share folder next to the executable's own folder. If
// neither has a book the data folder's path is returned, so OnHelp's message names the place where
// the book belongs.
wxString KR_GUI_Mainframe::HelpBookBase() {
  const wxString l_sBase =
      wxStandardPaths::Get().GetDataDir() + wxFileName::GetPathSeparator() + wxT("help");
  if (HelpBookExists(l_sBase)) return l_sBase;
  // An executable /x/build/bin/app becomes /x/build after RemoveLastDir, then
  // /x/build/share/<KR_APP_SHORT_NAME>/help. SetFullName replaces the program's file name together
  // with its extension, leaving the bare base that HelpBookExists needs.
  wxFileName l_cBuilt(wxStandardPaths::Get().GetExecutablePath());
  l_cBuilt.RemoveLastDir();
  l_cBuilt.AppendDir(wxT("share"));
  l_cBuilt.AppendDir(KR_APP_SHORT_NAME);
  l_cBuilt.SetFullName(wxT("help"));
  return HelpBookExists(l_cBuilt.GetFullPath()) ? l_cBuilt.GetFullPath() : l_sBase;
}

void KR_GUI_Mainframe::OnHelp(wxCommandEvent&) {
  if (!m_pcHelpController || !m_bHelpBook) {
    KR_MESSAGEBOX(wxT("The help book was not found. It belongs in Korvel's data folder as ") +
                      m_sHelpBook + wxT(".hhp (or .zip or .htb)."),
                  wxT("Help"), wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  m_pcHelpController->DisplayContents();
}

void KR_GUI_Mainframe::OnCheckForUpdate(wxCommandEvent&) {
  KR_DLG_CheckForUpdate l_cCheck(this);
  l_cCheck.CheckForUpdate(true);
}

void KR_GUI_Mainframe::OnPreferences(wxCommandEvent&) {
  KR_DLG_GlobalPreferences l_cDialog(this);
  l_cDialog.ShowModal();
}

void KR_GUI_Mainframe::OnExport(wxCommandEvent&) {
  // The document is looked up again instead of relying on the greyed menu entry: update events
  // come at intervals, and the document may have gone since the last one.
  if (KR_MDI_Doc* l_pcDoc = CurrentNetDocument())
    if (KR_ExportManager* l_pcManager = wxGetApp().GetExportManager()) l_pcManager->DoExport(l_pcDoc);
}

void KR_GUI_Mainframe::OnUpdateExport(wxUpdateUIEvent& p_cEvent) {
  p_cEvent.Enable(CurrentNetDocument() != nullptr);
}

// Null when there is no document manager, when no document is current or it is of another class,
// and when the document has no graph. Callers can therefore use GetGraph() on the result without a
// test.
KR_MDI_Doc* KR_GUI_Mainframe::CurrentNetDocument() {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  auto* l_pcDoc = l_pcManager ? dynamic_cast<KR_MDI_Doc*>(l_pcManager->GetCurrentDocument()) : nullptr;
  return l_pcDoc && l_pcDoc->GetGraph() ? l_pcDoc : nullptr;
}

void KR_GUI_Mainframe::OnImport(wxCommandEvent&) {
  if (KR_ImportManager* l_pcManager = wxGetApp().GetImportManager()) l_pcManager->DoImport();
}

// The update events serve as a regular tick and the item's own state is left alone. Many arrive in
// one round; once the first has cleared the pending flag, the others return at once.
void KR_GUI_Mainframe::OnUpdateUI(wxUpdateUIEvent&) { ShowPendingLog(); }

void KR_GUI_Mainframe::ShowPendingLog() {
  // While a message box holds the window back the flag stays set, so the first update event after
  // the box closes brings the text up.
  if (!m_pcExportLogWindow || !m_pcExportLogWindow->GetPendingShow() || KR_GUI_LogWindow::IsHeldBack()) return;
  // Cleared before the window is shown: a line logged during the showing sets the flag again, and
  // clearing it afterwards would lose that request.
  m_pcExportLogWindow->SetPendingShow(false);
  ShowLogWindow();
}

// The head runs from the frame's top to the lowest of the menu bar's end, the client area's top
// and the active net window's top. With the frame at y 100, a menu bar ending at 150, the client
// area at 180 and the net window at 210, it is 110 pixels high. A hidden or iconized frame gives
// an empty rectangle, which ClearOf takes as nothing to keep free.
wxRect KR_GUI_Mainframe::GetHeadRect() {
  if (!IsShown() || IsIconized()) return wxRect();
  const wxRect l_cFrame = GetRect();
  int l_nBottom = l_cFrame.y;
  if (wxMenuBar* l_pcBar = GetMenuBar())
    if (l_pcBar->IsShown()) l_nBottom = std::max(l_nBottom, l_pcBar->GetScreenRect().GetBottom() + 1);
  if (wxWindow* l_pcClient = GetClientWindow()) {
    // The net windows lie below their tabs.
    l_nBottom = std::max(l_nBottom, l_pcClient->GetScreenPosition().y);
    if (wxWindow* l_pcChild = GetActiveChild())
      l_nBottom = std::max(l_nBottom, l_pcChild->GetScreenPosition().y);
  }
  // GetBottom is the last row inside a rectangle, so one is added to get the first row past it.
  // The cap keeps the head within the frame, and since l_nBottom starts at the frame's top the
  // height cannot be negative.
  return wxRect(l_cFrame.x, l_cFrame.y, l_cFrame.width, std::min(l_nBottom, l_cFrame.GetBottom() + 1) - l_cFrame.y);
}

wxRect KR_GUI_Mainframe::GetFootRect() {
  wxStatusBar* l_pcBar = GetStatusBar();
  if (!IsShown() || IsIconized() || !l_pcBar || !l_pcBar->IsShown()) return wxRect();
  const wxRect l_cFrame = GetRect();
  // The top is kept between the frame's top and the row just past its bottom, so the height is
  // never negative. A frame at y 100 and 700 high with its status bar at 770 gives a foot of 30
  // pixels, the border below the bar included.
  const int l_nTop = std::max(l_cFrame.y, std::min(l_pcBar->GetScreenRect().y, l_cFrame.GetBottom() + 1));
  return wxRect(l_cFrame.x, l_nTop, l_cFrame.width, l_cFrame.GetBottom() + 1 - l_nTop);
}

// Moves or shrinks the log window so that it leaves the important parts of the main frame free.
// p_bAgain marks a repeat soon after showing, which starts from the remembered place. A maximized
// window is left as it is.
void KR_GUI_Mainframe::PlaceLogWindow(bool p_bAgain) {
  wxFrame* l_pcLog = m_pcExportLogWindow ? m_pcExportLogWindow->GetFrame() : nullptr;
  if (!l_pcLog || l_pcLog->IsMaximized()) return;
  // The main frame's display counts, not the log window's, so the log opens on the screen the user
  // works on. The first display stands in when the frame lies on none.
  const int l_nScreen = wxDisplay::GetFromWindow(this);
  const wxRect l_cArea = wxDisplay(unsigned(l_nScreen == wxNOT_FOUND ? 0 : l_nScreen)).GetClientArea();
  // The net the active net window shows stays in sight too.
  wxRect l_cNet;
  // Any link of this chain may be missing, for instance when no net window is open. The rectangle
  // then stays empty and ClearOf leaves the net out of account.
  if (auto* l_pcChild = dynamic_cast<wxDocMDIChildFrame*>(GetActiveChild()))
    if (auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcChild->GetView()))
      if (KR_GUI_Canvas* l_pcCanvas = l_pcView->GetCanvas()) l_cNet = l_pcCanvas->GetShownDrawing();
  wxRect l_cFrom = l_pcLog->GetRect();
  // While the window manager frames a new window, the place it reports can still be that of the
  // bare window inside a frame not yet moved; where the window was put stays where it goes.
  if (p_bAgain) l_cFrom.SetPosition(m_cLogPlace);
  const wxRect l_cPlace = KR_GUI_LogWindow::ClearOf(l_cFrom, GetHeadRect(), GetFootRect(), l_cArea, l_cNet);
  // Remembered even if nothing had to move, because a repeat call takes its position from here.
  m_cLogPlace = l_cPlace.GetPosition();
  // Setting an unchanged size is skipped. A changed one can raise another size event, which the
  // watcher in ShowLogWindow answers by calling this method again; reaching an equal rectangle
  // ends that round.
  if (l_cPlace != l_pcLog->GetRect()) l_pcLog->SetSize(l_cPlace);
}

// m_pcExportLogWindow must not be null here; each caller tests it first.
void KR_GUI_Mainframe::ShowLogWindow() {
  wxFrame* l_pcLog = m_pcExportLogWindow->GetFrame();
  // Only a hidden window is placed. One already on the screen stays where the user has moved it.
  if (l_pcLog && !l_pcLog->IsShown()) {
    PlaceLogWindow();
    // A window manager that frames the window only once it is shown makes it larger than it was
    // placed, by its frame: the new size is placed again, as long as the window is new on the
    // screen.
    m_nLogPlacedAt = wxGetLocalTimeMillis();
    // The handler is bound once and serves later showings through the renewed m_nLogPlacedAt.
    // Binding at every showing would add handlers, each placing the window again.
    if (!m_bLogFrameWatched) {
      m_bLogFrameWatched = true;
      l_pcLog->Bind(wxEVT_SIZE, [this](wxSizeEvent& p_cEvent) {
        p_cEvent.Skip();
        // Size changes more than two seconds after the showing are taken as the user's own and
        // left alone.
        if (wxGetLocalTimeMillis() - m_nLogPlacedAt > 2000) return;
        // Placing waits until the size event is finished, as it may resize the same window. By
        // then the log window may be hidden or released, so it is tested afresh.
        CallAfter([this] {
          if (m_pcExportLogWindow && m_pcExportLogWindow->GetFrame() && m_pcExportLogWindow->GetFrame()->IsShown())
            PlaceLogWindow(true);
        });
      });
    }
  }
  KR_GUI_PrepareFirstShow(l_pcLog);
  m_pcExportLogWindow->Show(true);
}

// Unlike ShowPendingLog this does not ask IsHeldBack, so an explicit call brings the window up
// even while a message box is open. The pending flag is cleared because its text is now in sight.
void KR_GUI_Mainframe::RaiseLogWindow() {
  if (!m_pcExportLogWindow) return;
  m_pcExportLogWindow->SetPendingShow(false);
  ShowLogWindow();
  if (wxFrame* l_pcLog = m_pcExportLogWindow->GetFrame()) l_pcLog->Raise();
}

void KR_GUI_Mainframe::OnToggleExpLog(wxCommandEvent&) {
  if (!m_pcExportLogWindow) return;
  wxFrame* l_pcFrame = m_pcExportLogWindow->GetFrame();
  if (l_pcFrame && l_pcFrame->IsShown())
    m_pcExportLogWindow->Show(false);
  else
    ShowLogWindow();
}

KR_GUI_Mainframe::KR_GUI_Mainframe(wxDocManager* p_pcManager, const wxString& p_sTitle,
                                   const wxPoint& p_cPos, const wxSize& p_cSize)
    : wxDocMDIParentFrame(p_pcManager, nullptr, wxID_ANY, p_sTitle, p_cPos, p_cSize) {
  if (!s_pcMainframe) s_pcMainframe = this;
  // The docking manager paints the frame's parts itself and ignores the erasing of the
  // background, for which the toolkit would make a drawing context on every paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Must come before the two Create calls, which add their panes to this manager. The panes take
  // their places only with Update() below.
  m_cManager.SetManagedWindow(this);
  CreateToolbar();
  CreateDevbar();
  m_cManager.Update();
  // From here on the log text goes to this window only.
  m_pcExportLogWindow = new KR_GUI_LogWindow(this, wxT("Log window"), false);

  auto* l_pcBar = new wxMenuBar;
  wxMenu* l_pcFile = CreateFileMenu();
  // File has to stay the first menu: the destructor takes menu 0 as the one holding the recent
  // files.
  l_pcBar->Append(l_pcFile, wxT("&File"));
  auto* l_pcView = new wxMenu;
  AppendViewItems(l_pcView);
  l_pcBar->Append(l_pcView, wxT("&View"));
  l_pcBar->Append(CreateHelpMenu(), wxT("&Help"));
  SetMenuBar(l_pcBar);
  // A frame can be made without a document manager; it then has no list of recent files.
  if (p_pcManager) {
    p_pcManager->FileHistoryUseMenu(l_pcFile);
    p_pcManager->FileHistoryAddFilesToMenu(l_pcFile);
  }
  CreateStatusBar();
  SetStatusText(wxT("Welcome."));
  SetIcon(KR_ProductIcon());
  m_pcHelpController = new KR_GUI_HelpController(wxHF_CONTENTS | wxHF_INDEX | wxHF_SEARCH, this);
  m_sHelpBook = HelpBookBase();
  // Initialize is tried only on a book that is there. The flag is true only if loading worked too,
  // and OnHelp tests it before opening the contents.
  m_bHelpBook = HelpBookExists(m_sHelpBook) && m_pcHelpController->Initialize(m_sHelpBook);

  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& p_cEvent) { OnElementShortcut(this, p_cEvent); });
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnExit, this, wxID_EXIT);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnHelp, this, wxID_HELP);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnAbout, this, wxID_ABOUT);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnCheckForUpdate, this, KR_ID_CHECK_UPDATE);
  // This binds every id from the first to the last. The file bar's toggle has no binding of its
  // own, so its id must lie between these two; OnToggleBar ignores others in the range.
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnToggleBar, this, KR_ID_TOGGLE_ELEMENTS,
       KR_ID_TOGGLE_HIERARCHY);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnToggleExpLog, this, KR_ID_TOGGLE_LOG);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnSteeringMode, this, KR_ID_STEERING_MODE);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnPreferences, this, KR_ID_PREFERENCES);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnExport, this, KR_ID_EXPORT);
  Bind(wxEVT_UPDATE_UI, &KR_GUI_Mainframe::OnUpdateExport, this, KR_ID_EXPORT);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnToolbarEvent, this, KR_ID_TOOL_SELECT, KR_ID_TOOL_LAST);
  Bind(wxEVT_MENU, &KR_GUI_Mainframe::OnImport, this, KR_ID_IMPORT);
  // An update event for any of these ids is enough to bring up waiting log text. The casts give
  // the list one type, which a braced list in a range-for needs.
  for (int l_nId : {int(wxID_EXIT), int(KR_ID_TOGGLE_LOG), int(KR_ID_SEARCH), int(KR_ID_ANIM_MODE),
                    int(KR_ID_MARKING_EDGES), int(KR_ID_ELEMENT_TREE)})
    Bind(wxEVT_UPDATE_UI, &KR_GUI_Mainframe::OnUpdateUI, this, l_nId);
  Bind(wxEVT_UPDATE_UI, &KR_GUI_Mainframe::OnUpdateUI, this, KR_ID_TOOL_SELECT, KR_ID_TOOL_LAST);
  // Bound after the base class is set up, so it runs before the document frame's own close
  // handler, which gets the event only through Skip().
  Bind(wxEVT_CLOSE_WINDOW, &KR_GUI_Mainframe::OnStoreGeometry, this);
  m_pcMainKeys = std::make_unique<KR_GUI_MainKeys>(this);
}

void KR_GUI_Mainframe::CreateToolbar() {
  const long l_nStyle = wxTB_FLAT | wxTB_NODIVIDER;
  m_pcToolbar = new KR_WDG_Toolbar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, l_nStyle);
  m_pcToolbar->AddTool(wxID_NEW, wxT("Open new document"), KR_ToolBitmap(KR_TOOL_NEW),
                       wxT("Open a new document"));
  m_pcToolbar->AddTool(wxID_OPEN, wxT("Load document"), KR_ToolBitmap(KR_TOOL_OPEN),
                       wxT("Load a document"));
  m_pcToolbar->AddTool(wxID_SAVE, wxT("Save document"), KR_ToolBitmap(KR_TOOL_SAVE),
                       wxT("Save a document"));
  m_pcToolbar->Realize();
  m_pcChildToolbar = new KR_WDG_Toolbar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, l_nStyle);
  m_pcChildToolbar->AddTool(KR_ID_TOOL_SELECT, wxT("Select"), KR_ToolBitmap(KR_TOOL_SELECT),
                            wxT("Select an Element"));
  m_pcChildToolbar->EnableTool(KR_ID_TOOL_SELECT, false);
  m_pcChildToolbar->Realize();
  // The high layer puts both toolbars outside the side panes, which stay on the default layer 0,
  // so they run along the frame's full width. Docking left or right is switched off for these
  // horizontal bars.
  m_cManager.AddPane(m_pcToolbar, wxAuiPaneInfo().Name(wxT("m_pcToolbar")).Caption(wxT("Toolbar"))
                                      .ToolbarPane().Top().Layer(10).LeftDockable(false)
                                      .RightDockable(false));
  m_cManager.AddPane(m_pcChildToolbar, wxAuiPaneInfo().Name(wxT("m_pcChildToolbar"))
                                           .Caption(wxT("ChildToolbar")).ToolbarPane().Top()
                                           .Layer(10).LeftDockable(false).RightDockable(false));
  // The MDI client area is the centre pane and takes whatever room the docked panes leave.
  m_cManager.AddPane(GetClientWindow(), wxAuiPaneInfo().CenterPane());
}

void KR_GUI_Mainframe::CreateDevbar() {
  m_pcElements = new KR_GUI_DevbarContainer(this);
  m_pcHierarchy = new KR_GUI_DevbarContainer(this);
  m_pcDeclarations = new KR_GUI_DevbarContainer(this);
  // Only the width has a lower limit; -1 leaves the height free. Hierarchy and Declarations share
  // row 1 and so stand one above the other, while Graphelements has a column of its own.
  const wxSize l_cMin(kSidePaneWidth, -1);
  m_cManager.AddPane(m_pcElements, wxAuiPaneInfo().Name(wxT("Graphelements"))
                                       .Caption(wxT("Graphelements")).Left().Row(0).MinSize(l_cMin));
  m_cManager.AddPane(m_pcHierarchy, wxAuiPaneInfo().Name(wxT("Hierarchy")).Caption(_("Hierarchy"))
                                        .Left().Row(1).MinSize(l_cMin));
  m_cManager.AddPane(m_pcDeclarations, wxAuiPaneInfo().Name(wxT("Declarations"))
                                           .Caption(_("Declarations")).Left().Row(1).MinSize(l_cMin));
}

KR_GUI_Childframe* KR_GUI_Mainframe::GetActiveChildframe() {
  return dynamic_cast<KR_GUI_Childframe*>(GetActiveChild());
}

void KR_GUI_Mainframe::OnToolbarEvent(wxCommandEvent& p_cEvent) {
  if (KR_GUI_Childframe* l_pcChild = GetActiveChildframe()) l_pcChild->OnToolBar(p_cEvent.GetId());
}

void KR_GUI_Mainframe::OnToggleBar(wxCommandEvent& p_cEvent) {
  switch (p_cEvent.GetId()) {
    case KR_ID_TOGGLE_ELEMENTS:
    case KR_ID_TOGGLE_HIERARCHY: {
      // A reference is needed: the manager reads its own pane record in Update(), and a change to
      // a copy would have no effect.
      wxAuiPaneInfo& l_rPane = m_cManager.GetPane(
          p_cEvent.GetId() == KR_ID_TOGGLE_ELEMENTS ? m_pcElements : m_pcHierarchy);
      l_rPane.Show(!l_rPane.IsShown());
      break;
    }
    case KR_ID_TOGGLE_FILEBAR: {
      // Both toolbars follow the state of the first. If only the child toolbar had been hidden,
      // one toggle hides both and the next shows both.
      const bool l_bShow = !m_cManager.GetPane(m_pcToolbar).IsShown();
      m_cManager.GetPane(m_pcToolbar).Show(l_bShow);
      m_cManager.GetPane(m_pcChildToolbar).Show(l_bShow);
      break;
    }
    default:
      return;
  }
  m_cManager.Update();
}

KR_GUI_Mainframe::~KR_GUI_Mainframe() {
  // Goes first, since it holds a pointer to this frame and listens on the application, which
  // outlives the frame.
  m_pcMainKeys.reset();
  // Released while the log's frame, a child of this one, still exists, so its geometry can be
  // saved. The pointer is then cleared because the log handlers test it.
  KR_GUI_LogWindow::Release(m_pcExportLogWindow);
  m_pcExportLogWindow = nullptr;
  if (m_pcHelpController) {
    m_pcHelpController->Quit();
    delete m_pcHelpController;
    m_pcHelpController = nullptr;
  }
  // The docking manager has hooked itself into the frame's event handling and must be detached
  // before the frame is destroyed.
  m_cManager.UnInit();
  // The document manager can outlive the frame and would keep a pointer to the File menu, which
  // goes with the menu bar.
  if (wxDocManager* l_pcManager = GetDocumentManager())
    if (GetMenuBar() && GetMenuBar()->GetMenuCount() > 0)
      l_pcManager->FileHistoryRemoveMenu(GetMenuBar()->GetMenu(0));
  if (s_pcMainframe == this) s_pcMainframe = nullptr;
}

// Ends in one of three ways: refused with a message while a token game or simulation runs, refused
// because a net's closing was cancelled, or passed on to the document frame's handler.
void KR_GUI_Mainframe::OnStoreGeometry(wxCloseEvent& p_cEvent) {
  // While the token game or a simulation runs nothing is stored and no document is touched.
  KR_Core* l_pcCore = KR_Core::Instance();
  if (l_pcCore->GetAnimMode() || l_pcCore->GetSimulationMode()) {
    // Veto is allowed only on an event that permits it, hence the test.
    if (p_cEvent.CanVeto()) p_cEvent.Veto();
    const wxString l_sWhy = l_pcCore->GetAnimMode()
                                ? wxT("The program stays open while a token game runs: end it first (F5).")
                                : wxT("The program stays open while a simulation window is open: close it first.");
    SetStatusText(l_sWhy);
    KR_MESSAGEBOX(l_sWhy, wxTheApp->GetAppDisplayName(), wxOK | wxICON_INFORMATION, this);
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
  // Every net is decided before any closes: a Cancel, or a Save As the user cancels, leaves
  // them all open. The document frame's own handler then closes the documents and the frame.
  if (p_cEvent.CanVeto())
    if (auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(GetDocumentManager()))
      if (!l_pcManager->DecideClosing()) {
        p_cEvent.Veto();
        return;
      }
  // A close that cannot be vetoed arrives here without DecideClosing having been asked, as its
  // answer could not stop it.
  p_cEvent.Skip();
}
