// The pictures of the help book, made by the program as a user drives it: a first net drawn
// with clicks, its properties, its token game, its stochastic twin simulated with a plot, its
// export and its import; an example net in the main window and a hierarchical one. Each
// picture is the window as the screen shows it. scripts/make_help_pictures runs these tests
// with KORVEL_HELP_PICTURES naming the book's picture folder, so that the pictures follow the
// program; without it they are written into the test's folder and only checked.
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/filepicker.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include <wx/collpane.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include "DialogAnswers.h"
#include "FaultTreeEditFixture.h"
#include "GuiFixtures.h"
#include "ScreenGrab.h"
// The steering fixture's helpers that these pictures do not use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "SteeringWindowFixture.h"
#pragma GCC diagnostic pop
#include "TimerTick.h"
#include "ViewFixture.h"
#include "WindowsSettled.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/KR_DLG_DeclarationFrame.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeReduction.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ReduceFTree.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "test_simdialog_fixture.h"

namespace {

// The widest picture the book shows without scaling it down.
constexpr int kWidest = 680;

// Whether this program took its picture: under the test's X server the screen no longer changes
// once a program has read it back.
bool& PictureTaken() {
  static bool s_bTaken = false;
  return s_bTaken;
}

// The pictures of the book taken over any fixture that starts the program.
template <class Base>
class HelpPictures : public Base {
 protected:
  std::string Folder() {
    const char* l_pchFolder = std::getenv("KORVEL_HELP_PICTURES");
    return l_pchFolder && *l_pchFolder ? std::string(l_pchFolder) : this->m_cDir.path();
  }

  // The window's client area as the screen shows it, written as the picture of that name; it
  // must show more than a blank. A program takes one picture: the one KORVEL_HELP_PICTURE names
  // (scripts/make_help_pictures runs a test once per picture; "?" lists a test's pictures),
  // else its first. The windows in front are raised over it, in their order.
  void Picture(wxWindow* p_pcWindow, const std::string& p_sName, const std::vector<wxWindow*>& p_vInFront = {}) {
    ASSERT_NE(nullptr, p_pcWindow) << p_sName;
    EXPECT_TRUE(p_pcWindow->IsShownOnScreen()) << p_sName;
    const char* l_pchWanted = std::getenv("KORVEL_HELP_PICTURE");
    const std::string l_sWanted = l_pchWanted ? l_pchWanted : "";
    if (l_sWanted == "?") {
      std::cout << "help picture: " << p_sName << std::endl;
      return;
    }
    if (l_sWanted.empty() ? PictureTaken() : l_sWanted != p_sName) return;
    PictureTaken() = true;
    if (!p_pcWindow->IsTopLevel())
      if (KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe()) l_pcFrame->Raise();
    wxGetTopLevelParent(p_pcWindow)->Raise();
    for (wxWindow* l_pcFront : p_vInFront) l_pcFront->Raise();
    p_pcWindow->Refresh();
    p_pcWindow->Update();
    // The toolkit paints from a running event loop, in its own time: once the window is shown,
    // settled and painted, one runs until the screen holds still.
    korvel_test::WaitUntilSettled(p_pcWindow);
    wxImage l_cShot;
    for (int l_nRound = 0; l_nRound < 15; ++l_nRound) {
      RunLoop(100);
      wxImage l_cNext = korvel_test::GrabClient(p_pcWindow);
      ASSERT_TRUE(l_cNext.IsOk()) << p_sName;
      const bool l_bStill = l_nRound >= 3 && l_cShot.IsOk() && l_cNext.GetSize() == l_cShot.GetSize() &&
                            std::equal(l_cNext.GetData(), l_cNext.GetData() + 3 * l_cNext.GetWidth() * l_cNext.GetHeight(),
                                       l_cShot.GetData());
      l_cShot = l_cNext;
      if (l_bStill) break;
    }
    if (l_cShot.GetWidth() > kWidest)
      l_cShot.Rescale(kWidest, l_cShot.GetHeight() * kWidest / l_cShot.GetWidth(), wxIMAGE_QUALITY_HIGH);
    EXPECT_GT(this->ColoursIn(l_cShot, wxRect(0, 0, l_cShot.GetWidth(), l_cShot.GetHeight())), 4u) << p_sName;
    const std::string l_sPath = Folder() + "/" + p_sName;
    EXPECT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPath), wxBITMAP_TYPE_PNG)) << l_sPath;
  }

  // The main frame at the size its pictures are taken at (scaled down to the book's width).
  static KR_GUI_Mainframe* Frame() {
    KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
    l_pcFrame->SetSize(20, 20, 1000, 680);
    return l_pcFrame;
  }

  // An event loop of its own run for that many milliseconds.
  static void RunLoop(int p_nMilliseconds) {
    wxGUIEventLoop l_cLoop;
    wxTimer l_cTimer;
    l_cTimer.Bind(wxEVT_TIMER, [&l_cLoop](wxTimerEvent&) { l_cLoop.Exit(); });
    l_cTimer.StartOnce(p_nMilliseconds);
    l_cLoop.Run();
  }
};

