#include "kr_gui/korvel.h"

#include <wx/apptrait.h>
#include <wx/brush.h>
#include <wx/cmdline.h>
#include <wx/datetime.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/pen.h>
#include <wx/stopwatch.h>
#include <wx/sysopt.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "export/KR_ExportRoutine.h"
#include "import/KR_ImportRoutine.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_GPR_Fonts.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_AbstractNetBuilder.h"
#include "kr_gr/KR_GR_Tools.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_CheckForUpdate.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_FirstShow.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_gui/windows/KR_GUI_StartupLog.h"
#include "ogl/ogl.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// Lets the toolkit work until the window system has shown the window (two seconds at most):
// the request to show it may still be on its way when the next window asks to be shown.
void WaitUntilOnScreen(wxTopLevelWindow* p_pcWindow) {
#ifdef __WXGTK__
  GtkWidget* l_pcWidget = p_pcWindow ? p_pcWindow->m_widget : nullptr;
  if (!l_pcWidget) return;
  bool l_bMapped = false;
  const gulong l_nHandler = g_signal_connect(
      l_pcWidget, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer p_pMapped) -> gboolean {
        *static_cast<bool*>(p_pMapped) = true;
        return FALSE;
      }),
      &l_bMapped);
  wxStopWatch l_cWatch;
  while (!l_bMapped && l_cWatch.Time() < 2000) {
    if (gtk_events_pending())
      gtk_main_iteration_do(FALSE);
    else
      wxMilliSleep(5);
  }
  g_signal_handler_disconnect(l_pcWidget, l_nHandler);
#else
  (void)p_pcWindow;
#endif
}

const int g_nHatchStyle = wxBRUSHSTYLE_CROSSDIAG_HATCH;  // 112

// The log window remembers its geometry through the canvas preferences.
class CanvasGeometryStore : public KR_GUI_LogWindow::GeometryStore {
 public:
  void LoadWindowOptions(wxFrame* p_pcFrame) override {
    KR_GPR_Canvas::Instance()->LoadWindowOptions(p_pcFrame);
  }
  void SaveWindowOptions(wxFrame* p_pcFrame) override {
    KR_GPR_Canvas::Instance()->SaveWindowOptions(p_pcFrame);
  }
};
CanvasGeometryStore g_cGeometryStore;

class KorvelTraits : public wxGUIAppTraits {
 public:
  wxLog* CreateLogTarget() override { return new KR_GUI_StartupLog; }
};

// The C library takes ASCII locale names only; an empty name would mean the environment's.
void RestoreLocale(std::string p_sLocale) {
  if (p_sLocale.empty()) p_sLocale = "C";
  for (char& l_rch : p_sLocale)
    if (static_cast<unsigned char>(l_rch) > 127) l_rch = '_';
  std::setlocale(LC_ALL, p_sLocale.c_str());
}

// The toolkit's own assertion handler, as the library starts with it (a constant set before
// any code of the program runs). Only that one is replaced: a handler that the embedding
// program set before, such as a test main's that makes a failed assertion fail the test, stays.
const wxAssertHandler_t g_pfToolkitAssertHandler = wxTheAssertHandler;

template <class T>
void DeleteAndClear(T*& p_rpcObject) {
  delete p_rpcObject;
  p_rpcObject = nullptr;
}

}  // namespace

Korvel& wxGetApp() { return *static_cast<Korvel*>(wxApp::GetInstance()); }

Korvel::Korvel() {
  // The C generator serves the layout and other C library callers; the program's own random
  // numbers come from its Mersenne Twister.
  time_t l_nSeconds = wxDateTime::Now().GetTicks();
  std::srand(l_nSeconds < 0 || l_nSeconds >= INT_MAX ? UINT_MAX : unsigned(l_nSeconds));
}

Korvel::~Korvel() = default;

wxAppTraits* Korvel::CreateTraits() { return new KorvelTraits; }

