// The view of one open net or subnet: it shows one net number of the document's graph on its
// canvas.
#pragma once
#include <wx/docview.h>

class KR_GUI_Canvas;

class KR_MDI_View : public wxView {
 public:
  KR_MDI_View() = default;

  // Deselects and draws every shape of the canvas's diagram (printing and preview).
  void OnDraw(wxDC* p_pcDC) override;

  unsigned GetNetnumber() const { return m_nNetnumber; }
  void SetNetnumber(unsigned p_nNet) { m_nNetnumber = p_nNet; }
  KR_GUI_Canvas* GetCanvas() const { return m_pcCanvas; }
  void SetCanvas(KR_GUI_Canvas* p_pcCanvas) { m_pcCanvas = p_pcCanvas; }

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_MDI_View);
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  unsigned m_nNetnumber = 0;
};
