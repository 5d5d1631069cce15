// The main window's menu keys typed in the windows it opens (the token game's "Animation"
// window, the log window, simulation dialogs and their plots, the steering window, ...): the
// window system gives the menus' keys only to the window that has the menus, so each such key
// that the window with the keyboard leaves unused is taken here and chosen from the menus of
// the net window in front, as if typed there. Keys that edit or select inside a window (plain
// letters, Delete, Return, the clipboard keys) stay with it, and so does every key while a
// modal dialog runs.
#pragma once
#include <wx/event.h>

class wxFrame;
class wxMenuBar;
class wxMenuItem;

class KR_GUI_MainKeys {
 public:
  // Takes the unused keys of every window but the main frame, from now until destruction.
  explicit KR_GUI_MainKeys(wxFrame* p_pcMainframe);
  ~KR_GUI_MainKeys();
  KR_GUI_MainKeys(const KR_GUI_MainKeys&) = delete;
  KR_GUI_MainKeys& operator=(const KR_GUI_MainKeys&) = delete;

  // Whether a key with these modifiers (wxMOD_ flags) is one the main window may take from
  // another window: a function key, or a key held with Ctrl or Alt other than the clipboard's.
  static bool MayTake(int p_nKeyCode, int p_nModifiers);
  // The enabled or disabled item of the menus whose accelerator is the key, or null.
  static wxMenuItem* FindItem(wxMenuBar* p_pcMenus, int p_nKeyCode, int p_nModifiers);

 private:
  void OnKey(wxKeyEvent& p_cEvent);

  wxFrame* m_pcMainframe;
  wxEvtHandler* m_pcApp;
};