bool Korvel::OnInit() {
#ifdef NDEBUG
  // Release builds (NDEBUG: CMake's Release, RelWithDebInfo and MinSizeRel types) log a failed
  // toolkit assertion and go on; debug builds keep the toolkit's dialog for the developer. The
  // handler stays for the rest of the process, so an assertion while it shuts down is logged too.
  if (wxTheAssertHandler == g_pfToolkitAssertHandler) wxSetAssertHandler(LogAssertion);
#endif
  m_pcPreviousServices = KR_UserServices::Install(&m_cServices);
  // A net without a name of its own is named after its document.
  KR_AbstractNetBuilder::DocumentNames() = [](KR_DS_Graph* p_pcGraph) {
    KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(p_pcGraph);
    return l_pcDoc ? l_pcDoc->GetUserReadableName() : wxString();
  };
  // Every number of the program is read and written with a decimal point.
  if (const char* l_pchLocale = std::setlocale(LC_ALL, nullptr)) m_sLocale = l_pchLocale;
  std::setlocale(LC_ALL, "C");

  static const wxCmdLineEntryDesc s_aDesc[] = {
      {wxCMD_LINE_SWITCH, "hw", "help", "show this help message", wxCMD_LINE_VAL_NONE,
       wxCMD_LINE_OPTION_HELP},
      {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
       wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
      {wxCMD_LINE_NONE}};
  wxCmdLineParser l_cParser(s_aDesc, argc, argv);
  int l_nParsed = l_cParser.Parse(true);
  if (l_nParsed != 0) {
    if (l_nParsed == -1)
      KR_LOGMESSAGE_(wxT("Help was provided, terminating."));
    else
      KR_MESSAGEBOX(wxT("Syntax error detected, aborting."), wxT("Error in command line"),
                    wxOK | wxICON_EXCLAMATION);
    // Nothing was made yet and OnExit will not run: leave the process as it was found.
    RestoreLocale(m_sLocale);
    KR_UserServices::Install(m_pcPreviousServices);
    return false;
  }

  // The data folder (the help book) is named after the program.
  SetAppName(KR_APP_SHORT_NAME);
  wxInitAllImageHandlers();
  // Compressed net files are read through the archive file system. The toolkit owns the
  // handler; it is added once per process.
  static bool s_bArchiveHandler = false;
  if (!s_bArchiveHandler) {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    s_bArchiveHandler = true;
  }

  m_pcWhiteBrush = wxTheBrushList->FindOrCreateBrush(wxColour(255, 255, 255, 255));
  m_pcBlackBrush = wxTheBrushList->FindOrCreateBrush(wxColour(0, 0, 0, 255));
  m_pcCoarseBorderBrush = wxTheBrushList->FindOrCreateBrush(wxColour(64, 64, 255, 255));
  m_pcBlackPen = wxThePenList->FindOrCreatePen(wxColour(0, 0, 0, 255), 1);
  m_pcCoarseBorderPen = wxThePenList->FindOrCreatePen(wxColour(64, 64, 255, 255), 1);

  m_pcDocmanager = new KR_GM_Docmanager;
  m_pcExportManager = new KR_ExportManager;
  RegisterRoutines(KR_ExportRoutines(), m_pcExportManager, &KR_ExportManager::AddExportRoutine);
  m_pcIAManager = new KR_IA_Manager;
  m_pcImportManager = new KR_ImportManager;
  RegisterRoutines(KR_ImportRoutines(), m_pcImportManager, &KR_ImportManager::AddImportRoutine);

  // Before the net classes: their constructors register node classes with the element
  // preferences.
  m_pcCanvasPrefs = new KR_GPR_Canvas;
  m_pcAnimationPrefs = new KR_GPR_Animation;
  m_pcFontPrefs = new KR_GPR_Fonts;
  m_pcElementPrefs = new KR_GPR_Elements;
  KR_GUI_LogWindow::SetGeometryStore(&g_cGeometryStore);

  KR_Core::Instance()->InitialiseNetclasses(m_pcDocmanager);
  ReadOptions();
  wxOGLInitialize();

  // The first frame fits on the screen it opens on: the one of its stored place, else the first.
  const wxRect l_cStored(m_nMainX, m_nMainY, m_nMainWidth, m_nMainHeight);
  int l_nScreen = m_nMainX > 0 && m_nMainY > 0 ? wxDisplay::GetFromPoint(l_cStored.GetTopLeft()) : wxNOT_FOUND;
  if (l_nScreen == wxNOT_FOUND) l_nScreen = 0;
  const wxRect l_cFrame = FitOnScreen(l_cStored, wxDisplay(unsigned(l_nScreen)).GetClientArea());
  m_pcMainframe = new KR_GUI_Mainframe(m_pcDocmanager, KR_APP_LONG_NAME, l_cFrame.GetPosition(), l_cFrame.GetSize());
  // The main window comes first: a message about a file that does not open is shown over it.
  KR_GUI_PrepareFirstShow(m_pcMainframe);
  m_pcMainframe->Show(true);
  m_pcMainframe->Maximize(m_bMaximized);
  SetTopWindow(m_pcMainframe);
  if (l_cParser.GetParamCount() > 0) WaitUntilOnScreen(m_pcMainframe);
  // Each file is tried on its own; what happens to one does not keep the next from opening.
  // One that does not open is also named on the terminal the program was started from.
  // A name is taken in the folder the program was started from, and kept whole: the net's
  // Save As and the file history then name the same file wherever the next start is.
  for (size_t l_n = 0; l_n < l_cParser.GetParamCount(); ++l_n) {
    const wxString l_sTyped = l_cParser.GetParam(l_n);
    wxFileName l_cName(l_sTyped);
    l_cName.MakeAbsolute();
    m_pcDocmanager->TakeLastOpenError();
    m_pcDocmanager->SetCommandLineName(l_sTyped);
    const bool l_bOpened = m_pcDocmanager->CreateDocument(l_cName.GetFullPath(), wxDOC_SILENT) != nullptr;
    m_pcDocmanager->SetCommandLineName(wxEmptyString);
    // A reason was written to the terminal as it was given; without one, the general one.
    if (!l_bOpened && m_pcDocmanager->TakeLastOpenError().IsEmpty())
      fprintf(stderr, "%s: %s: %s\n", KR_APP_SHORT_NAME.utf8_str().data(), l_sTyped.utf8_str().data(),
              "The file was not opened.");
  }
  wxSystemOptions::SetOption(wxT("mac.listctrl.always_use_generic"), 1);
  ReadHistory();
  // Bounded by the check's time limit; a window appears only for a newer release.
  {
    KR_DLG_CheckForUpdate l_cCheck(m_pcMainframe);
    l_cCheck.CheckForUpdate(false);
  }
  return true;
}

wxRect Korvel::FitOnScreen(const wxRect& p_cStored, const wxRect& p_cArea) {
  const wxSize l_cSize(std::min(p_cStored.width, p_cArea.width), std::min(p_cStored.height, p_cArea.height));
  if (p_cStored.x <= 0 || p_cStored.y <= 0)
    return wxRect(p_cArea.x + (p_cArea.width - l_cSize.x) / 2, p_cArea.y + (p_cArea.height - l_cSize.y) / 2,
                  l_cSize.x, l_cSize.y);
  const int l_nX = std::max(p_cArea.x, std::min(p_cStored.x, p_cArea.GetRight() + 1 - l_cSize.x));
  const int l_nY = std::max(p_cArea.y, std::min(p_cStored.y, p_cArea.GetBottom() + 1 - l_cSize.y));
  return wxRect(l_nX, l_nY, l_cSize.x, l_cSize.y);
}

int Korvel::OnExit() {
  WriteOptions();
  DeleteAndClear(m_pcIAManager);
  DeleteAndClear(m_pcDocmanager);
  DeleteAndClear(m_pcExportManager);
  DeleteAndClear(m_pcImportManager);
  KR_Core::Instance()->CleanUpAnimation();
  delete KR_Core::Instance();
  wxOGLCleanUp();
  KR_GUI_LogWindow::SetGeometryStore(nullptr);
  DeleteAndClear(m_pcCanvasPrefs);
  DeleteAndClear(m_pcAnimationPrefs);
  DeleteAndClear(m_pcElementPrefs);
  DeleteAndClear(m_pcFontPrefs);
  m_pcMainframe = nullptr;
  KR_UserServices::Install(m_pcPreviousServices);

  RestoreLocale(m_sLocale);
  return 0;
}

void Korvel::LogAssertion(const wxString& p_sFile, int p_nLine, const wxString& p_sFunction,
                          const wxString& p_sCondition, const wxString& p_sMessage) {
  // An assertion failing while one is logged would call back here without end.
  static thread_local bool s_bLogging = false;
  if (s_bLogging) return;
  s_bLogging = true;
  wxString l_sText = wxString::Format(wxT("Internal check failed in %s(%d), %s: \"%s\""), p_sFile, p_nLine,
                                      p_sFunction, p_sCondition);
  if (!p_sMessage.IsEmpty()) l_sText << wxT(": ") << p_sMessage;
  KR_LOGERROR_(l_sText);
  s_bLogging = false;
}

bool Korvel::ReadOptions() {
  std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
  l_pcConfig->Read(wxT("mainX"), &m_nMainX);
  l_pcConfig->Read(wxT("mainY"), &m_nMainY);
  l_pcConfig->Read(wxT("mainWidth"), &m_nMainWidth);
  l_pcConfig->Read(wxT("mainHeight"), &m_nMainHeight);
  l_pcConfig->Read(wxT("isMaximized"), &m_bMaximized);
  SetCanvasLogicBrush(int(l_pcConfig->ReadLong(wxT("LogicBrush"), wxBRUSHSTYLE_SOLID)));
  if (m_pcCanvasPrefs) m_pcCanvasPrefs->UpdateFromConfig(*l_pcConfig);
  if (m_pcAnimationPrefs) m_pcAnimationPrefs->UpdateFromConfig(*l_pcConfig);
  if (m_pcFontPrefs) m_pcFontPrefs->UpdateFromConfig(*l_pcConfig);
  if (m_pcElementPrefs) m_pcElementPrefs->UpdateFromConfig(*l_pcConfig);
  wxLog::SetLogLevel(wxLOG_Info);
  wxLog::SetVerbose(m_pcCanvasPrefs && m_pcCanvasPrefs->GetLogVerbose());
  return true;
}

bool Korvel::WriteOptions() {
  std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
  // A frame at a coordinate of 0 or less was never placed by the user: keep what was stored.
  if (!m_bMaximized && m_nMainX > 0 && m_nMainY > 0) {
    l_pcConfig->Write(wxT("mainX"), long(m_nMainX));
    l_pcConfig->Write(wxT("mainY"), long(m_nMainY));
    l_pcConfig->Write(wxT("mainWidth"), long(m_nMainWidth));
    l_pcConfig->Write(wxT("mainHeight"), long(m_nMainHeight));
  }
  l_pcConfig->Write(wxT("isMaximized"), m_bMaximized);
  l_pcConfig->Write(wxT("LogicBrush"),
                    long(m_pcCanvasLogicBrush ? m_pcCanvasLogicBrush->GetStyle()
                                              : wxBRUSHSTYLE_SOLID));
  if (m_pcCanvasPrefs) m_pcCanvasPrefs->WriteToConfig(*l_pcConfig);
  if (m_pcAnimationPrefs) m_pcAnimationPrefs->WriteToConfig(*l_pcConfig);
  if (m_pcElementPrefs) m_pcElementPrefs->WriteToConfig(*l_pcConfig);
  if (m_pcFontPrefs) m_pcFontPrefs->WriteToConfig(*l_pcConfig);
  if (m_pcDocmanager) m_pcDocmanager->FileHistorySave(*l_pcConfig);
  return true;
}

bool Korvel::ReadHistory() {
  std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
  if (m_pcDocmanager) m_pcDocmanager->FileHistoryLoad(*l_pcConfig);
  return true;
}

void Korvel::SetCanvasLogicBrush(int p_nStyle) {
  if (p_nStyle == g_nHatchStyle)
    m_pcCanvasLogicBrush =
        wxTheBrushList->FindOrCreateBrush(wxColour(0, 0, 0), wxBRUSHSTYLE_CROSSDIAG_HATCH);
  else
    m_pcCanvasLogicBrush =
        wxTheBrushList->FindOrCreateBrush(wxColour(192, 192, 192), wxBRUSHSTYLE_SOLID);
  KR_GR_SetLogicBrush(m_pcCanvasLogicBrush);
}

double Korvel::GetGraphicOffsetLimit() const { return KR_Graphic::GetMaxChildDistance(); }

void Korvel::SetGraphicOffsetLimit(double p_nLimit) { KR_Graphic::SetMaxChildDistance(p_nLimit); }

double Korvel::GetGraphicOffsetReset() const { return KR_Graphic::GetDefaultChildOffset(); }
