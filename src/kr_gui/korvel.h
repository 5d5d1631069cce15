// The application object: it runs the program in the "C" locale, parses the command line,
// creates and owns the document manager, the export, import and interaction managers and the
// four preference objects, registers the net classes, reads the options, shows the main frame
// and opens the files named on the command line. At exit it writes the options and destroys
// what it made in a fixed order, then restores the locale it found.
#pragma once
#include <wx/app.h>
#include <wx/gdicmn.h>

#include <string>

#include "kr_gui/KR_GUI_UserServices.h"

class wxBrush;
class wxPen;
class KR_ExportManager;
class KR_GM_Docmanager;
class KR_GPR_Animation;
class KR_GPR_Canvas;
class KR_GPR_Elements;
class KR_GPR_Fonts;
class KR_GUI_Mainframe;
class KR_IA_Manager;
class KR_ImportManager;

class Korvel : public wxApp {
 public:
  Korvel();
  ~Korvel() override;

  // False ends the program at once: help was asked for, or the command line is wrong.
  bool OnInit() override;
  // Writes the options, destroys the managers, the registry and the preference objects and
  // restores the locale. Only after a successful OnInit.
  int OnExit() override;
  // Until the main frame's log window exists, routine log lines go to the standard error
  // stream; only warnings and errors come up in message boxes.
  wxAppTraits* CreateTraits() override;

  // The handler of failed toolkit assertions in release builds: it logs the failed check (file,
  // line, function, condition and message) as an error and returns, so the program goes on;
  // the toolkit's own handler would offer a dialog whose Stop ends the program and loses every
  // unsaved net.
  static void LogAssertion(const wxString& p_sFile, int p_nLine, const wxString& p_sFunction,
                           const wxString& p_sCondition, const wxString& p_sMessage);

  // Reads the window geometry, the logic brush and the preference objects from the options
  // file. Always true.
  bool ReadOptions();
  // Writes them and the file history; the geometry only when the frame was not maximised and
  // both coordinates are above 0. Always true.
  bool WriteOptions();
  // Loads the file history into the document manager. Always true.
  bool ReadHistory();
  // 112 gives the black cross-diagonal hatch, any other style the solid light grey.
  void SetCanvasLogicBrush(int p_nStyle);

  // Makes each routine of the list, in list order, and hands it to the manager's add
  // operation; a routine the manager refuses is deleted at once.
  template <class MAKERS, class MANAGER, class ADD>
  static void RegisterRoutines(const MAKERS& p_vMakers, MANAGER* p_pcManager, ADD p_fAdd) {
    for (const auto& l_fMake : p_vMakers) {
      auto* l_pcRoutine = l_fMake();
      if (!(p_pcManager->*p_fAdd)(l_pcRoutine)) delete l_pcRoutine;
    }
  }

  KR_GUI_Mainframe* GetMainframe() const { return m_pcMainframe; }
  KR_GM_Docmanager* GetDocmanager() const { return m_pcDocmanager; }
  KR_ExportManager* GetExportManager() const { return m_pcExportManager; }
  KR_ImportManager* GetImportManager() const { return m_pcImportManager; }
  KR_IA_Manager* GetIAManager() const { return m_pcIAManager; }
  KR_GPR_Animation* GetAnimationPrefs() const { return m_pcAnimationPrefs; }
  KR_GPR_Canvas* GetCanvasPrefs() const { return m_pcCanvasPrefs; }
  KR_GPR_Elements* GetElementPrefs() const { return m_pcElementPrefs; }
  KR_GPR_Fonts* GetFontPrefs() const { return m_pcFontPrefs; }
  wxBrush* GetWhiteBrush() const { return m_pcWhiteBrush; }
  wxBrush* GetBlackBrush() const { return m_pcBlackBrush; }
  wxBrush* GetCanvasLogicBrush() const { return m_pcCanvasLogicBrush; }
  wxBrush* GetCoarseBorderBrush() const { return m_pcCoarseBorderBrush; }
  wxPen* GetBlackPen() const { return m_pcBlackPen; }
  wxPen* GetCoarseBorderPen() const { return m_pcCoarseBorderPen; }
  // The distance beyond which a label counts as misplaced, and the offset it is put back at;
  // the graphics' layout check reads them.
  double GetGraphicOffsetLimit() const;
  void SetGraphicOffsetLimit(double p_nLimit);
  double GetGraphicOffsetReset() const;

  // The main frame stores its geometry here when it closes.
  void SetMainX(int p_nX) { m_nMainX = p_nX; }
  void SetMainY(int p_nY) { m_nMainY = p_nY; }
  void SetMainWidth(int p_nWidth) { m_nMainWidth = p_nWidth; }
  void SetMainHeight(int p_nHeight) { m_nMainHeight = p_nHeight; }
  void SetMaximized(bool p_bMaximized) { m_bMaximized = p_bMaximized; }
  int GetMainX() const { return m_nMainX; }
  int GetMainY() const { return m_nMainY; }
  int GetMainWidth() const { return m_nMainWidth; }
  int GetMainHeight() const { return m_nMainHeight; }
  bool GetMaximized() const { return m_bMaximized; }

  // Where the main frame opens on a screen whose usable part is p_cArea, for the stored frame
  // p_cStored (a coordinate of 0 or less: never placed by the user). A stored frame that lies
  // on the area keeps its size and place; a larger one is cut to the area's size, one that
  // reaches past the area is moved inside it, and one never placed is centred on it.
  static wxRect FitOnScreen(const wxRect& p_cStored, const wxRect& p_cArea);

 protected:
  bool m_bMaximized = false;
  int m_nMainX = -1;
  int m_nMainY = -1;
  int m_nMainWidth = 800;
  int m_nMainHeight = 600;
  std::string m_sLocale;
  wxBrush* m_pcWhiteBrush = nullptr;
  wxBrush* m_pcBlackBrush = nullptr;
  wxBrush* m_pcCanvasLogicBrush = nullptr;
  wxBrush* m_pcCoarseBorderBrush = nullptr;
  wxPen* m_pcBlackPen = nullptr;
  wxPen* m_pcCoarseBorderPen = nullptr;
  KR_GUI_Mainframe* m_pcMainframe = nullptr;
  KR_GM_Docmanager* m_pcDocmanager = nullptr;
  KR_ExportManager* m_pcExportManager = nullptr;
  KR_ImportManager* m_pcImportManager = nullptr;
  KR_IA_Manager* m_pcIAManager = nullptr;
  KR_GPR_Animation* m_pcAnimationPrefs = nullptr;
  KR_GPR_Canvas* m_pcCanvasPrefs = nullptr;
  KR_GPR_Elements* m_pcElementPrefs = nullptr;
  KR_GPR_Fonts* m_pcFontPrefs = nullptr;
  // Installed for the program's lifetime: the model talks to the user through them.
  KR_GUI_UserServices m_cServices;
  KR_UserServices* m_pcPreviousServices = nullptr;
};

// The running application object.
wxDECLARE_APP(Korvel);
