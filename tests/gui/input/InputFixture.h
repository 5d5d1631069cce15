// A net opened in the running program on the test's own display, driven by keys and clicks that
// go through the X server as a user's do.
#pragma once
#include <wx/gdicmn.h>

#include <vector>

#include "ViewFixture.h"

class KR_Graphic;
class wxListBox;
class wxTopLevelWindow;
class wxWindow;

class InputTest : public ViewTest {
 public:
  // Waits (boundedly) until the top-level window of the window is shown on the screen.
  static bool WaitUntilViewable(wxWindow* p_pcWindow);
  // The log window (it comes up with the first message) closed, as the user closes it, so that
  // it covers nothing.
  static void CloseLogWindow();
  // Whether the X server shows the window (it and its parents are mapped).
  static bool Viewable(wxWindow* p_pcWindow);
  // A click in the middle of the window; a click on the dialog's button of that id.
  static void ClickOn(wxWindow* p_pcWindow);
  static void ClickButton(wxWindow* p_pcDialog, int p_nId);
  // The point of the list's client area in the middle of the entry's row, on its name or, in a
  // list with boxes, on the box in front of it; wxDefaultPosition when the row is out of sight.
  static wxPoint EntryAt(wxListBox* p_pcList, const wxString& p_sEntry, bool p_bBox);
  // Whether the window manager's title bar shows the window's title whole: its text takes as
  // many columns of the bar as in the window made much wider. True without a window manager.
  static bool TitleShownWhole(wxTopLevelWindow* p_pcWindow);

 protected:
  // Opens a copy of the example and waits until its window is on the screen.
  void OpenOnScreen(const std::string& p_sExample);
  // The net in front as the one worked in: the (p_nBefore + 1)th open net, once its canvas is
  // on the screen.
  void UseNewest(size_t p_nBefore);
  // The ring of the help book's first net on a new place/transition net, drawn by the canvas's
  // own gestures (the places, then the transitions, then the four arcs), its nodes given the
  // names (waiting, start, served, done; an empty name gives none) and 3 tokens in waiting.
  // Every net open before is closed unsaved; the new one is the one worked in.
  void DrawRing(const std::vector<const wxChar*>& p_vNames);
  // The canvas point (device units) where the graphic is drawn.
  wxPoint DrawnAt(KR_Graphic* p_pcGraphic) const;
  // The text box on the row of the label in the dialog: a click into it, everything in it
  // selected, and the text typed over it.
  static void TypeIntoField(wxWindow* p_pcDialog, const wxString& p_sLabel, const wxString& p_sText);
  // A point of the canvas's client area where no shape is, at about the fractions of its width
  // and height.
  wxPoint EmptySpot(double p_nAcross, double p_nDown);
  // The window of that class among the descendants of the window that is shown, or null.
  template <class T>
  static T* Shown(wxWindow* p_pcWindow) {
    if (auto* l_pcFound = dynamic_cast<T*>(p_pcWindow))
      if (p_pcWindow->IsShownOnScreen()) return l_pcFound;
    for (wxWindow* l_pcChild : p_pcWindow->GetChildren())
      if (T* l_pcFound = Shown<T>(l_pcChild)) return l_pcFound;
    return nullptr;
  }
};
