// Every request of the steering client against a scripted peer: the exact values it sends, in
// order, with the records in their key order, and what it makes of the answers.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ClientHarness.h"
#include "RecordFixtures.h"
#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <krsa/helper/SimulatorAttribute.h>

using namespace steering_test;
using krsa::SteeringClient;

namespace {

// One row of the request table. Cases() builds the rows and EachRequestTravelsExactly walks them:
// the script plays the peer, run drives the client against it, and what run returns is compared
// with expected. l_Add fills the fields by position, so a change in their order must be made there
// too.
struct RequestCase {
  // Number that opens the request. Rows may share one, as pause, resume and stop do under 1; the
  // test only demands that each number from 1 to 36 has a row.
  unsigned int code;
  const char* call;
  // The client uploads MakeSmallModel() first, so that it has a current model.
  bool withModel;
  // Seen from the peer: the In steps are what the client must send, the Out steps are what the
  // peer answers. Their order is the order on the connection.
  Script script;
  // Makes the call, checks what it gave back and returns the call's result.
  std::function<int(SteeringClient&)> run;
  // Result code of the call itself. Values that the call hands back through its arguments are
  // checked inside run.
  int expected;
};

// Packs start, end and step into one string of 3 x 8 = 24 bytes, which the script handles as a
// single value and not as three.
std::string Interval(double p_dStart, double p_dEnd, double p_dStep) {
  return F64(p_dStart) + F64(p_dEnd) + F64(p_dStep);
}

// Joins the doubles without a count in front. A request that needs a count or the dimensions
// states them in steps of their own before this block.
std::string Doubles(std::initializer_list<double> p_ad) {
  std::string l_s;
  for (double l_d : p_ad) l_s += F64(l_d);
  return l_s;
}

std::vector<RequestCase> Cases() {
  std::vector<RequestCase> l_a;
  // Puts a row together. The script and the call are taken by value and moved into the row, and
  // the expected result may be left out when it is SUCCESS.
  auto l_Add = [&](unsigned int p_nCode, const char* p_sCall, bool p_bModel, Script p_cScript,
                   std::function<int(SteeringClient&)> p_fRun, int p_nExpected = krsa::SUCCESS) {
    l_a.push_back({p_nCode, p_sCall, p_bModel, std::move(p_cScript), std::move(p_fRun), p_nExpected});
  };

  // Request 1 carries a command type after its code: 1 pauses, 2 resumes, 3 starts, 4 stops and 5
  // restarts. The types 7 and 9 below show that Send_CMD passes on the number it is given.
  l_Add(1, "CMD_Pause", false, Script().InCode(1).In(U32(1)), [](SteeringClient& c) { return c.CMD_Pause(); });
  l_Add(1, "CMD_Resume", false, Script().InCode(1).In(U32(2)), [](SteeringClient& c) { return c.CMD_Resume(); });
  l_Add(1, "CMD_Stop", false, Script().InCode(1).In(U32(4)), [](SteeringClient& c) { return c.CMD_Stop(); });
  l_Add(1, "Send_CMD(type)", false, Script().InCode(1).In(U32(7)), [](SteeringClient& c) { return c.Send_CMD(7); });
  // The optional value follows the type as a double in a step of its own; the row above shows that
  // nothing follows when it is left out.
  l_Add(1, "Send_CMD(type, value)", false, Script().InCode(1).In(U32(9)).In(F64(2.5)),
        [](SteeringClient& c) { return c.Send_CMD(9, 2.5); });
  // Start and restart share one layout, the type, the simulator name and then the interval as one
  // block. They differ in the type, 3 against 5, so the rows use different intervals as well.
  l_Add(1, "CMD_Start", false, Script().InCode(1).In(U32(3)).InString("Euler").In(Interval(0, 100, 1)),
        [](SteeringClient& c) { return c.CMD_Start(wxT("Euler"), 0.0, 100.0, 1.0); });
  l_Add(1, "CMD_Restart", false, Script().InCode(1).In(U32(5)).InString("Euler").In(Interval(2, 4, 0.5)),
        [](SteeringClient& c) { return c.CMD_Restart(wxT("Euler"), 2.0, 4.0, 0.5); });

  // The list starts out empty and must hold both names in the order in which the peer sent them.
  l_Add(2, "GetRuningModelNames", false, Script().InCode(2).OutTextList({"net", "other"}), [](SteeringClient& c) {
    std::vector<wxString> l_as;
    int l_n = c.GetRuningModelNames(l_as);
    EXPECT_EQ(l_as, std::vector<wxString>({wxT("net"), wxT("other")}));
    return l_n;
  });
  // 2 x 7 doubles are 112 bytes: the block travels compressed.
  std::string l_sBlock;
  for (int i = 0; i < 14; ++i) l_sBlock += F64(i);
  l_Add(3, "ReadResultMatrix", false, Script().InCode(3).Out(U64(2)).Out(U64(7)).Out(l_sBlock),
        [](SteeringClient& c) {
          krsa::DoubleMatrix l_aad;
          int l_n = c.ReadResultMatrix(l_aad);
          EXPECT_EQ(l_aad.size(), 2u);
          // A failed EXPECT does not end the call, so the size is tested again before the second
          // row is indexed.
          if (l_aad.size() == 2) {
            // Cell i of the block holds the number i and the rows lie one after the other, so row
            // 1 begins at 1 x 7 = 7 and ends at 13. Swapped dimensions would not give this row.
            EXPECT_EQ(l_aad[1], std::vector<double>({7, 8, 9, 10, 11, 12, 13}));
          }
          return l_n;
        });
  // The row count comes before the column count. With 1 x 2 doubles the block has 16 bytes, so
  // this row covers the short block where the one above covers the long one.
  l_Add(4, "ReadRateMatrix", false, Script().InCode(4).Out(U64(1)).Out(U64(2)).Out(Doubles({0.5, 1.5})),
        [](SteeringClient& c) {
          krsa::DoubleMatrix l_aad;
          int l_n = c.ReadRateMatrix(l_aad);
          EXPECT_EQ(l_aad, krsa::DoubleMatrix({{0.5, 1.5}}));
          return l_n;
        });
  l_Add(5, "WriteResultMatrix", false, Script().InCode(5).In(U64(2)).In(U64(2)).In(Doubles({1, 2, 4, 5})),
        [](SteeringClient& c) {
          // The rows differ in length on purpose. The script expects 2 rows of 2 columns and the
          // cells 1, 2, 4, 5, so the 6 must not be sent; otherwise the block would no longer fit
          // the dimensions announced before it.
          krsa::DoubleMatrix l_aad = {{1, 2}, {4, 5, 6}};
          return c.WriteResultMatrix(l_aad);
        });

  l_Add(6, "Initialize(model)", false, UploadSmallModel(), [](SteeringClient& c) {
    // release() gives up the test's ownership, so the client gets a bare pointer and nothing in
    // this row deletes the model.
    int l_n = c.Initialize(MakeSmallModel().release());
    EXPECT_NE(c.GetModel(), nullptr);
    return l_n;
  });
  // One call leads to two requests: the client sends 24, reads the answer, and goes on with 6 by
  // itself. The view count of 0 means that no view block follows, but the active view is still
  // sent, and the client must close the exchange with its acknowledgement.
  l_Add(24, "Initialize(index) of a coloured model", false,
        Script()
            .InCode(24)
            .Out(U32(3))
            .InCode(6)
            .In(U32(2), "option: running model")
            .In(I32(2), "index")
            .Out(U32(1), "model type")
            .OutBlock(Block(ColoredModelAttributes()), "coloured model")
            .Out(U32(0), "view count")
            .Out(U32(0), "active view")
            .In(U32(1), "acknowledgement"),
        [](SteeringClient& c) {
          int l_n = c.Initialize(2);
          // The model type 1 in the answer has to produce the coloured class. The cast yields null
          // for any other class, and the check below keeps the attributes from being read through
          // that null.
          krsa::ColoredModel* l_pcModel = dynamic_cast<krsa::ColoredModel*>(c.GetModel());
          EXPECT_NE(l_pcModel, nullptr);
          if (l_pcModel != nullptr) {
            ExpectAttributes(*l_pcModel, ColoredModelAttributes());
          }
          return l_n;
        });
  // The upload gives the client a first model, so that the change has something to replace. The
  // index goes out after the code, and then the peer sends the new model in the steps of
  // SendSmallModel().
  l_Add(7, "_ChangeCurrentModel", true, Script().InCode(7).In(U32(1)).Append(SendSmallModel()),
        [](SteeringClient& c) {
          // Kept only to compare addresses after the change; it is not followed again.
          krsa::Model* l_pcOld = c.GetModel();
          int l_n = c._ChangeCurrentModel(1);
          EXPECT_NE(c.GetModel(), l_pcOld);
          ExpectAttributes(*c.GetModel(), SmallModelAttributes());
          EXPECT_EQ(c.GetModel()->GetModelViews()->size(), 1u);
          return l_n;
        });
  l_Add(8, "ReadSimulatorState", false, Script().InCode(8).Out(I32(3)), [](SteeringClient& c) {
    int l_nState = 0;
    int l_n = c.ReadSimulatorState(l_nState);
    EXPECT_EQ(l_nState, 3);
    return l_n;
  });
  // Needs a current model, because the interval goes to two places: the caller's three variables
  // and the output start, end and sampling size of the model. The peer sends it as one block of 24
  // bytes.
  l_Add(9, "ReadSimulationInterval", true, Script().InCode(9).Out(Interval(5, 50, 0.5)), [](SteeringClient& c) {
    double l_dStart = 0, l_dEnd = 0, l_dStep = 0;
    int l_n = c.ReadSimulationInterval(l_dStart, l_dEnd, l_dStep);
    EXPECT_EQ(l_dEnd, 50.0);
    EXPECT_EQ(c.GetModel()->GetOutputStartPoint(), 5.0);
    EXPECT_EQ(c.GetModel()->GetOutputEndPoint(), 50.0);
    EXPECT_EQ(c.GetModel()->GetOutputSamplingSize(), 0.5);
    return l_n;
  });
  // A category is its name, its net type as a signed number and its list of simulators. The second
  // one has an empty list, so the reader must cope with a list without entries at the end of the
  // answer.
  Script l_cCategories = Script()
                             .Out(U32(2), "category count")
                             .OutString("Stochastic")
                             .Out(I32(1))
                             .OutTextList({"Gillespie", "Tau"})
                             .OutString("Continuous")
                             .Out(I32(2))
                             .OutTextList({});
  l_Add(10, "ReadAvailableSimulators", false, Script().InCode(10).Append(l_cCategories), [](SteeringClient& c) {
    std::vector<krsa::KR_SimulatorCategory> l_ac;
    int l_n = c.ReadAvailableSimulators(l_ac);
    EXPECT_EQ(l_ac.size(), 2u);
    // Guards the indexing below, since a wrong size is reported without leaving the call.
    if (l_ac.size() == 2) {
      EXPECT_EQ(l_ac[0].m_sCategoryName, wxT("Stochastic"));
      EXPECT_EQ(l_ac[0].m_nNetType, 1);
      EXPECT_EQ(l_ac[0].m_asSimulatorNames, std::vector<wxString>({wxT("Gillespie"), wxT("Tau")}));
      EXPECT_TRUE(l_ac[1].m_asSimulatorNames.empty());
    }
    return l_n;
  });
  // The same layout in the other direction. The empty simulator name must travel as an entry of
  // its own, so the list still has two texts.
  l_Add(11, "WriteAvailableSimulators", false,
        Script().InCode(11).In(U32(1)).InString("Hybrid").In(I32(3)).InTextList({"HRK", ""}),
        [](SteeringClient& c) { return c.WriteAvailableSimulators({{wxT("Hybrid"), 3, {wxT("HRK"), wxT("")}}}); });
  l_Add(12, "ReadCurrentSimulatorName", false, Script().InCode(12).OutString("Continuous").OutString("Euler"),
        [](SteeringClient& c) {
          wxString l_sCategory, l_sSimulator;
          int l_n = c.ReadCurrentSimulatorName(l_sCategory, l_sSimulator);
          // Joining the two names lets one comparison check both, and names returned in the wrong
          // order would fail it.
          EXPECT_EQ(l_sCategory + wxT("/") + l_sSimulator, wxT("Continuous/Euler"));
          return l_n;
        });
  // The uploaded model already has one view, as the count of 1 in the WriteModelViews row shows.
  // Finding 2 views afterwards and not 3 means that the received views replace the old ones. The
  // active view 1 is an index, so it names the second view.
  l_Add(13, "ReadModelViews", true,
        Script().InCode(13).Out(U32(2)).OutBlock(Block(ViewAttributes())).OutBlock(Block(ViewAttributes()))
            .Out(U32(1), "active view").In(U32(1), "acknowledgement"),
        [](SteeringClient& c) {
          int l_n = c.ReadModelViews();
          EXPECT_EQ(c.GetModel()->GetModelViews()->size(), 2u);
          EXPECT_EQ(c.GetModel()->GetActiveView(), 1u);
          return l_n;
        });
  // The counterpart of the row above: count, view blocks and active view go out, and this time the
  // peer acknowledges with a 1 that the client must read.
  l_Add(14, "WriteModelViews", true,
        Script().InCode(14).In(U32(1)).InBlock(Block(ViewAttributes())).In(U32(0)).Out(U32(1)),
        [](SteeringClient& c) { return c.WriteModelViews(); });
  l_Add(15, "ReadModelStatistics", false,
        Script().InCode(15).OutBlock(Block(StateAttributes("Euler", 1, "Continuous", 50.0, 12.5, 3, 2))),
        [](SteeringClient& c) {
          krsa::ModelRuntimeState l_cState;
          int l_n = c.ReadModelStatistics(l_cState);
          ExpectAttributes(l_cState, StateAttributes("Euler", 1, "Continuous", 50.0, 12.5, 3, 2));
          return l_n;
        });
  // The position travels first, as 64 bits, and the new value follows as a double in a separate
  // step. Request 17 has the same layout for places.
  l_Add(16, "ChangeCurrentParameterValues", false, Script().InCode(16).In(U64(0)).In(F64(4.5)),
        [](SteeringClient& c) { return c.ChangeCurrentParameterValues(0, 4.5); });
  l_Add(17, "ChangeCurrentPlaceValues", false, Script().InCode(17).In(U64(1)).In(F64(7.0)),
        [](SteeringClient& c) { return c.ChangeCurrentPlaceValues(1, 7.0); });
  // The answer is a count and then the values in one block. They must arrive both in the caller's
  // vector and in the current model, which is why a model is uploaded first.
  l_Add(18, "ReadCurrentParameterValues", true, Script().InCode(18).Out(U64(1)).Out(F64(9.0)),
        [](SteeringClient& c) {
          std::vector<double> l_ad;
          int l_n = c.ReadCurrentParameterValues(l_ad);
          EXPECT_EQ(l_ad, std::vector<double>({9.0}));
          EXPECT_EQ(c.GetModel()->GetCurrentParameterValues(), std::vector<double>({9.0}));
          return l_n;
        });
  // Works like request 18, but the values become the current marking of the model.
  l_Add(19, "ReadCurrentPlaceValues", true, Script().InCode(19).Out(U64(2)).Out(Doubles({1.0, 2.0})),
        [](SteeringClient& c) {
          std::vector<double> l_ad;
          int l_n = c.ReadCurrentPlaceValues(l_ad);
          EXPECT_EQ(c.GetModel()->GetCurrentMarking(), std::vector<double>({1.0, 2.0}));
          return l_n;
        });
  // A refusal is an answer, not a failure: the caller looks at both.
  l_Add(20, "RemoveModel", false, Script().InCode(20).InString("net").Out(I32(0)), [](SteeringClient& c) {
    // Starts at 5 so that the 0 found afterwards can only have come from the peer, while the call
    // itself still returns SUCCESS.
    int l_nAnswer = 5;
    int l_n = c.RemoveModel(wxT("net"), l_nAnswer);
    EXPECT_EQ(l_nAnswer, 0);
    return l_n;
  });
  // The wire order is not the argument order of AddAttribute. The caption goes first, then GUI
  // type, maximum, minimum, attribute name, possible values and current value. The limits 0.0 and
  // 1.0 differ, so sending the minimum before the maximum would be noticed.
  l_Add(21, "SendSimulatorSetting", false,
        Script()
            .InCode(21)
            .InString("Euler")
            .In(U32(1), "setting count")
            .InString("Step size")
            .In(U32(1), "GUI_TYPE")
            .In(F64(1.0), "MAX_VALUE")
            .In(F64(0.0), "MIN_VALUE")
            .InString("STEP")
            .InTextList({"0.1", "0.2"})
            .InString("0.1"),
        [](SteeringClient& c) {
          krsa::SimulatorAttribute l_cSettings;
          l_cSettings.AddAttribute(wxT("STEP"), wxT("Step size"), wxT("0.1"), 1, 0.0, 1.0);
          // The 0 is the index of the attribute added just above, so this call has to come after
          // AddAttribute.
          l_cSettings.SetPossibleValues(0, {wxT("0.1"), wxT("0.2")});
          return c.SendSimulatorSetting(wxT("Euler"), &l_cSettings);
        });
  // Only the simulator name goes out; the settings come back in the order in which request 21
  // sends them. The list of possible values is empty, and the current value must still be read
  // from the right place after it.
  l_Add(22, "ReceiveSimulatorSetting", false,
        Script()
            .InCode(22)
            .InString("Euler")
            .Out(U32(1))
            .OutString("Exact")
            .Out(U32(2))
            .Out(F64(1.0))
            .Out(F64(0.0))
            .OutString("EXACT")
            .OutTextList({})
            .OutString("1"),
        [](SteeringClient& c) {
          krsa::SimulatorAttribute l_cSettings;
          int l_n = c.ReceiveSimulatorSetting(wxT("Euler"), &l_cSettings);
          wxString l_sName, l_sCaption, l_sValue;
          unsigned int l_nGui = 0;
          double l_dMin = 0, l_dMax = 0;
          EXPECT_TRUE(l_cSettings.GetAttribute(0, l_sName, l_sCaption, l_sValue, l_nGui, l_dMin, l_dMax));
          EXPECT_EQ(l_sName + wxT("|") + l_sCaption + wxT("|") + l_sValue, wxT("EXACT|Exact|1"));
          EXPECT_EQ(l_nGui, 2u);
          return l_n;
        });
  // The records travel as one block with its size in bytes in front, as 64 bits: seven numbers of
  // 4 bytes make 7 x 4 = 28. A change in the number of fields must change this size too.
  l_Add(23, "UpdateResultMatrixInfo", false,
        Script().InCode(23).In(U64(28)).In(ByteWriter().U32(2).U32(2).U32(5).U32(0).U32(2).U32(1).U32(2)),
        [](SteeringClient& c) {
          krsa::ResultMatrixInfo l_cInfo(2);
          l_cInfo.SetRowInfo(0, 5, krsa::RM_COLORED_PLACE);
          l_cInfo.SetRowInfo(1, 0, krsa::RM_UNFOLDED_TRANSITION);
          return c.UpdateResultMatrixInfo(&l_cInfo);
        });
  l_Add(25, "ReceiveErrorMessage", false, Script().InCode(25).OutString("bad step"), [](SteeringClient& c) {
    wxString l_s;
    int l_n = c.ReceiveErrorMessage(l_s);
    EXPECT_EQ(l_s, wxT("bad step"));
    return l_n;
  });
  l_Add(26, "ChanageSimulatorSpeed", false, Script().InCode(26).In(U32(5)),
        [](SteeringClient& c) { return c.ChanageSimulatorSpeed(5); });
  // The count goes first, then all positions together in one block of 64-bit numbers.
  l_Add(27, "SendSteeredParamPositions", false, Script().InCode(27).In(U64(2)).In(U64(1) + U64(3)),
        [](SteeringClient& c) { return c.SendSteeredParamPositions({1, 3}); });
  // With no positions the request ends after the count 0. No empty block follows, so a peer that
  // waited for one would hang.
  l_Add(28, "SendSteeredPlacePositions (none)", false, Script().InCode(28).In(U64(0)),
        [](SteeringClient& c) { return c.SendSteeredPlacePositions({}); });
  l_Add(29, "ReceiveSteeredParamPositions", false, Script().InCode(29).Out(U64(2)).Out(U64(4) + U64(6)),
        [](SteeringClient& c) {
          // The vector holds a 9 beforehand to show that the answer replaces its contents and is
          // not appended to them.
          std::vector<unsigned long> l_an = {9};
          int l_n = c.ReceiveSteeredParamPositions(l_an);
          EXPECT_EQ(l_an, std::vector<unsigned long>({4, 6}));
          return l_n;
        });
  l_Add(30, "ReceiveSteeredPlacePositions (none)", false, Script().InCode(30).Out(U64(0)), [](SteeringClient& c) {
    // The old 9 must be gone here too, although an answer with the count 0 brings no values to
    // overwrite it.
    std::vector<unsigned long> l_an = {9};
    int l_n = c.ReceiveSteeredPlacePositions(l_an);
    EXPECT_TRUE(l_an.empty());
    return l_n;
  });
  // The two reset requests consist of their code alone, and the client sends them without having a
  // current model.
  l_Add(31, "ResetParameterValues", false, Script().InCode(31), [](SteeringClient& c) { return c.ResetParameterValues(); });
  l_Add(32, "ResetMarkingValues", false, Script().InCode(32), [](SteeringClient& c) { return c.ResetMarkingValues(); });
  // The text has 9 bytes but 7 characters, since both accented letters take two bytes in UTF-8.
  // The percent sign must come through unchanged, as plain text.
  l_Add(33, "ReadLogMessage", false, Script().InCode(33).OutString("\xC3\xA9t\xC3\xA9 50%"), [](SteeringClient& c) {
    wxString l_s;
    int l_n = c.ReadLogMessage(l_s);
    EXPECT_EQ(l_s, wxString::FromUTF8("\xC3\xA9t\xC3\xA9 50%"));
    return l_n;
  });
  l_Add(34, "WriteCurrentSimulatorName", false, Script().InCode(34).InString("Continuous").InString("Euler"),
        [](SteeringClient& c) { return c.WriteCurrentSimulatorName(wxT("Continuous"), wxT("Euler")); });
  // A negative state shows that the number is sent as a signed 32-bit value.
  l_Add(35, "WriteSimulatorState", false, Script().InCode(35).In(I32(-3)),
        [](SteeringClient& c) { return c.WriteSimulatorState(-3); });
  l_Add(36, "WriteModelStatistics", false,
        Script().InCode(36).InBlock(Block(StateAttributes("RK", 0, "ODE", 10.0, 2.0, 1, 3))), [](SteeringClient& c) {
          // The attributes are not set in the key order in which the block lists them. The second
          // argument of StateAttributes has no setter call here, so its 0 must be what a new state
          // object already holds.
          krsa::ModelRuntimeState l_cState;
          l_cState.SetAttributeValue(wxT("CURRENT_SIMULATOR_ALGORITHM"), wxT("RK"));
          l_cState.SetAttributeValue(wxT("SIMULATOR_CATEGORY"), wxT("ODE"));
          l_cState.SetAttributeValue(wxT("SIMULATOR_PROGRESS"), 10.0);
          l_cState.SetAttributeValue(wxT("SIMULATOR_RUNTIME"), 2.0);
          l_cState.SetAttributeValue(wxT("SIMULATOR_SPEED"), 1);
          l_cState.SetAttributeValue(wxT("SIMULATOR_STATE"), 3);
          return c.WriteModelStatistics(l_cState);
        });
  return l_a;
}

}  // namespace

