/*
 * Builds two small models through the library's setters and, beside them, writes out by hand the
 * bytes each of their attributes must pack to. ExpectAttributes holds a record against such a
 * list, while ExpectSameAttributes holds two records against each other. ExpectSameModels does the
 * latter for whole models, views included, taking only the keys from the lists. A value changed in
 * a Make function has to be changed in the matching list too, since neither is derived from the
 * other.
 */
#include "RecordFixtures.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "AttributeCases.h"
#include <krsa/ds/modelviews/ModelView.h>

namespace steering_test {

namespace {

std::vector<wxString> Texts(std::initializer_list<const char*> p_a) {
  std::vector<wxString> l_as;
  for (const char* l_s : p_a) l_as.push_back(wxString::FromUTF8(l_s));
  return l_as;
}

ByteWriter W() { return ByteWriter(); }

}  // namespace

std::unique_ptr<krsa::Model> MakeSmallModel() {
  // The counts are transitions first, then places: 1 and 2, as in TRANSITION_COUNT and PLACE_COUNT
  // of the expected list.
  std::unique_ptr<krsa::Model> l_pcModel(new krsa::Model(nullptr, wxT("net"), 1, 2));
  l_pcModel->SetPlaceNames(Texts({"p", "q"}));
  l_pcModel->SetTransitionNames(Texts({"t"}));
  l_pcModel->SetTransitionFunctions(Texts({"MassAction(k)"}));
  l_pcModel->SetParameterNames(Texts({"k"}));
  l_pcModel->SetInitialParameterValues({2.0});
  l_pcModel->SetInitialMarking({3.0, 0.0});
  l_pcModel->SetPlaceTypes({krsa::PLACE_DISCRETE, krsa::PLACE_CONTINUOUS});
  l_pcModel->SetTransitionTypes({krsa::TRANS_CONTINUOUS});
  l_pcModel->SetTransitionPreConnection(wxT("t"), wxT("p"), krsa::CONNECTION_STANDARD, 1.0);
  l_pcModel->SetTransitionPostConnection(wxT("t"), wxT("q"), 1.0);
  l_pcModel->SetNetType(2);
  krsa::ModelView* l_pcView = new krsa::ModelView(wxT("v"), nullptr);
  wxString l_sCurve = wxT("p");
  // The 2 and the 100 differ, so a mix-up shows: CURVE_INFO packs the 100 before the 2.
  l_pcView->AddNewCurve(0, l_sCurve, 2, 100, krsa::RM_UNFOLDED_PLACE, wxT("red"), true);
  l_pcModel->GetModelViews()->push_back(l_pcView);
  return l_pcModel;
}

// Besides what MakeSmallModel sets, the list fixes what the model holds unasked: output from 0 to
// 100 in steps of 1, nothing steered, and current values equal to the initial ones. The arcs read
// as the places before t {0}, the places after it {1}, then one pair with weight 1.0 for each arc
// on either side.
std::vector<Keyed> SmallModelAttributes() {
  return {
      {"CURRENT_ACTIVE_VIEW", W().U32(0)},
      {"CURRENT_MARKING", W().VecF64({3.0, 0.0})},
      {"CURRENT_PARAM_VALUES", W().VecF64({2.0})},
      {"END_OUTPUT_POINT", W().F64(100.0)},
      {"INITIAL_MARKING", W().VecF64({3.0, 0.0})},
      {"INITIAL_PARAM_VALUES", W().VecF64({2.0})},
      {"MODEL_NAME", W().Text("net")},
      {"MODEL_TYPE", W().U32(0)},
      {"NET_TYPE", W().U32(2)},
      {"PARAMETER_NAMES", W().VecText({"k"})},
      {"PLACE_COUNT", W().U64(2)},
      {"PLACE_NAMES", W().VecText({"p", "q"})},
      {"PLACE_TYPES", W().VecI32({1, 2})},
      {"SAMPLE_POINT_SIZE", W().F64(1.0)},
      {"START_OUTPUT_POINT", W().F64(0.0)},
      {"STEERED_PARAM", W().VecU64({})},
      {"STEERED_PLACES", W().VecU64({})},
      {"TRANSITION_CONNECTION", PackArcs({{{0}, {1}, {{2, 1.0}}, {{2, 1.0}}}})},
      {"TRANSITION_COUNT", W().U64(1)},
      {"TRANSITION_FUNCTIONS", W().VecText({"MassAction(k)"})},
      {"TRANSITION_NAMES", W().VecText({"t"})},
      {"TRANSITION_TYPES", W().VecI32({2})},
  };
}

// Only the name and the curve come from MakeSmallModel; the other entries are what a view holds
// when nothing else was set.
std::vector<Keyed> ViewAttributes() {
  // One curve: its fields in name order.
  const std::string l_sCurve = W().Text("red").Text("p").U32(0).U64(0).I32(100).I32(2).Bool(true);
  // The leading 1 counts the curves; the seven fields of the one curve follow it.
  return {
      {"CURVE_INFO", W().U32(1).Raw(l_sCurve)},
      {"DEFAULT_LINE_STYLE", W().I32(100)},
      {"DEFAULT_LINE_WIDTH", W().I32(2)},
      {"FIXED_X_ADJUSTMENT", W().Bool(false)},
      {"FIXED_Y_ADJUSTMENT", W().Bool(false)},
      {"LEGEND_HORIZONTAL_POSITION", W().I32(32)},
      {"LEGEND_VERTICAl_POSITION", W().I32(1)},
      {"MAX_X_VALUE", W().F64(1.0)},
      {"MAX_Y_VALUE", W().F64(1.0)},
      {"MIN_X_VALUE", W().F64(0.0)},
      {"MIN_Y_VALUE", W().F64(0.0)},
      {"SHOW_LEGEND", W().Bool(true)},
      {"SORT_CURVE_BY", W().I32(1)},
      {"VIEWER_TYPE", W().U32(0)},
      {"VIEW_MATRIX_TYPE", W().U32(0)},
      {"VIEW_NAME", W().Text("v")},
      {"VIEW_TITLE", W().Text("")},
      {"X_AXIS_LABEL", W().Text("")},
      {"X_AXIS_VAR_NAME", W().Text("")},
      {"X_AXIS_VAR_TYPE", W().I32(0)},
      {"Y_AXIS_LABEL", W().Text("")},
  };
}

std::unique_ptr<krsa::ColoredModel> MakeColoredModel() {
  // 2 transitions and 3 places, then 2 coloured places and 1 coloured transition: the coloured
  // pair is counted the other way round.
  std::unique_ptr<krsa::ColoredModel> l_pcModel(new krsa::ColoredModel(nullptr, wxT("cnet"), 2, 3, 2, 1));
  l_pcModel->SetPlaceNames(Texts({"P_a", "P_b", "Q"}));
  l_pcModel->SetTransitionNames(Texts({"T_a", "T_b"}));
  l_pcModel->SetTransitionFunctions(Texts({"1", "1"}));
  l_pcModel->SetInitialMarking({1.0, 2.0, 0.0});
  l_pcModel->SetPlaceTypes({krsa::PLACE_CONTINUOUS, krsa::PLACE_CONTINUOUS, krsa::PLACE_CONTINUOUS});
  l_pcModel->SetTransitionTypes({krsa::TRANS_CONTINUOUS, krsa::TRANS_CONTINUOUS});
  // By position, the transition first: (0, 0) is the arc from P_a to T_a and (0, 2) in the next
  // line the one from T_a to Q.
  l_pcModel->SetTransitionPreConnection(0, 0, krsa::CONNECTION_STANDARD, 1.0);
  l_pcModel->SetTransitionPostConnection(0, 2, 1.0);
  l_pcModel->SetTransitionPreConnection(1, 1, krsa::CONNECTION_STANDARD, 1.0);
  l_pcModel->SetTransitionPostConnection(1, 2, 1.0);
  l_pcModel->SetNetType(2);
  l_pcModel->SetColoredPlaceNames(Texts({"P", "Q"}));
  l_pcModel->SetColoredTransitionNames(Texts({"T"}));
  // Coloured position, then the first and last unfolded position, both included: P covers 0 to 1,
  // Q only 2. The unfolded places of one coloured place must therefore be neighbours in the name
  // list above.
  l_pcModel->SetColorPlaceRange(0, 0, 1);
  l_pcModel->SetColorPlaceRange(1, 2, 2);
  l_pcModel->SetColorTransitionRange(0, 0, 1);
  return l_pcModel;
}

// Holds each key of SmallModelAttributes plus the six COLORED_ ones. The model has no parameters,
// yet their keys are listed with empty vectors, because ExpectAttributes demands that they exist.
std::vector<Keyed> ColoredModelAttributes() {
  return {
      {"COLORED_PLACE_COUNT", W().U64(2)},
      {"COLORED_PLACE_INFO", W().Pairs({{0, 1}, {2, 2}})},
      {"COLORED_PLACE_NAMES", W().VecText({"P", "Q"})},
      {"COLORED_TRANSITION_COUNT", W().U64(1)},
      {"COLORED_TRANSITION_INFO", W().Pairs({{0, 1}})},
      {"COLORED_TRANSITION_NAMES", W().VecText({"T"})},
      {"CURRENT_ACTIVE_VIEW", W().U32(0)},
      {"CURRENT_MARKING", W().VecF64({1.0, 2.0, 0.0})},
      {"CURRENT_PARAM_VALUES", W().VecF64({})},
      {"END_OUTPUT_POINT", W().F64(100.0)},
      {"INITIAL_MARKING", W().VecF64({1.0, 2.0, 0.0})},
      {"INITIAL_PARAM_VALUES", W().VecF64({})},
      {"MODEL_NAME", W().Text("cnet")},
      {"MODEL_TYPE", W().U32(1)},
      {"NET_TYPE", W().U32(2)},
      {"PARAMETER_NAMES", W().VecText({})},
      {"PLACE_COUNT", W().U64(3)},
      {"PLACE_NAMES", W().VecText({"P_a", "P_b", "Q"})},
      {"PLACE_TYPES", W().VecI32({2, 2, 2})},
      {"SAMPLE_POINT_SIZE", W().F64(1.0)},
      {"START_OUTPUT_POINT", W().F64(0.0)},
      {"STEERED_PARAM", W().VecU64({})},
      {"STEERED_PLACES", W().VecU64({})},
      {"TRANSITION_CONNECTION", PackArcs({{{0}, {2}, {{2, 1.0}}, {{2, 1.0}}}, {{1}, {2}, {{2, 1.0}}, {{2, 1.0}}}})},
      {"TRANSITION_COUNT", W().U64(2)},
      {"TRANSITION_FUNCTIONS", W().VecText({"1", "1"})},
      {"TRANSITION_NAMES", W().VecText({"T_a", "T_b"})},
      {"TRANSITION_TYPES", W().VecI32({2, 2})},
  };
}

// The parameters follow the key order. Error, speed and state are all plain ints, so a call that
// swaps them still compiles.
std::vector<Keyed> StateAttributes(const std::string& p_sAlgorithm, int p_nError, const std::string& p_sCategory,
                                   double p_dProgress, double p_dRuntime, int p_nSpeed, int p_nState) {
  return {
      {"CURRENT_SIMULATOR_ALGORITHM", W().Text(p_sAlgorithm)},
      {"ERROR_STATE", W().I32(p_nError)},
      {"SIMULATOR_CATEGORY", W().Text(p_sCategory)},
      {"SIMULATOR_PROGRESS", W().F64(p_dProgress)},
      {"SIMULATOR_RUNTIME", W().F64(p_dRuntime)},
      {"SIMULATOR_SPEED", W().I32(p_nSpeed)},
      {"SIMULATOR_STATE", W().I32(p_nState)},
  };
}

std::vector<std::string> KeysOf(const std::vector<Keyed>& p_a) {
  std::vector<std::string> l_as;
  for (const Keyed& l_c : p_a) l_as.push_back(l_c.key);
  return l_as;
}

// Attributes that the list lacks go unnoticed. A missing key ends the function with later keys
// unchecked, while a wrong value is reported and the loop goes on; the caller continues in both
// cases.
void ExpectAttributes(krsa::SteeringVector& p_cRecord, const std::vector<Keyed>& p_aExpected) {
  for (const Keyed& l_cKeyed : p_aExpected) {
    SCOPED_TRACE(l_cKeyed.key);
    krsa::Attribute* l_pcAttribute = p_cRecord.GetAttribute(wxString::FromUTF8(l_cKeyed.key.c_str()));
    ASSERT_NE(l_pcAttribute, nullptr);
    EXPECT_EQ(Hex(Packed(*l_pcAttribute)), Hex(l_cKeyed.packed));
  }
}

void ExpectSameAttributes(krsa::SteeringVector& p_cOne, krsa::SteeringVector& p_cOther,
                          const std::vector<std::string>& p_asKeys) {
  for (const std::string& l_sKey : p_asKeys) {
    SCOPED_TRACE(l_sKey);
    krsa::Attribute* l_pcOne = p_cOne.GetAttribute(wxString::FromUTF8(l_sKey.c_str()));
    krsa::Attribute* l_pcOther = p_cOther.GetAttribute(wxString::FromUTF8(l_sKey.c_str()));
    ASSERT_NE(l_pcOne, nullptr);
    ASSERT_NE(l_pcOther, nullptr);
    // The bytes alone would not tell apart two classes that pack a value alike.
    EXPECT_EQ(typeid(*l_pcOne), typeid(*l_pcOther));
    EXPECT_EQ(Hex(Packed(*l_pcOne)), Hex(Packed(*l_pcOther)));
  }
}

// The class of p_cOne decides which keys are compared. Their listed values are not used, so models
// with other contents can be compared as well.
void ExpectSameModels(krsa::Model& p_cOne, krsa::Model& p_cOther) {
  EXPECT_EQ(typeid(p_cOne), typeid(p_cOther));
  const std::vector<Keyed> l_aKeys =
      dynamic_cast<krsa::ColoredModel*>(&p_cOne) ? ColoredModelAttributes() : SmallModelAttributes();
  ExpectSameAttributes(p_cOne, p_cOther, KeysOf(l_aKeys));
  // Fatal, because with fewer views in p_cOther the loop would index past its end. Views are
  // paired by position, so the same views in another order count as different.
  ASSERT_EQ(p_cOne.GetModelViews()->size(), p_cOther.GetModelViews()->size());
  for (size_t i = 0; i < p_cOne.GetModelViews()->size(); ++i) {
    SCOPED_TRACE("view " + std::to_string(i));
    ExpectSameAttributes(*(*p_cOne.GetModelViews())[i], *(*p_cOther.GetModelViews())[i], KeysOf(ViewAttributes()));
  }
}

}  // namespace steering_test
