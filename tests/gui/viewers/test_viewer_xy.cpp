/*
 * Checks the xy viewer's chart, its attribute dialog values and its two storage formats without
 * opening a window. A fixture gives one viewer a shared x vector and matrix; tests show curves,
 * let the viewer build a chart and read the dataset, pens, axes and legend from it. Dialog values
 * travel through attribute objects: LoadCurrentAttributeValues fills them from the viewer, and
 * UpdateAttributes takes them back, so a changed attribute has no effect before that call. The
 * storage tests save a viewer and load the result into a fresh one, whose defaults reveal what was
 * not carried over.
 */
#include <gtest/gtest.h>

#include <krsa/ds/modelviews/ModelView.h>

#include <memory>

#include "chart/chart.h"
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"
#include "kr_gui/viewers/KR_DS_xyPlotViewer.h"
#include "test_viewer_fixture.h"

using viewer_test::Matrix;
using viewer_test::PlotView;

namespace {

// The xy viewer's chart model, built without a window.
class XyViewer : public ::testing::Test {
 protected:
  // Curve P0 reads matrix column 0, P1 column 1 and so on. The two -1 arguments leave width and
  // style to the viewer's defaults. No curve is shown yet; each test picks its own.
  void SetUp() override {
    m_cViewer.SetXAxisValues(&m_anX);
    for (int c = 0; c < 4; ++c)
      m_cViewer.AddCurve(wxString::Format(wxT("P%d"), c), c, &m_aaMatrix, wxEmptyString, -1, -1);
  }
  // Builds the chart as Update does, without a panel to hand it to.
  std::unique_ptr<Chart> Build() {
    m_cViewer.Update();  // sorts the shown curves; the chart is dropped without a panel
    // CreateChart hands over a raw pointer that the caller must delete, hence the unique_ptr.
    // Pointers taken from the chart are good only while it is held.
    return std::unique_ptr<Chart>(m_cViewer.CreateChart());
  }
  // The result is borrowed from the chart: keep the chart in a variable for as long as the dataset
  // is used.
  static XYDynamicDataset* DatasetOf(Chart* p_pcChart) {
    return dynamic_cast<XYDynamicDataset*>(dynamic_cast<AxisPlot*>(p_pcChart->GetPlot())->GetDataset(0));
  }
  // Builds a new chart on every call, so a changed sort setting or a newly shown curve is
  // reflected in the names.
  std::vector<wxString> SerieNames() {
    auto l_pcChart = Build();
    std::vector<wxString> l_asNames;
    XYDynamicDataset* l_pcDataset = DatasetOf(l_pcChart.get());
    for (size_t s = 0; s < l_pcDataset->GetSerieCount(); ++s) l_asNames.push_back(l_pcDataset->GetSerieName(s));
    return l_asNames;
  }
  // T must be the attribute's real kind, since the cast gives a null pointer otherwise: plain
  // text, check box and list attributes have separate classes.
  template <class T>
  T* Attribute(const wxChar* p_pchName) {
    return dynamic_cast<T*>(m_cViewer.GetAttributeByName(p_pchName));
  }

  // The cell in row r and column c holds 10 * c + r, so a wrong row or column shows in the value:
  // P1 must read 10, 11, 12. The fourth x value has no matrix row.
  std::vector<double> m_anX{0, 0.5, 1, 1.5};
  Matrix m_aaMatrix{{0, 10, 20, 30}, {1, 11, 21, 31}, {2, 12, 22, 32}};  // one row short
  // Declared after the vectors whose addresses it receives, so it is destroyed before them.
  KR_DS_xyPlotViewer m_cViewer{nullptr, nullptr};
};

std::vector<wxString> Names(std::initializer_list<const wxChar*> p_apch) {
  return std::vector<wxString>(p_apch.begin(), p_apch.end());
}

}  // namespace

