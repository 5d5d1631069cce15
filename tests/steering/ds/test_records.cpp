// The steering records: their keys and defaults, the model's lists, maps and arcs, the coloured
// ranges, views and curves, simulator settings and the result-matrix row table.
#include <gtest/gtest.h>

#include <memory>

#include "AttributeCases.h"
#include "LogCapture.h"
#include "RecordFixtures.h"
#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <krsa/helper/SimulatorAttribute.h>

using namespace steering_test;

namespace {

ByteWriter W() { return ByteWriter(); }

std::vector<Keyed> DefaultModel(uint64_t p_nTransitions, uint64_t p_nPlaces) {
  const std::vector<double> l_adZeros(p_nPlaces, 0.0);
  return {
      {"CURRENT_ACTIVE_VIEW", W().U32(0)},
      {"CURRENT_MARKING", W().VecF64(l_adZeros)},
      {"CURRENT_PARAM_VALUES", W().VecF64({})},
      {"END_OUTPUT_POINT", W().F64(100.0)},
      {"INITIAL_MARKING", W().VecF64(l_adZeros)},
      {"INITIAL_PARAM_VALUES", W().VecF64({})},
      {"MODEL_NAME", W().Text("m")},
      {"MODEL_TYPE", W().U32(0)},
      {"NET_TYPE", W().U32(0)},
      {"PARAMETER_NAMES", W().VecText({})},
      {"PLACE_COUNT", W().U64(p_nPlaces)},
      {"PLACE_NAMES", W().VecText({})},
      {"PLACE_TYPES", W().VecI32(std::vector<int32_t>(p_nPlaces, 0))},
      {"SAMPLE_POINT_SIZE", W().F64(1.0)},
      {"START_OUTPUT_POINT", W().F64(0.0)},
      {"STEERED_PARAM", W().VecU64({})},
      {"STEERED_PLACES", W().VecU64({})},
      {"TRANSITION_CONNECTION", PackArcs(std::vector<ArcRecord>(p_nTransitions))},
      {"TRANSITION_COUNT", W().U64(p_nTransitions)},
      {"TRANSITION_FUNCTIONS", W().VecText(std::vector<std::string>(p_nTransitions, "0"))},
      {"TRANSITION_NAMES", W().VecText({})},
      {"TRANSITION_TYPES", W().VecI32(std::vector<int32_t>(p_nTransitions, 0))},
  };
}

}  // namespace

TEST(Records, Defaults) {
  // The transition count comes before the place count.
  krsa::Model l_cModel(nullptr, wxT("m"), 3, 2);
  ExpectAttributes(l_cModel, DefaultModel(3, 2));
  EXPECT_EQ(l_cModel.GetModelType(), 0u);
  EXPECT_TRUE(l_cModel.GetModelViews()->empty());

  krsa::ColoredModel l_cColored(nullptr, wxT("m"), 10, 6, 2, 3);
  std::vector<Keyed> l_aColored = {
      {"COLORED_PLACE_COUNT", W().U64(2)},
      {"COLORED_PLACE_INFO", W().Pairs({{0, 0}, {0, 0}})},
      {"COLORED_PLACE_NAMES", W().VecText({})},
      {"COLORED_TRANSITION_COUNT", W().U64(3)},
      {"COLORED_TRANSITION_INFO", W().Pairs({{0, 0}, {0, 0}, {0, 0}})},
      {"COLORED_TRANSITION_NAMES", W().VecText({})},
  };
  for (Keyed& l_c : DefaultModel(10, 6)) l_aColored.push_back(l_c.key == "MODEL_TYPE" ? Keyed{l_c.key, W().U32(1)} : l_c);
  ExpectAttributes(l_cColored, l_aColored);
  EXPECT_EQ(l_cColored.GetModelType(), 1u);

  krsa::ModelView l_cView(wxT("v"), nullptr);
  std::vector<Keyed> l_aView = ViewAttributes();
  l_aView[0].packed = W().U32(0);  // no curves
  ExpectAttributes(l_cView, l_aView);
  EXPECT_EQ(l_cView.GetAttribute(wxT("CURVE_INFO_PROTOTYPE")), nullptr);

  krsa::ModelRuntimeState l_cState;
  ExpectAttributes(l_cState, StateAttributes("", 0, "", 0.0, 0.0, 0, 0));
}

TEST(Records, FixturesHoldWhatTheyDescribe) {
  std::unique_ptr<krsa::Model> l_pcModel = MakeSmallModel();
  ExpectAttributes(*l_pcModel, SmallModelAttributes());
  ExpectAttributes(*(*l_pcModel->GetModelViews())[0], ViewAttributes());
  std::unique_ptr<krsa::ColoredModel> l_pcColored = MakeColoredModel();
  ExpectAttributes(*l_pcColored, ColoredModelAttributes());
}

