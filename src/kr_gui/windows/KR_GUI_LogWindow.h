// The log window: a frame of its own that shows every logged line; the main frame pops it up
// when text has arrived (m_bPendingShow) and hides it on close without losing the text.
#pragma once
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/log.h>

#include <list>

class KR_GUI_LogWindow : public wxLogWindow {
 public:
  KR_GUI_LogWindow(wxFrame* p_pcParent, const wxChar* p_pchTitle, bool p_bShow = false);
  ~KR_GUI_LogWindow() override;

  void AddLevelToShow(unsigned long p_nLevel);
  void DelLevelToShow(unsigned long p_nLevel);
  const std::list<unsigned long>& GetLevelsToShow() const { return m_lLevels; }

  bool GetPendingShow() const { return m_bPendingShow; }
  void SetPendingShow(bool p_bPending) { m_bPendingShow = p_bPending; }

  // While one lives, text that arrives does not bring the window up: a message box is open,
  // and a window coming up then would cover it. The text waits for the box to close.
  class HoldBack {
   public:
    HoldBack() { ++s_nHeld; }
    ~HoldBack() { --s_nHeld; }
    HoldBack(const HoldBack&) = delete;
    HoldBack& operator=(const HoldBack&) = delete;
  };
  static bool IsHeldBack() { return s_nHeld > 0; }

  // Where the window opens (all in screen pixels, the window with its frame): where it is, when it
  // lies on the usable area and covers no part of the main frame that must stay free: its head
  // (title, menu bar, tool bars and the tabs of the net windows), its foot (the status bar down to
  // the frame's bottom edge) and the net its net window shows (the part of the drawing on the
  // screen). A window partly off the area is first moved onto it. One that covers a free part
  // goes to the first room that holds it whole: below the foot, below the net's drawing, beside
  // the drawing (right, then left) and above the head, at the room's bottom; where none does, to
  // the room that shows the most of it, cut to it, if that still shows a few lines; where none of
  // them has room, it stays. An empty part is one the frame does not show.
  static wxRect ClearOf(const wxRect& p_cWindow, const wxRect& p_cHead, const wxRect& p_cFoot,
                        const wxRect& p_cArea, const wxRect& p_cNet = wxRect());

  // Hook through which the frame's geometry is remembered per window title; set by the
  // preferences when they exist.
  struct GeometryStore {
    virtual ~GeometryStore() = default;
    virtual void LoadWindowOptions(wxFrame* p_pcFrame) = 0;
    virtual void SaveWindowOptions(wxFrame* p_pcFrame) = 0;
  };
  static void SetGeometryStore(GeometryStore* p_pcStore);

  // Deletes the window. The log target that was active before it comes back, unless another
  // target was put in front of it meanwhile: that one stays active.
  static void Release(KR_GUI_LogWindow* p_pcWindow);

 protected:
  void DoLogTextAtLevel(wxLogLevel p_nLevel, const wxString& p_sMsg) override;
  bool OnFrameClose(wxFrame* p_pcFrame) override;
  void OnFrameDelete(wxFrame* p_pcFrame) override;

 private:
  std::list<unsigned long> m_lLevels;
  bool m_bPendingShow = false;
  static int s_nHeld;
};
