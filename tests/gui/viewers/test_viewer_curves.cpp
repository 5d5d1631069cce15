/*
 * Checks what a result viewer keeps about its curves and its title, using a table viewer made
 * without windows. Curves are added with a column, a matrix, a colour and a line width and style,
 * then addressed by index or by name; a separate list of indices says which are shown, in the
 * order they were shown. The title travels between the viewer, its attribute, the net's view
 * element and the server's view record, and failures on the net side are left in the viewer's last
 * error. Each test gets a fresh viewer and matrix from the fixture.
 */
#include <gtest/gtest.h>

#include <krsa/ds/modelviews/ModelView.h>

#include <list>

#include "kr_gui/viewers/KR_DS_TableViewer.h"
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"
#include "test_viewer_fixture.h"

using viewer_test::Matrix;
using viewer_test::PlotView;

namespace {

// The table viewer is the plainest concrete viewer; nothing here needs its windows.
class ViewerCurves : public ::testing::Test {
 protected:
  // Both pointers are null, so the tests must keep to calls that need no parent window.
  KR_DS_TableViewer m_cViewer{nullptr, nullptr};
  // Two rows of three columns, read as row then column: column 2 holds 3 in row 0 and 6 in row 1.
  Matrix m_aaMatrix{{1, 2, 3}, {4, 5, 6}};

  std::list<unsigned int> Shown() const { return m_cViewer.GetShownCurves(); }
};

}  // namespace

// An empty colour takes the palette entry at column modulo ten, so columns 3 and 13 share #C86464
// and 12 gives entry 2, #0000FF. A colour that is given wins over the palette, as navy does for
// column 7.
TEST_F(ViewerCurves, PaletteColourFollowsTheColumnModuloTen) {
  struct Case {
    unsigned long column;
    const char* colour;
    const char* expected;
  };
  const Case l_aCases[] = {{0, "", "#FF0000"},  {1, "", "#00FF00"},  {12, "", "#0000FF"},
                           {3, "", "#C86464"},  {13, "", "#C86464"}, {9, "", "#000000"},
                           {10, "", "#FF0000"}, {4, "", "#C8C864"},  {7, "navy", "navy"}};
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << "column " << l_case.column << " colour '" << l_case.colour << "'");
    // Without this the new curve would be added behind the earlier ones, and index 0 would still
    // read the first case.
    m_cViewer.ClearCurves();
    m_cViewer.AddCurve(wxT("P"), l_case.column, &m_aaMatrix, l_case.colour, 1, 100);
    EXPECT_EQ(wxString(l_case.expected), m_cViewer.GetCurveColor(0ul));
  }
  EXPECT_EQ(wxT("#000000"), KR_DS_ResultViewer::GetColourString(9));
  EXPECT_EQ(wxT("#FF0000"), KR_DS_ResultViewer::GetColourString(10));
}

// The shown list holds curve indices in the order of the calls. It is neither sorted nor free of
// duplicates.
TEST_F(ViewerCurves, ShowCurveCases) {
  for (const char* l_pchName : {"A", "B", "C"})
    m_cViewer.AddCurve(l_pchName, 0, &m_aaMatrix, wxEmptyString, 1, 100);

  m_cViewer.ShowCurve(5ul, true);
  EXPECT_TRUE(Shown().empty()) << "an index past the curves shows nothing";
  m_cViewer.ShowCurve(1ul, true);
  m_cViewer.ShowCurve(1ul, true);
  EXPECT_EQ((std::list<unsigned int>{1, 1}), Shown()) << "showing twice lists twice";
  m_cViewer.ShowCurve(2ul, true);
  // The list is 1, 1, 2 at this point; hiding curve 1 leaves only 2.
  m_cViewer.ShowCurve(1ul, false);
  EXPECT_EQ((std::list<unsigned int>{2}), Shown()) << "hiding removes every occurrence";

  m_cViewer.ShowCurve(wxString(wxT("nobody")), true);
  EXPECT_EQ((std::list<unsigned int>{2}), Shown()) << "an unknown name must not show curve 0";
  // Curve 0 goes behind 2, because showing appends.
  m_cViewer.ShowCurve(wxString(wxT("A")), true);
  EXPECT_EQ((std::list<unsigned int>{2, 0}), Shown());

  m_cViewer.ClearShownCurves();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(3u, m_cViewer.GetCurveCount()) << "clearing the shown list keeps the curves";
  // One curve is shown again first, so that ClearCurves has an entry to remove.
  m_cViewer.ShowCurve(0ul, true);
  m_cViewer.ClearCurves();
  EXPECT_TRUE(Shown().empty()) << "clearing the curves clears the shown list too";
}

