// Small coloured nets opened with File/Open and unfolded through the unfolding dialog by each of
// its engines, as the user starts a simulation or an export: places the library alone would name
// alike, transitions named alike, two function sets of which the simulation window chooses the
// second, reset arcs written to APNN, an inhibitor arc of an empty place, and arcs whose values
// lie outside their places' colour sets and markings of colours outside them, with what Check Net
// says of them. Hand counts, the closed form of a decay and the built-in engine's file are the
// oracles.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/radiobox.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../../ds/colpn/unfolding/EngineNets.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "LogCapture.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColCPNSimulationResults.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "krsim/Simulator.h"
#include "test_simdialog_fixture.h"

namespace unfolding_engines_test {

using ds_test::ColNet;

KR_DS_Netclass* StochasticClass() { return new KR_DS_ColHPN(wxT("Colored Stochastic Petri Net")); }

// The refusal of the net whose transitions t(a,b) and t_1(a) name instances alike.
const char* const kClash =
    "Two transition instances would both be named 't_1_1' in the unfolded net; the second is the binding '1' of "
    "'t_1'.";

// The unfolding dialog's engines, as it lists them.
const char* const kEngines[] = {"Generic (intern)", "Gecode (intern)", "IDD (zelk_util)", "Gecode (zelk_util)"};

using engine_nets::Colliding;
using engine_nets::DECLARATIONS;

// The answer to the unfolding dialog: the engine chosen and Start pressed.
std::function<void(wxDialog*)> StartWith(const std::string& p_sEngine) {
  return [p_sEngine](wxDialog* p_pcDialog) {
    auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
    ASSERT_NE(l_pcUnfolding, nullptr) << p_pcDialog->GetTitle().utf8_string();
    ASSERT_TRUE(l_pcUnfolding->GetEngineBox()->SetStringSelection(wxString::FromUTF8(p_sEngine)));
    gui_test::PressButton(l_pcUnfolding->GetStartButton());
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  };
}

class UnfoldingEngines : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(Start({}));
    Settle();
  }
  void TearDown() override {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) && !l_pcWindow->IsBeingDeleted()) l_pcWindow->Destroy();
    Settle();
    DocumentTest::TearDown();
  }

  // The net written into the test's folder and opened with File/Open; its document, or null.
  KR_MDI_Doc* OpenNet(ColNet& p_rNet, const std::string& p_sFile) {
    const std::string l_sPath = m_cDir.file(p_sFile);
    KR_XmlWriter l_cWriter;
    EXPECT_TRUE(l_cWriter.Write(p_rNet.Graph(), wxString::FromUTF8(l_sPath)));
    const size_t l_nBefore = Docs().size();
    // The menu of the net shown last, or the main window's before any net.
    wxFrame* l_pcFrame = Docs().empty() ? static_cast<wxFrame*>(KR_GUI_Mainframe::GetMainframe())
                                        : static_cast<wxFrame*>(ViewOf(Docs().back())->GetChildframe());
    korvel_test::PushFileAnswer(l_sPath);
    if (!gui_test::ChooseMenuEntry(l_pcFrame, wxID_OPEN)) {
      ADD_FAILURE() << "File/Open is not there";
      return nullptr;
    }
    Settle();
    korvel_test::TakeShownDialogs();
    return Docs().size() == l_nBefore + 1 ? Docs().back() : nullptr;
  }

  // The net's window in front, as a click on it brings it.
  void Activate(KR_MDI_Doc* p_pcDoc) {
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
  }

  // View/Start Simulation-Mode of the net, the engine chosen in the unfolding dialog: the
  // simulation dialog that opened, or null; the boxes shown besides the unfolding dialog in
  // p_psShown.
  KR_DLG_Simulation* Simulate(KR_MDI_Doc* p_pcDoc, const std::string& p_sEngine, std::string* p_psShown) {
    const std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    Activate(p_pcDoc);
    korvel_test::TakeShownDialogs();
    korvel_test::PushDialogAction(StartWith(p_sEngine));
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_SIMULATION));
    Settle();
    p_psShown->clear();
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title != "Unfolding" || !l_rShown.message.empty()) *p_psShown += l_rShown.message + "\n";
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (!l_sBefore.count(l_pcWindow) && !l_pcWindow->IsBeingDeleted())
        if (auto* l_pcDialog = dynamic_cast<KR_DLG_Simulation*>(l_pcWindow)) return l_pcDialog;
    return nullptr;
  }

  // The unfolded net that Simulate gives the simulation dialog with the engine: its places,
  // transitions, arcs and tokens; the dialog is closed again.
  void ExpectSimulated(KR_MDI_Doc* p_pcDoc, const char* p_pchEngine, long p_nPlaces, long p_nTransitions,
                       size_t p_nArcs, double p_dTokens);

  // Edit/Check Net with the boxes of its dialog as they come: the log lines of the check.
  std::string CheckNet(KR_MDI_Doc* p_pcDoc) {
    Activate(p_pcDoc);
    korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
      auto* l_pcCheck = dynamic_cast<KR_DLG_CheckNet*>(p_pcDialog);
      EXPECT_TRUE(l_pcCheck && l_pcCheck->GetSyntaxBox() && l_pcCheck->GetSyntaxBox()->GetValue());
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(p_pcDialog);
      p_pcDialog->ProcessWindowEvent(l_cPress);
    });
    korvel_test::LogCapture l_cLog;
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_CHECK_NET));
    Settle();
    korvel_test::TakeShownDialogs();
    std::string l_sText;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) l_sText += l_rLine.text + "\n";
    return l_sText;
  }

  // File/Export with the routine of that name into p_sStem, the engine chosen in the unfolding
  // dialog when p_sEngine names one (the routine unfolds through it); the file's text, empty
  // when none was written, and the messages of the boxes shown in p_psShown.
  std::string Export(KR_MDI_Doc* p_pcDoc, const std::string& p_sRoutine, const std::string& p_sEngine,
                     const std::string& p_sStem, const std::string& p_sExtension, std::string* p_psShown) {
    const std::string l_sFile = m_cDir.file(p_sStem + "." + p_sExtension);
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcExport = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(l_pcExport, nullptr);
      l_pcExport->GetFilePicker()->SetPath(wxString::FromUTF8(m_cDir.file(p_sStem)));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(p_pcDialog);
      p_pcDialog->ProcessWindowEvent(l_cPress);
    });
    if (!p_sEngine.empty()) korvel_test::PushDialogAction(StartWith(p_sEngine));
    Activate(p_pcDoc);
    korvel_test::TakeShownDialogs();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    Settle();
    p_psShown->clear();
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (!l_rShown.message.empty()) *p_psShown += l_rShown.message + "\n";
    std::ifstream l_cIn(l_sFile);
    std::stringstream l_cText;
    l_cText << l_cIn.rdbuf();
    return l_cText.str();
  }
};

