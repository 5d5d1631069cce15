// The steering dialog's requests against a scripted peer, the connect window's lists and options,
// coloured models against the server, and the result area: downloads, views, curve selection,
// separate windows and exports.
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/filedlg.h>
#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ClientHarness.h"
#include "LogCapture.h"
#include "RecordFixtures.h"
#include "SteeringWindowFixture.h"
#include "kr_gui/dialogs/steering/KR_DLG_SelectNodes.h"
#include "kr_gui/dialogs/steering/KR_DLG_ViewerWindowSteering.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringViews.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"
#include "kr_gui/viewers/KR_DS_PlotViewer.h"
#include "kr_gui/viewers/KR_DS_ResultViewer.h"

using steering_test::ByteWriter;
using steering_test::F64;
using steering_test::I32;
using steering_test::Script;
using steering_test::U32;
using steering_test::U64;

namespace {

// While it lives, the wildcard of every file box shown is kept; the boxes run as before.
class FileBoxWildcards : public wxModalDialogHook {
 public:
  // The hook is known to the toolkit from here until the destructor takes it out again. An object
  // that went away while still registered would be called by the next modal dialog, so its scope
  // sets which boxes are recorded.
  FileBoxWildcards() { Register(); }
  ~FileBoxWildcards() override { Unregister(); }
  std::vector<wxString> m_vWildcards;