TEST_F(ViewerCurves, GettersOutsideTheCurvesGiveDefaults) {
  // The colour, width 7 and style 103 all differ from the defaults, so a getter that fell back to
  // an existing curve would be noticed.
  for (const char* l_pchName : {"A", "B", "C"})
    m_cViewer.AddCurve(l_pchName, 0, &m_aaMatrix, wxT("#123456"), 7, 103);
  EXPECT_EQ(wxT("rgb(0,0,0)"), m_cViewer.GetCurveColor(7ul));
  EXPECT_EQ(2, m_cViewer.GetCurveLineWidth(7ul));
  EXPECT_EQ(100, m_cViewer.GetCurveLineStyle(7ul));
  m_cViewer.SetCurveColor(7ul, wxT("#FFFFFF"));  // changes nothing and does not crash
  // With no curves left, the name A is unknown and gives the same defaults as an index out of
  // range.
  m_cViewer.ClearCurves();
  EXPECT_EQ(wxT("rgb(0,0,0)"), m_cViewer.GetCurveColor(wxString(wxT("A"))));
  EXPECT_EQ(2, m_cViewer.GetCurveLineWidth(wxString(wxT("A"))));
  EXPECT_EQ(100, m_cViewer.GetCurveLineStyle(wxString(wxT("A"))));
}

// Curve names need not be unique. A setter by name stops at the first match, index 0, while a
// getter by name answers with the last, index 1, so a value set by name is not read back by name
// when two curves share it.
TEST_F(ViewerCurves, SettersByNameChangeTheFirstCurveAndGettersReadTheLast) {
  m_cViewer.AddCurve(wxT("P1"), 0, &m_aaMatrix, wxT("#111111"), 1, 101);
  m_cViewer.AddCurve(wxT("P1"), 1, &m_aaMatrix, wxT("#222222"), 2, 102);
  EXPECT_EQ(wxT("#222222"), m_cViewer.GetCurveColor(wxString(wxT("P1"))));

  m_cViewer.SetCurveColor(wxString(wxT("P1")), wxT("#333333"));
  m_cViewer.SetCurveLineWidth(wxString(wxT("P1")), 9);
  m_cViewer.SetCurveLineStyle(wxString(wxT("P1")), 104);
  EXPECT_EQ(wxT("#333333"), m_cViewer.GetCurveColor(0ul));
  EXPECT_EQ(9, m_cViewer.GetCurveLineWidth(0ul));
  EXPECT_EQ(104, m_cViewer.GetCurveLineStyle(0ul));
  // The second curve still has its own values, which shows that the setters above touched index 0
  // alone.
  EXPECT_EQ(wxT("#222222"), m_cViewer.GetCurveColor(wxString(wxT("P1"))));
  EXPECT_EQ(2, m_cViewer.GetCurveLineWidth(wxString(wxT("P1"))));
  EXPECT_EQ(102, m_cViewer.GetCurveLineStyle(wxString(wxT("P1"))));
  m_cViewer.ShowCurve(wxString(wxT("P1")), true);
  EXPECT_EQ((std::list<unsigned int>{1}), Shown()) << "the name shows the last curve added under it";
}

// Reading outside the data gives 0 instead of failing. Curve A reads column 2, so row 1 gives 6
// and row 2 does not exist; column 5 lies past rows that are three wide.
TEST_F(ViewerCurves, CurveValuesBeyondTheMatrixAreZero) {
  m_cViewer.AddCurve(wxT("A"), 2, &m_aaMatrix, wxEmptyString, 1, 100);
  m_cViewer.AddCurve(wxT("B"), 0, nullptr, wxEmptyString, 1, 100);
  m_cViewer.AddCurve(wxT("C"), 5, &m_aaMatrix, wxEmptyString, 1, 100);
  EXPECT_EQ(6.0, m_cViewer.GetCurve(0)->GetValue(1));
  EXPECT_EQ(0.0, m_cViewer.GetCurve(0)->GetValue(2)) << "a row the matrix lacks";
  EXPECT_EQ(0.0, m_cViewer.GetCurve(1)->GetValue(0)) << "no matrix";
  EXPECT_EQ(0.0, m_cViewer.GetCurve(2)->GetValue(0)) << "a column past the row";
}