// The unfolded net as the simulation dialog took it.
struct Counts {
  long m_nPlaces = 0, m_nTransitions = 0;
  size_t m_nArcs = 0;
  double m_dTokens = 0;
};

Counts CountsOf(KR_DLG_Simulation* p_pcDialog) {
  Counts l_cCounts;
  auto* l_pcColoured = dynamic_cast<KR_DS_ColoredPNSimulation*>(p_pcDialog);
  if (!l_pcColoured || !l_pcColoured->GetUnfolding()) return l_cCounts;
  const KR_DS_UnfoldedNet& l_rcNet = *l_pcColoured->GetUnfolding();
  l_cCounts.m_nPlaces = l_rcNet.m_nPlaceCount;
  l_cCounts.m_nTransitions = l_rcNet.m_nTransitionCount;
  l_cCounts.m_nArcs = l_rcNet.m_vInputArcs.size() + l_rcNet.m_vOutputArcs.size();
  for (const std::vector<long>& l_rvMarkings : l_rcNet.m_vvnDiscMarkings) l_cCounts.m_dTokens += double(l_rvMarkings.at(0));
  for (const std::vector<double>& l_rvMarkings : l_rcNet.m_vvdContMarkings) l_cCounts.m_dTokens += l_rvMarkings.at(0);
  return l_cCounts;
}

void UnfoldingEngines::ExpectSimulated(KR_MDI_Doc* p_pcDoc, const char* p_pchEngine, long p_nPlaces,
                                       long p_nTransitions, size_t p_nArcs, double p_dTokens) {
  std::string l_sShown;
  KR_DLG_Simulation* l_pcDialog = Simulate(p_pcDoc, p_pchEngine, &l_sShown);
  ASSERT_NE(l_pcDialog, nullptr) << l_sShown;
  const Counts l_cCounts = CountsOf(l_pcDialog);
  EXPECT_EQ(l_cCounts.m_nPlaces, p_nPlaces);
  EXPECT_EQ(l_cCounts.m_nTransitions, p_nTransitions);
  EXPECT_EQ(l_cCounts.m_nArcs, p_nArcs);
  EXPECT_EQ(l_cCounts.m_dTokens, p_dTokens);
  l_pcDialog->Close(true);
  Settle();
}