 protected:
  // The toolkit calls this before a modal dialog is shown. wxID_NONE lets it go on as usual;
  // another value would be taken as the dialog's result, and the box would not be shown.
  int Enter(wxDialog* p_pcDialog) override {
    if (auto* l_pcFiles = dynamic_cast<wxFileDialog*>(p_pcDialog)) m_vWildcards.push_back(l_pcFiles->GetWildcard());
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

// The scripted answer to a question for the interval: start, end and step as doubles, in that
// order and without a length in front.
std::string Interval(double p_dStart, double p_dEnd, double p_dStep) {
  return F64(p_dStart) + F64(p_dEnd) + F64(p_dStep);
}

// Strings the values together row after row, which fits a matrix of one column; the number of rows
// and columns must be sent before it, as the scripts below do.
std::string Column(const std::vector<double>& p_ad) {
  std::string l_s;
  for (double l_d : p_ad) l_s += F64(l_d);
  return l_s;
}

// A tick of the timer as the toolkit delivers it.
void Tick(wxWindow* p_pcWindow, wxTimer* p_pcTimer) {
  wxTimerEvent l_cEvent(*p_pcTimer);
  p_pcWindow->ProcessWindowEvent(l_cEvent);
}

// SetSelection changes the control without sending an event, so the event of a user's choice is
// made by hand, with its sender and index set. It starts at the control and climbs to the dialog,
// as command events do.
void Choose(wxChoice* p_pcChoice, int p_nIndex) {
  p_pcChoice->SetSelection(p_nIndex);
  wxCommandEvent l_cEvent(wxEVT_CHOICE, p_pcChoice->GetId());
  l_cEvent.SetEventObject(p_pcChoice);
  l_cEvent.SetInt(p_nIndex);
  p_pcChoice->ProcessWindowEvent(l_cEvent);
}

// Chooses an entry of a pop-up menu of the window by its id, as the menu's click does.
void ChooseMenu(wxWindow* p_pcWindow, int p_nId) {
  wxCommandEvent l_cEvent(wxEVT_MENU, p_nId);
  l_cEvent.SetEventObject(p_pcWindow);
  p_pcWindow->ProcessWindowEvent(l_cEvent);
}

std::string ReadFile(const std::string& p_sPath) {
  // Binary mode keeps separators and line ends as written, since the exports are compared byte for
  // byte. A file that can't be opened gives an empty string, which then fails the comparison.
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

std::string FileType(const std::string& p_sPath) {
  std::string l_sOut;
  // Asks the system's file tool, which judges by content and not by extension; -b leaves the name
  // out of the answer, so a path that contains "png" can't match by itself. If the tool can't be
  // started the result stays empty.
  if (FILE* l_pPipe = ::popen(("file -b '" + p_sPath + "'").c_str(), "r")) {
    char l_ach[256];
    while (std::fgets(l_ach, sizeof l_ach, l_pPipe)) l_sOut += l_ach;
    ::pclose(l_pPipe);
  }
  return l_sOut;
}

// Lists every entry of the check list in its order, ticked or not; a hidden curve therefore still
// counts here, and the tests ask IsChecked for it.
std::vector<std::string> CurveNames(KR_GUI_SteeringDialog* p_pcDialog) {
  std::vector<std::string> l_as;
  for (unsigned l_n = 0; l_n < p_pcDialog->m_pcCurveCheckList->GetCount(); ++l_n)
    l_as.push_back(p_pcDialog->m_pcCurveCheckList->GetString(l_n).utf8_string());
  return l_as;
}

}  // namespace

// The usual course of a test is QuietTimers, a net, then SteerNet, which builds the model, uploads
// it and opens the dialog, and at the end Close. The tests then hand over timer ticks with Tick,
// so downloads happen at known points.
class SteeringResultsTest : public SteeringWindowTest {
 protected:
  // No timer of the dialog ticks on its own: the tests deliver the ticks.
  void QuietTimers() {
    // Opened under the program's own name and vendor, so these entries land where the program
    // looks for its settings. The tests call this before they open a steering dialog.
    wxFileConfig l_cConfig(KR_APP_SHORT_NAME, KR_APP_VENDOR, wxEmptyString, wxEmptyString,
                           wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    l_cConfig.Write(wxT("Refresh Result"), false);
    l_cConfig.Write(wxT("Refresh Runtime"), false);
    // Changes stay in the memory of this object until they are flushed; written out now, they can
    // be read through another config object.
    l_cConfig.Flush();
  }

  // The continuous net A -> t -> B, t by mass action with the rate 0.1, 10 in A, output 0 to 10
  // in steps of 1.
  void DecayNet() {
    // No token leaves this net, so A + B stays 10 at each output point; several tests lean on that
    // sum.
    NewNet("Continuous Petri Net");
    KR_DS_Node* l_pcA = New(wxT("Place, Continuous"), wxT("A"));
    KR_DS_Node* l_pcB = New(wxT("Place, Continuous"), wxT("B"));
    Set(l_pcA, wxT("Marking"), wxT("10"));
    KR_DS_Node* l_pcT = New(wxT("Transition, Continuous"), wxT("t"));
    SetCell(l_pcT, wxT("FunctionList"), 1, wxT("MassAction(0.1)"));
    Connect(wxT("Edge"), l_pcA, l_pcT, wxT("1"));
    Connect(wxT("Edge"), l_pcT, l_pcB, wxT("1"));
    SetSetting(wxT("interval start"), wxT("0"));
    SetSetting(wxT("interval end"), wxT("10"));
    // Despite its name the setting holds the number of parts the interval is cut into: 0 to 10 in
    // 10 parts gives a step of 1 and 11 output points.
    SetSetting(wxT("output step"), wxT("10"));
  }

  // The model uploaded by a client of the server, which a new steering dialog takes over.
  KR_GUI_SteeringDialog* Steer(krsa::Model* p_pcModel) {
    // The client is held by a unique_ptr until release() passes it to the dialog. The failed check
    // on Initialize is recorded but does not end the method, so a dialog comes back in either
    // case.
    std::unique_ptr<krsa::SteeringClient> l_pcClient = m_cServer.Connect();
    EXPECT_EQ(l_pcClient->Initialize(p_pcModel), krsa::SUCCESS);
    auto* l_pcDialog = new KR_GUI_SteeringDialog(m_pcApp->GetMainframe(), l_pcClient.release(), wxT("Steering GUI"));
    EXPECT_TRUE(l_pcDialog->IsInitialized());
    return l_pcDialog;
  }
  // Builds the model from the current document's graph, so a net must be open. A net that can't be
  // turned into a model gives null with the builder's reason in the failure text; callers check
  // the result before they use it.
  KR_GUI_SteeringDialog* SteerNet(const wxString& p_sName) {
    KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
    krsa::Model* l_pcModel = l_cBuilder.BuildPlain(p_sName);
    EXPECT_NE(l_pcModel, nullptr) << l_cBuilder.GetProblem();
    return l_pcModel ? Steer(l_pcModel) : nullptr;
  }
  // A second client attached to the model at that index of the server's list.
  std::unique_ptr<krsa::SteeringClient> Reader(int p_nIndex = 0) {
    // Initialize with an index joins a model the server already holds, while Initialize with a
    // model uploads one. The default of 0 is enough where the test has put a single model on the
    // server.
    std::unique_ptr<krsa::SteeringClient> l_pcReader = m_cServer.Connect();
    EXPECT_EQ(l_pcReader->Initialize(p_nIndex), krsa::SUCCESS);
    return l_pcReader;
  }
  void Close(KR_GUI_SteeringDialog* p_pcDialog) {
    // Leaves the dialog by its Cancel button, the way a user would, so its own closing steps run
    // and not just its destructor.
    korvel_test::Press(p_pcDialog, wxID_CANCEL);
    Flush();
  }
  // "Start" with the server's Euler simulator.
  void StartEuler(KR_GUI_SteeringDialog* p_pcDialog) {
    // SetStringSelection sends no event, so the change of category is reported by hand, and before
    // the algorithm is picked, because the simulators on offer go with the category. The method
    // comes back when the run has ended or the wait has failed.
    p_pcDialog->m_pcCategoryChoice->SetStringSelection(wxT("Continuous"));
    wxCommandEvent l_cCategory(wxEVT_CHOICE, KR_GUI_SteeringDialog::ID_CATEGORY);
    p_pcDialog->ProcessWindowEvent(l_cCategory);
    p_pcDialog->m_pcAlgorithmChoice->SetStringSelection(wxT("Euler"));
    korvel_test::Press(p_pcDialog, KR_GUI_SteeringDialog::ID_START);
    EXPECT_TRUE(WaitForRunEnd(p_pcDialog));
  }

  // A new net of the class as the current document; the program starts with the first.
  void NewDocument(const std::string& p_sNetclass) {
    // NewNet starts the program as well, so it serves the first document alone; later ones are
    // made through the running program's document manager.
    if (!m_pcApp) {
      NewNet(p_sNetclass);
      return;
    }
    // Both answers must be queued before CreateDocument, which asks for the net class in a modal
    // dialog and would find no answer otherwise.
    korvel_test::PushChoiceAnswer(p_sNetclass);
    korvel_test::PushDialogAnswer(wxID_OK);
    m_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    // A failed ASSERT leaves this method but not the test that called it; the members below then
    // still point to the earlier document.
    ASSERT_NE(m_pcDoc, nullptr);
    m_pcGraph = m_pcDoc->GetGraph();
    Settle();
  }

  // Takes the exported tables and pictures of a test; file() gives the path of a name inside it.
  korvel_test::TempDir m_cDir;
};

TEST_F(SteeringResultsTest, TheTicksAskInTheirOrderAndAStepOfZeroFromThePeerShowsNothing) {
  // The program is started without a net, because the model of this test comes from steering_test
  // and the scripted peer plays the server.
  ASSERT_TRUE(Start({}));
  QuietTimers();
  // One column of three rows, to match the interval 0 to 2 in steps of 1 that the script sends
  // with it.
  const std::string l_sMatrix = Column({3, 2.5, 2});
  // The script lists the talk in its exact order: InCode and In are what the dialog must send, the
  // Out calls what it gets back. It begins with the upload of the small model. The row table is
  // five fields of four bytes each, hence the announced length of 20. A new request in the
  // dialog's opening or in a tick has to be entered here at its place.
  Script l_cScript = steering_test::UploadSmallModel();
  // The dialog opens: simulators, running models, current simulator, the active view's row
  // table, interval and matrix, the run state and the steered positions.
  l_cScript.InCode(10)
      .Out(U32(1))
      .OutString("Continuous")
      .Out(I32(2))
      .OutTextList({"Euler"})
      .InCode(2)
      .OutTextList({"net"})
      .InCode(12)
      .OutString("Continuous")
      .OutString("Euler")
      .InCode(23)
      .In(U64(20), "row table length")
      .In(ByteWriter().U32(1).U32(1).I32(0).U32(1).I32(0), "row table")
      .InCode(9)
      .Out(Interval(0, 2, 1))
      .InCode(3)
      .Out(U64(3))
      .Out(U64(1))
      .Out(l_sMatrix)
      .InCode(15)
      .OutBlock(steering_test::Block(steering_test::StateAttributes("Euler", 0, "Continuous", 0, 0, 10, 1)))
      .InCode(30)
      .Out(U64(0))
      .InCode(29)
      .Out(U64(0));
  // A runtime tick of an unchanged state reads the state only.
  l_cScript.InCode(15).OutBlock(
      steering_test::Block(steering_test::StateAttributes("Euler", 0, "Continuous", 10, 500, 10, 1)));
  // An error and a new state: the server's message, then the results.
  l_cScript.InCode(15)
      .OutBlock(steering_test::Block(steering_test::StateAttributes("Euler", 1, "Continuous", 50, 1500, 10, 2)))
      .InCode(33)
      .OutString("the step was too large")
      .InCode(9)
      .Out(Interval(0, 2, 1))
      .InCode(3)
      .Out(U64(3))
      .Out(U64(1))
      .Out(l_sMatrix);
  // A result tick: interval, then matrix.
  l_cScript.InCode(9).Out(Interval(0, 2, 1)).InCode(3).Out(U64(3)).Out(U64(1)).Out(l_sMatrix);
  // A result tick whose interval has the step 0.
  l_cScript.InCode(9).Out(Interval(0, 2, 0)).InCode(3).Out(U64(3)).Out(U64(1)).Out(l_sMatrix);

  steering_test::WirePeer l_cPeer(l_cScript);
  std::unique_ptr<krsa::SteeringClient> l_pcClient = steering_test::ConnectedClient(l_cPeer);
  // The upload uses up the first part of the script, so that the dialog finds the peer waiting for
  // its own first request.
  ASSERT_EQ(l_pcClient->Initialize(steering_test::MakeSmallModel().release()), krsa::SUCCESS);
  korvel_test::LogCapture l_cLog;
  auto* l_pcDialog = new KR_GUI_SteeringDialog(m_pcApp->GetMainframe(), l_pcClient.release(), wxT("Steering GUI"));
  ASSERT_TRUE(l_pcDialog->IsInitialized());
  // The small model also has a place q, but its view names p alone, so one curve is listed.
  EXPECT_EQ(CurveNames(l_pcDialog), std::vector<std::string>({"p"}));
  // The time points are not sent: they follow from the interval, 0 + 0 * 1, 0 + 1 * 1 and 0 + 2 *
  // 1, for the three rows.
  EXPECT_EQ(l_pcDialog->GetXAxisValues(), std::vector<double>({0, 1, 2}));
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Stopped"));

  // This state block differs from the opening one in its progress and time while its last number
  // is still 1. The dialog must take over the progress without asking for results; an extra
  // request would not fit the script.
  Tick(l_pcDialog, l_pcDialog->GetRuntimeTimer());
  EXPECT_EQ(l_pcDialog->m_pcProgressLabel->GetLabel(), wxT("10 %"));
  // Now the last number goes from 1 to 2 and the error flag is set, so one tick brings the state,
  // the server's error text and then interval and matrix.
  Tick(l_pcDialog, l_pcDialog->GetRuntimeTimer());
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Running"));
  // The server's text is expected in the log, below a fixed line of the dialog's own.
  EXPECT_TRUE(l_cLog.Contains("the following error(s) have been occurred at the server side\nthe step was too large"));

  // The download takes 1234 ms by the dialog's clock, against a period of 1000 ms.
  std::vector<long long> l_anTimes = {0, 1234000};
  // The first reading takes 0 off the list and the last entry is never removed, so every later
  // reading gives 1234000. The clock counts microseconds: 1234000 of them are the 1234 ms of the
  // message. The list is held by reference, so the test can set new times later.
  l_pcDialog->SetClock([&l_anTimes] {
    const long long l_n = l_anTimes.front();
    if (l_anTimes.size() > 1) l_anTimes.erase(l_anTimes.begin());
    return l_n;
  });
  l_cLog.Clear();
  Tick(l_pcDialog, l_pcDialog->GetResultTimer());
  EXPECT_TRUE(l_cLog.Contains("Need more time to transfer the result matrix. Refresh time is set to 1000 ms. While we "
                              "need 1234 ms. The refresh duration is automatically adjusted."));
  // The new period is the time needed plus 100 ms: 1234 + 100 = 1334, so the next download fits
  // between two ticks.
  EXPECT_EQ(l_pcDialog->GetResultRefreshPeriod(), 1334);

  // A step of 0 would give endless time points: the results are refused.
  l_anTimes = {0};
  // With 0 as the one time left, the download seems to take no time, and the message about a slow
  // transfer can't come up again.
  Tick(l_pcDialog, l_pcDialog->GetResultTimer());
  EXPECT_TRUE(l_cLog.Contains("The server's sampling step 0 is not positive; its results are not shown."));
  // The curves of the tick before must be gone too, not just the new ones left out.
  EXPECT_TRUE(l_pcDialog->GetResultMatrix().empty());
  // A bad step is no broken connection: the script still has the matrix read after it, so requests
  // and answers stay in step.
  EXPECT_FALSE(l_pcDialog->IsConnectionLost());
  Close(l_pcDialog);
  // Asked after the dialog has closed, so that the whole talk is over when the peer compares it
  // with the script; its report is shown if the two differ.
  EXPECT_EQ(l_cPeer.Finish(), "");
}

TEST_F(SteeringResultsTest, UsingAnExistingModelOfAnEmptyListFallsBackToANewModel) {
  HybridNet();
  KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(m_cServer.Port());
  ASSERT_NE(l_pcWindow, nullptr);
  bool l_bChecked = false;
  KR_GUI_SteeringDialog* l_pcDialog = ConnectTo(l_pcWindow, [&](KR_GUI_SteeringOptions* p_pcOptions) {
    // This ASSERT ends the callback and not the test, which is why l_bChecked is set at its end
    // and checked after ConnectTo.
    ASSERT_EQ(p_pcOptions->m_pcRunningModels->GetCount(), 0u);
    // Entry 1 of the radio box is the use of an existing model. SetSelection sends no event, so
    // the change is reported to the options dialog by hand.
    p_pcOptions->m_pcModelOptionBox->SetSelection(1);
    wxCommandEvent l_cChanged(wxEVT_RADIOBOX, 0);
    p_pcOptions->ProcessWindowEvent(l_cChanged);
    EXPECT_EQ(p_pcOptions->m_pcModelOptionBox->GetSelection(), 0);
    EXPECT_TRUE(p_pcOptions->m_pcRunningModels->IsEnabled());
    EXPECT_FALSE(p_pcOptions->m_pcModelName->IsEnabled());
    l_bChecked = true;
    // The options are left with Cancel, so no model is uploaded and ConnectTo has no steering
    // dialog to give back.
    p_pcOptions->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(l_bChecked);
  EXPECT_EQ(l_pcDialog, nullptr);
}

TEST_F(SteeringResultsTest, TheHostListKeepsTenEntriesAndKnowsATypedHostWhateverItsCase) {
  {
    // This object lives in a block of its own: its entries are written and it is gone before the
    // connect window is opened.
    wxFileConfig l_cConfig(KR_APP_SHORT_NAME, KR_APP_VENDOR, wxEmptyString, wxEmptyString,
                           wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    // Ten hosts are stored, localhost at 0 and host1 to host9 after it, with the first one
    // selected. The list is then exactly full, so one more host must push another out.
    l_cConfig.Write(wxT("HostNamesCount"), 10L);
    l_cConfig.Write(wxT("SelectedHostName"), 0L);
    for (int l_n = 0; l_n < 10; ++l_n)
      l_cConfig.Write(wxString::Format(wxT("HostServers%d"), l_n),
                      l_n == 0 ? wxString(wxT("localhost")) : wxString::Format(wxT("host%d"), l_n));
    l_cConfig.Flush();
  }
  NewNet("Hybrid Petri Net");
  // The port is read while the server still runs; after Stop it is a port on which a connection
  // attempt gets no server.
  const unsigned short l_nPort = m_cServer.Port();
  ASSERT_TRUE(m_cServer.Stop());
  KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(l_nPort);
  ASSERT_NE(l_pcWindow, nullptr);
  ASSERT_EQ(l_pcWindow->m_pcHostCombo->GetCount(), 10u);
  // Nobody listens: each "Connect" is cancelled at once, and what was typed is kept.
  auto l_fConnect = [&](const wxString& p_sHost) {
    l_pcWindow->m_pcHostCombo->SetValue(p_sHost);
    // Queued before the first press, since that press does not return until the attempt is over.
    // The queued call then runs during the attempt and presses the same button, which cancels it.
    l_pcWindow->CallAfter([l_pcWindow] { korvel_test::Press(l_pcWindow, 0); });
    korvel_test::Press(l_pcWindow, 0);
  };
  l_fConnect(wxT("LOCALHOST"));
  // LOCALHOST is the stored localhost in another case, so no entry is added.
  EXPECT_EQ(l_pcWindow->m_pcHostCombo->GetCount(), 10u);
  l_fConnect(wxT("newhost"));
  // The open window may hold more than ten entries; the limit applies when the list is written to
  // the settings.
  ASSERT_EQ(l_pcWindow->m_pcHostCombo->GetCount(), 11u);
  EXPECT_EQ(l_pcWindow->m_pcHostCombo->GetString(0), wxT("newhost"));
  EXPECT_EQ(l_pcWindow->m_pcHostCombo->GetSelection(), 0);
  l_pcWindow->UpdateConfig();
  wxFileConfig l_cConfig(KR_APP_SHORT_NAME, KR_APP_VENDOR, wxEmptyString, wxEmptyString,
                         wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
  EXPECT_EQ(l_cConfig.ReadLong(wxT("HostNamesCount"), -1), 10);
  EXPECT_EQ(l_cConfig.Read(wxT("HostServers0"), wxEmptyString), wxT("newhost"));
  // The new host moved the others down by one: newhost at 0, localhost at 1, host1 at 2 and so on
  // to host8 at 9. The former last one, host9, is not kept.
  EXPECT_EQ(l_cConfig.Read(wxT("HostServers9"), wxEmptyString), wxT("host8"));
}

TEST_F(SteeringResultsTest, ColouredModelsOfBothClassesAreAttachedWithTheirColouredNodesAsDefaultCurves) {
  QuietTimers();
  for (const char* l_pchClass : {"Colored Continuous Petri Net", "Colored Stochastic Petri Net"}) {
    SCOPED_TRACE(l_pchClass);
    NewDocument(l_pchClass);
    SetSetting(wxT("interval start"), wxT("0"));
    SetSetting(wxT("interval end"), wxT("10"));
    SetSetting(wxT("output step"), wxT("10"));
    // Coloured place A with instances 0..1 (2 and 3 tokens) and B at 2..2; t without arcs.
    KR_DS_ColPN_Unfolding l_cUnfolding;
    // The unfolded net is filled in by hand and no unfolding is run, so the names, ranges and
    // markings are known exactly and the test depends on the model builder alone.
    l_cUnfolding.SetGraph(m_pcGraph);
    KR_DS_UnfoldedNet& l_rcNet = l_cUnfolding.EditUnfolded();
    l_rcNet.m_msPlaceNames = {wxT("A_1"), wxT("A_2"), wxT("B_1")};
    // Both classes share the names and ranges, but the marking goes to the table of continuous or
    // of discrete places, so the builder must read the one that fits the class.
    const bool l_bContinuous = std::string(l_pchClass).find("Continuous") != std::string::npos;
    if (l_bContinuous)
      l_rcNet.m_vvdContMarkings = {{2}, {3}, {0}};
    else
      l_rcNet.m_vvnDiscMarkings = {{2}, {3}, {0}};
    l_rcNet.m_msTransitionNames = {wxT("t_1"), wxT("t_2")};
    const wxString l_sKind = l_bContinuous ? wxT("Transition, Continuous") : wxT("Transition");
    l_rcNet.m_msTransNodeTypes.assign(2, KR_CountedText(l_sKind));
    l_rcNet.m_vvsRateFunctions = {{wxT("MassAction(1)")}, {wxT("MassAction(1)")}};
    // The position of a name in these two lists is the key into the interval maps below, and an
    // interval holds the first and last index of its instances, both included. A is key 0 with
    // places 0 and 1, B is key 1 with place 2.
    l_rcNet.m_msColoredPlaceNames = {wxT("A"), wxT("B")};
    l_rcNet.m_msColoredTransNames = {wxT("t")};
    l_rcNet.m_mnColPlaceIntervals[0] = {0, 1};
    l_rcNet.m_mnColPlaceIntervals[1] = {2, 2};
    l_rcNet.m_mnColTransIntervals[0] = {0, 1};
    KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
    const wxString l_sName = wxString::FromUTF8(l_pchClass);
    std::unique_ptr<krsa::SteeringClient> l_pcUploader = m_cServer.Connect();
    krsa::Model* l_pcBuilt = l_cBuilder.BuildColoured(l_sName, l_cUnfolding.GetUnfolded());
    ASSERT_NE(l_pcBuilt, nullptr) << l_cBuilder.GetProblem();
    ASSERT_EQ(l_pcUploader->Initialize(l_pcBuilt), krsa::SUCCESS);
    // A question with an answer, sent on the connection that made the upload: once it is answered,
    // the server has gone past the upload, and the connect window can find the model in its list.
    int l_nState = 0;
    ASSERT_EQ(l_pcUploader->ReadSimulatorState(l_nState), krsa::SUCCESS);

    // Attached through the connect window.
    KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(m_cServer.Port());
    ASSERT_NE(l_pcWindow, nullptr);
    KR_GUI_SteeringDialog* l_pcDialog = ConnectTo(l_pcWindow, [&](KR_GUI_SteeringOptions* p_pcOptions) {
      p_pcOptions->m_pcModelOptionBox->SetSelection(1);
      wxCommandEvent l_cChanged(wxEVT_RADIOBOX, 0);
      p_pcOptions->ProcessWindowEvent(l_cChanged);
      // Picked by its name, so it does not matter where in the server's list the model stands.
      p_pcOptions->m_pcRunningModels->SetStringSelection(l_sName);
      PressOk(p_pcOptions);
    });
    ASSERT_NE(l_pcDialog, nullptr);
    EXPECT_EQ(l_pcDialog->GetTitle(), wxT("Steering GUI-") + l_sName);
    auto* l_pcModel = dynamic_cast<krsa::ColoredModel*>(l_pcDialog->GetCurrentModel());
    ASSERT_NE(l_pcModel, nullptr);
    // The model tells its class by a number, 2 for the continuous net and 1 for the stochastic
    // one.
    EXPECT_EQ(l_pcModel->GetNetType(), l_bContinuous ? 2u : 1u);
    EXPECT_EQ(Texts(*l_pcModel->GetPlaceNames()), std::vector<std::string>({"A_1", "A_2", "B_1"}));
    // The default view shows the coloured places, with row type 1, as sums of their instances.
    EXPECT_EQ(CurveNames(l_pcDialog), std::vector<std::string>({"A", "B"}));
    EXPECT_EQ(KR_SteeringRows(*l_pcDialog->GetRowInfo()),
              (std::vector<std::pair<unsigned, int>>{{0, krsa::RM_COLORED_PLACE}, {1, krsa::RM_COLORED_PLACE}}));
    korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
    ASSERT_TRUE(WaitForRunEnd(l_pcDialog));
    Tick(l_pcDialog, l_pcDialog->GetResultTimer());
    ASSERT_EQ(l_pcDialog->GetResultMatrix().size(), 11u);
    // Row 0 is the initial marking summed over the instances: A has 2 + 3 = 5 tokens and B has 0.
    EXPECT_EQ(l_pcDialog->GetResultMatrix()[0], std::vector<double>({5, 0}));
    // The transition has no arcs, so no run can change the marking, whatever the simulator does at
    // random; the sum must still be 5 at the last of the 11 points.
    EXPECT_NEAR(l_pcDialog->GetResultMatrix()[10][0] + l_pcDialog->GetResultMatrix()[10][1], 5, 1e-9);
    Close(l_pcDialog);
  }
}

TEST_F(SteeringResultsTest, TheCurvesFollowTheDecayAndEqualWhatAPlainClientReads) {
  QuietTimers();
  DecayNet();
  KR_GUI_SteeringDialog* l_pcDialog = SteerNet(wxT("decay"));
  ASSERT_NE(l_pcDialog, nullptr);
  // The default view: an xy plot of both places.
  ASSERT_EQ(l_pcDialog->GetModelViews()->size(), 1u);
  EXPECT_EQ((*l_pcDialog->GetModelViews())[0]->GetName(), wxT("Default view"));
  EXPECT_EQ(l_pcDialog->m_pcViewerTypeChoice->GetSelection(), 1);
  EXPECT_EQ(CurveNames(l_pcDialog), std::vector<std::string>({"A", "B"}));
  StartEuler(l_pcDialog);
  // The curves in another order: B first.
  krsa::ModelView* l_pcView = (*l_pcDialog->GetModelViews())[0];
  // The view is changed behind the dialog's back. Choosing the viewer type again makes the dialog
  // take up the new curves, and the tick after it downloads the matrix for them.
  l_pcView->RemoveAllCurves();
  wxString l_sB = wxT("B"), l_sA = wxT("A");
  l_pcView->AddNewCurve(1, l_sB, -1, -1, krsa::RM_UNFOLDED_PLACE, wxEmptyString, true);
  l_pcView->AddNewCurve(0, l_sA, -1, -1, krsa::RM_UNFOLDED_PLACE, wxEmptyString, true);
  Choose(l_pcDialog->m_pcViewerTypeChoice, 1);
  Tick(l_pcDialog, l_pcDialog->GetResultTimer());
  // Each pair is the index of the place and its row type. B has index 1 and comes first, so the
  // rows follow the order of the curves and not that of the places.
  EXPECT_EQ(KR_SteeringRows(*l_pcDialog->GetRowInfo()), (std::vector<std::pair<unsigned, int>>{{1, 0}, {0, 0}}));
  const std::vector<double>& l_adX = l_pcDialog->GetXAxisValues();
  ASSERT_EQ(l_adX.size(), 11u);
  EXPECT_EQ(l_adX[10], 10);

  // A plain client of the same model asks for the same rows.
  std::unique_ptr<krsa::SteeringClient> l_pcReader = Reader();
  krsa::ResultMatrixInfo l_cInfo(2);
  // The arguments are the position in the table, the index of the place and the row type; position
  // 0 asks for place 1, the same order as in the dialog.
  l_cInfo.SetRowInfo(0, 1, krsa::RM_UNFOLDED_PLACE);
  l_cInfo.SetRowInfo(1, 0, krsa::RM_UNFOLDED_PLACE);
  ASSERT_EQ(l_pcReader->UpdateResultMatrixInfo(&l_cInfo), krsa::SUCCESS);
  krsa::DoubleMatrix l_aaPlain;
  ASSERT_EQ(l_pcReader->ReadResultMatrix(l_aaPlain), krsa::SUCCESS);
  ASSERT_EQ(l_aaPlain.size(), 11u);
  // Every viewer shows the same columns: the xy plot, the table and the histogram.
  for (unsigned l_nViewer : {1u, 0u, 2u}) {
    SCOPED_TRACE(l_nViewer);
    // The numbers are those of the viewer choice: 0 the table, 1 the xy plot, 2 the histogram.
    // Each viewer is made current before its curves are looked at.
    Choose(l_pcDialog->m_pcViewerTypeChoice, int(l_nViewer));
    KR_DS_ResultViewer* l_pcViewer = l_pcDialog->GetResultViewer(l_nViewer);
    ASSERT_EQ(l_pcViewer->GetCurveCount(), 2u);
    EXPECT_EQ(l_pcViewer->GetCurve(0)->GetName(), wxT("B"));
    for (size_t l_nRow = 0; l_nRow < l_aaPlain.size(); ++l_nRow)
      for (size_t l_nCurve = 0; l_nCurve < 2; ++l_nCurve)
        EXPECT_EQ(l_pcViewer->GetCurve(l_nCurve)->GetValue(l_nRow), l_aaPlain[l_nRow][l_nCurve]);
  }
  // A follows 10 e^(-0.1 t) within the error of the server's Euler steps.
  for (size_t l_nRow = 0; l_nRow < l_aaPlain.size(); ++l_nRow) {
    // Column 1 is A, because B was put first. At t = 10 the exact value is 10 e^(-1), about 3.679,
    // and the server may be off by 0.01.
    EXPECT_NEAR(l_aaPlain[l_nRow][1], 10 * std::exp(-0.1 * l_adX[l_nRow]), 0.01) << l_adX[l_nRow];
    // Each Euler step takes from A what it gives to B, so the sum keeps to 10 far more closely
    // than either curve keeps to the exact solution.
    EXPECT_NEAR(l_aaPlain[l_nRow][0] + l_aaPlain[l_nRow][1], 10, 1e-9);
  }
  Close(l_pcDialog);
}

TEST_F(SteeringResultsTest, ADefaultViewHasAtMost101CurvesAndOutOfRangeIndicesAreRepaired) {
  QuietTimers();
  NewNet("Continuous Petri Net");
  // 150 places are well above the limit of 101 curves, so a view that took them all would show up
  // in the count.
  for (int l_n = 0; l_n < 150; ++l_n) New(wxT("Place, Continuous"), wxString::Format(wxT("p%d"), l_n));
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  krsa::Model* l_pcModel = l_cBuilder.BuildPlain(wxT("wide"));
  ASSERT_NE(l_pcModel, nullptr) << l_cBuilder.GetProblem();
  // A view whose viewer type is 5, made active beyond the list of views.
  auto* l_pcOdd = new krsa::ModelView(wxT("odd"), nullptr);
  // Valid viewer types are 0, 1 and 2, so 5 names none of them and must be put back to the xy
  // plot.
  dynamic_cast<krsa::AttributeUint*>(l_pcOdd->GetAttribute(wxT("VIEWER_TYPE")))->SetValue(5);
  wxString l_sName = wxT("p3");
  l_pcOdd->AddNewCurve(3, l_sName, -1, -1, krsa::RM_UNFOLDED_PLACE, wxEmptyString, true);
  l_pcModel->GetModelViews()->push_back(l_pcOdd);
  // The model has one view, at index 0, so 7 lies beyond the list and the dialog has to fall back
  // to that view.
  l_pcModel->SetActiveView(7);
  korvel_test::LogCapture l_cLog;
  KR_GUI_SteeringDialog* l_pcDialog = Steer(l_pcModel);
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_TRUE(l_cLog.Contains("invalid current view index, reset to 0"));
  EXPECT_TRUE(l_cLog.Contains("invalid viewer index, reset to xy plot"));
  EXPECT_EQ(l_pcDialog->m_pcViewerTypeChoice->GetSelection(), 1);
  // The repair changes the index and the viewer type but leaves the view's own curve as it was.
  EXPECT_EQ(CurveNames(l_pcDialog), std::vector<std::string>({"p3"}));
  // The default view, made for a model without views.
  std::unique_ptr<krsa::ModelView> l_pcDefault(l_pcDialog->CreateNewView(wxT("Default view")));
  std::vector<KR_SteeringCurve> l_aCurves;
  ASSERT_TRUE(KR_ReadSteeringCurves(l_pcDefault.get(), l_aCurves));
  // The places with index 0 to 100 are taken, both ends included, which makes 101; the checks
  // below look at the last of them.
  ASSERT_EQ(l_aCurves.size(), 101u);
  EXPECT_EQ(l_aCurves[100].m_sName, wxT("p100"));
  EXPECT_EQ(l_aCurves[100].m_nIndex, 100u);
  EXPECT_TRUE(l_aCurves[100].m_bShow);
  EXPECT_EQ(l_pcDefault->GetAttributeValueUInt(wxT("VIEWER_TYPE")), 1u);
  // Matrix type 0 stands for places; the selection of transitions in another test sets 1.
  EXPECT_EQ(l_pcDefault->GetAttributeValueUInt(wxT("VIEW_MATRIX_TYPE")), 0u);
  Close(l_pcDialog);
}

TEST_F(SteeringResultsTest, ViewsAreAddedRemovedWrittenAndReadBackByASecondClient) {
  QuietTimers();
  DecayNet();
  KR_GUI_SteeringDialog* l_pcDialog = SteerNet(wxT("views"));
  ASSERT_NE(l_pcDialog, nullptr);
  // The name typed in the prompt; a refused one is asked again, and that prompt is cancelled.
  auto l_fAdd = [&](const wxString& p_sName) {
    // One action is queued for one prompt. If the name is refused, the prompt comes up again and
    // finds no action, so it ends as cancelled.
    PushDialogAction([p_sName](wxDialog* p_pcDialog) {
      auto* l_pcAsk = dynamic_cast<wxTextEntryDialog*>(p_pcDialog);
      ASSERT_NE(l_pcAsk, nullptr);
      l_pcAsk->SetValue(p_sName);
      PressOk(l_pcAsk);
    });
    ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_ADD_VIEW);
  };
  TakeShownDialogs();
  l_fAdd(wxT("Default view"));
  std::vector<korvel_test::ShownDialog> l_aShown = TakeShownDialogs();
  EXPECT_TRUE(Shown(l_aShown, "Invalid view name. A view with this name already exists"));
  // The three are the prompt, the message and the prompt that is shown again.
  EXPECT_EQ(l_aShown.size(), 3u);
  l_fAdd(wxT(""));
  EXPECT_TRUE(Shown(TakeShownDialogs(), "Invalid view name. View name can not be empty"));
  EXPECT_EQ(l_pcDialog->GetModelViews()->size(), 1u);
  l_fAdd(wxT("second"));
  l_fAdd(wxT("third"));
  ASSERT_EQ(l_pcDialog->GetModelViews()->size(), 3u);
  // A new view goes to the end of the list and becomes the current one, so after two additions the
  // index is 2.
  EXPECT_EQ(l_pcDialog->GetCurrentView(), 2u);
  EXPECT_EQ(l_pcDialog->m_pcViewChoice->GetStringSelection(), wxT("third"));
  // The third view shows the table and only B.
  Choose(l_pcDialog->m_pcViewerTypeChoice, 0);
  // Check() sets the tick without an event. The one sent below carries the row in its integer, 0
  // for A, and brings the change into the view.
  l_pcDialog->m_pcCurveCheckList->Check(0, false);
  wxCommandEvent l_cToggle(wxEVT_CHECKLISTBOX, KR_GUI_SteeringDialog::ID_CURVE_LIST);
  l_cToggle.SetInt(0);
  l_pcDialog->m_pcCurveCheckList->ProcessWindowEvent(l_cToggle);
  EXPECT_TRUE(l_pcDialog->GetViewsChanged());

  // Written to the server, a second client reads them.
  PushDialogAnswer(wxID_YES);
  ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_OVERWRITE_VIEWS);
  std::unique_ptr<krsa::SteeringClient> l_pcReader = Reader();
  ASSERT_EQ(l_pcReader->ReadModelViews(), krsa::SUCCESS);
  std::vector<krsa::ModelView*>& l_apcRead = *l_pcReader->GetModel()->GetModelViews();
  ASSERT_EQ(l_apcRead.size(), 3u);
  EXPECT_EQ(l_apcRead[1]->GetName(), wxT("second"));
  EXPECT_EQ(l_apcRead[2]->GetAttributeValueUInt(wxT("VIEWER_TYPE")), 0u);
  // The index of the current view travels with the views, so another client opens the same one.
  EXPECT_EQ(l_pcReader->GetModel()->GetActiveView(), 2u);
  std::vector<KR_SteeringCurve> l_aCurves;
  ASSERT_TRUE(KR_ReadSteeringCurves(l_apcRead[2], l_aCurves));
  ASSERT_EQ(l_aCurves.size(), 2u);
  // A hidden curve keeps its place in the view and only its show flag is off; that is why two
  // curves are read and not one.
  EXPECT_FALSE(l_aCurves[0].m_bShow);
  EXPECT_TRUE(l_aCurves[1].m_bShow);

  // Removing: the first of three makes the former third current; with one left it is refused.
  Choose(l_pcDialog->m_pcViewChoice, 0);
  PushDialogAnswer(wxID_YES);
  ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_REMOVE_VIEW);
  ASSERT_EQ(l_pcDialog->GetModelViews()->size(), 2u);
  // After the first view is gone the list is "second", "third", and the last one is current. The
  // next removal therefore takes "third" and leaves "second".
  EXPECT_EQ(l_pcDialog->m_pcViewChoice->GetStringSelection(), wxT("third"));
  EXPECT_EQ(l_pcDialog->m_pcViewerTypeChoice->GetSelection(), 0);
  PushDialogAnswer(wxID_YES);
  ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_REMOVE_VIEW);
  ASSERT_EQ(l_pcDialog->GetModelViews()->size(), 1u);
  EXPECT_EQ(l_pcDialog->m_pcViewChoice->GetStringSelection(), wxT("second"));
  TakeShownDialogs();
  // No answer is queued here, because with a single view left the dialog refuses before it would
  // ask.
  ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_REMOVE_VIEW);
  EXPECT_TRUE(Shown(TakeShownDialogs(), "Can not remove the current view"));

  // Reading the server's views back replaces the local ones.
  PushDialogAnswer(wxID_YES);
  ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_REFRESH_VIEWS);
  // The removals were local and nothing was written since, so the server still holds all three
  // views and the one that was current then.
  ASSERT_EQ(l_pcDialog->GetModelViews()->size(), 3u);
  EXPECT_EQ(l_pcDialog->GetCurrentView(), 2u);
  EXPECT_EQ(CurveNames(l_pcDialog), std::vector<std::string>({"A", "B"}));
  // A is listed but not ticked: its show flag made the way to the server and back.
  EXPECT_FALSE(l_pcDialog->m_pcCurveCheckList->IsChecked(0));
  Close(l_pcDialog);
}

TEST_F(SteeringResultsTest, SelectingCurvesOfPlacesTransitionsAndTheInstancesOfAColouredNode) {
  ASSERT_TRUE(Start({}));
  // A coloured model: P (0..1), Q (2..2); T (0..1).
  std::unique_ptr<krsa::ColoredModel> l_pcModel = steering_test::MakeColoredModel();
  auto* l_pcView = new krsa::ModelView(wxT("v"), nullptr);
  wxString l_sQ = wxT("Q");
  // The names of the test's view go with a row type. Q is entered as a coloured place, so index 1
  // counts in the list of coloured places and not in that of their instances.
  l_pcView->AddNewCurve(1, l_sQ, -1, -1, krsa::RM_COLORED_PLACE, wxEmptyString, true);
  // From here the model's list holds the view; the test keeps the plain pointer to look into it
  // while the model lives.
  l_pcModel->GetModelViews()->push_back(l_pcView);
  auto l_fNames = [](wxListBox* p_pcList) {
    std::vector<std::string> l_as;
    for (unsigned l_n = 0; l_n < p_pcList->GetCount(); ++l_n) l_as.push_back(p_pcList->GetString(l_n).utf8_string());
    return l_as;
  };
  {
    KR_DLG_SelectNodes l_cDialog(m_pcApp->GetMainframe(), l_pcModel.get(), l_pcView);
    // The left list offers the coloured places not chosen yet, so a node is never in both lists.
    EXPECT_EQ(l_fNames(l_cDialog.m_pcAvailable), std::vector<std::string>({"P"}));
    EXPECT_EQ(l_fNames(l_cDialog.m_pcChosen), std::vector<std::string>({"Q"}));
    // The instances of P by its range.
    l_cDialog.m_pcSelectColorNodes->SetValue(true);
    // SetValue sends no event, so the box's change is reported by hand and the lists are filled
    // anew.
    wxCommandEvent l_cCheck(wxEVT_CHECKBOX, KR_DLG_SelectNodes::ID_UNCOLORED);
    l_cDialog.ProcessWindowEvent(l_cCheck);
    EXPECT_EQ(l_cDialog.m_pcColorName->GetStringSelection(), wxT("P"));
    // P covers the indices 0 and 1 of the unfolded places, so two instances are offered.
    EXPECT_EQ(l_fNames(l_cDialog.m_pcAvailable), std::vector<std::string>({"P_a", "P_b"}));
    Choose(l_cDialog.m_pcColorName, 1);
    // Q has the range 2 to 2, a single instance that bears the same name. It is offered although
    // the coloured Q is chosen, because the list now holds unfolded places, which are other rows.
    EXPECT_EQ(l_fNames(l_cDialog.m_pcAvailable), std::vector<std::string>({"Q"}));
    // Transitions: the node type reaches the view only with OK, so Cancel leaves it.
    l_cDialog.m_pcNodeType->SetSelection(1);
    wxCommandEvent l_cType(wxEVT_RADIOBOX, KR_DLG_SelectNodes::ID_NODE_TYPE);
    l_cDialog.ProcessWindowEvent(l_cType);
    EXPECT_EQ(l_fNames(l_cDialog.m_pcAvailable), std::vector<std::string>({"T_a", "T_b"}));
    // A view shows places or transitions but not both, so a change of the node type empties the
    // chosen list.
    EXPECT_TRUE(l_fNames(l_cDialog.m_pcChosen).empty());
    EXPECT_EQ(l_pcView->GetAttributeValueUInt(wxT("VIEW_MATRIX_TYPE")), 0u);
    l_cDialog.m_pcAvailable->SetSelection(1);
    // T_b is moved to the right list before the dialog is cancelled, so there is a real change
    // that must not reach the view.
    korvel_test::Press(&l_cDialog, KR_DLG_SelectNodes::ID_RIGHT);
    PushDialogAction([](wxDialog* p_pcDialog) { p_pcDialog->EndModal(wxID_CANCEL); });
    EXPECT_EQ(l_cDialog.ShowModal(), wxID_CANCEL);
  }
  std::vector<KR_SteeringCurve> l_aCurves;
  ASSERT_TRUE(KR_ReadSteeringCurves(l_pcView, l_aCurves));
  ASSERT_EQ(l_aCurves.size(), 1u);
  EXPECT_EQ(l_aCurves[0].m_sName, wxT("Q"));
  EXPECT_EQ(l_pcView->GetAttributeValueUInt(wxT("VIEW_MATRIX_TYPE")), 0u);
  {
    KR_DLG_SelectNodes l_cDialog(m_pcApp->GetMainframe(), l_pcModel.get(), l_pcView);
    // The two switches are set in the other order this time, first the node type and then the
    // instances, and must lead to the same list.
    l_cDialog.m_pcNodeType->SetSelection(1);
    wxCommandEvent l_cType(wxEVT_RADIOBOX, KR_DLG_SelectNodes::ID_NODE_TYPE);
    l_cDialog.ProcessWindowEvent(l_cType);
    l_cDialog.m_pcSelectColorNodes->SetValue(true);
    wxCommandEvent l_cCheck(wxEVT_CHECKBOX, KR_DLG_SelectNodes::ID_UNCOLORED);
    l_cDialog.ProcessWindowEvent(l_cCheck);
    l_cDialog.m_pcAvailable->SetSelection(1);
    korvel_test::Press(&l_cDialog, KR_DLG_SelectNodes::ID_RIGHT);
    // Queued before ShowModal, which does not return until the action has pressed OK.
    PushDialogAction([](wxDialog* p_pcDialog) { PressOk(p_pcDialog); });
    EXPECT_EQ(l_cDialog.ShowModal(), wxID_OK);
  }
  ASSERT_TRUE(KR_ReadSteeringCurves(l_pcView, l_aCurves));
  // The vector still held Q from the read before. A size of 1 shows that the reader fills it anew
  // and does not add to it.
  ASSERT_EQ(l_aCurves.size(), 1u);
  EXPECT_EQ(l_aCurves[0].m_sName, wxT("T_b"));
  // The index counts in the unfolded transitions, T_a at 0 and T_b at 1, and the row type has to
  // say so, or the server would look it up among the coloured ones.
  EXPECT_EQ(l_aCurves[0].m_nIndex, 1u);
  EXPECT_EQ(l_aCurves[0].m_nType, unsigned(krsa::RM_UNFOLDED_TRANSITION));
  EXPECT_EQ(l_pcView->GetAttributeValueUInt(wxT("VIEW_MATRIX_TYPE")), 1u);

  // A plain model: its places, and no coloured controls.
  std::unique_ptr<krsa::Model> l_pcPlain = steering_test::MakeSmallModel();
  krsa::ModelView* l_pcPlainView = (*l_pcPlain->GetModelViews())[0];
  KR_DLG_SelectNodes l_cPlain(m_pcApp->GetMainframe(), l_pcPlain.get(), l_pcPlainView);
  // The controls for coloured nodes are not made for a plain model, so code that uses this pointer
  // has to check it for null.
  EXPECT_EQ(l_cPlain.m_pcSelectColorNodes, nullptr);
  EXPECT_EQ(l_fNames(l_cPlain.m_pcAvailable), std::vector<std::string>({"q"}));
  EXPECT_EQ(l_fNames(l_cPlain.m_pcChosen), std::vector<std::string>({"p"}));
}

TEST_F(SteeringResultsTest, ASeparateWindowShowsItsOwnViewAndGoesBeforeAModelSwitch) {
  QuietTimers();
  DecayNet();
  KR_GUI_SteeringDialog* l_pcDialog = SteerNet(wxT("first"));
  ASSERT_NE(l_pcDialog, nullptr);
  StartEuler(l_pcDialog);
  // A second view with B only; the dialog goes back to the default view.
  PushDialogAction([](wxDialog* p_pcDialog) {
    dynamic_cast<wxTextEntryDialog*>(p_pcDialog)->SetValue(wxT("only B"));
    PressOk(p_pcDialog);
  });
  ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_ADD_VIEW);
  krsa::ModelView* l_pcOnlyB = l_pcDialog->FindSteeringView(wxT("only B"));
  ASSERT_NE(l_pcOnlyB, nullptr);
  // A new view starts with the default curves; they are taken out so that B is the one curve, and
  // the window's matrix must have a single column.
  l_pcOnlyB->RemoveAllCurves();
  wxString l_sB = wxT("B");
  l_pcOnlyB->AddNewCurve(1, l_sB, -1, -1, krsa::RM_UNFOLDED_PLACE, wxEmptyString, true);
  Choose(l_pcDialog->m_pcViewChoice, 0);
  // Opened by a double click in the framework's list of views.
  wxListBox* l_pcViews = dynamic_cast<wxListBox*>(l_pcDialog->FindWindow(KR_ID_LISTBOX_VIEWS));
  ASSERT_NE(l_pcViews, nullptr);
  l_pcViews->DeselectAll();
  // Entry 1 is "only B". The double click below carries no index, so the list's selection tells
  // the dialog which view to open.
  l_pcViews->SetSelection(1);
  wxCommandEvent l_cDouble(wxEVT_LISTBOX_DCLICK, KR_ID_LISTBOX_VIEWS);
  l_cDouble.SetEventObject(l_pcViews);
  l_pcViews->ProcessWindowEvent(l_cDouble);
  ASSERT_EQ(l_pcDialog->GetSteeringWindows().size(), 1u);
  KR_DLG_ViewerWindowSteering* l_pcWindow = l_pcDialog->GetSteeringWindows()[0];
  EXPECT_EQ(l_pcWindow->GetTitle(), wxT("only B"));
  EXPECT_EQ(l_pcWindow->GetSize(), wxSize(884, 810));
  // One tick of the dialog serves the separate window as well; the window is not ticked on its
  // own.
  Tick(l_pcDialog, l_pcDialog->GetResultTimer());
  // The window's column is B, the dialog's first column A.
  ASSERT_EQ(l_pcWindow->GetResultMatrix().size(), 11u);
  ASSERT_EQ(l_pcDialog->GetResultMatrix().size(), 11u);
  EXPECT_EQ(l_pcWindow->GetResultViewer()->GetCurve(0)->GetName(), wxT("B"));
  // B from the window and A from the dialog add up to 10 at the last point. That holds only if
  // both matrices are of the same run and each has the right column first.
  EXPECT_NEAR(l_pcWindow->GetResultMatrix()[10][0] + l_pcDialog->GetResultMatrix()[10][0], 10, 1e-9);
  EXPECT_EQ(KR_SteeringRows(*l_pcDialog->GetRowInfo()), (std::vector<std::pair<unsigned, int>>{{0, 0}, {1, 0}}));
  // The window keeps a row table of its own, so the dialog's rows stay A and B beside it.
  EXPECT_EQ(KR_SteeringRows(l_pcWindow->GetRowInfo()), (std::vector<std::pair<unsigned, int>>{{1, 0}}));
  // A second window of the same view is refused.
  korvel_test::LogCapture l_cLog;
  l_pcDialog->OpenViewInSeparateWindow(l_pcOnlyB);
  EXPECT_TRUE(l_cLog.Contains("this view(only B) is already opened.  A view Can't be opened twice"));
  // The refusal is a log message, and the list of windows must be as long as before.
  EXPECT_EQ(l_pcDialog->GetSteeringWindows().size(), 1u);

