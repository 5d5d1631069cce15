// The log window: a frame of its own that shows every logged line; the main frame pops it up
// when text has arrived (m_bPendingShow) and hides it on close without losing the text.
#pragma once
#include <wx/frame.h>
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
};