TEST_F(UnfoldingEngines, PlacesNamedAlikeUnfoldToTheHandCountedNetAndTransitionsNamedAlikeAreRefused) {
  ColNet l_cApart(StochasticClass(), DECLARATIONS);
  Colliding(l_cApart, wxT("u"));
  KR_MDI_Doc* l_pcApart = OpenNet(l_cApart, "apart.colspn");
  ASSERT_NE(l_pcApart, nullptr);
  ColNet l_cClash(StochasticClass(), DECLARATIONS);
  Colliding(l_cClash, wxT("t"));
  KR_MDI_Doc* l_pcClash = OpenNet(l_cClash, "clash.colspn");
  ASSERT_NE(l_pcClash, nullptr);
  for (const char* l_pchEngine : kEngines) {
    SCOPED_TRACE(l_pchEngine);
    // P's four pairs with a token each, P_1's two colours with three, D and E; four instances
    // of u and two of t_1, each with an arc in and one out.
    ExpectSimulated(l_pcApart, l_pchEngine, 8, 6, 12, 10);
    std::string l_sShown;
    EXPECT_EQ(Simulate(l_pcClash, l_pchEngine, &l_sShown), nullptr);
    EXPECT_EQ(l_sShown, std::string(kClash) + "\n");
  }
  // The export that writes the library's own unfolding: the places apart, the clash refused.
  std::string l_sShown;
  const std::string l_sApart = Export(l_pcApart, "Export to ANDL using zelk_util", "", "apart", "andl", &l_sShown);
  for (const char* l_pchPlace : {"P__1_1_", "P__1_2_", "P__2_1_", "P__2_2_", "P_1_1", "P_1_2", "D_dot", "E_dot"})
    EXPECT_TRUE(std::regex_search(l_sApart, std::regex(std::string("\\b") + l_pchPlace + " = "))) << l_pchPlace << " in\n" << l_sApart;
  EXPECT_EQ(Export(l_pcClash, "Export to ANDL using zelk_util", "", "clash", "andl", &l_sShown), "");
  EXPECT_NE(l_sShown.find(kClash), std::string::npos) << l_sShown;
}

TEST_F(UnfoldingEngines, TheFunctionSetChosenAfterTheUnfoldingIsTheSetSimulated) {
  ColNet l_cNet(new KR_DS_ColCPN, DECLARATIONS);
  engine_nets::Decay(l_cNet);
  KR_MDI_Doc* l_pcDoc = OpenNet(l_cNet, "decay.colcpn");
  ASSERT_NE(l_pcDoc, nullptr);
  for (const char* l_pchEngine : kEngines)
    for (int l_nSet : {0, 1}) {
      SCOPED_TRACE(std::string(l_pchEngine) + (l_nSet ? ", Fast" : ", Main"));
      std::string l_sShown;
      auto* l_pcDialog = dynamic_cast<KR_DLG_ColCPNSimulationResults*>(Simulate(l_pcDoc, l_pchEngine, &l_sShown));
      ASSERT_NE(l_pcDialog, nullptr) << l_sShown;
      // The function set is chosen in the window's set rows, after the net was unfolded.
      wxChoice* l_pcFunctions = nullptr;
      for (const KR_DLG_ColSetRow& l_rRow : l_pcDialog->GetSetRows())
        if (l_rRow.m_sList == wxT("FunctionList")) l_pcFunctions = l_rRow.m_pcChoice;
      ASSERT_NE(l_pcFunctions, nullptr);
      ASSERT_EQ(l_pcFunctions->GetCount(), 2u);
      EXPECT_EQ(l_pcFunctions->GetString(1), wxT("Fast"));
      l_pcFunctions->SetSelection(l_nSet);
      wxCommandEvent l_cChoose(wxEVT_CHOICE, l_pcFunctions->GetId());
      l_cChoose.SetEventObject(l_pcFunctions);
      l_pcFunctions->ProcessWindowEvent(l_cChoose);
      korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
      // Over the window's interval, 0 to 100: S_a(t) = 10 e^(-k_a t).
      const double l_dFactor = l_nSet ? 10 : 1;
      const double l_dExpected = 10 * std::exp(-0.01 * l_dFactor * 100) + 10 * std::exp(-0.02 * l_dFactor * 100);
      const std::vector<wxString>& l_asColoured = l_pcDialog->GetColPlaceNames();
      const auto l_itS = std::find(l_asColoured.begin(), l_asColoured.end(), wxT("S"));
      ASSERT_NE(l_itS, l_asColoured.end());
      ASSERT_FALSE(l_pcDialog->GetColPlaceMatrix().empty());
      EXPECT_NEAR(l_pcDialog->GetColPlaceMatrix().back()[size_t(l_itS - l_asColoured.begin())], l_dExpected,
                  1e-3 * l_dExpected);
      // The set is the net's until it is chosen again.
      l_pcFunctions->SetSelection(0);
      l_pcFunctions->ProcessWindowEvent(l_cChoose);
      l_pcDialog->Close(true);
      Settle();
    }
}

