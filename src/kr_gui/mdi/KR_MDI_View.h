// The view of one open net or subnet: it shows one net number of the document's graph on its
// canvas, inside a child frame of the main frame.
#pragma once
#include <wx/docview.h>

class KR_GUI_Canvas;
class KR_GUI_Childframe;

class KR_MDI_View : public wxView {
 public:
  KR_MDI_View() = default;

  // Makes the child frame (hidden until ShowFrame) and the canvas bound to the document's
  // diagram. False without a main frame.
  bool OnCreate(wxDocument* p_pcDoc, long p_nFlags) override;
  // Asks the document to close (the save question); the canvas leaves the diagram and the
  // frame goes with the view.
  bool OnClose(bool p_bDeleteWindow) override;
  // Deselects and draws every shape of the canvas's diagram (printing and preview).
  void OnDraw(wxDC* p_pcDC) override;
  // Shows and activates the child frame; false without one.
  bool ShowFrame();

  unsigned GetNetnumber() const { return m_nNetnumber; }
  void SetNetnumber(unsigned p_nNet) { m_nNetnumber = p_nNet; }
  KR_GUI_Canvas* GetCanvas() const { return m_pcCanvas; }
  void SetCanvas(KR_GUI_Canvas* p_pcCanvas) { m_pcCanvas = p_pcCanvas; }
  KR_GUI_Childframe* GetChildframe() const { return m_pcChildframe; }

  // Layout (Ctrl+L): the "Layout Properties" dialog for the view's net document.
  void OnLayout(wxCommandEvent& p_cEvent);

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_MDI_View);
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  KR_GUI_Childframe* m_pcChildframe = nullptr;
  unsigned m_nNetnumber = 0;
};