// The added curve gets index 4, behind the fixture's four. The number of points follows the x
// values, not the matrix: P1 has four points with y = 10, 11, 12 and 0.
TEST_F(XyViewer, SeriesFollowTheShownCurvesAndTheMatrix) {
  m_cViewer.AddCurve(wxT("free"), 0, nullptr, wxEmptyString, -1, -1);
  m_cViewer.ShowCurve(1ul, true);
  m_cViewer.ShowCurve(4ul, true);
  auto l_pcChart = Build();
  ASSERT_NE(nullptr, l_pcChart);
  XYDynamicDataset* l_pcDataset = DatasetOf(l_pcChart.get());
  ASSERT_EQ(2u, l_pcDataset->GetSerieCount());
  XYDynamicSerie* l_pcP1 = l_pcDataset->GetSerie(0);
  EXPECT_EQ(wxT("P1"), l_pcP1->GetName());
  ASSERT_EQ(4u, l_pcP1->GetCount());
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_anX[i], l_pcP1->GetX(i));
    EXPECT_EQ(i < 3 ? 10.0 + i : 0.0, l_pcP1->GetY(i)) << "rows past the matrix lie on 0";
    EXPECT_EQ(0.0, l_pcDataset->GetSerie(1)->GetY(i)) << "a curve without matrix lies on 0";
  }
  EXPECT_EQ(wxT("xy plot"), m_cViewer.GetName());
}

// Sort 0 orders by rising name, 1 by falling name, and 2 leaves the order alone. The curves are
// first shown as 3, 1, 2; the third step still expects 3, 2, 1, so sorting rearranges the stored
// list itself and not just a copy for drawing. Each step starts from the order the one before
// left, so they cannot be swapped freely.
TEST_F(XyViewer, SortingOrdersTheShownCurvesAndTheOrderStays) {
  for (unsigned long c : {3ul, 1ul, 2ul}) m_cViewer.ShowCurve(c, true);
  struct Step {
    int sort;
    unsigned long showAlso;  // 99: none
    std::vector<wxString> expected;
  };
  const Step l_aSteps[] = {
      {0, 99, Names({wxT("P1"), wxT("P2"), wxT("P3")})},
      {1, 99, Names({wxT("P3"), wxT("P2"), wxT("P1")})},
      {2, 99, Names({wxT("P3"), wxT("P2"), wxT("P1")})},  // the last sorted order is kept
      {2, 0, Names({wxT("P3"), wxT("P2"), wxT("P1"), wxT("P0")})},  // later curves go last
      {0, 99, Names({wxT("P0"), wxT("P1"), wxT("P2"), wxT("P3")})},
  };
  for (const Step& l_step : l_aSteps) {
    SCOPED_TRACE(testing::Message() << "sort " << l_step.sort);
    // This only stores the setting; the sorting happens in the Update that SerieNames triggers
    // through Build, after the extra curve has been shown.
    m_cViewer.SetCurveSort(l_step.sort);
    if (l_step.showAlso != 99) m_cViewer.ShowCurve(l_step.showAlso, true);
    EXPECT_EQ(l_step.expected, SerieNames());
  }
}

