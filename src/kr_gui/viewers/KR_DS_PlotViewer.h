// The chart base of the xy and histogram viewers: the chart panel, legend, axis titles, fixed
// ranges, curve order, window and export sizes, the picture export, and the saving of these
// settings in a view's "Plot" element and a steering view record.
#pragma once
#include <wx/event.h>

#include "kr_gui/viewers/KR_DS_ResultViewer.h"

class Chart;
class Dataset;
class wxChartPanel;

// Abstract: subclasses build the chart in CreateChart. The panel is a child of the parent
// window, deleted through the viewer's sizer by Destroy.
class KR_DS_PlotViewer : public KR_DS_ResultViewer, public wxEvtHandler {
 public:
  KR_DS_PlotViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer);
  ~KR_DS_PlotViewer() override;

  // Creates the chart panel once.
  void Create() override;
  // Sorts the shown curves by the curve sort (the order stays), then shows a new chart.
  void Update() override;
  void Destroy() override;
  void UpdateAttributes() override;
  void LoadCurrentAttributeValues() override;
  void SaveViewToServerFormat(krsa::ModelView* p_pcView) override;
  void LoadViewFromServerFormat(krsa::ModelView* p_pcView) override;
  void SaveViewToKorvelFormat(KR_DS_Metadata* p_pcView) override;
  void LoadViewFromKorvelFormat(KR_DS_Metadata* p_pcView) override;

  // A complete new chart of the shown curves (the caller owns it), or null without x values.
  virtual Chart* CreateChart() = 0;
  // Legend list selection to alignment flag (horizontal 0..2, vertical 3..5; else 1) and back.
  virtual int GetPosition(const int& p_nSelection);
  virtual int GetSelection(const int& p_nPosition);
  // Writes the chart at the export size as BMP (0), GIF (1), PNG (2) or JPEG (3); any other type
  // but 4 writes BMP. The name's extension is replaced by the format's, and p_sFile becomes the
  // name written. Fails, writing nothing, without a panel, for type 4 (no PostScript writer), for
  // an export size outside 1 to kMaxExportSide, or when the file cannot be written.
  virtual bool ExportToImageFile(wxString& p_sFile, int p_nType);
  static bool SortDescendingByPosition(unsigned int p_nA, unsigned int p_nB) { return p_nA > p_nB; }

  // Larger pictures would need bitmaps of hundreds of megabytes.
  static constexpr long kMaxExportSide = 8192;

  wxChartPanel* GetChartPanel() const { return m_pcChartPanel; }
  bool GetShowLegend() const { return m_bShowLegend; }
  int GetLegendHorizontalPosition() const { return m_nLegendHorizontalPosition; }
  int GetLegendVerticalPosition() const { return m_nLegendVerticalPosition; }
  int GetCurveSort() const { return m_nCurveSort; }
  void SetCurveSort(int p_nSort) { m_nCurveSort = p_nSort; }
  const wxString& GetChartWidth() const { return m_sChartWidth; }
  const wxString& GetChartHeight() const { return m_sChartHeight; }
  void SetExportSize(const wxString& p_sWidth, const wxString& p_sHeight) {
    m_sChartWidth = p_sWidth;
    m_sChartHeight = p_sHeight;
  }
  void SetFixedX(bool p_bFixed, double p_nMin, double p_nMax) {
    m_bFixedX = p_bFixed;
    m_nMinX = p_nMin;
    m_nMaxX = p_nMax;
  }
  void SetFixedY(bool p_bFixed, double p_nMin, double p_nMax) {
    m_bFixedY = p_bFixed;
    m_nMinY = p_nMin;
    m_nMaxY = p_nMax;
  }
  bool GetFixedX() const { return m_bFixedX; }
  double GetMinX() const { return m_nMinX; }
  double GetMaxX() const { return m_nMaxX; }
  double GetMaxY() const { return m_nMaxY; }

 protected:
  std::vector<KR_DS_ViewField> PlotFields();
  // Calls p_fnVisit(binding, attribute) for each of the chart base's attributes that exists.
  template <class VISIT>
  void VisitBindings(VISIT p_fnVisit);
  // The xy plot of the dataset (taken over) against a titled bottom and left number axis with
  // the fixed ranges and the legend settings, in a chart titled with the viewer's title.
  Chart* FinishChart(Dataset* p_pcDataset);

  wxChartPanel* m_pcChartPanel = nullptr;
  bool m_bShowLegend = true;
  int m_nLegendHorizontalPosition = 32;
  int m_nLegendVerticalPosition = 1;
  wxString m_sXAxisLabel;
  wxString m_sYAxisLabel;
  wxString m_sChartWidth = wxT("600");
  wxString m_sChartHeight = wxT("600");
  wxString m_sWindowWidth = wxT("600");
  wxString m_sWindowHeight = wxT("600");
  bool m_bShowXAxis = true;
  bool m_bShowYAxis = true;
  int m_nCurveSort = 0;
  bool m_bFixedX = false;
  bool m_bFixedY = false;
  double m_nMinX = 0.0;
  double m_nMaxX = 1.0;
  double m_nMinY = 0.0;
  double m_nMaxY = 1.0;
};