class HelpPictureScreenshots : public HelpPictures<ViewTest> {
 protected:
  void TearDown() override {
    DestroySimulationWindows();
    KR_GPR_Animation::Instance()->SetAnalysisType(wxT("Fault Tree"), 0);
    KR_GPR_Animation::Instance()->SetSystemType(wxT("Fault Tree"), 0);
    ViewTest::TearDown();
  }

  void Use(KR_MDI_Doc* p_pcDoc) {
    m_pcDoc = p_pcDoc;
    m_pcView = ViewOf(p_pcDoc);
    ASSERT_NE(nullptr, m_pcView);
    m_pcCanvas = m_pcView->GetCanvas();
    m_pcGraph = p_pcDoc->GetGraph();
    // Its window is the page the main window shows.
    m_pcView->ShowFrame();
    Settle();
  }

  // File/Export of the net's window: the routine chosen in the list, its "Export Properties"
  // pictured and then accepted with the file given (cancelled when the file is empty).
  void Export(const std::string& p_sRoutine, const std::string& p_sFile, const std::string& p_sPicture) {
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::PushDialogAction([this, p_sFile, p_sPicture](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      if (!p_sFile.empty()) l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, p_sFile.empty() ? wxID_CANCEL : wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_EXPORT));
    Settle();
    korvel_test::TakeShownDialogs();
    if (p_sPicture.empty()) return;
    // The routine's dialog, made as File/Export makes it, shown beside the net's window. It
    // proposes the file a user meets: beside the net saved in the home folder, named after it.
    KR_ExportRoutine* l_pcRoutine = m_pcApp->GetExportManager()->GetExportRoutine(wxString::FromUTF8(p_sRoutine), m_pcDoc);
    ASSERT_NE(nullptr, l_pcRoutine) << p_sRoutine;
    auto* l_pcDialog = new KR_DLG_ExportProperties(l_pcRoutine, m_pcView->GetChildframe(), KR_ExportManager::Context(m_pcDoc),
                                                   KR_ExportManager::DefaultFileName(wxT("/home/user/jobs.pn")),
                                                   wxT("Export Properties"), wxDEFAULT_DIALOG_STYLE);
    l_pcDialog->Show();
    Picture(l_pcDialog, p_sPicture);
    l_pcDialog->Destroy();
    Settle();
  }

  // Closes every net but the one given, unmodified: the main window shows the page of a net
  // opened last only once the others are gone.
  void CloseAllBut(KR_MDI_Doc* p_pcKeep) {
    for (KR_MDI_Doc* l_pcDoc : Docs())
      if (l_pcDoc != p_pcKeep) {
        l_pcDoc->Modify(false);
        m_pcApp->GetDocmanager()->CloseDocument(l_pcDoc, true);
      }
    Settle();
  }

  KR_MDI_Doc* Newest(const std::vector<KR_MDI_Doc*>& p_vBefore) {
    for (KR_MDI_Doc* l_pcDoc : Docs())
      if (std::find(p_vBefore.begin(), p_vBefore.end(), l_pcDoc) == p_vBefore.end()) return l_pcDoc;
    return nullptr;
  }

  // The dialog's selected view opened by a double click in "Views", pictured and the dialog
  // closed.
  void PictureTheViewAndClose(KR_DLG_Simulation* p_pcDialog, const std::string& p_sPicture) {
    wxCommandEvent l_cOpen(wxEVT_LISTBOX_DCLICK, KR_ID_LISTBOX_VIEWS);
    l_cOpen.SetEventObject(p_pcDialog->FindWindow(KR_ID_LISTBOX_VIEWS));
    p_pcDialog->ProcessWindowEvent(l_cOpen);
    Settle();
    ASSERT_FALSE(p_pcDialog->GetExternalWindows().empty());
    wxWindow* l_pcPlot = p_pcDialog->GetExternalWindows().back();
    l_pcPlot->SetSize(20, 20, 660, 460);
    Picture(l_pcPlot, p_sPicture);
    korvel_test::Press(p_pcDialog, wxID_CANCEL);
    Settle();
  }