// A curve's own width counts from 0 upwards, and a negative one falls back to the default. A style
// number without a pen style falls back too: {-7, 99} is drawn with width 4 and long dashes, while
// {0, 0} keeps its width 0 and takes only the default style.
TEST_F(XyViewer, PenRules) {
  struct Case {
    int width, style;
    int penWidth;
    wxPenStyle penStyle;
  };
  // The viewer's defaults are set to width 4 and long dashes below.
  const Case l_aCases[] = {{-1, -1, 4, wxPENSTYLE_LONG_DASH}, {0, 0, 0, wxPENSTYLE_LONG_DASH},
                           {-7, 99, 4, wxPENSTYLE_LONG_DASH}, {3, 101, 3, wxPENSTYLE_DOT},
                           {1, 104, 1, wxPENSTYLE_DOT_DASH},  {2, 106, 2, wxPENSTYLE_SOLID}};
  auto* l_pcWidth = Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_WIDTH"));
  auto* l_pcStyle = Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_STYLE"));
  // List selections count from 0 and widths from 1, so selection 3 means width 4. Selection 2 of
  // the style list stands for long dashes.
  l_pcWidth->SetSelection(3);
  l_pcStyle->SetSelection(2);
  m_cViewer.UpdateAttributes();
  // Removes the fixture's curves so that the new ones start at index 0 and the loop counter
  // matches the curve, the series and the case.
  m_cViewer.ClearCurves();
  for (size_t i = 0; i < std::size(l_aCases); ++i) {
    m_cViewer.AddCurve(wxString::Format(wxT("C%zu"), i), i, &m_aaMatrix, wxEmptyString,
                       l_aCases[i].width, l_aCases[i].style);
    m_cViewer.ShowCurve(static_cast<unsigned long>(i), true);
  }
  m_cViewer.SetCurveColor(1ul, wxT("navy"));
  auto l_pcChart = Build();
  auto* l_pcRenderer = dynamic_cast<XYLineRenderer*>(DatasetOf(l_pcChart.get())->GetRenderer());
  ASSERT_NE(nullptr, l_pcRenderer);
  EXPECT_EQ(4, l_pcRenderer->GetDefaultWidth());
  EXPECT_EQ(wxPENSTYLE_LONG_DASH, l_pcRenderer->GetDefaultPenStyle());
  EXPECT_TRUE(l_pcRenderer->GetDrawLines());
  EXPECT_FALSE(l_pcRenderer->GetDrawSymbols());
  for (size_t i = 0; i < std::size(l_aCases); ++i) {
    SCOPED_TRACE(testing::Message() << "curve width " << l_aCases[i].width << " style " << l_aCases[i].style);
    const wxPen l_cPen = l_pcRenderer->GetSeriePen(i);
    EXPECT_EQ(l_aCases[i].penWidth, l_cPen.GetWidth());
    EXPECT_EQ(l_aCases[i].penStyle, l_cPen.GetStyle());
    // Without a colour of its own a curve takes the one GetColourString gives for its index. Only
    // curve 1 was given a colour by name.
    EXPECT_EQ(i == 1 ? wxColour(wxT("navy")) : wxColour(KR_DS_ResultViewer::GetColourString(i)),
              l_cPen.GetColour());
  }
}

TEST_F(XyViewer, AxesTitlesFixedBoundsAndLegend) {
  m_cViewer.ShowCurve(0ul, true);
  m_cViewer.SetTitle(wxT("Run"));
  Attribute<KR_DS_ViewerAttribute>(wxT("X_AXIS_LABEL"))->SetValueString(wxT("Time"));
  Attribute<KR_DS_ViewerAttribute>(wxT("Y_AXIS_LABEL"))->SetValueString(wxT("Tokens"));
  Attribute<KR_DS_ViewerAttributeCheckBox>(wxT("USE_FIXED_X_ADJUSTMENT"))->SetValue(true);
  Attribute<KR_DS_ViewerAttribute>(wxT("MIN_X_VALUE"))->SetValueString(wxT("10"));
  Attribute<KR_DS_ViewerAttribute>(wxT("MAX_X_VALUE"))->SetValueString(wxT("20"));
  // Given while the fixed y adjustment stays off; a minimum alone must not fix the y axis.
  Attribute<KR_DS_ViewerAttribute>(wxT("MIN_Y_VALUE"))->SetValueString(wxT("5"));
  Attribute<KR_DS_ViewerAttributeList>(wxT("LEGEND_HORIZONTAL_POS"))->SetSelection(0);
  Attribute<KR_DS_ViewerAttributeList>(wxT("LEGEND_VERTICAL_POS"))->SetSelection(2);
  m_cViewer.UpdateAttributes();
  // Set again after UpdateAttributes, so the title checked below holds whatever that call did to
  // it.
  m_cViewer.SetTitle(wxT("Run"));

  auto l_pcChart = Build();
  EXPECT_EQ(wxT("Run"), l_pcChart->GetTitle());
  auto* l_pcPlot = dynamic_cast<AxisPlot*>(l_pcChart->GetPlot());
  auto* l_pcBottom = dynamic_cast<NumberAxis*>(l_pcPlot->GetHorizontalAxis(0));
  auto* l_pcLeft = dynamic_cast<NumberAxis*>(l_pcPlot->GetVerticalAxis(0));
  ASSERT_TRUE(l_pcBottom && l_pcLeft);
  EXPECT_EQ(AXIS_BOTTOM, l_pcBottom->GetLocation());
  EXPECT_EQ(AXIS_LEFT, l_pcLeft->GetLocation());
  EXPECT_EQ(wxT("Time"), l_pcBottom->GetTitle());
  EXPECT_EQ(wxT("Tokens"), l_pcLeft->GetTitle());
  EXPECT_EQ(11u, l_pcBottom->GetLabelCount());
  EXPECT_EQ(11u, l_pcLeft->GetLabelCount());
  EXPECT_TRUE(l_pcBottom->HasFixedBounds());
  EXPECT_FALSE(l_pcLeft->HasFixedBounds()) << "fixed y adjustment is off";
  // Nothing is drawn in this test, so the axis is told to work out its bounds before they are
  // read.
  l_pcBottom->UpdateBounds();
  EXPECT_EQ(10.0, l_pcBottom->GetMinValue());
  EXPECT_EQ(20.0, l_pcBottom->GetMaxValue());
  ASSERT_NE(nullptr, l_pcPlot->GetLegend());
  // List selections become wxWidgets direction flags: vertical selection 2 is wxBOTTOM and
  // horizontal selection 0 is wxLEFT.
  EXPECT_EQ(wxBOTTOM, l_pcPlot->GetLegend()->GetVertPosition());
  EXPECT_EQ(wxLEFT, l_pcPlot->GetLegend()->GetHorizPosition());

  Attribute<KR_DS_ViewerAttributeCheckBox>(wxT("SHOW_LEGEND"))->SetValue(false);
  m_cViewer.UpdateAttributes();
  // The chart is a temporary here and lives to the end of this statement, long enough to read the
  // legend pointer. It must not be kept for later use.
  EXPECT_EQ(nullptr, dynamic_cast<AxisPlot*>(Build()->GetPlot())->GetLegend());

  // Without x values no chart can be built: CreateChart returns null and leaves the reason in
  // GetLastError.
  m_cViewer.SetXAxisValues(nullptr);
  EXPECT_EQ(nullptr, m_cViewer.CreateChart());
  EXPECT_NE(wxNOT_FOUND, m_cViewer.GetLastError().Find(wxT("m_pcXAxisValues is NULL")));
}