  // Switching to another model closes the window first.
  KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
  std::unique_ptr<krsa::SteeringClient> l_pcOther = m_cServer.Connect();
  ASSERT_EQ(l_pcOther->Initialize(l_cBuilder.BuildPlain(wxT("second"))), krsa::SUCCESS);
  int l_nState = 0;
  // The other client waits for an answer after its upload, so the refreshed list of models can
  // contain "second".
  ASSERT_EQ(l_pcOther->ReadSimulatorState(l_nState), krsa::SUCCESS);
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_REFRESH_MODELS);
  // The switch asks a question in a modal dialog, so its answer is queued before the event is
  // sent.
  PushDialogAnswer(wxID_NO);
  l_pcDialog->m_pcModelChoice->SetStringSelection(wxT("second"));
  wxCommandEvent l_cChoice(wxEVT_CHOICE, KR_GUI_SteeringDialog::ID_MODEL_CHOICE);
  l_pcDialog->m_pcModelChoice->ProcessWindowEvent(l_cChoice);
  EXPECT_EQ(l_pcDialog->GetCurrentModel()->GetModelName(), wxT("second"));
  // The window's rows belong to the model that is left; kept open, it would ask for them from the
  // new one.
  EXPECT_TRUE(l_pcDialog->GetSteeringWindows().empty());
  Flush();
  // A tick after the switch must find its way without the closed window and with the new model's
  // default curves.
  Tick(l_pcDialog, l_pcDialog->GetResultTimer());
  EXPECT_EQ(CurveNames(l_pcDialog), std::vector<std::string>({"A", "B"}));
  Close(l_pcDialog);
}