TEST(Records, NameMapsKeepTheFirstPositionAndEveryEarlierName) {
  krsa::Model l_cModel(nullptr, wxT("m"), 2, 3);
  l_cModel.SetPlaceNames({wxT("p"), wxT("q"), wxT("p")});
  l_cModel.SetTransitionNames({wxT("t"), wxT("u")});
  // "p" maps to 0, not to its repetition at 2.
  l_cModel.SetTransitionPreConnection(wxT("u"), wxT("p"), krsa::CONNECTION_READ, 1.5);
  EXPECT_EQ(l_cModel.GetTransitionPrePlaces(1), std::vector<unsigned long>({0}));
  // A later list adds its names; the earlier ones stay.
  l_cModel.SetPlaceNames({wxT("x")});
  l_cModel.SetTransitionPostConnection(wxT("t"), wxT("q"), 2.0);
  l_cModel.SetTransitionPostConnection(wxT("t"), wxT("x"), 3.0);
  EXPECT_EQ(l_cModel.GetTransitionPostPlaces(0), std::vector<unsigned long>({1, 0}));
  EXPECT_EQ(*l_cModel.GetPlaceNames(), std::vector<wxString>({wxT("x")}));
}

TEST(Records, ArcsAreKeptInOrderAndOutOfRangeArcsIgnored) {
  korvel_test::LogCapture l_cLog;
  krsa::Model l_cModel(nullptr, wxT("m"), 2, 2);
  l_cModel.SetPlaceNames({wxT("p"), wxT("q")});
  l_cModel.SetTransitionNames({wxT("t"), wxT("u")});
  l_cModel.SetTransitionPreConnection(1, 0, krsa::CONNECTION_STANDARD, 1.0);
  l_cModel.SetTransitionPreConnection(1, 0, krsa::CONNECTION_READ, 2.0);     // a second arc, same place
  l_cModel.SetTransitionPreConnection(2, 0, krsa::CONNECTION_STANDARD, 1.0);  // no transition 2
  l_cModel.SetTransitionPreConnection(1, 2, krsa::CONNECTION_STANDARD, 1.0);  // no place 2
  l_cModel.SetTransitionPostConnection(1, 1, 4.0);
  const krsa::Transitions& l_cArcs = (*l_cModel.GetTransitions())[1];
  EXPECT_EQ(l_cArcs.m_anPrePlaces, std::vector<unsigned long>({0, 0}));
  ASSERT_EQ(l_cArcs.m_acPreConnections.size(), 2u);
  EXPECT_EQ(l_cArcs.m_acPreConnections[1].m_nConnectionType, krsa::CONNECTION_READ);
  EXPECT_EQ(l_cArcs.m_acPreConnections[1].m_nWeight, 2.0);
  // Every post arc is a standard arc.
  ASSERT_EQ(l_cArcs.m_acPostConnections.size(), 1u);
  EXPECT_EQ(l_cArcs.m_acPostConnections[0].m_nConnectionType, krsa::CONNECTION_STANDARD);
  EXPECT_TRUE(l_cModel.GetTransitionPrePlaces(2).empty());
  EXPECT_TRUE((*l_cModel.GetTransitions())[0].m_anPrePlaces.empty());

  // An unknown name makes no arc at all (rather than one at position 0) and says so.
  l_cModel.SetTransitionPreConnection(wxT("t"), wxT("nowhere"), krsa::CONNECTION_STANDARD, 1.0);
  l_cModel.SetTransitionPostConnection(wxT("nothing"), wxT("p"), 1.0);
  EXPECT_TRUE((*l_cModel.GetTransitions())[0].m_anPrePlaces.empty());
  EXPECT_TRUE((*l_cModel.GetTransitions())[0].m_anPostPlaces.empty());
  EXPECT_TRUE(l_cLog.Contains("nowhere"));
  EXPECT_TRUE(l_cLog.Contains("nothing"));
}