  // The program started with a copy of the example, its net in use.
  void StartWith(const std::string& p_sExample) {
    ASSERT_TRUE(Start({CopyExample(p_sExample)}));
    Frame();
    Settle();
    Use(Docs().at(0));
  }

  // The program started, and File/New answered with "Petri Net": the new net in use.
  void StartWithANewNet(KR_MDI_Doc*& p_rpcNew) {
    ASSERT_TRUE(Start({}));
    Frame();
    korvel_test::PushChoiceAnswer("Petri Net");
    korvel_test::PushDialogAnswer(wxID_OK);
    p_rpcNew = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    ASSERT_NE(nullptr, p_rpcNew);
    korvel_test::TakeShownDialogs();
    Use(p_rpcNew);
  }
};

TEST_F(HelpPictureScreenshots, YourFirstNetFromDrawingToImport) {
  KR_MDI_Doc* l_pcNew = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithANewNet(l_pcNew));
  m_pcView->GetChildframe()->Maximize();
  Settle();

  // Two places and two transitions in a ring: a job waits, is served and comes back.
  KR_Graphic* l_pcWaiting = ClickNode(wxT("Place"), 80, 120);
  KR_Graphic* l_pcStart = ClickNode(wxT("Transition"), 220, 60);
  KR_Graphic* l_pcServed = ClickNode(wxT("Place"), 360, 120);
  KR_Graphic* l_pcEnd = ClickNode(wxT("Transition"), 220, 180);
  ASSERT_TRUE(l_pcWaiting && l_pcStart && l_pcServed && l_pcEnd);
  ASSERT_NE(nullptr, DragEdge(l_pcWaiting, l_pcStart));
  ASSERT_NE(nullptr, DragEdge(l_pcStart, l_pcServed));
  ASSERT_NE(nullptr, DragEdge(l_pcServed, l_pcEnd));
  ASSERT_NE(nullptr, DragEdge(l_pcEnd, l_pcWaiting));
  // Names and marking as the property dialog's "Name" and "Marking" set them (the dialog's
  // picture is taken by a test of its own).
  const std::pair<KR_Graphic*, const wxChar*> l_aNames[] = {
      {l_pcWaiting, wxT("waiting")}, {l_pcStart, wxT("start")}, {l_pcServed, wxT("served")}, {l_pcEnd, wxT("done")}};
  for (const auto& l_rName : l_aNames) {
    auto* l_pcNode = dynamic_cast<KR_DS_Node*>(l_rName.first->GetParent());
    ASSERT_NE(nullptr, l_pcNode);
    ASSERT_TRUE(l_pcNode->GetAttribute(wxT("Name"))->SetValueString(l_rName.second, true));
    l_pcNode->Update(true);
  }
  KR_DS_Node* l_pcPlace = dynamic_cast<KR_DS_Node*>(l_pcWaiting->GetParent());
  ASSERT_TRUE(l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), true));
  l_pcPlace->Update(true);
  m_pcView->Refresh();
  Picture(m_pcView->GetChildframe(), "first_net_drawn.png");

  const std::string l_sNet = m_cDir.file("jobs.pn");
  ASSERT_TRUE(m_pcDoc->SaveAsPath(wxString::FromUTF8(l_sNet)));
  Settle();

  // The token game, started and ended from the View menu.
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
  Settle();
  ASSERT_TRUE(KR_Core::Instance()->GetAnimMode());
  Picture(Frame(), "first_net_tokengame.png");
  wxWindow* l_pcAnimation = nullptr;
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (auto* l_pcOne = dynamic_cast<wxDialog*>(l_pcWindow))
      if (l_pcOne->GetTitle() == wxT("Animation") && l_pcOne->IsShown()) l_pcAnimation = l_pcOne;
  ASSERT_NE(nullptr, l_pcAnimation);
  l_pcAnimation->Move(40, 40);
  Picture(l_pcAnimation, "first_net_animation.png");
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
  Settle();
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
  korvel_test::TakeShownDialogs();

  // The stochastic twin, written by the conversion, opened and simulated; its plot.
  const std::string l_sStochastic = m_cDir.file("jobs_stochastic");
  Export("Export to Stochastic Petri Net", l_sStochastic, "first_net_conversion.png");
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sStochastic + ".spn")));
  const std::string l_sAndl = m_cDir.file("jobs");
  Export("Export to ANDL (Tovrane & Pelund)", l_sAndl, "first_net_export.png");
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sAndl + ".andl")));
  Export("Export to Report", "", "report_dialog.png");

  CloseAllBut(nullptr);
  std::vector<KR_MDI_Doc*> l_vBefore = Docs();
  m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sStochastic + ".spn"), wxDOC_SILENT);
  Settle();
  KR_MDI_Doc* l_pcSpn = Newest(l_vBefore);
  ASSERT_NE(nullptr, l_pcSpn);
  Use(l_pcSpn);
  KR_DLG_Simulation* l_pcDialog = OpenSimulation();
  ASSERT_NE(nullptr, l_pcDialog);
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  auto* l_pcRuns = dynamic_cast<KR_DLG_RunsSimulation*>(l_pcDialog);
  ASSERT_NE(nullptr, l_pcRuns);
  ASSERT_TRUE(korvel_test::WaitFor([l_pcRuns] { return !l_pcRuns->IsRunActive(); }));
  Settle();
  Picture(l_pcDialog, "first_net_simulation.png");
  ASSERT_NO_FATAL_FAILURE(PictureTheViewAndClose(l_pcDialog, "first_net_plot.png"));
  CloseAllBut(nullptr);

  // File/Import of the ANDL file: a new net, its nodes placed by "Layout Properties" with OK,
  // as the page says.
  l_vBefore = Docs();
  korvel_test::PushMultiChoiceAnswer({"Import ANDL"});
  korvel_test::PushFileAnswer(l_sAndl + ".andl");
  bool l_bLaidOut = false;
  korvel_test::PushDialogAction([&l_bLaidOut](wxDialog* p_pcDialog) {
    l_bLaidOut = dynamic_cast<KR_DLG_LayoutProperties*>(p_pcDialog) != nullptr;
    korvel_test::Press(p_pcDialog, wxID_OK);
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  });
  // The File menu of the frame the user works in: the active net window's.
  wxFrame* l_pcActive = m_pcApp->GetMainframe()->GetActiveChild();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcActive ? l_pcActive : m_pcApp->GetMainframe(), KR_ID_IMPORT));
  Settle();
  korvel_test::TakeShownDialogs();
  EXPECT_TRUE(l_bLaidOut);
  KR_MDI_Doc* l_pcImported = Newest(l_vBefore);
  ASSERT_NE(nullptr, l_pcImported);
  EXPECT_EQ(2u, l_pcImported->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->size());
  Use(l_pcImported);
  m_pcView->GetChildframe()->Maximize();
  Settle();
  Picture(m_pcView->GetChildframe(), "import_andl.png");
  for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
}

