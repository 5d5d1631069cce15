// The canvas preferences: per net class the grid (spacing, visibility, snapping, size) and the
// size of a new net window; for the whole program the verbose log and the compression default
// of saved nets; and per window title the remembered geometry of frames.
#pragma once
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <map>

#include "kr_core/KR_GPR_Base.h"

class wxFrame;

// Remembered geometry of a frame; a record made for a title not seen before is 0, 0, 600 x 400.
struct KR_WindowOptions {
  int x = 0;
  int y = 0;
  int width = 600;
  int height = 400;
  bool maximized = false;
};

// "x;y;width;height;maximised" with the flag as 1 or 0.
wxString wxToString(const KR_WindowOptions& p_cOptions);
// False, record untouched, unless the text is exactly five decimal integers separated by ";".
bool wxFromString(const wxString& p_sText, KR_WindowOptions* p_pcOptions);

class KR_GPR_Canvas : public KR_GPR_Base {
 public:
  KR_GPR_Canvas();
  ~KR_GPR_Canvas() override;

  // The canvas preferences in use (the application's, else a default set).
  static KR_GPR_Canvas* Instance() { return KR_GPR_Current<KR_GPR_Canvas>::Get(); }

  bool UpdateFromConfig(wxFileConfig& p_cConfig) override;
  bool WriteToConfig(wxFileConfig& p_cConfig) override;
  bool AddToDialogPage(const wxString& p_sNetclass, KR_WDG_NotebookPage* p_pcPage) override;
  bool OnDialogOk(const wxString& p_sNetclass) override;

  // Store only for a known net class; a value out of range stores the default (spacing 5-100
  // else 20, grid size 1000-10000 else 2000, window 100-10000 else 600 x 400).
  void SetGridSpacing(const wxString& p_sNetclass, int p_nValue);
  void SetGridSize(const wxString& p_sNetclass, int p_nValue);
  void SetWindowSizeX(const wxString& p_sNetclass, int p_nValue);
  void SetWindowSizeY(const wxString& p_sNetclass, int p_nValue);
  void SetGridVisible(const wxString& p_sNetclass, bool p_bValue);
  void SetGridSnapping(const wxString& p_sNetclass, bool p_bValue);
  // Plain lookups: 0 or false for a name without an entry (never written).
  int GetGridSpacing(const wxString& p_sNetclass);
  int GetGridSize(const wxString& p_sNetclass);
  int GetWindowSizeX(const wxString& p_sNetclass);
  int GetWindowSizeY(const wxString& p_sNetclass);
  bool GetGridVisible(const wxString& p_sNetclass);
  bool GetGridSnapping(const wxString& p_sNetclass);

  // Also switches the toolkit log's verbose flag.
  void SetLogVerbose(bool p_bVerbose);
  bool GetLogVerbose() const { return m_bLogVerbose; }
  void SetCompressFile(bool p_bCompress) { m_bCompressFile = p_bCompress; }
  bool GetCompressFile() const { return m_bCompressFile; }

  // Records are kept under the title made into an identifier ("Untitled 1" -> "Untitled_1").
  void SetWindowOptions(const wxString& p_sTitle, const KR_WindowOptions& p_cOptions);
  // The record of the title; the first lookup reads it from the options file.
  KR_WindowOptions& GetWindowOptions(const wxString& p_sTitle);
  // Moves and sizes the frame as remembered for its title; a position off the display goes to
  // 30 % of the display's width and height.
  void LoadWindowOptions(wxFrame* p_pcFrame);
  // Remembers the frame's position, size and maximised state (written at exit).
  void SaveWindowOptions(wxFrame* p_pcFrame);

  static wxString WindowKey(const wxString& p_sTitle);

 private:
  void SetRanged(std::map<wxString, int>& p_mValues, const wxString& p_sNetclass, int p_nValue,
                 int p_nMin, int p_nMax, int p_nDefault);

  std::map<wxString, int> m_mGridSpacing;
  std::map<wxString, bool> m_mGridVisible;
  std::map<wxString, bool> m_mGridSnapping;
  std::map<wxString, int> m_mGridSize;
  std::map<wxString, int> m_mWindowSizeX;
  std::map<wxString, int> m_mWindowSizeY;
  bool m_bLogVerbose = false;
  bool m_bCompressFile = false;
  std::map<wxString, KR_WindowOptions> m_mWindowOptions;
  // The controls of the page built last; they go with the dialog, and a weak reference then
  // reads as null.
  wxWeakRef<wxSpinCtrl> m_pcGridSpacingCtrl;
  wxWeakRef<wxCheckBox> m_pcGridVisibleCtrl;
  wxWeakRef<wxCheckBox> m_pcGridSnappingCtrl;
  wxWeakRef<wxSpinCtrl> m_pcGridSizeCtrl;
  wxWeakRef<wxSpinCtrl> m_pcWindowSizeXCtrl;
  wxWeakRef<wxSpinCtrl> m_pcWindowSizeYCtrl;
  wxWeakRef<wxCheckBox> m_pcLogVerboseCtrl;
  wxWeakRef<wxCheckBox> m_pcCompressFileCtrl;
};