TEST(Records, MarkingsAndParameters) {
  korvel_test::LogCapture l_cLog;
  krsa::Model l_cModel(nullptr, wxT("m"), 0, 2);
  l_cModel.SetInitialMarking({1.0, 2.0});
  l_cModel.SetMarkingValue(1, 5.0);
  EXPECT_EQ(l_cModel.GetInitialMarking(), std::vector<double>({1.0, 2.0}));
  EXPECT_EQ(l_cModel.GetCurrentMarking(), std::vector<double>({1.0, 5.0}));
  l_cModel.ResetCurrentMarking();
  EXPECT_EQ(l_cModel.GetCurrentMarking(), std::vector<double>({1.0, 2.0}));

  l_cModel.SetInitialParameterValues({0.5});
  l_cModel.SetParameterValue(0, 0.25);
  EXPECT_EQ(l_cModel.GetCurrentParameterValues(), std::vector<double>({0.25}));
  l_cModel.ResetParameterValues();
  EXPECT_EQ(l_cModel.GetCurrentParameterValues(), std::vector<double>({0.5}));

  for (int l_nCase = 0; l_nCase < 2; ++l_nCase) {
    l_cLog.Clear();
    if (l_nCase == 0)
      l_cModel.SetParameterValue(1, 9.0);
    else
      l_cModel.SetMarkingValue(2, 9.0);
    EXPECT_TRUE(l_cLog.Contains("Error: Unexpected error while changing the parameter values"));
  }
  EXPECT_EQ(l_cModel.GetCurrentParameterValues(), std::vector<double>({0.5}));
  EXPECT_EQ(l_cModel.GetCurrentMarking(), std::vector<double>({1.0, 2.0}));

  l_cModel.SetTransitionTypes({});
  l_cModel.SetTransitionType(0, krsa::TRANS_IMMEDIATE);  // past the end: nothing happens
  EXPECT_TRUE(l_cModel.GetTransitionTypes().empty());
}

TEST(Records, ColouredRanges) {
  krsa::ColoredModel l_cModel(nullptr, wxT("c"), 6, 6, 2, 1);
  l_cModel.SetColorPlaceRange(1, 3, 5);
  unsigned long long l_nFirst = 7, l_nLast = 7;
  l_cModel.GetColorPlaceRange(1, l_nFirst, l_nLast);
  EXPECT_EQ(l_nFirst, 3u);
  EXPECT_EQ(l_nLast, 5u);

  // Keys without a range list and indices past the end change and read nothing.
  EXPECT_FALSE(l_cModel.SetColoredInformation(wxT("NO_SUCH_KEY"), 0, 1, 1));
  EXPECT_FALSE(l_cModel.SetColoredInformation(wxT("MODEL_NAME"), 0, 1, 1));
  EXPECT_FALSE(l_cModel.SetColoredInformation(wxT("COLORED_TRANSITION_INFO"), 1, 1, 1));
  l_nFirst = l_nLast = 7;
  EXPECT_FALSE(l_cModel.GetColoredInformation(wxT("COLORED_PLACE_INFO"), 2, l_nFirst, l_nLast));
  EXPECT_EQ(l_nFirst, 7u);

  // A new count leaves the range lists as they are.
  l_cModel.SetColoredPlaceCount(4);
  EXPECT_EQ(l_cModel.GetColoredPlaceCount(), 4u);
  ExpectAttributes(l_cModel, {{"COLORED_PLACE_INFO", W().Pairs({{0, 0}, {3, 5}})}});
}

TEST(Records, ViewCurvesAndClones) {
  std::unique_ptr<krsa::ModelView> l_pcView(new krsa::ModelView(wxT("v"), nullptr));
  wxString l_sName = wxT("P1");
  for (int i = 0; i < 3; ++i)
    l_pcView->AddNewCurve(4, l_sName, 2, 100, krsa::RM_UNFOLDED_PLACE, wxT("red"), true);
  ASSERT_EQ(l_pcView->GetCurveInfo()->size(), 3u);
  krsa::AttributeStruct* l_pcCurve = dynamic_cast<krsa::AttributeStruct*>(l_pcView->GetCurveInfo()->GetElement(0));
  ASSERT_NE(l_pcCurve, nullptr);
  EXPECT_EQ(Hex(Packed(*l_pcCurve)), Hex(W().Text("red").Text("P1").U32(0).U64(4).I32(100).I32(2).Bool(true)));
  l_pcView->SetTitle(wxT("title"));

  std::unique_ptr<krsa::ModelView> l_pcCopy(l_pcView->Clone());
  EXPECT_EQ(l_pcCopy->GetName(), wxT("v"));
  EXPECT_EQ(l_pcCopy->GetTitle(), wxT("title"));
  std::vector<Keyed> l_aKeys = ViewAttributes();
  ExpectSameAttributes(*l_pcView, *l_pcCopy, KeysOf(l_aKeys));

  // The copy's curves are its own and it outlives its source.
  dynamic_cast<krsa::AttributeStruct*>(l_pcCopy->GetCurveInfo()->GetElement(0))->GetField(wxT("CURVE_NAME"))
      ->SetValueString(wxT("changed"));
  EXPECT_EQ(l_pcCurve->GetField(wxT("CURVE_NAME"))->GetValueString(), wxT("P1"));
  l_pcView.reset();
  l_pcCopy->AddNewCurve(1, l_sName, 1, 1, krsa::RM_COLORED_TRANSITION, wxT("blue"), false);
  l_pcCopy->GetCurveInfo()->resize(6);
  EXPECT_EQ(l_pcCopy->GetCurveInfo()->size(), 6u);

  l_pcCopy->RemoveAllCurves();
  EXPECT_EQ(l_pcCopy->GetCurveInfo()->size(), 0u);
  EXPECT_EQ(l_pcCopy->GetAttribute(wxT("NO_SUCH_KEY")), nullptr);
}