// The weights of the arcs of an APNN text by type: "resetarc" 2 (1;1) and so on.
std::map<std::string, std::string> ArcWeights(const std::string& p_sText) {
  std::map<std::string, std::string> l_mWeights;
  const std::regex l_cArc(R"(\\weight\{([^}]*)\} \\type\{([^}]*)\})");
  for (auto l_it = std::sregex_iterator(p_sText.begin(), p_sText.end(), l_cArc); l_it != std::sregex_iterator(); ++l_it)
    l_mWeights[(*l_it)[2]] += (*l_it)[1].str() + ";";
  return l_mWeights;
}

TEST_F(UnfoldingEngines, AResetArcIsWrittenWithTheSameWeightByEveryEngine) {
  ColNet l_cNet(StochasticClass(), DECLARATIONS);
  engine_nets::Resets(l_cNet);
  KR_MDI_Doc* l_pcDoc = OpenNet(l_cNet, "resets.colspn");
  ASSERT_NE(l_pcDoc, nullptr);
  for (size_t l_nEngine = 0; l_nEngine < std::size(kEngines); ++l_nEngine) {
    SCOPED_TRACE(kEngines[l_nEngine]);
    std::string l_sShown;
    const std::string l_sText = Export(l_pcDoc, "Export to APNN ", kEngines[l_nEngine],
                                       "resets" + std::to_string(l_nEngine), "apnn", &l_sShown);
    ASSERT_FALSE(l_sText.empty());
    // Two instances of t, each taking one token of P, emptying and reading its instance of Q.
    EXPECT_EQ(ArcWeights(l_sText),
              (std::map<std::string, std::string>{{"ordinary", "1;1;"}, {"readarc", "3;3;"}, {"resetarc", "1;1;"}}));
  }
}

// P over 1-3 holding each colour once; T takes v of 2-5 from it and gives v to Q over 2-5 (in
// the bounded net), or takes a and gives a+1 to Q over 1-3 (in the refused one).
// A stochastic T fires at rate 1.
void ArcValues(ColNet& p_rNet, bool p_bRefused, bool p_bStochastic) {
  KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcQ = p_rNet.Place(wxT("Q"), p_bRefused ? wxT("I") : wxT("V"), {});
  KR_DS_Node* l_pcT =
      p_rNet.Transition(wxT("T"), wxT(""), p_bStochastic ? ds_test::Rows{{wxT("true"), wxT("1")}} : ds_test::Rows{});
  p_rNet.Arc(l_pcP, l_pcT, p_bRefused ? wxT("a") : wxT("v"));
  p_rNet.Arc(l_pcT, l_pcQ, p_bRefused ? wxT("a+1") : wxT("v"));
}

const wxChar* const kBoundsDeclarations = wxT(R"(
    colorset: I | int | 1-3
    colorset: V | int | 2-5
    variable: a | I
    variable: v | V
)");

// What the engines and Check Net say of the refused net: the built-in engines in the
// unfolding's failure box, the library in a box of its own.
const char* const kOutside =
    "he arc between the transition 'T' and the place 'Q' is inscribed 'a+1', which gives the value '4' under a "
    "binding the transition can fire with, and '4' is not a colour of the place's colour set 'I'.";