TEST_F(HelpPictureScreenshots, ExampleNetsInTheirWindows) {
  ASSERT_TRUE(Start({}));
  Frame();
  // Extras/Interaction/Configure... of a place/transition net, with a reachability graph open.
  for (const char* l_pchExample : {"producer_consumer.pn", "traffic_light_states.krrgraph"})
    m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(CopyExample(l_pchExample)), wxDOC_SILENT);
  Settle();
  ASSERT_EQ(2u, Docs().size());
  Use(Docs()[0]);
  bool l_bShown = false;
  korvel_test::PushDialogAction([this, &l_bShown](wxDialog* p_pcDialog) {
    l_bShown = p_pcDialog->GetTitle() == wxT("Configure Interaction");
    Picture(p_pcDialog, "interaction_configure.png");
    p_pcDialog->EndModal(wxID_CANCEL);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_IA_CONFIGURE));
  Settle();
  EXPECT_TRUE(l_bShown);
  korvel_test::TakeShownDialogs();

  // Each example alone in the main window.
  struct Case {
    const char* m_pchExample;
    const char* m_pchPicture;
  } const l_aCases[] = {{"mutual_exclusion.pn", "main_window.png"},
                        {"producer_consumer.pn", "net_window.png"},
                        {"epidemic_vaccination.spn", "netclasses.png"},
                        {"refined_consumer.pn", "hierarchy.png"}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExample);
    CloseAllBut(nullptr);
    m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(CopyExample(l_rCase.m_pchExample)), wxDOC_SILENT);
    Settle();
    ASSERT_EQ(1u, Docs().size());
    Use(Docs()[0]);
    m_pcView->GetChildframe()->Maximize();
    Picture(Frame(), l_rCase.m_pchPicture);
  }

  // The coarse transition's subnet in a window of its own, reached by the Hierarchy menu.
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_HIERARCHY_FIRST_CHILD));
  Settle();
  wxFrame* l_pcChild = m_pcApp->GetMainframe()->GetActiveChild();
  ASSERT_NE(nullptr, l_pcChild);
  EXPECT_NE(m_pcView->GetChildframe(), l_pcChild);
  l_pcChild->Maximize();
  Settle();
  Picture(l_pcChild, "hierarchy_subnet.png");
}