TEST(Records, SimulatorSettings) {
  krsa::SimulatorAttribute l_cSettings;
  EXPECT_EQ(l_cSettings.size(), 0u);
  wxString l_sName = wxT("unchanged"), l_sCaption, l_sValue;
  unsigned int l_nGui = 9;
  double l_dMin = 9, l_dMax = 9;
  EXPECT_FALSE(l_cSettings.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));
  EXPECT_EQ(l_sName, wxT("unchanged"));

  l_cSettings.AddAttribute(wxT("STEP"), wxT("Step size"), wxT("0.1"), 0, 0.0, 1.0);
  ASSERT_TRUE(l_cSettings.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));
  EXPECT_EQ(l_sName, wxT("STEP"));
  EXPECT_EQ(l_sCaption, wxT("Step size"));
  EXPECT_EQ(l_sValue, wxT("0.1"));
  EXPECT_EQ(l_nGui, 0u);
  EXPECT_EQ(l_dMin, 0.0);
  EXPECT_EQ(l_dMax, 1.0);
  EXPECT_TRUE(l_cSettings.GetPossibleValues(0).empty());
  EXPECT_FALSE(l_cSettings.GetAttribute(1, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));

  l_cSettings.SetPossibleValues(0, {wxT("a"), wxT("b")});
  l_cSettings.SetPossibleValues(5, {wxT("ignored")});
  wxString l_sNewName = wxT("S"), l_sNewCaption = wxT("C"), l_sNewValue = wxT("b");
  unsigned int l_nNewGui = 1;
  double l_dNewMin = -1, l_dNewMax = 2;
  EXPECT_TRUE(l_cSettings.UpdateAttribute(0, l_sNewName, l_sNewCaption, l_sNewValue, l_nNewGui, l_dNewMin, l_dNewMax));
  EXPECT_FALSE(l_cSettings.UpdateAttribute(1, l_sNewName, l_sNewCaption, l_sNewValue, l_nNewGui, l_dNewMin, l_dNewMax));
  ASSERT_TRUE(l_cSettings.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));
  EXPECT_EQ(l_sName + l_sCaption + l_sValue, wxT("SCb"));
  EXPECT_EQ(l_nGui, 1u);
  EXPECT_EQ(l_dMin, -1.0);
  // The possible values survive an update.
  EXPECT_EQ(l_cSettings.GetPossibleValues(0), std::vector<wxString>({wxT("a"), wxT("b")}));
  EXPECT_TRUE(l_cSettings.GetPossibleValues(1).empty());
  l_cSettings.Clear();
  EXPECT_EQ(l_cSettings.size(), 0u);
}

TEST(Records, RowTable) {
  krsa::ResultMatrixInfo l_cInfo(2);
  l_cInfo.SetRowInfo(0, 5, krsa::RM_COLORED_PLACE);
  l_cInfo.SetRowInfo(1, 0, krsa::RM_UNFOLDED_TRANSITION);
  l_cInfo.SetRowInfo(3, 7, krsa::RM_COLORED_TRANSITION);  // no row 3
  unsigned int l_nPosition = 99;
  krsa::RM_ROW_TYPE l_eType = krsa::RM_COLORED_TRANSITION;
  l_cInfo.GetRowInfo(3, l_nPosition, l_eType);
  EXPECT_EQ(l_nPosition, 99u);
  l_cInfo.GetRowInfo(0, l_nPosition, l_eType);
  EXPECT_EQ(l_nPosition, 5u);
  EXPECT_EQ(l_eType, krsa::RM_COLORED_PLACE);
  // The same count again still clears every row.
  l_cInfo.SetRowCount(2);
  l_cInfo.GetRowInfo(0, l_nPosition, l_eType);
  EXPECT_EQ(l_nPosition, 0u);
  EXPECT_EQ(l_eType, krsa::RM_UNFOLDED_PLACE);
}
