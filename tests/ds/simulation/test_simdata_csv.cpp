// The lines of a CSV result export: run headers, data lines with separators and number
// formats, compression of repeated lines, and the choice of the exported curves; the output
// types that the curve rows store as text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kr_ds/simulation/KR_DS_CsvLineWriter.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"

namespace {

// Writes what the writer lets through, as a file would receive it.
struct Sink {
  explicit Sink(KR_DS_CsvLineWriter& p_rWriter) : m_rWriter(p_rWriter) {}
  void Header(unsigned long p_nRun) { m_sText += m_rWriter.RunHeader(p_nRun); }
  void Line(double p_dTime, const std::vector<double>& p_adValues) {
    if (m_rWriter.FormatLine(p_dTime, p_adValues)) m_sText += m_rWriter.GetLine();
  }
  KR_DS_CsvLineWriter& m_rWriter;
  std::string m_sText;
};

TEST(CsvLineWriter, SingleTracesWithCompression) {
  KR_DS_CsvLineWriter l_cWriter(",", "%g", "%g", true);
  Sink l_cSink(l_cWriter);
  l_cSink.Header(0);
  l_cSink.Line(0, {1, 2});
  l_cSink.Line(0.5, {1, 2});  // unchanged: dropped
  l_cSink.Line(1, {1, 3});
  l_cSink.Line(1.5, {1, 3});  // dropped
  l_cSink.Header(1);
  l_cSink.Line(0, {1, 3});  // equal to the last line of run 0, but the header cleared it
  l_cSink.Line(0.5, {1, 3});
  EXPECT_EQ(
      "--- run: 0 ---\n"
      "0,1,2\n"
      "1,1,3\n"
      "--- run: 1 ---\n"
      "0,1,3\n",
      l_cSink.m_sText);

  // Without compression every line is written.
  KR_DS_CsvLineWriter l_cPlain(",", "%g", "%g", false);
  Sink l_cAll(l_cPlain);
  l_cAll.Line(0, {1});
  l_cAll.Line(1, {1});
  EXPECT_EQ("0,1\n1,1\n", l_cAll.m_sText);
}

TEST(CsvLineWriter, NoShownCurveWithCompressionWritesHeadersOnly) {
  KR_DS_CsvLineWriter l_cWriter(";", "%g", "%g", true);
  Sink l_cSink(l_cWriter);
  l_cSink.Header(0);
  l_cSink.Line(0, {});
  l_cSink.Line(1, {});
  EXPECT_EQ("--- run: 0 ---\n", l_cSink.m_sText);
}

TEST(CsvLineWriter, SeparatorsTimesAndNumberFormats) {
  struct Case {
    const char* spacer;
    const char* time;
    const char* value;
    double t;
    std::vector<double> values;
    const char* line;
  } l_aCases[] = {
      {":", "%g", "%g", 0.5, {1, 2.5}, "0.5:1:2.5\n"},
      {",", "%g", "%g", 1234567, {1.0 / 3}, "1.23457e+06,0.333333\n"},
      {";", "%g", "%g", 1, {-0.0, 1e-300}, "1;-0;1e-300\n"},
      {"\t", "%g", "%g", 2, {7}, "2\t7\n"},
      {" ", "%.15g", "%.16g", 0.1, {1.0 / 3}, "0.1 0.3333333333333333\n"},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.line);
    KR_DS_CsvLineWriter l_cWriter(l_cCase.spacer, l_cCase.time, l_cCase.value);
    EXPECT_TRUE(l_cWriter.FormatLine(l_cCase.t, l_cCase.values));
    EXPECT_EQ(l_cCase.line, l_cWriter.GetLine());
  }

  // Output times are start + i * step, not a running sum: 0, 0.5, ..., 10 for 20 intervals.
  KR_DS_CsvLineWriter l_cWriter;
  std::string l_sTimes;
  for (int i = 0; i <= 20; ++i) {
    l_cWriter.FormatLine(0 + i * (10.0 / 20), std::vector<double>{});
    l_sTimes += l_cWriter.GetLine();
  }
  EXPECT_EQ("0\n0.5\n1\n1.5\n2\n2.5\n3\n3.5\n4\n4.5\n5\n5.5\n6\n6.5\n7\n7.5\n8\n8.5\n9\n9.5\n10\n", l_sTimes);