TEST_F(SteeringResultsTest, TheShownCurvesGoToCsvWithEachSpacerAndPlotsToPictures) {
  QuietTimers();
  NewNet("Continuous Petri Net");
  KR_DS_Node* l_pcP1 = New(wxT("Place, Continuous"), wxT("P1"));
  KR_DS_Node* l_pcP2 = New(wxT("Place, Continuous"), wxT("P2"));
  Set(l_pcP1, wxT("Marking"), wxT("1"));
  // The net has no transition, so P1 stays 1 and P2 stays 2.5, and the exported text can be
  // written down exactly.
  Set(l_pcP2, wxT("Marking"), wxT("2.5"));
  SetSetting(wxT("interval start"), wxT("0"));
  SetSetting(wxT("interval end"), wxT("1"));
  // Two parts over 0 to 1 give the times 0, 0.5 and 1.
  SetSetting(wxT("output step"), wxT("2"));
  KR_GUI_SteeringDialog* l_pcDialog = SteerNet(wxT("export"));
  ASSERT_NE(l_pcDialog, nullptr);
  StartEuler(l_pcDialog);
  // Only P2 shown.
  l_pcDialog->m_pcCurveCheckList->Check(0, false);
  wxCommandEvent l_cToggle(wxEVT_CHECKLISTBOX, KR_GUI_SteeringDialog::ID_CURVE_LIST);
  l_cToggle.SetInt(0);
  l_pcDialog->m_pcCurveCheckList->ProcessWindowEvent(l_cToggle);

  // The suggested file is the view's name made a bare file name.
  EXPECT_EQ(l_pcDialog->GetExportFileName(), wxT(""));
  // Pairs an index of the spacer choice with the text it must put between the columns. Index 3
  // stands first because the suggested file name is checked in that pass, before an export has set
  // a path of its own.
  const struct {
    int spacer;
    const char* text;
  } l_aCases[] = {{3, "\t"}, {0, ":"}, {1, ","}, {2, ";"}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.spacer);
    const std::string l_sPath = m_cDir.file("curves" + std::to_string(l_rCase.spacer) + ".csv");
    wxString l_sSuggested;
    PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcProperties = dynamic_cast<KR_DLG_StDirectExportProperties*>(p_pcDialog);
      ASSERT_NE(l_pcProperties, nullptr);
      // Read before SetPath replaces it; afterwards the picker would give the test's own path.
      l_sSuggested = l_pcProperties->GetFilePicker()->GetPath();
      l_pcProperties->GetFilePicker()->SetPath(wxString::FromUTF8(l_sPath));
      l_pcProperties->GetSpacerChoice()->SetSelection(l_rCase.spacer);
      PressOk(l_pcProperties);
    });
    ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_EXPORT_CSV);
    if (l_rCase.spacer == 3) {
      // The blank of "Default view" has become an underline and the extension is added.
      EXPECT_EQ(l_sSuggested, wxT("Default_view.csv"));
    }
    const std::string l_s = l_rCase.text;
    // With the comma the file reads "Time,P2", then "0,2.5", "0.5,2.5" and "1,2.5", each line with
    // its line end, the last one too.
    EXPECT_EQ(ReadFile(l_sPath), "Time" + l_s + "P2\n0" + l_s + "2.5\n0.5" + l_s + "2.5\n1" + l_s + "2.5\n");
  }
  // A file that can not be written is named with the reason.
  TakeShownDialogs();
  PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcProperties = dynamic_cast<KR_DLG_StDirectExportProperties*>(p_pcDialog);
    // Neither folder exists and the export does not make them, so the file can't be opened.
    l_pcProperties->GetFilePicker()->SetPath(wxString::FromUTF8(m_cDir.file("missing/folder/x.csv")));
    PressOk(l_pcProperties);
  });
  ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_EXPORT_CSV);
  std::vector<korvel_test::ShownDialog> l_aShown = TakeShownDialogs();
  ASSERT_FALSE(l_aShown.empty());
  // The search ends at the colon after the quoted path, because the reason behind it is the
  // system's text and differs from one system to another.
  EXPECT_NE(l_aShown.back().message.find("missing/folder/x.csv\": "), std::string::npos) << l_aShown.back().message;

  // Pictures of the xy plot in each format; a folder whose name holds a dot keeps it.
  ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(m_cDir.file("my.plots")), wxS_DIR_DEFAULT));
  // The second text is how the file tool names the format, so the picture's content is checked and
  // not the extension it was given.
  const struct {
    const char* extension;
    const char* type;
  } l_aPictures[] = {{"bmp", "PC bitmap"}, {"gif", "GIF image"}, {"png", "PNG image"}, {"jpg", "JPEG image"}};
  for (const auto& l_rPicture : l_aPictures) {
    SCOPED_TRACE(l_rPicture.extension);
    // The picture goes to my.plots/run1 with the extension. Code that cut the path at its first
    // dot would write beside the folder, and FileType would find no picture at this path.
    korvel_test::PushFileAnswer(m_cDir.file(std::string("my.plots/run1.") + l_rPicture.extension));
    ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_EXPORT_IMAGE);
    EXPECT_NE(FileType(m_cDir.file(std::string("my.plots/run1.") + l_rPicture.extension)).find(l_rPicture.type),
              std::string::npos);
  }
  // The file box offers the plot's own picture types, and only those: no type that nothing writes.
  auto* l_pcPlot = dynamic_cast<KR_DS_PlotViewer*>(l_pcDialog->GetResultViewer(l_pcDialog->GetCurrentViewer()));
  ASSERT_NE(l_pcPlot, nullptr);
  {
    // The hook lives in this block alone, so the wildcards it holds come from the one export
    // below.
    FileBoxWildcards l_cWildcards;
    korvel_test::PushFileAnswer(m_cDir.file("my.plots/run2.png"));
    ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_EXPORT_IMAGE);
    // Without this check the loop would pass with no file box seen at all.
    ASSERT_FALSE(l_cWildcards.m_vWildcards.empty());
    for (const wxString& l_sWildcard : l_cWildcards.m_vWildcards) {
      EXPECT_EQ(l_sWildcard.utf8_string(), l_pcPlot->m_sExportFileFilter.utf8_string());
      EXPECT_EQ(l_sWildcard.Find(wxT(".ps")), wxNOT_FOUND) << l_sWildcard.utf8_string();
    }
    // The hook has let the box run as usual, so the picture must have been written too.
    EXPECT_NE(FileType(m_cDir.file("my.plots/run2.png")).find("PNG image"), std::string::npos);
  }
  // A picture that cannot be written is reported, whatever its type.
  for (const auto& l_rPicture : l_aPictures) {
    SCOPED_TRACE(l_rPicture.extension);
    TakeShownDialogs();
    // Files can't be created in /proc, not even by root, so writing fails whatever rights the test
    // runs with.
    korvel_test::PushFileAnswer(std::string("/proc/run1.") + l_rPicture.extension);
    ChooseMenu(l_pcDialog, KR_GUI_SteeringDialog::ID_EXPORT_IMAGE);
    l_aShown = TakeShownDialogs();
    ASSERT_FALSE(l_aShown.empty());
    // The message names the path in quotes with the reason behind it; the closing quote and the
    // colon make sure that the whole name is there.
    EXPECT_NE(l_aShown.back().message.find(std::string("/proc/run1.") + l_rPicture.extension + "\": "), std::string::npos)
        << l_aShown.back().message;
  }
  Close(l_pcDialog);
}