// As the token-game page tells: a continuous net's View menu has no "Start Anim-Mode"; a hybrid
// net's has, and choosing it says that there is none.
TEST_F(HelpPictureScreenshots, ContinuousNetsOfferNoTokenGame) {
  ASSERT_TRUE(Start({CopyExample("enzyme_reaction.cpn")}));
  Settle();
  Use(Docs().at(0));
  EXPECT_EQ(nullptr, gui_test::OpenMenuAt(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
}

TEST_F(HelpPictureScreenshots, AHybridNetsTokenGameSaysThereIsNone) {
  ASSERT_TRUE(Start({CopyExample("tank_with_valve.hpn")}));
  Settle();
  Use(Docs().at(0));
  korvel_test::TakeShownDialogs();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
  Settle();
  std::vector<std::string> l_vMessages;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    l_vMessages.push_back(l_rShown.title + ": " + l_rShown.message);
  EXPECT_EQ(std::vector<std::string>{"Notice: No animation for Hybrid Petri Nets!"}, l_vMessages);
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
}

// The property dialog of a new place, as a double click opens it.
TEST_F(HelpPictureScreenshots, ThePropertyDialogOfAPlace) {
  KR_MDI_Doc* l_pcNew = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithANewNet(l_pcNew));
  KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), 80, 120);
  ASSERT_NE(nullptr, l_pcPlace);
  bool l_bMarking = false;
  EditProperties({l_pcPlace}, [this, &l_bMarking](KR_DLG_ShapeProperties* p_pcDialog) {
    l_bMarking = p_pcDialog->FindWindowByLabel(wxT("Marking")) != nullptr;
    Picture(p_pcDialog, "first_net_properties.png");
  });
  EXPECT_TRUE(l_bMarking);
  l_pcNew->Modify(false);
}

// File/Preferences... of the main window.
TEST_F(HelpPictureScreenshots, ThePreferencesDialog) {
  ASSERT_NO_FATAL_FAILURE(StartWith("producer_consumer.pn"));
  std::string l_sTitle;
  korvel_test::PushDialogAction([this, &l_sTitle](wxDialog* p_pcDialog) {
    l_sTitle = p_pcDialog->GetTitle().utf8_string();
    p_pcDialog->SetSize(20, 20, 680, 560);
    Picture(p_pcDialog, "preferences.png");
    p_pcDialog->EndModal(wxID_CANCEL);
  });
  // The File menu of the net's window, which the user works in.
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_PREFERENCES));
  Settle();
  EXPECT_EQ("Global Preferences", l_sTitle);
  korvel_test::TakeShownDialogs();
}

// View/Start Simulation-Mode of the continuous example: the dialog with its simulator choice
// after a run, and the run's default view in a window of its own.
TEST_F(HelpPictureScreenshots, AContinuousSimulationAndItsView) {
  ASSERT_NO_FATAL_FAILURE(StartWith("enzyme_reaction.cpn"));
  KR_DLG_Simulation* l_pcDialog = OpenSimulation();
  ASSERT_NE(nullptr, l_pcDialog);
  // The continuous dialog runs inside the press.
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  Settle();
  // "Simulator Configuration" opened, as a click on its label opens it.
  auto* l_pcPane = dynamic_cast<wxCollapsiblePane*>(l_pcDialog->FindWindow(KR_ID_PANE_SIMULATOR_CONFIG));
  ASSERT_NE(nullptr, l_pcPane);
  l_pcPane->Expand();
  wxCollapsiblePaneEvent l_cOpened(l_pcPane, l_pcPane->GetId(), false);
  l_pcPane->ProcessWindowEvent(l_cOpened);
  l_pcDialog->SetSize(20, 20, 480, 820);
  l_pcDialog->Layout();
  Settle();
  Picture(l_pcDialog, "simulation_dialog.png");
  PictureTheViewAndClose(l_pcDialog, "simulation.png");
}