// One index covers both legend lists: 0 to 2 are left, centre, right and 3 to 5 are top, centre,
// bottom, with the numbers of the wxWidgets flags. An index outside that range gives centre, 1.
TEST_F(XyViewer, LegendPositionMapping) {
  const std::pair<int, int> l_aForward[] = {{0, 16}, {1, 1}, {2, 32}, {3, 64}, {4, 1},
                                            {5, 128}, {6, 1}, {-1, 1}};
  for (const auto& l_case : l_aForward) {
    SCOPED_TRACE(testing::Message() << "selection " << l_case.first);
    EXPECT_EQ(l_case.second, m_cViewer.GetPosition(l_case.first));
  }
  // The way back loses which list a flag came from: left 16 and top 64 both give 0, right 32 and
  // bottom 128 both give 2. A flag that is not known gives 0, whereas an unknown index above gives
  // centre.
  const std::pair<int, int> l_aBack[] = {{16, 0}, {1, 1}, {32, 2}, {64, 0}, {128, 2}, {7, 0}, {0, 0}};
  for (const auto& l_case : l_aBack) {
    SCOPED_TRACE(testing::Message() << "flag " << l_case.first);
    EXPECT_EQ(l_case.second, m_cViewer.GetSelection(l_case.first));
  }
  // A new viewer: right and centred, and the dialog shows so.
  m_cViewer.LoadCurrentAttributeValues();
  EXPECT_EQ(2, Attribute<KR_DS_ViewerAttributeList>(wxT("LEGEND_HORIZONTAL_POS"))->GetSelection());
  EXPECT_EQ(1, Attribute<KR_DS_ViewerAttributeList>(wxT("LEGEND_VERTICAL_POS"))->GetSelection());
}