TEST_F(UnfoldingEngines, AnArcsValuesOutsideItsPlacesSetMakeNoInstanceOrAreRefusedInABox) {
  ColNet l_cBounded(StochasticClass(), kBoundsDeclarations);
  ArcValues(l_cBounded, false, true);
  KR_MDI_Doc* l_pcBounded = OpenNet(l_cBounded, "bounded.colspn");
  ASSERT_NE(l_pcBounded, nullptr);
  ColNet l_cRefused(StochasticClass(), kBoundsDeclarations);
  ArcValues(l_cRefused, true, true);
  KR_MDI_Doc* l_pcRefused = OpenNet(l_cRefused, "refused.colspn");
  ASSERT_NE(l_pcRefused, nullptr);
  // The same two nets as coloured place/transition nets, for the export to a Petri net.
  ColNet l_cBoundedPT(new KR_DS_ColPT, kBoundsDeclarations);
  ArcValues(l_cBoundedPT, false, false);
  KR_MDI_Doc* l_pcBoundedPT = OpenNet(l_cBoundedPT, "bounded.colpn");
  ASSERT_NE(l_pcBoundedPT, nullptr);
  ColNet l_cRefusedPT(new KR_DS_ColPT, kBoundsDeclarations);
  ArcValues(l_cRefusedPT, true, false);
  KR_MDI_Doc* l_pcRefusedPT = OpenNet(l_cRefusedPT, "refused.colpn");
  ASSERT_NE(l_pcRefusedPT, nullptr);

  const std::string l_sBoundedCheck = CheckNet(l_pcBounded);
  EXPECT_NE(l_sBoundedCheck.find(" No errors found. "), std::string::npos) << l_sBoundedCheck;
  const std::string l_sRefusedCheck = CheckNet(l_pcRefused);
  EXPECT_NE(l_sRefusedCheck.find(std::string("T") + kOutside), std::string::npos) << l_sRefusedCheck;
  EXPECT_NE(l_sRefusedCheck.find(" Errors found. "), std::string::npos) << l_sRefusedCheck;

  for (size_t l_nEngine = 0; l_nEngine < std::size(kEngines); ++l_nEngine) {
    const std::string l_sEngine = kEngines[l_nEngine];
    SCOPED_TRACE(l_sEngine);
    const bool l_bLibrary = l_sEngine.find("zelk_util") != std::string::npos;
    const std::string l_sBox = (l_bLibrary ? "The net cannot be unfolded: t" : "T") + std::string(kOutside);
    // T_2 and T_3 take P's tokens 2 and 3: two instances with an arc in and one out, on P's and
    // Q's instances 2 and 3; v = 4 and 5 would take what P never holds.
    std::string l_sShown;
    KR_DLG_Simulation* l_pcDialog = Simulate(l_pcBounded, l_sEngine, &l_sShown);
    ASSERT_NE(l_pcDialog, nullptr) << l_sShown;
    const Counts l_cCounts = CountsOf(l_pcDialog);
    EXPECT_EQ(l_cCounts.m_nPlaces, 4);
    EXPECT_EQ(l_cCounts.m_nTransitions, 2);
    EXPECT_EQ(l_cCounts.m_nArcs, 4u);
    l_pcDialog->Close(true);
    Settle();
    EXPECT_EQ(Simulate(l_pcRefused, l_sEngine, &l_sShown), nullptr);
    EXPECT_NE(l_sShown.find(l_sBox), std::string::npos) << l_sShown;
    // The unfolded net written as a Petri net has the two instances alone.
    const std::string l_sNet = Export(l_pcBoundedPT, "Export to Petri Net", l_sEngine,
                                      "bounded" + std::to_string(l_nEngine), "pn", &l_sShown);
    EXPECT_NE(l_sNet.find("T_2"), std::string::npos) << l_sShown;
    EXPECT_NE(l_sNet.find("T_3"), std::string::npos);
    EXPECT_EQ(l_sNet.find("T_4"), std::string::npos);
    EXPECT_EQ(l_sNet.find("T_5"), std::string::npos);
    EXPECT_EQ(Export(l_pcRefusedPT, "Export to Petri Net", l_sEngine, "refused" + std::to_string(l_nEngine), "pn",
                     &l_sShown),
              "");
    EXPECT_NE(l_sShown.find(l_sBox), std::string::npos) << l_sShown;
    // The unfolded net written as ANDL text through the dialog, alike.
    const std::string l_sAndl = Export(l_pcBounded, "Export to ANDL (Tovrane & Pelund)", l_sEngine,
                                       "bounded" + std::to_string(l_nEngine), "andl", &l_sShown);
    EXPECT_TRUE(std::regex_search(l_sAndl, std::regex("\\bT_3\\b"))) << l_sAndl << l_sShown;
    EXPECT_FALSE(std::regex_search(l_sAndl, std::regex("\\bT_[45]\\b"))) << l_sAndl;
  }
  // The library's own ANDL text.
  std::string l_sShown;
  const std::string l_sText = Export(l_pcBounded, "Export to ANDL using zelk_util", "", "bounded", "andl", &l_sShown);
  EXPECT_TRUE(std::regex_search(l_sText, std::regex("\\bT_2\\b"))) << l_sText << l_sShown;
  EXPECT_FALSE(std::regex_search(l_sText, std::regex("\\bT_[45]\\b"))) << l_sText;
  EXPECT_EQ(Export(l_pcRefused, "Export to ANDL using zelk_util", "", "refused", "andl", &l_sShown), "");
  EXPECT_NE(l_sShown.find(std::string("The net cannot be unfolded: t") + kOutside), std::string::npos) << l_sShown;
}