// Plays each row of Cases() through Walk and gathers the request numbers. A row passes when the
// call returns the expected code, the connection is still up afterwards and Walk has no deviation
// from the script to report.
TEST(ClientRequests, EachRequestTravelsExactly) {
  std::set<unsigned int> l_anCodes;
  for (const RequestCase& l_cCase : Cases()) {
    SCOPED_TRACE(std::to_string(l_cCase.code) + " " + l_cCase.call);
    // A set, so several rows for one request count once and the closing loop can ask for a count
    // of exactly 1.
    l_anCodes.insert(l_cCase.code);
    std::string l_sProblems = Walk(l_cCase.script, l_cCase.withModel, [&](SteeringClient& p_cClient) {
      EXPECT_EQ(l_cCase.run(p_cClient), l_cCase.expected);
      EXPECT_TRUE(p_cClient.IsConnected());
    });
    EXPECT_EQ(l_sProblems, "");
  }
  // Requests 24 and 6 travel together in both initialisations; the rows are filed under one each.
  for (unsigned int l_nCode = 1; l_nCode <= 36; ++l_nCode) EXPECT_EQ(l_anCodes.count(l_nCode), 1u) << "request " << l_nCode;
}

// The lines by which a server tells of a run another client ended, read back into their parts;
// the texts are written out as a server sends them. Other lines of the server's messages are
// not taken for them.
TEST(ClientRequests, TheLinesOfARunAnotherClientEndedAreReadIntoTheirParts) {
  // When read is false the model, client and how fields are not compared. The rejected lines
  // include near misses: one has nothing where the address belongs, and one goes on with ordinary
  // words instead of an address. The name that contains the sentence shows that the split is made
  // at its last occurrence, not at the first.
  struct Case {
    const char* line;
    bool read;
    const char* model;
    const char* client;
    SteeringClient::RUN_ENDING how;
  } l_aCases[] = {
      {"The run of \"shared\" was stopped by the client at 127.0.0.1:40312.", true, "shared", "127.0.0.1:40312",
       SteeringClient::RUN_STOPPED},
      {"The run of \"shared\" was ended by the client at 127.0.0.1:40312, which restarted it.", true, "shared",
       "127.0.0.1:40312", SteeringClient::RUN_RESTARTED},
      {"The run of \"shared\" was ended by the client at [::1]:5000, which started it again.", true, "shared",
       "[::1]:5000", SteeringClient::RUN_STARTED_AGAIN},
      // A name may hold the words of the line itself.
      {"The run of \"a\" was stopped by the client at b\" was stopped by the client at 10.0.0.1:7.", true,
       "a\" was stopped by the client at b", "10.0.0.1:7", SteeringClient::RUN_STOPPED},
      {"The run of \"ode\" failed at time 2: the step was too large.", false, "", "", SteeringClient::RUN_STOPPED},
      {"the model \"shared\" was refused: it has no places", false, "", "", SteeringClient::RUN_STOPPED},
      {"The run of \"shared\" was stopped by the client at .", false, "", "", SteeringClient::RUN_STOPPED},
      {"The run of \"shared\" was stopped by the client at the end of its time.", false, "", "",
       SteeringClient::RUN_STOPPED},
      {"", false, "", "", SteeringClient::RUN_STOPPED},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.line);
    // The outputs get recognisable values first, so that a rejected line can be shown to leave
    // them alone.
    wxString l_sModel = wxT("kept"), l_sClient = wxT("kept");
    SteeringClient::RUN_ENDING l_eHow = SteeringClient::RUN_STARTED_AGAIN;
    const wxString l_sLine = wxString::FromUTF8(l_rCase.line);
    // An ASSERT, because the checks below only make sense when the line was classified as
    // expected. A failure ends the whole test, so the cases after it are not run.
    ASSERT_EQ(SteeringClient::ReadRunEndedLine(l_sLine, l_sModel, l_sClient, l_eHow), l_rCase.read);
    if (!l_rCase.read) {
      EXPECT_EQ(l_sModel, wxT("kept"));
      EXPECT_EQ(l_eHow, SteeringClient::RUN_STARTED_AGAIN);
      continue;
    }
    EXPECT_EQ(l_sModel.utf8_string(), l_rCase.model);
    EXPECT_EQ(l_sClient.utf8_string(), l_rCase.client);
    EXPECT_EQ(l_eHow, l_rCase.how);
    // The server's line is made by the same rule.
    EXPECT_EQ(SteeringClient::RunEndedLine(l_sModel, l_sClient, l_eHow), l_sLine);
  }
}