// The colour sets of the coloured example, opened by a double click on "Color Sets" in the
// Declarations pane.
TEST_F(HelpPictureScreenshots, TheColourSetsOfAColouredNet) {
  ASSERT_NO_FATAL_FAILURE(StartWith("shared_printers.colpn"));
  KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree();
  ASSERT_NE(nullptr, l_pcTree);
  l_pcTree->UpdateColorSetTree();
  const wxTreeItemId l_cSets = gui_test::ItemWithText(l_pcTree, wxT("Color Sets"));
  ASSERT_TRUE(l_cSets.IsOk());
  bool l_bShown = false;
  korvel_test::PushDialogAction([this, &l_bShown](wxDialog* p_pcDialog) {
    l_bShown = dynamic_cast<KR_DLG_DeclarationFrame*>(p_pcDialog) != nullptr;
    Picture(p_pcDialog, "coloured_declarations.png");
    p_pcDialog->EndModal(wxID_CANCEL);
  });
  wxTreeEvent l_cEvent(wxEVT_TREE_ITEM_ACTIVATED, l_pcTree, l_cSets);
  l_pcTree->GetEventHandler()->ProcessEvent(l_cEvent);
  Settle();
  EXPECT_TRUE(l_bShown);
  korvel_test::TakeShownDialogs();
  m_pcDoc->Modify(false);
}

// The coloured example's token game: a click on "start", which may take any job and any free
// printer, asks for the binding.
TEST_F(HelpPictureScreenshots, TheBindingDialogueOfAColouredTokenGame) {
  ASSERT_NO_FATAL_FAILURE(StartWith("shared_printers.colpn"));
  m_pcView->GetChildframe()->Maximize();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
  Settle();
  auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(KR_Core::Instance()->GetCurrentAnimation());
  ASSERT_NE(nullptr, l_pcGame);
  KR_DS_Node* l_pcStart = nullptr;
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("start")) l_pcStart = l_pcNode;
  ASSERT_NE(nullptr, l_pcStart);
  long l_nOffered = 0;
  korvel_test::PushDialogAction([this, &l_nOffered](wxDialog* p_pcShown) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_BindingSelection*>(p_pcShown);
    ASSERT_NE(nullptr, l_pcDialog);
    l_nOffered = l_pcDialog->GetList()->GetItemCount();
    l_pcDialog->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    p_pcShown->Move(60, 60);
    Picture(p_pcShown, "coloured_binding.png");
    wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
    l_cOk.SetEventObject(p_pcShown);
    p_pcShown->ProcessWindowEvent(l_cOk);
  });
  KR_Graphic* l_pcShape = l_pcStart->GetGraphics()->front();
  ASSERT_NE(nullptr, l_pcShape->GetPrimitive());
  l_pcShape->GetPrimitive()->GetEventHandler()->OnLeftClick(l_pcShape->GetPosX(), l_pcShape->GetPosY(), 0, 0);
  wxTimerEvent l_cTick = korvel_test::TimerTick();
  for (int l_n = 0; l_n < 1000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cTick);
  EXPECT_GT(l_nOffered, 1);
  korvel_test::TakeShownDialogs();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
  Settle();
  m_pcDoc->Modify(false);
}

// View/Start Simulation-Mode of the coloured stochastic example first asks how to unfold it;
// closing the dialog opens no simulation.
TEST_F(HelpPictureScreenshots, TheUnfoldingDialog) {
  ASSERT_NO_FATAL_FAILURE(StartWith("print_shop.colspn"));
  bool l_bShown = false;
  korvel_test::PushDialogAction([this, &l_bShown](wxDialog* p_pcDialog) {
    l_bShown = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog) != nullptr;
    p_pcDialog->Move(60, 60);
    Picture(p_pcDialog, "coloured_unfolding.png");
    korvel_test::Press(p_pcDialog, wxID_CANCEL);
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  });
  std::set<wxWindow*> l_setTops(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  Command(KR_ID_SIMULATION);
  Settle();
  EXPECT_TRUE(l_bShown);
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (!l_setTops.count(l_pcWindow)) {
      EXPECT_EQ(nullptr, dynamic_cast<KR_DLG_Simulation*>(l_pcWindow));
    }
  korvel_test::TakeShownDialogs();
}

