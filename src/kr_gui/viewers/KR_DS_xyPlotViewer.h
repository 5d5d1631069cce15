// The xy chart viewer: every shown curve as a line over the x values, with its own pen, optional
// symbols, number axes and a legend.
#pragma once
#include "kr_gui/viewers/KR_DS_PlotViewer.h"

class KR_DS_xyPlotViewer : public KR_DS_PlotViewer {
 public:
  KR_DS_xyPlotViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer);

  void UpdateAttributes() override;
  void LoadCurrentAttributeValues() override;
  void SaveViewToServerFormat(krsa::ModelView* p_pcView) override;
  void LoadViewFromServerFormat(krsa::ModelView* p_pcView) override;
  void SaveViewToKorvelFormat(KR_DS_Metadata* p_pcView) override;
  void LoadViewFromKorvelFormat(KR_DS_Metadata* p_pcView) override;
  // One series per shown curve in list order; a curve with a negative width or a style of 99 or
  // less is drawn with the viewer's default. Null without x values.
  Chart* CreateChart() override;

  // Pen style of a "LINE_STYLE" selection (100 .. 104) and back (0 for a style not listed).
  static int StyleOfSelection(int p_nSelection);
  static int SelectionOfStyle(int p_nStyle);

  int GetLineWidth() const { return m_nLineWidth; }
  int GetLineStyle() const { return m_nLineStyle; }
  bool GetShowSymbols() const { return m_bShowSymbols; }
  bool GetShowLines() const { return m_bShowLines; }

 private:
  std::vector<KR_DS_ViewField> CurveFields();

  int m_nLineWidth = 2;
  int m_nLineStyle = 100;
  bool m_bShowSymbols = false;
  bool m_bShowLines = true;
};
