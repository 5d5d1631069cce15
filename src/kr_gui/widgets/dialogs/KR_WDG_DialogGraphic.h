// The property dialog's editor of the look of the selected graphics of one element class: pen
// and brush colour for every kind, width and height for nodes, line thickness for edges. It
// edits the graphics themselves, not an attribute. Colours reach every graphic of each
// selected element (all subnets); sizes and thickness only the selected graphics.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSpinCtrl;

class KR_WDG_DialogGraphic : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_DialogGraphic(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u);
  ~KR_WDG_DialogGraphic() override;

  KR_WDG_DialogBase* Clone() override;
  using KR_WDG_DialogBase::AddToDialog;
  // Builds the page for the graphics (one element class); true without a page for an empty
  // list, false for a null list, a null dialog or no page.
  bool AddToDialog(KR_GraphicList* p_plGraphics, KR_DLG_ShapeProperties* p_pcDlg) override;
  // Writes the edits into the graphics; writes nothing when the first graphic is on no canvas.
  // Always true.
  bool OnDlgOk() override;

  void OnColourPen(wxColourPickerEvent& p_cEvent);
  void OnColourBrush(wxColourPickerEvent& p_cEvent);
  // The picker takes the colour of the first graphic's default pen (brush).
  void OnDefaultPen(wxCommandEvent& p_cEvent);
  void OnDefaultBrush(wxCommandEvent& p_cEvent);
  void ConnectEvents();
  void DisconnectEvents();

  wxColourPickerCtrl* GetPenPicker() const { return m_pcColourPen; }
  wxColourPickerCtrl* GetBrushPicker() const { return m_pcColourBrush; }
  wxSpinCtrl* GetWidthControl() const { return m_pcWidth; }
  wxSpinCtrl* GetHeightControl() const { return m_pcHeight; }
  wxSpinCtrl* GetThicknessControl() const { return m_pcThickness; }
  bool GetPenChanged() const { return m_bPenChanged; }
  bool GetBrushChanged() const { return m_bBrushChanged; }

 protected:
  // The rows after the two colour rows; this widget's: width and height for nodes, the line
  // thickness for edges, and the separator.
  virtual void AddShapeRows(KR_WDG_NotebookPage* p_pcPage);
  // Writes the values of those rows into one selected graphic.
  virtual void WriteShape(KR_Graphic* p_pcGraphic);
  // A row of controls with a 5-pixel border, added to the page expanding horizontally.
  static wxBoxSizer* NewRow(KR_WDG_NotebookPage* p_pcPage, const wxString& p_sLabel);
  static void AddSeparator(KR_WDG_NotebookPage* p_pcPage);
  // A spin control between the bounds, showing the value; the bounds widen to take the value,
  // so that the toolkit never clamps a shown value into a different one that OK would write.
  static wxSpinCtrl* NewSpin(KR_WDG_NotebookPage* p_pcPage, wxSizer* p_pcRow, int p_nMin,
                             int p_nMax, int p_nValue);
  bool IsNode() const;
  bool IsEdge() const;

  KR_GraphicList m_lGraphics;
  KR_Data* m_pcElement = nullptr;
  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
  wxColourPickerCtrl* m_pcColourPen = nullptr;
  wxColourPickerCtrl* m_pcColourBrush = nullptr;
  wxSpinCtrl* m_pcWidth = nullptr;
  wxSpinCtrl* m_pcHeight = nullptr;
  wxSpinCtrl* m_pcThickness = nullptr;
  bool m_bBrushChanged = false;
  bool m_bPenChanged = false;

 private:
  bool m_bConnected = false;
};