// The fault-tree example with its own rates: its quantitative analysis after a play.
TEST_F(HelpPictureScreenshots, AFaultTreeAndItsAnalysis) {
  ASSERT_NO_FATAL_FAILURE(StartWith("pump_station.krft"));
  m_pcView->GetChildframe()->Maximize();
  // The quantitative analysis of a repairable system, as the game's options choose it.
  KR_GPR_Animation::Instance()->SetAnalysisType(wxT("Fault Tree"), KR_FT_QUANTITATIVE);
  KR_GPR_Animation::Instance()->SetSystemType(wxT("Fault Tree"), KR_FT_REPAIRABLE);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
  Settle();
  auto* l_pcGame = dynamic_cast<KR_DS_FTreePedAnimation*>(gui_test::CurrentGame());
  ASSERT_NE(nullptr, l_pcGame);
  KR_DLG_Animation* l_pcWindow = gui_test::ControlWindowOf(l_pcGame);
  ASSERT_NE(nullptr, l_pcWindow);
  korvel_test::Press(l_pcWindow, KR_ID_ANIM_PLAY_FWD);
  wxTimerEvent l_cTick = korvel_test::TimerTick();
  for (int l_n = 0; l_n < 10000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cTick);
  EXPECT_FALSE(l_pcGame->IsTimerRunning());
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // The figures of the top event that the book gives; its probability as the picture shows it.
  KR_DS_Node* l_pcTop = m_pcGraph->GetNodeclass(wxT("Top Event"))->GetElements()->front();
  EXPECT_EQ(wxT("8.55"), l_pcTop->GetAttribute(wxT("Probability of Failure (%)"))->GetValueString());
  const struct {
    const wxChar* m_pchMeasure;
    const char* m_pchShown;
  } l_aFigures[] = {{wxT("MTTF"), "10.5"},
                    {wxT("MTTR"), "0.979"},
                    {wxT("MTBF"), "11.4"}};
  for (const auto& l_rFigure : l_aFigures) {
    double l_nValue = 0;
    ASSERT_TRUE(l_pcTop->GetAttribute(l_rFigure.m_pchMeasure)->GetValueString().ToCDouble(&l_nValue));
    EXPECT_EQ(l_rFigure.m_pchShown, wxString::Format(wxT("%.3G"), l_nValue).utf8_string()) << l_rFigure.m_pchMeasure;
  }
  m_pcView->Refresh();
  // The control window at the lower left of the tree's window.
  wxWindow* l_pcFrame = m_pcView->GetChildframe();
  const wxRect l_cShown(l_pcFrame->ClientToScreen(wxPoint(0, 0)), l_pcFrame->GetClientSize());
  l_pcWindow->Move(l_cShown.GetLeft() + 10, l_cShown.GetBottom() - l_pcWindow->GetSize().GetHeight() - 10);
  Picture(l_pcFrame, "faulttree_analysis.png", {l_pcWindow});
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
  Settle();
  m_pcDoc->Modify(false);
}

// Extras/Reduction over a small fault tree drawn with an AND gate of one input and a chain of
// two AND gates: every rule is ticked when the dialog opens; Check lists what it finds, and
// "First" colours the nodes of the first line.
class HelpPictureFaultTreeScreenshots : public HelpPictures<FaultTreeEditTest> {};