TEST_F(SteeringResultsTest, ScreenshotOfTheSteeringDialogWithTheCurvesOfAFinishedRun) {
  QuietTimers();
  DecayNet();
  KR_GUI_SteeringDialog* l_pcDialog = SteerNet(wxT("decay"));
  ASSERT_NE(l_pcDialog, nullptr);
  StartEuler(l_pcDialog);
  Tick(l_pcDialog, l_pcDialog->GetResultTimer());
  // The timer for the state is switched off, so the labels are brought up to date by this direct
  // call before they are read and pictured.
  l_pcDialog->UpdateStatistics();
  EXPECT_EQ(l_pcDialog->m_pcStateLabel->GetLabel(), wxT("Stopped"));
  EXPECT_EQ(l_pcDialog->m_pcViewerTypeChoice->GetSelection(), 1);
  // The other top windows, the main frame among them, are hidden so that none can cover the dialog
  // in the picture.
  for (wxWindow* l_pcTop : wxTopLevelWindows)
    if (l_pcTop != l_pcDialog) l_pcTop->Hide();
  // Moved to the corner of the screen, so that as much of the dialog as possible lies within it.
  l_pcDialog->Move(0, 0);
  l_pcDialog->Show();
  EXPECT_GT(Picture(l_pcDialog, "steering_dialog_xyplot.png"), 4u);
  Close(l_pcDialog);
}
