// Every record type sent by the library at one end of a connection and received by the library at
// the other comes out equal; broken or cut-off records are refused.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "RecordFixtures.h"
#include "SocketPair.h"
#include <krsa/SteeringAPI/SteeringCMD.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <krsa/helper/SimulatorAttribute.h>

using namespace steering_test;
using krsa::SteeringCMD;

namespace {

// Sends with p_fSend on one end (its own thread) and receives with p_fReceive on the other;
// both must succeed.
void RoundTrip(const std::function<int(SteeringCMD&)>& p_fSend, const std::function<int(SteeringCMD&)>& p_fReceive) {
  SocketPair l_cPair;
  std::atomic<int> l_nSent{0};
  l_cPair.RunPeer([&] {
    SteeringCMD l_cEnd(l_cPair.Server());
    l_nSent = p_fSend(l_cEnd);
  });
  SteeringCMD l_cEnd(l_cPair.Client());
  EXPECT_EQ(p_fReceive(l_cEnd), krsa::SUCCESS);
  l_cPair.Join();
  EXPECT_EQ(l_nSent, krsa::SUCCESS);
}

void FillSettings(krsa::SimulatorAttribute& p_cSettings, int p_nCount) {
  for (int i = 0; i < p_nCount; ++i) {
    p_cSettings.AddAttribute(wxString::Format(wxT("S%d"), i), wxString::Format(wxT("Setting \u00e9 %d"), i),
                             wxString::Format(wxT("%d"), i), unsigned(i % 3), -i, i * 10.0);
    if (i % 3 == 1) p_cSettings.SetPossibleValues(i, {wxT("0"), wxT("1"), wxString(wxT(""))});
  }
}

void ExpectSameSettings(krsa::SimulatorAttribute& p_cOne, krsa::SimulatorAttribute& p_cOther) {
  ASSERT_EQ(p_cOne.size(), p_cOther.size());
  for (unsigned int i = 0; i < p_cOne.size(); ++i) {
    wxString l_asOne[3], l_asOther[3];
    unsigned int l_nOne = 0, l_nOther = 0;
    double l_adOne[2], l_adOther[2];
    p_cOne.GetAttribute(i, l_asOne[0], l_asOne[1], l_asOne[2], l_nOne, l_adOne[0], l_adOne[1]);
    p_cOther.GetAttribute(i, l_asOther[0], l_asOther[1], l_asOther[2], l_nOther, l_adOther[0], l_adOther[1]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(l_asOne[k], l_asOther[k]);
    EXPECT_EQ(l_nOne, l_nOther);
    EXPECT_EQ(l_adOne[0], l_adOther[0]);
    EXPECT_EQ(l_adOne[1], l_adOther[1]);
    EXPECT_EQ(p_cOne.GetPossibleValues(i), p_cOther.GetPossibleValues(i));
  }
}

}  // namespace

TEST(RecordTransfer, ModelsWithTheirViews) {
  for (bool l_bColoured : {false, true}) {
    SCOPED_TRACE(l_bColoured ? "coloured" : "plain");
    std::unique_ptr<krsa::Model> l_pcSent =
        l_bColoured ? std::unique_ptr<krsa::Model>(MakeColoredModel()) : MakeSmallModel();
    krsa::ModelView* l_pcView = new krsa::ModelView(wxT("second"), nullptr);
    wxString l_sCurve = wxT("Q");
    l_pcView->AddNewCurve(1, l_sCurve, 3, 101, krsa::RM_COLORED_PLACE, wxT("#00ff00"), false);
    l_pcView->SetAttributeValue(wxT("VIEWER_TYPE"), 2u);
    l_pcSent->GetModelViews()->push_back(l_pcView);
    l_pcSent->SetActiveView(1);
    std::unique_ptr<krsa::Model> l_pcReceived;
    RoundTrip([&](SteeringCMD& p_cEnd) { return p_cEnd._SendExistingModel(l_pcSent.get()); },
              [&](SteeringCMD& p_cEnd) {
                l_pcReceived.reset(p_cEnd._ReceiveExistingModel(p_cEnd.GetClientSocket()));
                return l_pcReceived ? krsa::SUCCESS : krsa::FAILURE;
              });
    ASSERT_TRUE(l_pcReceived);
    ExpectSameModels(*l_pcSent, *l_pcReceived);
    EXPECT_EQ(l_pcReceived->GetActiveView(), 1u);
  }
}

TEST(RecordTransfer, ViewRunStateSettingsRowTableCategoriesAndStart) {
  // A view on its own.
  std::unique_ptr<krsa::Model> l_pcModel = MakeSmallModel();
  krsa::ModelView* l_pcView = (*l_pcModel->GetModelViews())[0];
  krsa::ModelView l_cView(wxEmptyString, nullptr);
  RoundTrip([&](SteeringCMD& p_cEnd) { return l_pcView->SendView(p_cEnd.GetClientSocket()); },
            [&](SteeringCMD& p_cEnd) { return l_cView.ReceiveView(p_cEnd.GetClientSocket()); });
  ExpectAttributes(l_cView, ViewAttributes());

  krsa::ModelRuntimeState l_cState, l_cStateBack;
  l_cState.SetAttributeValue(wxT("SIMULATOR_STATE"), 2);
  l_cState.SetAttributeValue(wxT("SIMULATOR_CATEGORY"), wxT("Continuous"));
  l_cState.SetAttributeValue(wxT("SIMULATOR_RUNTIME"), 12.5);
  RoundTrip([&](SteeringCMD& p_cEnd) { return p_cEnd.SendModelStatistics(l_cState); },
            [&](SteeringCMD& p_cEnd) { return p_cEnd.ReceiveModelStatistics(l_cStateBack); });
  ExpectAttributes(l_cStateBack, StateAttributes("", 0, "Continuous", 0.0, 12.5, 0, 2));

  krsa::SimulatorAttribute l_cSettings, l_cSettingsBack;
  FillSettings(l_cSettings, 4);
  FillSettings(l_cSettingsBack, 1);  // replaced by what arrives
  RoundTrip([&](SteeringCMD& p_cEnd) { return l_cSettings.SendAttributes(&p_cEnd); },
            [&](SteeringCMD& p_cEnd) { return l_cSettingsBack.ReceiveAttributes(&p_cEnd); });
  ExpectSameSettings(l_cSettings, l_cSettingsBack);

  krsa::ResultMatrixInfo l_cInfo(3), l_cInfoBack(1);
  l_cInfo.SetRowInfo(0, 4, krsa::RM_COLORED_TRANSITION);
  l_cInfo.SetRowInfo(2, 70000, krsa::RM_UNFOLDED_PLACE);
  RoundTrip([&](SteeringCMD& p_cEnd) { return l_cInfo.SendValue(&p_cEnd); },
            [&](SteeringCMD& p_cEnd) { return l_cInfoBack.ReceiveValue(&p_cEnd); });
  ASSERT_EQ(l_cInfoBack.GetRowCount(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    unsigned int l_nPosition = 1, l_nBack = 2;
    krsa::RM_ROW_TYPE l_eType = krsa::RM_UNFOLDED_PLACE, l_eBack = krsa::RM_COLORED_PLACE;
    l_cInfo.GetRowInfo(i, l_nPosition, l_eType);
    l_cInfoBack.GetRowInfo(i, l_nBack, l_eBack);
    EXPECT_EQ(l_nPosition, l_nBack);
    EXPECT_EQ(l_eType, l_eBack);
  }

  const std::vector<krsa::KR_SimulatorCategory> l_acCategories = {
      {wxT("Stochastic"), 1, {wxT("A"), wxT("B")}}, {wxT("Empty"), 0, {}}};
  std::vector<krsa::KR_SimulatorCategory> l_acBack(5);
  RoundTrip([&](SteeringCMD& p_cEnd) { return p_cEnd.SendAvailableSimulators(l_acCategories); },
            [&](SteeringCMD& p_cEnd) { return p_cEnd.ReceiveAvailableSimulators(l_acBack); });
  ASSERT_EQ(l_acBack.size(), 2u);
  EXPECT_EQ(l_acBack[0].m_asSimulatorNames, l_acCategories[0].m_asSimulatorNames);
  EXPECT_EQ(l_acBack[1].m_sCategoryName, wxT("Empty"));

  wxString l_sName;
  double l_dStart = 0, l_dEnd = 0, l_dStep = 0;
  RoundTrip([&](SteeringCMD& p_cEnd) { return p_cEnd.SendStartCMD(wxT("Hybrid \u00e9"), 1.5, 9.5, 0.25); },
            [&](SteeringCMD& p_cEnd) { return p_cEnd.ReceiveStartCMD(l_sName, l_dStart, l_dEnd, l_dStep); });
  EXPECT_EQ(l_sName, wxT("Hybrid \u00e9"));
  EXPECT_EQ(l_dStart + l_dEnd + l_dStep, 11.25);
}

namespace {

// One setting struct as a sender puts it on the connection: its fields in name order.
std::vector<Step> SettingFrames(const std::string& p_sCaption, uint32_t p_nGui, const std::string& p_sName,
                                const std::string& p_sValue) {
  return Join({Framed(false, U64(p_sCaption.size())), Framed(false, p_sCaption), Framed(false, U32(p_nGui)),
               Framed(false, F64(1.0)), Framed(false, F64(0.0)), Framed(false, U64(p_sName.size())),
               Framed(false, p_sName), Framed(false, U32(0)), Framed(false, U64(0)), Framed(false, ""),
               Framed(false, U64(p_sValue.size())), Framed(false, p_sValue)});
}

}  // namespace

TEST(RecordTransfer, SettingsCutOffKeepWhatArrived) {
  SocketPair l_cPair;
  // Five are announced, two follow, then the sender is gone.
  const std::vector<Step> l_aFrames =
      Join({Framed(false, U32(5)), SettingFrames("First", 0, "A", "1"), SettingFrames("Second", 2, "B", "")});
  l_cPair.RunPeer([&] {
    for (const Step& l_cStep : l_aFrames) {
      if (l_cStep.m_bFromLibrary)
        l_cPair.Read(l_cStep.m_sBytes.size());
      else
        l_cPair.Write(l_cStep.m_sBytes);
    }
    l_cPair.CloseServer();
  });
  krsa::SteeringCMD l_cEnd(l_cPair.Client());
  krsa::SimulatorAttribute l_cSettings;
  EXPECT_NE(l_cSettings.ReceiveAttributes(&l_cEnd), krsa::SUCCESS);
  l_cPair.Join();
  ASSERT_EQ(l_cSettings.size(), 2u);
  wxString l_sName, l_sCaption, l_sValue;
  unsigned int l_nGui = 0;
  double l_dMin = 0, l_dMax = 0;
  l_cSettings.GetAttribute(1, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax);
  EXPECT_EQ(l_sCaption, wxT("Second"));
  EXPECT_EQ(l_nGui, 2u);
}

TEST(RecordTransfer, BrokenRowTablesAreRefused) {
  struct Case {
    const char* name;
    std::vector<Step> frames;
  };
  const std::vector<Case> l_aCases = {
      {"a length beyond every limit", Framed(false, U64(1ull << 40))},
      {"a length shorter than the table", Join({Framed(false, U64(8)), Framed(false, U32(0) + U32(0))})},
      {"two rows announced, none listed", Join({Framed(false, U64(12)), Framed(false, U32(2) + U32(0) + U32(0))})},
      {"lists of different lengths",
       Join({Framed(false, U64(16)), Framed(false, U32(1) + U32(1) + I32(4) + U32(0))})},
      {"bytes after the table", Join({Framed(false, U64(16)), Framed(false, U32(0) + U32(0) + U32(0) + U32(9))})},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.name);
    SocketPair l_cPair;
    l_cPair.Play(l_cCase.frames);
    krsa::SteeringCMD l_cEnd(l_cPair.Client());
    krsa::ResultMatrixInfo l_cInfo(1);
    l_cInfo.SetRowInfo(0, 3, krsa::RM_COLORED_PLACE);
    EXPECT_EQ(l_cInfo.ReceiveValue(&l_cEnd), krsa::FAILURE);
    unsigned int l_nPosition = 0;
    krsa::RM_ROW_TYPE l_eType = krsa::RM_UNFOLDED_PLACE;
    l_cInfo.GetRowInfo(0, l_nPosition, l_eType);
    EXPECT_EQ(l_cInfo.GetRowCount(), 1u);
    EXPECT_EQ(l_nPosition, 3u);
    EXPECT_EQ(l_eType, krsa::RM_COLORED_PLACE);
  }
}