TEST_F(XyViewer, AttributeDialogRoundTripKeepsEveryValue) {
  const std::vector<wxString> l_asCategories{wxT("General"), wxT("Legend"), wxT("Axes"), wxT("Fixed"), wxT("Curves")};
  EXPECT_EQ(l_asCategories, *m_cViewer.GetAttributeCategories());
  EXPECT_EQ(4u, m_cViewer.GetAttributesByCategory(wxT("Curves")).size());
  EXPECT_EQ(wxT("1"), Attribute<KR_DS_ViewerAttribute>(wxT("MAX_X_VALUE"))->GetValueString());
  EXPECT_TRUE(Attribute<KR_DS_ViewerAttributeCheckBox>(wxT("SHOW_LINES"))->GetValue());
  EXPECT_FALSE(Attribute<KR_DS_ViewerAttributeCheckBox>(wxT("SHOW_SYMBOLS"))->GetValue());
  // Selection 1 is width 2, the default of a new viewer. The list has 20 entries, so it offers
  // widths 1 to 20.
  EXPECT_EQ(1, Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_WIDTH"))->GetSelection());
  EXPECT_EQ(20u, Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_WIDTH"))->GetItems().size());

  // Bounds with more digits than any short format shows survive an untouched OK.
  m_cViewer.SetFixedX(true, 0.1 + 0.2, 12345.678901234);
  m_cViewer.SetFixedY(true, -1e-17, 0.0004);
  // The bounds pass through text here: this call writes them into the attributes, and
  // UpdateAttributes reads them back.
  m_cViewer.LoadCurrentAttributeValues();
  m_cViewer.UpdateAttributes();
  // Compared exactly on purpose. 0.1 + 0.2 is 0.30000000000000004 as a double, so a text such as
  // "0.3" would come back as a different number.
  EXPECT_EQ(0.1 + 0.2, m_cViewer.GetMinX());
  EXPECT_EQ(12345.678901234, m_cViewer.GetMaxX());
  EXPECT_EQ(0.0004, m_cViewer.GetMaxY());

  // A typed text without a number keeps the bound.
  Attribute<KR_DS_ViewerAttribute>(wxT("MAX_X_VALUE"))->SetValueString(wxT("lots"));
  // "lots" cannot be read as a number, so the maximum must stay as it was and not drop to 0.
  m_cViewer.UpdateAttributes();
  EXPECT_EQ(12345.678901234, m_cViewer.GetMaxX());

  // Selection 4 is width 5, and the style list starts at 100, so its selection 4 is style 104.
  Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_WIDTH"))->SetSelection(4);
  Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_STYLE"))->SetSelection(4);
  m_cViewer.UpdateAttributes();
  EXPECT_EQ(5, m_cViewer.GetLineWidth());
  EXPECT_EQ(104, m_cViewer.GetLineStyle());

  // A stored width outside the list is drawn as stored until the user picks one; a stored
  // style outside the table shows and becomes "Solid".
  PlotView l_cView;
  l_cView.Set(wxT("DefaultLineWidth"), wxT("42"));
  l_cView.Set(wxT("DefaultLineStyle"), wxT("105"));
  m_cViewer.LoadViewFromKorvelFormat(l_cView.Get());
  m_cViewer.LoadCurrentAttributeValues();
  EXPECT_EQ(0, Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_STYLE"))->GetSelection());
  // Takes the attributes over as an untouched OK would. Width 42 has no entry in the list and must
  // survive; style 105 has none either, is shown as entry 0 and so turns into 100.
  m_cViewer.UpdateAttributes();
  EXPECT_EQ(42, m_cViewer.GetLineWidth());
  EXPECT_EQ(100, m_cViewer.GetLineStyle());
}

// Settings are made through the dialog attributes, saved to the element and checked there as text,
// then loaded into a second viewer. This catches a key that is written and read wrongly in the
// same way, which a round trip alone would miss.
TEST_F(XyViewer, SavesAndLoadsThePlotElement) {
  PlotView l_cView;
  m_cViewer.SetTitle(wxT("Decay"));
  Attribute<KR_DS_ViewerAttributeList>(wxT("LEGEND_HORIZONTAL_POS"))->SetSelection(0);
  Attribute<KR_DS_ViewerAttributeList>(wxT("LEGEND_VERTICAL_POS"))->SetSelection(2);
  Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_WIDTH"))->SetSelection(4);
  Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_STYLE"))->SetSelection(4);
  Attribute<KR_DS_ViewerAttribute>(wxT("CHART_WIDTH"))->SetValueString(wxT("640"));
  m_cViewer.UpdateAttributes();
  m_cViewer.SetTitle(wxT("Decay"));
  // Called after UpdateAttributes, so the dialog's own values for the fixed bounds cannot replace
  // these.
  m_cViewer.SetFixedY(true, 0, 0.1 + 0.2);
  m_cViewer.SaveViewToKorvelFormat(l_cView.Get());
  EXPECT_FALSE(m_cViewer.IsError()) << m_cViewer.GetLastError();
  struct Stored {
    const wxChar* key;
    const wxChar* value;
  };
  // What is stored is the meaning and not the list selection: left is 16, bottom 128, selection 4
  // of the widths 5 and of the styles 104. A switch that is on is stored as "1".
  for (const Stored& l_stored : {Stored{wxT("ViewTitle"), wxT("Decay")},
                                 Stored{wxT("LegendHorizontalPosition"), wxT("16")},
                                 Stored{wxT("LegendVerticalPosition"), wxT("128")},
                                 Stored{wxT("FixedYAdjustment"), wxT("1")},
                                 Stored{wxT("ChartWidth"), wxT("640")},
                                 Stored{wxT("DefaultLineWidth"), wxT("5")},
                                 Stored{wxT("DefaultLineStyle"), wxT("104")}}) {
    SCOPED_TRACE(l_stored.key);
    EXPECT_EQ(l_stored.value, l_cView.Value(l_stored.key));
  }

  // A fresh viewer, so the values checked below can only come from the element or from its
  // defaults.
  KR_DS_xyPlotViewer l_cLoaded(nullptr, nullptr);
  l_cLoaded.LoadViewFromKorvelFormat(l_cView.Get());
  EXPECT_FALSE(l_cLoaded.IsError());
  EXPECT_EQ(wxT("Decay"), l_cLoaded.GetTitle());
  EXPECT_EQ(16, l_cLoaded.GetLegendHorizontalPosition());
  EXPECT_EQ(128, l_cLoaded.GetLegendVerticalPosition());
  // The maximum passed through the element's text and must still be the same double to the last
  // bit.
  EXPECT_EQ(0.1 + 0.2, l_cLoaded.GetMaxY());
  EXPECT_EQ(5, l_cLoaded.GetLineWidth());
  EXPECT_EQ(104, l_cLoaded.GetLineStyle());
  EXPECT_EQ(wxT("640"), l_cLoaded.GetChartWidth());
}

// Saving and loading handle the keys in a fixed order and stop at the first one that is absent,
// with an error. Both axis titles come before "SortCurvesBy" and the fixed x adjustment after it,
// so the first two change and the third does not.
TEST_F(XyViewer, AMissingKeyStopsSavingAndLoadingThere) {
  PlotView l_cView;
  l_cView.Remove(wxT("SortCurvesBy"));
  l_cView.Set(wxT("XAxisTitle"), wxT("before"));
  // Chosen to differ from the viewer's own setting, false, so that a write past the gap would
  // show.
  l_cView.Set(wxT("FixedXAdjustment"), wxT("1"));
  m_cViewer.SetCurveSort(2);
  Attribute<KR_DS_ViewerAttribute>(wxT("Y_AXIS_LABEL"))->SetValueString(wxT("Tokens"));
  m_cViewer.UpdateAttributes();
  m_cViewer.SetFixedX(false, 0, 1);
  m_cViewer.SaveViewToKorvelFormat(l_cView.Get());
  EXPECT_TRUE(m_cViewer.IsError());
  EXPECT_NE(wxNOT_FOUND, m_cViewer.GetLastError().Find(wxT("l_pcAttribute is NULL")));
  EXPECT_EQ(wxT(""), l_cView.Value(wxT("XAxisTitle"))) << "keys before the gap are written";
  EXPECT_EQ(wxT("Tokens"), l_cView.Value(wxT("YAxisTitle")));
  EXPECT_EQ(wxT("1"), l_cView.Value(wxT("FixedXAdjustment"))) << "keys after it are not";

  l_cView.Set(wxT("YAxisTitle"), wxT("Mass"));
  KR_DS_xyPlotViewer l_cLoaded(nullptr, nullptr);
  // The element still holds "1" for this setting; starting from false makes a read past the gap
  // visible.
  l_cLoaded.SetFixedX(false, 0, 1);
  l_cLoaded.LoadViewFromKorvelFormat(l_cView.Get());
  EXPECT_TRUE(l_cLoaded.IsError());
  EXPECT_FALSE(l_cLoaded.GetFixedX()) << "fields after the gap keep their values";
  // Copies the loaded title into its attribute, from which the next line reads it.
  l_cLoaded.LoadCurrentAttributeValues();
  EXPECT_EQ(wxT("Mass"), dynamic_cast<KR_DS_ViewerAttribute*>(l_cLoaded.GetAttributeByName(wxT("Y_AXIS_LABEL")))->GetValueString());

  // The curve settings stop at their own first gap.
  PlotView l_cNoSymbols;
  l_cNoSymbols.Remove(wxT("ShowSymbols"));
  l_cNoSymbols.Set(wxT("ShowLines"), wxT("0"));
  l_cNoSymbols.Set(wxT("DefaultLineWidth"), wxT("9"));
  KR_DS_xyPlotViewer l_cCurves(nullptr, nullptr);
  // ShowLines comes before the removed key and is taken over as off. The width comes after it, so
  // the 9 is ignored and the default 2 remains.
  l_cCurves.LoadViewFromKorvelFormat(l_cNoSymbols.Get());
  EXPECT_FALSE(l_cCurves.GetShowLines());
  EXPECT_EQ(2, l_cCurves.GetLineWidth());
}

// The record holds typed values under its own keys instead of text. The viewer must write the
// converted values, such as 64 for the top position and 7 for width selection 6, and not the list
// selections.
TEST_F(XyViewer, SteeringRecordKeys) {
  krsa::ModelView l_cRecord(wxT("v"), nullptr);
  m_cViewer.SetTitle(wxT("Decay"));
  Attribute<KR_DS_ViewerAttributeList>(wxT("LEGEND_VERTICAL_POS"))->SetSelection(0);
  Attribute<KR_DS_ViewerAttributeList>(wxT("LINE_WIDTH"))->SetSelection(6);
  Attribute<KR_DS_ViewerAttributeCheckBox>(wxT("SHOW_SYMBOLS"))->SetValue(true);
  Attribute<KR_DS_ViewerAttribute>(wxT("X_AXIS_LABEL"))->SetValueString(wxT("t"));
  m_cViewer.UpdateAttributes();
  m_cViewer.SetTitle(wxT("Decay"));
  // Both bounds can be held exactly as doubles, so the equality checks below need no tolerance.
  m_cViewer.SetFixedX(true, -2.5, 7.25);
  m_cViewer.SaveViewToServerFormat(&l_cRecord);
  EXPECT_FALSE(m_cViewer.IsError());
  EXPECT_EQ(wxT("Decay"), l_cRecord.GetTitle());
  // The key has a small l at the end of its first part. Keep the text exactly as it is, since it
  // names the stored attribute.
  EXPECT_EQ(64, l_cRecord.GetAttributeValueInt(wxT("LEGEND_VERTICAl_POSITION")));
  // The horizontal position was not touched, so the default of a new viewer, right or 32, is
  // written.
  EXPECT_EQ(32, l_cRecord.GetAttributeValueInt(wxT("LEGEND_HORIZONTAL_POSITION")));
  EXPECT_EQ(wxT("t"), l_cRecord.GetAttributeValueString(wxT("X_AXIS_LABEL")));
  EXPECT_TRUE(l_cRecord.GetAttributeValueBool(wxT("FIXED_X_ADJUSTMENT")));
  EXPECT_EQ(-2.5, l_cRecord.GetAttributeValueDouble(wxT("MIN_X_VALUE")));
  EXPECT_EQ(7.25, l_cRecord.GetAttributeValueDouble(wxT("MAX_X_VALUE")));
  EXPECT_EQ(7, l_cRecord.GetAttributeValueInt(wxT("DEFAULT_LINE_WIDTH")));
  EXPECT_EQ(100, l_cRecord.GetAttributeValueInt(wxT("DEFAULT_LINE_STYLE")));

  KR_DS_xyPlotViewer l_cLoaded(nullptr, nullptr);
  l_cLoaded.LoadViewFromServerFormat(&l_cRecord);
  EXPECT_EQ(wxT("Decay"), l_cLoaded.GetTitle());
  EXPECT_EQ(64, l_cLoaded.GetLegendVerticalPosition());
  EXPECT_EQ(7.25, l_cLoaded.GetMaxX());
  EXPECT_EQ(7, l_cLoaded.GetLineWidth());
  // Symbols were switched on before saving, yet the loaded viewer keeps its own default, off.
  EXPECT_FALSE(l_cLoaded.GetShowSymbols()) << "show symbols does not travel";
}