// P over 1-3 holding each colour once; T(a,b) under a<=b takes a from P where a<b and gives it
// back, and an inhibitor arc from Z, which nothing marks, names a. Under a = b T takes nothing:
// the arc of Z, which holds no token to bind, must not make those bindings instances that give
// tokens from nothing.
TEST_F(UnfoldingEngines, AnInhibitorArcOfAnEmptyPlaceMakesNoInstanceOfABindingThatTakesNothing) {
  ColNet l_cNet(StochasticClass(), wxT(R"(
      colorset: I | int | 1-3
      variable: a | I
      variable: b | I
  )"));
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("T"), wxT("a<=b"), {{wxT("true"), wxT("1")}});
  l_cNet.Arc(l_pcP, l_pcT, wxT("[a<b]1`a"));
  l_cNet.Arc(l_pcT, l_pcP, wxT("1`a"));
  l_cNet.Arc(l_cNet.Place(wxT("Z"), wxT("I"), {}), l_pcT, wxT("a"), KR_DS_INHIBITOR_EDGE);
  KR_MDI_Doc* l_pcDoc = OpenNet(l_cNet, "empty_test.colspn");
  ASSERT_NE(l_pcDoc, nullptr);
  for (const char* l_pchEngine : kEngines) {
    SCOPED_TRACE(l_pchEngine);
    // T(1,2), T(1,3), T(2,3): an arc from P, one to P and the inhibitor arc of Z each, on the
    // instances 1 and 2 of P and Z; P_3 and Z_3, which no arc reaches, are not simulated.
    ExpectSimulated(l_pcDoc, l_pchEngine, 4, 3, 9, 2);
  }
}

const wxChar* const kMarkingDeclarations = wxT(R"(
    colorset: I | int | 2-4
    colorset: E | enum | red,green
    colorset: F | enum | blue,cyan,magenta
    compound: II | product | I,I
    variable: a | I
    variable: b | I
    variable: x | E
)");