TEST_F(HelpPictureFaultTreeScreenshots, TheReductionsOfAFaultTree) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* l_apcLeaves[5];
  for (long l_n = 0; l_n < 5; ++l_n) l_apcLeaves[l_n] = Leaf(l_n + 1);
  KR_DS_Node* l_pcOr = Gate(wxT("OR"), {l_apcLeaves[0], l_apcLeaves[1]});
  KR_DS_Node* l_pcUnneeded = Gate(wxT("AND"), {l_pcOr});
  KR_DS_Node* l_pcInner = Gate(wxT("AND"), {l_apcLeaves[2], l_apcLeaves[3]});
  KR_DS_Node* l_pcChain = Gate(wxT("AND"), {l_pcInner, l_apcLeaves[4]});
  KR_DS_Node* l_pcBelowTop = Gate(wxT("OR"), {l_pcUnneeded, l_pcChain});
  KR_DS_Node* l_pcTop = Top(l_pcBelowTop);
  ASSERT_NE(nullptr, l_pcTop);
  // Edit/Layout... with "Sugiyama" puts the tree in rows.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    auto* l_pcLayout = dynamic_cast<KR_DLG_LayoutProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcLayout);
    ASSERT_TRUE(l_pcLayout->GetLayoutChoice()->SetStringSelection(wxT("Sugiyama")));
    wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
    l_cOk.SetEventObject(p_pcDialog);
    p_pcDialog->ProcessWindowEvent(l_cOk);
  });
  wxCommandEvent l_cLayout(wxEVT_MENU, KR_ID_LAYOUT);
  ASSERT_TRUE(m_pcDoc->GetFirstView()->ProcessEvent(l_cLayout));
  korvel_test::TakeShownDialogs();
  m_pcDoc->DrawAllElements(false, false);
  Frame();
  Settle();
  ViewOf(m_pcDoc)->GetChildframe()->Maximize();
  Settle();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_REDUCTION));
  Settle();
  KR_DLG_ReduceFTree* l_pcRules = m_pcDoc->GetReduceFTDialog();
  ASSERT_NE(nullptr, l_pcRules);
  // The dialogs' buttons carry their own handlers.
  const auto l_fClick = [](wxWindow* p_pcButton) {
    ASSERT_NE(nullptr, p_pcButton);
    wxCommandEvent l_cPress(wxEVT_BUTTON, p_pcButton->GetId());
    l_cPress.SetEventObject(p_pcButton);
    p_pcButton->GetEventHandler()->ProcessEvent(l_cPress);
  };
  l_fClick(wxWindow::FindWindowByLabel(wxT("&Check"), l_pcRules));
  Settle();
  KR_DLG_ChooseFTreeReduction* l_pcChooser = nullptr;
  for (wxWindow* l_pcTop : wxTopLevelWindows)
    if (auto* l_pcOne = dynamic_cast<KR_DLG_ChooseFTreeReduction*>(l_pcTop))
      if (!l_pcOne->IsBeingDeleted()) l_pcChooser = l_pcOne;
  std::vector<std::string> l_vShown;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_vShown.push_back(l_rShown.message);
  ASSERT_NE(nullptr, l_pcChooser) << ::testing::PrintToString(l_vShown);
  l_pcRules->Hide();
  l_fClick(wxWindow::FindWindowByLabel(wxT("&First"), l_pcChooser));
  Settle();
  KR_GUI_Canvas* l_pcCanvas = m_pcView->GetCanvas();
  const wxRect l_cCanvas(l_pcCanvas->ClientToScreen(wxPoint(0, 0)), l_pcCanvas->GetClientSize());
  l_pcChooser->Move(l_cCanvas.GetRight() - l_pcChooser->GetSize().GetWidth() - 10,
                    l_cCanvas.GetBottom() - l_pcChooser->GetSize().GetHeight() - 10);
  Picture(m_pcView->GetChildframe(), "ftree_reductions.png", {l_pcChooser});
  l_pcChooser->Destroy();
  Settle();
  m_pcDoc->Modify(false);
}

// The steering window over the project's own steering server: the connect window, and the
// continuous example uploaded and run to its end.
class HelpPictureSteeringScreenshots : public HelpPictures<SteeringWindowTest> {};

TEST_F(HelpPictureSteeringScreenshots, ConnectingAndARunOfTheContinuousExample) {
  Open("enzyme_reaction.cpn");
  KR_GUI_ConnectToServer* l_pcConnect = OpenConnectWindow(m_cServer.Port());
  ASSERT_NE(nullptr, l_pcConnect);
  // "Show Details" shows the host and port typed in.
  korvel_test::Press(l_pcConnect, 1);
  l_pcConnect->Move(20, 20);
  Picture(l_pcConnect, "steering_connect.png");
  KR_GUI_SteeringDialog* l_pcDialog =
      ConnectTo(l_pcConnect, [](KR_GUI_SteeringOptions* p_pcOptions) { SendNewModel(p_pcOptions, wxT("enzyme")); });
  ASSERT_NE(nullptr, l_pcDialog);
  korvel_test::Press(l_pcDialog, KR_GUI_SteeringDialog::ID_START);
  ASSERT_TRUE(WaitForRunEnd(l_pcDialog));
  for (wxWindow* l_pcTop : wxTopLevelWindows)
    if (l_pcTop != l_pcDialog) l_pcTop->Hide();
  l_pcDialog->Move(0, 0);
  l_pcDialog->Show();
  Picture(l_pcDialog, "steering.png");
  korvel_test::Press(l_pcDialog, wxID_CANCEL);
  Flush();
}

}  // namespace