TEST_F(ViewerCurves, AttributesAndCategories) {
  ASSERT_EQ(1u, m_cViewer.GetAttributes()->size());
  KR_DS_ViewerAttribute* l_pcTitle = m_cViewer.GetAttributes()->front();
  EXPECT_EQ(wxT("TITLE"), l_pcTitle->GetName());
  EXPECT_EQ(wxT("General"), l_pcTitle->GetCategory());
  EXPECT_EQ(wxT("Title"), l_pcTitle->GetDisplayName());
  EXPECT_EQ(wxEmptyString, l_pcTitle->GetValueString());
  EXPECT_EQ(std::vector<wxString>{wxT("General")}, *m_cViewer.GetAttributeCategories());
  EXPECT_EQ(nullptr, m_cViewer.GetAttributeByName(wxT("title"))) << "names are case-sensitive";
  // Categories are matched by case too, and an unknown one gives an empty result.
  EXPECT_TRUE(m_cViewer.GetAttributesByCategory(wxT("general")).empty());
  EXPECT_EQ(wxT("Tabular"), m_cViewer.GetName());

  l_pcTitle->SetValueString(wxT("Run 1"));
  // UpdateAttributes carries the attribute's value into the viewer; LoadCurrentAttributeValues
  // below goes the other way. Mixing them up would overwrite the newer title with the older one.
  m_cViewer.UpdateAttributes();
  EXPECT_EQ(wxT("Run 1"), m_cViewer.GetTitle());
  m_cViewer.SetTitle(wxT("Run 2"));
  m_cViewer.LoadCurrentAttributeValues();
  EXPECT_EQ(wxT("Run 2"), l_pcTitle->GetValueString());
}

TEST_F(ViewerCurves, TitleInTheNetAndInTheSteeringRecord) {
  PlotView l_cView;
  m_cViewer.SetTitle(wxT("Decay"));
  m_cViewer.SaveViewToKorvelFormat(l_cView.Get());
  EXPECT_EQ(wxT("Decay"), l_cView.Value(wxT("ViewTitle")));
  EXPECT_FALSE(m_cViewer.IsError());

  l_cView.Set(wxT("ViewTitle"), wxT("Growth"));
  m_cViewer.LoadViewFromKorvelFormat(l_cView.Get());
  EXPECT_EQ(wxT("Growth"), m_cViewer.GetTitle());

  // Saving into an element that lacks the attribute must record an error and return, not follow a
  // null pointer.
  l_cView.Remove(wxT("ViewTitle"));
  m_cViewer.SaveViewToKorvelFormat(l_cView.Get());
  EXPECT_TRUE(m_cViewer.IsError());
  EXPECT_NE(wxNOT_FOUND, m_cViewer.GetLastError().Find(wxT("l_pcAttribute is NULL")));
  // The error stays until it is reset, so it is cleared before the next failure is provoked.
  m_cViewer.ResetError();
  m_cViewer.SaveViewToKorvelFormat(nullptr);
  EXPECT_NE(wxNOT_FOUND, m_cViewer.GetLastError().Find(wxT("p_pcView is NULL")));

  krsa::ModelView l_cRecord(wxT("v"), nullptr);
  m_cViewer.SaveViewToServerFormat(&l_cRecord);
  EXPECT_EQ(wxT("Growth"), l_cRecord.GetAttributeValueString(wxT("VIEW_TITLE")));
  // An empty title is a value like any other: loading it must replace Growth, not be skipped.
  l_cRecord.SetTitle(wxEmptyString);
  // A curve is shown beforehand so that loading has a shown list to empty.
  m_cViewer.AddCurve(wxT("A"), 0, &m_aaMatrix, wxEmptyString, 1, 100);
  m_cViewer.ShowCurve(0ul, true);
  m_cViewer.LoadViewFromServerFormat(&l_cRecord);
  EXPECT_EQ(wxEmptyString, m_cViewer.GetTitle());
  EXPECT_TRUE(Shown().empty()) << "loading a record empties the shown list";
  // Nothing is checked after these two calls; the test passes if they return.
  m_cViewer.SaveViewToServerFormat(nullptr);  // nothing happens
  m_cViewer.LoadViewFromServerFormat(nullptr);
}