// A place marked with a colour its set does not hold (typed into its marking list), whose
// transition takes a colour of the place's own kind: Check Net refuses the marking, and every
// engine refuses the net in one box naming the place and the colour, through the dialog of the
// simulation and of each export of an unfolded net, before any file is written. Without the
// refusal the library engines kept the token on an instance no colour of the place names.
TEST_F(UnfoldingEngines, AMarkingOutsideItsPlacesSetIsRefusedInABoxBeforeAnythingIsWritten) {
  struct Case {
    const char* m_pchSet;
    ds_test::Rows m_vRows;
    const wxChar* m_pchInput;
    const char* m_pchColour;
  };
  const Case l_aCases[] = {
      {"I", {{wxT("2"), wxT("1")}, {wxT("5"), wxT("1")}}, wxT("a"), "5"},
      // magenta is F's third value, past E's two.
      {"E", {{wxT("red"), wxT("1")}, {wxT("magenta"), wxT("1")}}, wxT("x"), "magenta"},
      {"II", {{wxT("(2,3)"), wxT("1")}, {wxT("(2,5)"), wxT("1")}}, wxT("(a,b)"), "(2,5)"},
  };
  // Each net as a stochastic and as a place/transition net, all opened before the first export.
  std::vector<std::pair<KR_MDI_Doc*, KR_MDI_Doc*>> l_vDocs;
  for (size_t l_nCase = 0; l_nCase < std::size(l_aCases); ++l_nCase) {
    const Case& l_rCase = l_aCases[l_nCase];
    auto l_fDraw = [&l_rCase](ColNet& p_rNet, bool p_bStochastic) {
      KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxString::FromUTF8(l_rCase.m_pchSet), l_rCase.m_vRows);
      KR_DS_Node* l_pcT = p_rNet.Transition(wxT("T"), wxT(""),
                                            p_bStochastic ? ds_test::Rows{{wxT("true"), wxT("1")}} : ds_test::Rows{});
      p_rNet.Arc(l_pcP, l_pcT, l_rCase.m_pchInput);
      p_rNet.Arc(l_pcT, p_rNet.Place(wxT("Q"), wxT("Dot"), {}), wxT("dot"));
    };
    const std::string l_sStem = "outside" + std::to_string(l_nCase);
    ColNet l_cStochastic(StochasticClass(), kMarkingDeclarations);
    l_fDraw(l_cStochastic, true);
    ColNet l_cPT(new KR_DS_ColPT, kMarkingDeclarations);
    l_fDraw(l_cPT, false);
    l_vDocs.emplace_back(OpenNet(l_cStochastic, l_sStem + ".colspn"), OpenNet(l_cPT, l_sStem + ".colpn"));
    ASSERT_NE(l_vDocs.back().first, nullptr);
    ASSERT_NE(l_vDocs.back().second, nullptr);
  }
  for (size_t l_nCase = 0; l_nCase < std::size(l_aCases); ++l_nCase) {
    const Case& l_rCase = l_aCases[l_nCase];
    SCOPED_TRACE(l_rCase.m_pchSet);
    const std::string l_sStem = "outside" + std::to_string(l_nCase);
    KR_MDI_Doc* const l_pcStochastic = l_vDocs[l_nCase].first;
    KR_MDI_Doc* const l_pcPT = l_vDocs[l_nCase].second;

    const std::string l_sCheck = CheckNet(l_pcStochastic);
    EXPECT_NE(l_sCheck.find("marking definition error "), std::string::npos) << l_sCheck;
    EXPECT_NE(l_sCheck.find(" Errors found. "), std::string::npos) << l_sCheck;
    const std::string l_sRefusal = std::string("he marking of the place 'P' gives the colour '") + l_rCase.m_pchColour +
                                   "', and '" + l_rCase.m_pchColour + "' is not a colour of the place's colour set '" +
                                   l_rCase.m_pchSet + "'.";
    // The export's file, which must not be there after a refusal.
    auto l_fRefused = [this](const std::string& p_sText, const std::string& p_sFile) {
      EXPECT_EQ(p_sText, "");
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file(p_sFile)))) << p_sFile;
    };
    for (size_t l_nEngine = 0; l_nEngine < std::size(kEngines); ++l_nEngine) {
      const std::string l_sEngine = kEngines[l_nEngine];
      SCOPED_TRACE(l_sEngine);
      const std::string l_sBox =
          (l_sEngine.find("zelk_util") != std::string::npos ? "The net cannot be unfolded: t" : "T") + l_sRefusal;
      std::string l_sShown;
      EXPECT_EQ(Simulate(l_pcStochastic, l_sEngine, &l_sShown), nullptr);
      EXPECT_NE(l_sShown.find(l_sBox), std::string::npos) << l_sShown;
      const std::string l_sFile = l_sStem + "_" + std::to_string(l_nEngine);
      l_fRefused(Export(l_pcPT, "Export to Petri Net", l_sEngine, l_sFile, "pn", &l_sShown), l_sFile + ".pn");
      EXPECT_NE(l_sShown.find(l_sBox), std::string::npos) << l_sShown;
      l_fRefused(Export(l_pcStochastic, "Export to ANDL (Tovrane & Pelund)", l_sEngine, l_sFile, "andl", &l_sShown),
                 l_sFile + ".andl");
      EXPECT_NE(l_sShown.find(l_sBox), std::string::npos) << l_sShown;
    }
    std::string l_sShown;
    l_fRefused(Export(l_pcStochastic, "Export to ANDL using zelk_util", "", l_sStem, "andl", &l_sShown),
               l_sStem + ".andl");
    EXPECT_NE(l_sShown.find("The net cannot be unfolded: t" + l_sRefusal), std::string::npos) << l_sShown;
  }
}

}  // namespace unfolding_engines_test