  // Columns of a row; one beyond it gives 0.
  EXPECT_TRUE(l_cWriter.FormatLine(1, {10, 20, 30}, {2, 0, 7}));
  EXPECT_EQ("1,30,10,0\n", l_cWriter.GetLine());
}

TEST(CsvLineWriter, SelectsCurvesAndSkipsABrokenPosition) {
  const std::vector<std::vector<wxString>> l_aasRows = {
      {wxT("1"), wxT("Unfolded"), wxT("1")},
      {wxT("x"), wxT("Unfolded"), wxT("1")},  // broken position: left out, the others stay
      {wxT("0"), wxT("Unfolded"), wxT("0")},  // hidden
      {wxT("0"), wxT("Auxiliary variables"), wxT("1")},
      {wxT("5"), wxT("Other"), wxT("1")},
      {wxT("9"), wxT("Unfolded"), wxT("1")},  // beyond the row: 0
  };
  const std::vector<double> l_adPlaces = {1, 2}, l_adTransitions = {3, 4}, l_adAuxPlaces = {5},
                            l_adAuxTransitions = {6};
  struct Case {
    const char* nodeclass;
    std::vector<double> values;
  } l_aCases[] = {{"Place", {2, 5, 0, 0}}, {"Transition", {4, 6, 0, 0}}, {"Other", {0, 0, 0, 0}}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.nodeclass);
    unsigned l_nSkipped = 0;
    const std::vector<KR_DS_CsvCurve> l_acCurves =
        KR_DS_CsvLineWriter::SelectCurves(l_aasRows, wxString::FromUTF8(l_cCase.nodeclass), &l_nSkipped);
    EXPECT_EQ(1u, l_nSkipped);
    std::vector<double> l_adValues;
    std::vector<unsigned> l_anRows;
    for (const KR_DS_CsvCurve& l_cCurve : l_acCurves) {
      l_adValues.push_back(
          KR_DS_CsvLineWriter::CurveValue(l_cCurve, l_adPlaces, l_adTransitions, l_adAuxPlaces, l_adAuxTransitions));
      l_anRows.push_back(l_cCurve.m_nRow);
    }
    EXPECT_EQ(l_cCase.values, l_adValues);
    EXPECT_EQ((std::vector<unsigned>{0, 3, 4, 5}), l_anRows);
  }
}

// Net files hold the output type as its text: each type converts to its text and back, and
// nothing but the exact text names a type.
TEST(OutputType, StoredTextsConvertBothWaysLetterForLetter) {
  const std::pair<KR_DS_OutputType, const char*> l_aTypes[] = {
      {KR_DS_OutputType::Unfolded, "Unfolded"},
      {KR_DS_OutputType::Colored, "Colored"},
      {KR_DS_OutputType::Auxiliary, "Auxiliary variables"},
  };
  for (const auto& l_rType : l_aTypes) {
    SCOPED_TRACE(l_rType.second);
    EXPECT_EQ(KR_DS_OutputTypeText(l_rType.first), wxString::FromUTF8(l_rType.second));
    KR_DS_OutputType l_eType = l_rType.first == KR_DS_OutputType::Colored ? KR_DS_OutputType::Unfolded
                                                                           : KR_DS_OutputType::Colored;
    EXPECT_TRUE(KR_DS_OutputTypeFromText(wxString::FromUTF8(l_rType.second), &l_eType));
    EXPECT_EQ(l_eType, l_rType.first);
    EXPECT_EQ(KR_DS_OutputTypeOr(wxString::FromUTF8(l_rType.second), KR_DS_OutputType::Auxiliary), l_rType.first);
  }
  for (const char* l_pchOther : {"", "unfolded", "COLORED", "Auxiliary", "Auxiliary Variables", "UnColored",
                                 "Colored ", " Unfolded", "Coloured"}) {
    SCOPED_TRACE(l_pchOther);
    KR_DS_OutputType l_eType = KR_DS_OutputType::Colored;
    EXPECT_FALSE(KR_DS_OutputTypeFromText(wxString::FromUTF8(l_pchOther), &l_eType));
    EXPECT_EQ(l_eType, KR_DS_OutputType::Colored);
    EXPECT_EQ(KR_DS_OutputTypeOr(wxString::FromUTF8(l_pchOther), KR_DS_OutputType::Auxiliary),
              KR_DS_OutputType::Auxiliary);
  }
}

}  // namespace
