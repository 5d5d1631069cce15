// The help book's "Your first net" walked as a newcomer walks it: every numbered step and every
// step of its paragraphs done through the keys and clicks the page names, on a display of the
// program's own, with names given only where the page says so. The walk ends with the plot of
// the stochastic twin's run and an ANDL file that File/Import reads back as the net drawn. The
// page's steps are read from the page itself: a step added, dropped or reworded there no
// longer matches the walk. The numbered steps of the other getting-started pages are walked
// the same way.
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/mdi.h>
#include <wx/radiobox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "TestPaths.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "ogl/ogl.h"

namespace {

// The page's text with its tags taken out, its entities read and runs of blanks made one.
std::string Plain(const std::string& p_sHtml) {
  std::string l_s = std::regex_replace(p_sHtml, std::regex("<[^>]*>"), " ");
  for (const auto& l_rEntity : std::vector<std::pair<std::string, std::string>>{
           {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}})
    for (std::string::size_type l_n = l_s.find(l_rEntity.first); l_n != std::string::npos;
         l_n = l_s.find(l_rEntity.first, l_n))
      l_s.replace(l_n, l_rEntity.first.size(), l_rEntity.second);
  std::string l_sOut;
  for (char l_c : l_s) {
    const bool l_bSpace = std::isspace(static_cast<unsigned char>(l_c)) != 0;
    if (l_bSpace && (l_sOut.empty() || l_sOut.back() == ' ')) continue;
    l_sOut += l_bSpace ? ' ' : l_c;
  }
  return l_sOut;
}

// The page's steps in its order: each numbered step, and each paragraph under a numbered
// heading that is not a list (sections 2 and 5 are one step each).
std::vector<std::string> PageSteps() {
  const std::string l_sPage = korvel_test::ReadFile(korvel_test::SourceDir() + "/help/first_net.html");
  std::vector<std::string> l_vSteps;
  const std::regex l_cStep("<li>([\\s\\S]*?)</li>|<h2>(?:(?!</h2>)[\\s\\S])*</h2>\\s*<p>([\\s\\S]*?)</p>");
  for (std::sregex_iterator l_it(l_sPage.begin(), l_sPage.end(), l_cStep), l_end; l_it != l_end; ++l_it)
    l_vSteps.push_back(Plain((*l_it)[1].matched ? (*l_it)[1].str() : (*l_it)[2].str()));
  return l_vSteps;
}

// What the walk does at each step of the page, known by words the step says.
const std::vector<std::vector<std::string>> kWalk = {
    {"File/New...", "(Ctrl+N)", "click \"Petri Net\"", "press OK"},
    {"Press P", "click on the canvas twice", "Press T", "click twice more"},
    {"Press A", "drag from the left place to the upper transition", "back to the left place"},
    {"Press S"},
    {"Double-click the left place", "\"Name\"", "waiting", "\"Marking\" to 3", "press OK"},
    {"Double-click", "the upper transition", "start", "the right place", "served", "the lower transition", "done"},
    {"File/Save As...", "(F11)", "jobs.pn"},
    {"View/Start Anim-Mode", "(F5)", "\"Animation\""},
    {"Click the upper transition", "Step forward", "the fourth of the five picture buttons", "\"Animation\"",
     "Step backward", "the second", "fires that step's transitions backwards", "may come back only in part",
     "The green arrows at either end play steps", "name shows"},
    {"View/End Anim-Mode", "(F5)"},
    {"File/Export", "(Ctrl+Shift+E)", "tick the box in front of \"Export to Stochastic Petri Net\"",
     "only highlights it", "press OK", "\"Export Properties\"", "press OK"},
    {"File/Open..."},
    {"View/Start Simulation-Mode", "(F6)", "Start Simulation"},
    {"double-click \"Default View\" in \"Views\""},
    {"The simulation dialog and the plot stay in front of the main window", "Press Close in the simulation dialog",
     "the plot closes with it"},
    {"click its tab, jobs.pn", "File/Export", "tick the box in front of \"Export to ANDL (Tovrane & Pelund)\"",
     "press OK", "\"Export Properties\"", "press OK"},
    {"File/Import", "(Ctrl+Shift+I)", "tick the box in front of \"Import ANDL\"", "\"Select import routine\"",
     "press OK", "choose the .andl file"},
    {"\"Layout Properties\" opens", "press OK", "(\"FMMM\"", "jobs.andl.pn", "not yet saved"},
};

struct Step {
  const char* m_pchPage;
  std::vector<const char*> m_vSays;  // in this order, in one of the page's steps
  std::function<void()> m_fWalk;
};

class FirstNetWalkTest : public InputTest {
 protected:
  void TearDown() override {
    DestroySimulationWindows();
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    Settle();
    InputTest::TearDown();
  }

  // The program started with its main window on the screen, then File/New... (Ctrl+N) and
  // "Petri Net" as a user chooses them; the new net is the one worked in.
  void StartWithNewNet() {
    ASSERT_TRUE(Start({}));
    KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
    ASSERT_TRUE(WaitUntilViewable(l_pcFrame));
    CloseLogWindow();
    l_pcFrame->SetSize(0, 0, 1100, 800);
    korvel_test::SettleInput();
    korvel_test::TakeShownDialogs();
    // The list of net classes shows every class: "Petri Net" is clicked where it stands.
    bool l_bListed = false;
    korvel_test::PushListAction([&](wxDialog* p_pcList) {
      l_bListed = true;
      ASSERT_TRUE(WaitUntilViewable(p_pcList));
      wxListBox* l_pcClasses = Shown<wxListBox>(p_pcList);
      ASSERT_NE(nullptr, l_pcClasses);
      EXPECT_GT(l_pcClasses->GetCount(), 10u);
      for (unsigned l_n = 0; l_n < l_pcClasses->GetCount(); ++l_n)
        EXPECT_NE(wxDefaultPosition, EntryAt(l_pcClasses, l_pcClasses->GetString(l_n), false))
            << l_pcClasses->GetString(l_n) << " is not in sight";
      ClickEntry(l_pcClasses, wxT("Petri Net"), false);
      ClickButton(p_pcList, wxID_OK);
      korvel_test::SettleInput();
      if (p_pcList->IsModal()) p_pcList->EndModal(wxID_CANCEL);
    });
    ClickOn(l_pcFrame->GetClientWindow());
    korvel_test::TypeKey('N', wxMOD_CONTROL);
    EXPECT_TRUE(l_bListed);
    ASSERT_NO_FATAL_FAILURE(UseNewest(0));
    EXPECT_EQ(KR_DS_PN_CLASS, m_pcDoc->GetNetclassName());
  }

  // The point of the canvas at the fractions of its width and height.
  wxPoint At(double p_nAcross, double p_nDown) const {
    const wxSize l_cSize = m_pcCanvas->GetClientSize();
    return wxPoint(int(l_cSize.x * p_nAcross), int(l_cSize.y * p_nDown));
  }

  // Input settled until the condition holds; false after 30 s.
  static bool Until(const std::function<bool()>& p_fDone) {
    const auto l_cEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!p_fDone()) {
      if (std::chrono::steady_clock::now() > l_cEnd) return false;
      korvel_test::SettleInput();
    }
    return true;
  }

  // The property dialog a double click on the node opens, answered as the page says: the name
  // typed into "Name", the marking into "Marking" when one is given, then OK.
  void NameByDoubleClick(const wxPoint& p_cAt, const wxString& p_sName, const wxString& p_sMarking = wxEmptyString) {
    bool l_bShown = false;
    korvel_test::TakeShownDialogs();
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      l_bShown = dynamic_cast<KR_DLG_ShapeProperties*>(p_pcDialog) != nullptr;
      ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
      TypeIntoField(p_pcDialog, wxT("Name"), p_sName);
      if (!p_sMarking.empty()) TypeIntoField(p_pcDialog, wxT("Marking"), p_sMarking);
      ClickButton(p_pcDialog, wxID_OK);
      korvel_test::SettleInput();
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
    korvel_test::DoubleClickAt(m_pcCanvas, p_cAt);
    korvel_test::SettleInput();
    EXPECT_TRUE(l_bShown) << p_sName;
    std::vector<std::string> l_vTitles;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_vTitles.push_back(l_rShown.title);
    EXPECT_LE(l_vTitles.size(), 1u) << ::testing::PrintToString(l_vTitles);
  }

  // The node of the class whose shape lies at the point of the canvas.
  KR_DS_Node* NodeAt(const wxString& p_sClass, const wxPoint& p_cAt) {
    const wxRealPoint l_cAt = m_pcCanvas->DeviceToLogical(p_cAt);
    KR_DS_Node* l_pcNearest = nullptr;
    double l_nBest = 0;
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(p_sClass)->GetElements()) {
      KR_Graphic* l_pcShape = l_pcNode->GetGraphics()->front();
      const double l_nDistance = std::hypot(l_pcShape->GetPosX() - l_cAt.x, l_pcShape->GetPosY() - l_cAt.y);
      if (!l_pcNearest || l_nDistance < l_nBest) {
        l_pcNearest = l_pcNode;
        l_nBest = l_nDistance;
      }
    }
    return l_pcNearest;
  }

  // The place's marking as its token game shows it.
  static long Tokens(KR_DS_Node* p_pcPlace) {
    auto* l_pcMarking = p_pcPlace ? dynamic_cast<KR_DS_MarkingAttribute*>(p_pcPlace->GetAttribute(wxT("Marking"))) : nullptr;
    return l_pcMarking ? l_pcMarking->GetValue(false) : -1;
  }

  static wxString Value(KR_DS_Node* p_pcNode, const wxString& p_sAttribute) {
    return p_pcNode && p_pcNode->GetAttribute(p_sAttribute) ? p_pcNode->GetAttribute(p_sAttribute)->GetValueString()
                                                            : wxString(wxT("?"));
  }

  // A click on the tab of the net's window in the main window.
  static void ClickTabOf(KR_MDI_View* p_pcView) {
    auto* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
    wxWindow* l_pcClient = l_pcFrame->GetClientWindow();
    ASSERT_NE(nullptr, l_pcClient);
    GtkNotebook* l_pcBook = GTK_NOTEBOOK(l_pcClient->m_widget);
    GtkWidget* l_pcLabel = gtk_notebook_get_tab_label(l_pcBook, p_pcView->GetChildframe()->m_widget);
    ASSERT_NE(nullptr, l_pcLabel);
    GtkAllocation l_cArea;
    gtk_widget_get_allocation(l_pcLabel, &l_cArea);
    int l_nX = 0, l_nY = 0;
    gdk_window_get_origin(gtk_widget_get_window(l_pcLabel), &l_nX, &l_nY);
    const wxPoint l_cScreen(l_nX + l_cArea.x + l_cArea.width / 2, l_nY + l_cArea.y + l_cArea.height / 2);
    korvel_test::ClickAt(l_pcClient, l_cScreen - l_pcClient->ClientToScreen(wxPoint(0, 0)));
  }

  // A click on the entry of the list, on its name or on the box in front of it.
  static void ClickEntry(wxListBox* p_pcList, const wxString& p_sEntry, bool p_bBox) {
    const wxPoint l_cAt = EntryAt(p_pcList, p_sEntry, p_bBox);
    ASSERT_NE(wxDefaultPosition, l_cAt) << p_sEntry << " is not in sight";
    korvel_test::ClickAt(p_pcList, l_cAt);
    korvel_test::SettleInput();
  }

  // In the list of routines, the routine's box ticked and OK clicked.
  static void TickAndAccept(wxDialog* p_pcList, const std::string& p_sRoutine) {
    ASSERT_TRUE(WaitUntilViewable(p_pcList));
    auto* l_pcRoutines = Shown<wxCheckListBox>(p_pcList);
    ASSERT_NE(nullptr, l_pcRoutines);
    const wxString l_sRoutine = wxString::FromUTF8(p_sRoutine);
    ASSERT_NO_FATAL_FAILURE(ClickEntry(l_pcRoutines, l_sRoutine, true));
    EXPECT_TRUE(l_pcRoutines->IsChecked(l_pcRoutines->FindString(l_sRoutine, true))) << p_sRoutine;
    ClickButton(p_pcList, wxID_OK);
    korvel_test::SettleInput();
    if (p_pcList->IsModal()) {
      ADD_FAILURE() << "the list stayed open with " << p_sRoutine << " ticked";
      p_pcList->EndModal(wxID_CANCEL);
    }
  }

  // File/Export (Ctrl+Shift+E) of the net in front: the routine ticked in the list, the file
  // typed into "Export Properties" and OK clicked there.
  void ExportWithKeys(const std::string& p_sRoutine, const std::string& p_sFile) {
    korvel_test::PushListAction([p_sRoutine](wxDialog* p_pcList) { TickAndAccept(p_pcList, p_sRoutine); });
    bool l_bAsked = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_bAsked = true;
      ASSERT_TRUE(WaitUntilViewable(l_pcDialog));
      wxTextCtrl* l_pcBox = l_pcDialog->GetFilePicker()->GetTextCtrl();
      ASSERT_NE(nullptr, l_pcBox);
      ClickOn(l_pcBox);
      korvel_test::TypeKey('A', wxMOD_CONTROL);
      korvel_test::TypeText(wxString::FromUTF8(p_sFile));
      ClickButton(l_pcDialog, wxID_OK);
      korvel_test::SettleInput();
      if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
    });
    ClickOn(m_pcCanvas);
    korvel_test::TypeKey('E', wxMOD_CONTROL | wxMOD_SHIFT);
    korvel_test::SettleInput();
    EXPECT_TRUE(l_bAsked) << p_sRoutine;
  }

  // The node graphics of the class on the net's top canvas.
  std::vector<KR_Graphic*> OnCanvas(const wxString& p_sClass) {
    std::vector<KR_Graphic*> l_vOn;
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(p_sClass)->GetElements())
      for (KR_Graphic* l_pcShape : *l_pcNode->GetGraphics())
        if (l_pcShape->GetNetnumber() == m_pcCanvas->GetNetnumber()) l_vOn.push_back(l_pcShape);
    return l_vOn;
  }

  static bool Selected(KR_Graphic* p_pcGraphic) {
    wxShape* l_pcShape = p_pcGraphic ? p_pcGraphic->GetPrimitive() : nullptr;
    return l_pcShape && l_pcShape->Selected();
  }

  // The label of the command's entry as the user sees it when opening its menu.
  wxString MenuLabel(int p_nId) const {
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(m_pcView->GetChildframe(), p_nId);
    return l_pcItem ? l_pcItem->GetItemLabelText() : wxString();
  }

  static wxDialog* ShownDialogTitled(const wxString& p_sTitle) {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcDialog = dynamic_cast<wxDialog*>(l_pcWindow))
        if (l_pcDialog->GetTitle() == p_sTitle && l_pcDialog->IsShown()) return l_pcDialog;
    return nullptr;
  }

  // The number the window shows beside "Step Counter"; -1 when there is none.
  static long StepCounter(wxWindow* p_pcAnimation) {
    wxWindow* l_pcLabel = p_pcAnimation->FindWindowByLabel(wxT("Step Counter"));
    if (!l_pcLabel) return -1;
    const wxRect l_cLabel = l_pcLabel->GetRect();
    for (wxWindow* l_pcChild : l_pcLabel->GetParent()->GetChildren()) {
      auto* l_pcText = dynamic_cast<wxStaticText*>(l_pcChild);
      const wxRect l_cText = l_pcChild->GetRect();
      long l_nCount = -1;
      if (l_pcText && l_pcText != l_pcLabel && l_cText.x > l_cLabel.x &&
          std::abs((l_cText.y + l_cText.height / 2) - (l_cLabel.y + l_cLabel.height / 2)) < l_cLabel.height &&
          l_pcText->GetLabel().ToLong(&l_nCount))
        return l_nCount;
    }
    return -1;
  }

  // File/Export chosen from the menu of the net worked in: the routine ticked in the list, the
  // file given in "Export Properties" and OK pressed there. A repeated name, offered for
  // renaming first, is left as it is.
  void ExportByMenu(const std::string& p_sRoutine, const std::string& p_sFile, bool p_bRepeated) {
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    if (p_bRepeated)
      korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
        EXPECT_EQ(wxT("Duplicate name."), p_pcDialog->GetTitle());
        auto* l_pcChoice = dynamic_cast<wxSingleChoiceDialog*>(p_pcDialog);
        ASSERT_NE(nullptr, l_pcChoice);
        // "Make all names unique.", "Change all names by hand.", "Do nothing."
        l_pcChoice->SetSelection(2);
        p_pcDialog->EndModal(wxID_OK);
      });
    korvel_test::PushDialogAction([p_sFile](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog) << p_pcDialog->GetTitle();
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
      if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_EXPORT));
    Settle();
  }

  // F6 typed into the net window worked in; the simulation dialog it opens, once on the screen.
  void SimulationByF6(KR_DLG_RunsSimulation** p_ppcSimulation) {
    const std::set<wxWindow*> l_setBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    ClickOn(m_pcCanvas);
    korvel_test::TypeKey(WXK_F6);
    KR_DLG_RunsSimulation*& l_rpcSimulation = *p_ppcSimulation;
    ASSERT_TRUE(Until([&] {
      for (wxWindow* l_pcWindow : wxTopLevelWindows)
        if (!l_setBefore.count(l_pcWindow))
          if (auto* l_pcOne = dynamic_cast<KR_DLG_RunsSimulation*>(l_pcWindow)) l_rpcSimulation = l_pcOne;
      return l_rpcSimulation && Viewable(l_rpcSimulation);
    }));
  }
};

TEST_F(FirstNetWalkTest, ThePagesStepsDrawPlaySimulateAndExportTheNet) {
  // The walk below is the page's: one step of it for each of the page's, saying what it does.
  const std::vector<std::string> l_vSteps = PageSteps();
  ASSERT_EQ(kWalk.size(), l_vSteps.size()) << ::testing::PrintToString(l_vSteps);
  for (size_t l_n = 0; l_n < kWalk.size(); ++l_n) {
    std::string::size_type l_nAt = 0;
    for (const std::string& l_sWords : kWalk[l_n]) {
      l_nAt = l_vSteps[l_n].find(l_sWords, l_nAt);
      ASSERT_NE(std::string::npos, l_nAt) << "step " << l_n + 1 << " does not say, in this order, " << l_sWords
                                          << ":\n" << l_vSteps[l_n];
    }
  }

  // 1. Draw the net. File/New... (Ctrl+N), a click on "Petri Net", OK.
  ASSERT_NO_FATAL_FAILURE(StartWithNewNet());
  const auto l_fAt = [this](double p_nAcross, double p_nDown) { return At(p_nAcross, p_nDown); };
  wxPoint l_cLeft = l_fAt(0.15, 0.45), l_cRight = l_fAt(0.6, 0.45), l_cUpper = l_fAt(0.375, 0.2),
                l_cLower = l_fAt(0.375, 0.7);
  // P and two clicks, T and two more.
  ClickOn(m_pcCanvas);
  korvel_test::TypeKey('P');
  korvel_test::ClickAt(m_pcCanvas, l_cLeft);
  korvel_test::ClickAt(m_pcCanvas, l_cRight);
  korvel_test::TypeKey('T');
  korvel_test::ClickAt(m_pcCanvas, l_cUpper);
  korvel_test::ClickAt(m_pcCanvas, l_cLower);
  ASSERT_EQ(2u, Count(wxT("Place")));
  ASSERT_EQ(2u, Count(wxT("Transition")));
  // The nodes stand on the canvas's grid, near the clicks: the arcs are dragged from and to
  // where they are drawn.
  const auto l_fShown = [&](const wxString& p_sClass, const wxPoint& p_cClicked) {
    return DrawnAt(NodeAt(p_sClass, p_cClicked)->GetGraphics()->front());
  };
  l_cLeft = l_fShown(wxT("Place"), l_cLeft);
  l_cRight = l_fShown(wxT("Place"), l_cRight);
  l_cUpper = l_fShown(wxT("Transition"), l_cUpper);
  l_cLower = l_fShown(wxT("Transition"), l_cLower);
  // A and the four arcs of the ring.
  korvel_test::TypeKey('A');
  const std::pair<wxPoint, wxPoint> l_aArcs[] = {{l_cLeft, l_cUpper}, {l_cUpper, l_cRight}, {l_cRight, l_cLower}, {l_cLower, l_cLeft}};
  for (size_t l_n = 0; l_n < 4; ++l_n) {
    korvel_test::DragAt(m_pcCanvas, l_aArcs[l_n].first, l_aArcs[l_n].second);
    ASSERT_EQ(l_n + 1, EdgeCount()) << "arc " << l_n + 1;
  }
  korvel_test::TypeKey('S');
  // The left place named and marked, then each other node named, by a double click each.
  ASSERT_NO_FATAL_FAILURE(NameByDoubleClick(l_cLeft, wxT("waiting"), wxT("3")));
  ASSERT_NO_FATAL_FAILURE(NameByDoubleClick(l_cUpper, wxT("start")));
  ASSERT_NO_FATAL_FAILURE(NameByDoubleClick(l_cRight, wxT("served")));
  ASSERT_NO_FATAL_FAILURE(NameByDoubleClick(l_cLower, wxT("done")));
  KR_DS_Node* l_pcWaiting = NodeAt(wxT("Place"), l_cLeft);
  KR_DS_Node* l_pcServed = NodeAt(wxT("Place"), l_cRight);
  EXPECT_EQ(wxT("waiting"), Value(l_pcWaiting, wxT("Name")));
  EXPECT_EQ(wxT("3"), Value(l_pcWaiting, wxT("Marking")));
  EXPECT_EQ(wxT("served"), Value(l_pcServed, wxT("Name")));
  EXPECT_EQ(wxT("start"), Value(NodeAt(wxT("Transition"), l_cUpper), wxT("Name")));
  EXPECT_EQ(wxT("done"), Value(NodeAt(wxT("Transition"), l_cLower), wxT("Name")));
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());

  // 2. Save it: File/Save As... (F11), the name jobs.pn typed into the dialog's name field over
  // what it selects there (with the folder, which the user would choose in the dialog), then
  // Return. The net is jobs.pn, its tab says so, and no other file is written.
  const std::string l_sNet = m_cDir.file("jobs.pn");
  korvel_test::PushFileAction([&](wxFileDialog* p_pcDialog) {
    EXPECT_FALSE(korvel_test::WaitUntilFileNameFocused(p_pcDialog).empty());
    korvel_test::TypeText(wxString::FromUTF8(l_sNet));
    korvel_test::TypeKey(WXK_RETURN);
  });
  ClickOn(m_pcCanvas);
  korvel_test::TypeKey(WXK_F11);
  ASSERT_TRUE(Until([&] { return wxFileExists(wxString::FromUTF8(l_sNet)); })) << l_sNet;
  EXPECT_EQ(wxString::FromUTF8(l_sNet), m_pcDoc->GetFilename());
  EXPECT_EQ(wxT("jobs.pn"), m_pcView->GetChildframe()->GetTitle());
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sNet + ".pn")));
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());

  // 3. Play its token game: F5, a click on the upper transition, Step forward and back, F5.
  korvel_test::TypeKey(WXK_F5);
  ASSERT_TRUE(KR_Core::Instance()->GetAnimMode());
  wxDialog* l_pcAnimation = ShownDialogTitled(wxT("Animation"));
  ASSERT_NE(nullptr, l_pcAnimation);
  ASSERT_TRUE(WaitUntilViewable(l_pcAnimation));
  korvel_test::ClickAt(m_pcCanvas, l_cUpper);
  // The token travels along the arc before it lies in the right place.
  EXPECT_TRUE(Until([&] { return Tokens(l_pcWaiting) == 2 && Tokens(l_pcServed) == 1; }))
      << Tokens(l_pcWaiting) << " " << Tokens(l_pcServed);
  // Each button is pressed once the firing before it has come to its end, as the user sees.
  KR_DS_Animation* l_pcGame = KR_Core::Instance()->GetCurrentAnimation();
  ASSERT_NE(nullptr, l_pcGame);
  EXPECT_TRUE(Until([&] { return !l_pcGame->IsTimerRunning(); }));
  // The picture buttons of the window's top row, left to right, known by their place and the
  // names that show on them.
  std::vector<wxBitmapButton*> l_vButtons;
  for (wxWindow* l_pcChild : l_pcAnimation->GetChildren())
    if (auto* l_pcButton = dynamic_cast<wxBitmapButton*>(l_pcChild))
      if (l_pcButton->IsShownOnScreen()) l_vButtons.push_back(l_pcButton);
  std::sort(l_vButtons.begin(), l_vButtons.end(),
            [](wxWindow* p_pcA, wxWindow* p_pcB) { return p_pcA->GetPosition().x < p_pcB->GetPosition().x; });
  ASSERT_EQ(5u, l_vButtons.size());
  std::vector<std::string> l_vNames;
  for (wxBitmapButton* l_pcButton : l_vButtons) l_vNames.push_back(l_pcButton->GetToolTipText().utf8_string());
  EXPECT_EQ((std::vector<std::string>{"Play backward / Pause", "Step backward", "Reset Marking", "Step forward",
                                      "Play forward / Pause"}),
            l_vNames);
  // The window's "Step Counter" counts the steps: one more after Step forward, one less after
  // Step backward. With 2 jobs waiting and 1 served, a step fires "start" (1 and 2 then), "done"
  // (3 and 0) or both (2 and 1 again); the step back fires what the step fired backwards: all of
  // it when it was one transition, one or both of them when it was two.
  const long l_nSteps = StepCounter(l_pcAnimation);
  ClickOn(l_vButtons[3]);
  EXPECT_TRUE(Until([&] { return !l_pcGame->IsTimerRunning() && StepCounter(l_pcAnimation) == l_nSteps + 1; }))
      << StepCounter(l_pcAnimation);
  const std::pair<long, long> l_cStepped(Tokens(l_pcWaiting), Tokens(l_pcServed));
  const std::set<std::pair<long, long>> l_setAfterStep = {{1, 2}, {3, 0}, {2, 1}};
  EXPECT_EQ(1u, l_setAfterStep.count(l_cStepped)) << l_cStepped.first << " " << l_cStepped.second;
  ClickOn(l_vButtons[1]);
  EXPECT_TRUE(Until([&] { return !l_pcGame->IsTimerRunning() && StepCounter(l_pcAnimation) == l_nSteps; }))
      << StepCounter(l_pcAnimation);
  const std::pair<long, long> l_cBack(Tokens(l_pcWaiting), Tokens(l_pcServed));
  if (l_cStepped == std::make_pair(2L, 1L))
    EXPECT_EQ(1u, l_setAfterStep.count(l_cBack)) << l_cBack.first << " " << l_cBack.second;
  else
    EXPECT_EQ(std::make_pair(2L, 1L), l_cBack);
  ClickOn(m_pcCanvas);
  korvel_test::TypeKey(WXK_F5);
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
  EXPECT_EQ(wxT("3"), Value(l_pcWaiting, wxT("Marking")));
  korvel_test::TakeShownDialogs();

  // 4. The stochastic twin: File/Export (Ctrl+Shift+E), its file, File/Open..., F6, Start
  // Simulation, and a double click on "Default View".
  const std::string l_sStochastic = m_cDir.file("jobs_stochastic");
  ASSERT_NO_FATAL_FAILURE(ExportWithKeys("Export to Stochastic Petri Net", l_sStochastic));
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sStochastic + ".spn")));
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
  KR_MDI_View* l_pcNetView = m_pcView;
  korvel_test::PushFileAnswer(l_sStochastic + ".spn");
  korvel_test::TypeKey('O', wxMOD_CONTROL);
  ASSERT_NO_FATAL_FAILURE(UseNewest(1));
  EXPECT_EQ(KR_DS_SPN_CLASS, m_pcDoc->GetNetclassName());
  KR_DLG_RunsSimulation* l_pcSimulation = nullptr;
  ASSERT_NO_FATAL_FAILURE(SimulationByF6(&l_pcSimulation));
  ClickButton(l_pcSimulation, KR_ID_BUTTON_START_SIMULATION);
  ASSERT_TRUE(Until([&] { return !l_pcSimulation->IsRunActive(); }));
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
  auto* l_pcViews = dynamic_cast<wxListBox*>(l_pcSimulation->FindWindow(KR_ID_LISTBOX_VIEWS));
  ASSERT_NE(nullptr, l_pcViews);
  ASSERT_EQ(0, l_pcViews->FindString(wxT("Default View")));
  korvel_test::DoubleClickAt(l_pcViews, wxPoint(l_pcViews->GetClientSize().x / 2, 10));
  ASSERT_TRUE(Until([&] { return !l_pcSimulation->GetExternalWindows().empty(); }));
  KR_DLG_ViewerWindow* l_pcPlot = l_pcSimulation->GetExternalWindows().back();
  EXPECT_TRUE(Until([&] { return Viewable(l_pcPlot); }));
  // The plot lists the places by the names the page gave them.
  wxCheckListBox* l_pcCurves = l_pcPlot->GetNodeList();
  ASSERT_NE(nullptr, l_pcCurves);
  std::set<std::string> l_setCurves;
  for (unsigned l_n = 0; l_n < l_pcCurves->GetCount(); ++l_n) l_setCurves.insert(l_pcCurves->GetString(l_n).utf8_string());
  EXPECT_EQ((std::set<std::string>{"served", "waiting"}), l_setCurves);
  EXPECT_FALSE(l_pcSimulation->GetResultMatrix().empty());
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());

  // 5. Close in the simulation dialog, which stands over the main window with its plot and
  // closes the plot with it; then the place/transition net's tab, File/Export again to ANDL,
  // read back by File/Import (Ctrl+Shift+I), "Import ANDL", and "Layout Properties" answered
  // with OK.
  ClickButton(l_pcSimulation, wxID_CANCEL);
  EXPECT_TRUE(Until([&] {
    return std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [](wxWindow* p_pcWindow) {
      return (dynamic_cast<KR_DLG_Simulation*>(p_pcWindow) || dynamic_cast<KR_DLG_ViewerWindow*>(p_pcWindow)) &&
             p_pcWindow->IsShown();
    });
  }));
  ASSERT_NO_FATAL_FAILURE(ClickTabOf(l_pcNetView));
  korvel_test::SettleInput();
  ASSERT_EQ(KR_Core::Instance()->GetCurrentDoc(), l_pcNetView->GetDocument());
  m_pcView = l_pcNetView;
  m_pcCanvas = m_pcView->GetCanvas();
  const std::string l_sAndl = m_cDir.file("jobs");
  ASSERT_NO_FATAL_FAILURE(ExportWithKeys("Export to ANDL (Tovrane & Pelund)", l_sAndl));
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sAndl + ".andl")));
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
  const size_t l_nOpen = Docs().size();
  // "Layout Properties", after the file: its title whole, then OK.
  bool l_bLaidOut = false;
  const std::function<void(wxDialog*)> l_fLayOut = [&](wxDialog* p_pcDialog) {
    ASSERT_EQ(wxT("Layout Properties"), p_pcDialog->GetTitle());
    ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
    EXPECT_TRUE(TitleShownWhole(p_pcDialog));
    ClickButton(p_pcDialog, wxID_OK);
    korvel_test::SettleInput();
    l_bLaidOut = !p_pcDialog->IsModal();
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  };
  // A click on the routine's name only highlights it: OK then says how to choose, and the list
  // stays open until its box is ticked.
  std::vector<std::string> l_vSaid;
  bool l_bStayed = false;
  korvel_test::PushListAction([&](wxDialog* p_pcList) {
    ASSERT_TRUE(WaitUntilViewable(p_pcList));
    auto* l_pcRoutines = Shown<wxCheckListBox>(p_pcList);
    ASSERT_NE(nullptr, l_pcRoutines);
    const int l_nAndl = l_pcRoutines->FindString(wxT("Import ANDL"), true);
    ASSERT_NO_FATAL_FAILURE(ClickEntry(l_pcRoutines, wxT("Import ANDL"), false));
    EXPECT_TRUE(l_pcRoutines->IsSelected(l_nAndl));
    EXPECT_FALSE(l_pcRoutines->IsChecked(l_nAndl));
    ClickButton(p_pcList, wxID_OK);
    korvel_test::SettleInput();
    l_vSaid = gui_test::TakeMessageBoxes();
    l_bStayed = p_pcList->IsModal() && Viewable(p_pcList);
    if (!l_bStayed) return;
    // What opens after the list: the file selector, then "Layout Properties".
    korvel_test::PushFileAnswer(l_sAndl + ".andl");
    korvel_test::PushDialogAction(l_fLayOut);
    TickAndAccept(p_pcList, "Import ANDL");
  });
  ClickOn(m_pcCanvas);
  korvel_test::TypeKey('I', wxMOD_CONTROL | wxMOD_SHIFT);
  ASSERT_TRUE(Until([&] { return Docs().size() == l_nOpen + 1 && l_bLaidOut; }));
  korvel_test::SettleInput();
  EXPECT_EQ(std::vector<std::string>{"Import: No import routine is chosen. Tick the box in front of each import to run "
                                     "(a click on its name only highlights it), then press OK; Cancel imports nothing."},
            l_vSaid);
  EXPECT_TRUE(l_bStayed);
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
  ASSERT_EQ(l_nOpen + 1, Docs().size());
  KR_DS_Graph* l_pcImported = Docs().back()->GetGraph();
  std::map<std::string, std::string> l_mPlaces;
  for (KR_DS_Node* l_pcNode : *l_pcImported->GetNodeclass(wxT("Place"))->GetElements())
    l_mPlaces[Value(l_pcNode, wxT("Name")).utf8_string()] = Value(l_pcNode, wxT("Marking")).utf8_string();
  EXPECT_EQ((std::map<std::string, std::string>{{"served", "0"}, {"waiting", "3"}}), l_mPlaces);
  std::set<std::string> l_setTransitions;
  for (KR_DS_Node* l_pcNode : *l_pcImported->GetNodeclass(wxT("Transition"))->GetElements())
    l_setTransitions.insert(Value(l_pcNode, wxT("Name")).utf8_string());
  EXPECT_EQ((std::set<std::string>{"done", "start"}), l_setTransitions);
  // The layout placed the four nodes apart.
  std::set<std::pair<long, long>> l_setPlaces;
  for (const wxChar* l_pchClass : {wxT("Place"), wxT("Transition")})
    for (KR_DS_Node* l_pcNode : *l_pcImported->GetNodeclass(l_pchClass)->GetElements()) {
      KR_Graphic* l_pcShape = l_pcNode->GetGraphics()->front();
      l_setPlaces.emplace(std::lround(l_pcShape->GetPosX()), std::lround(l_pcShape->GetPosY()));
    }
  EXPECT_EQ(4u, l_setPlaces.size());
}

// The ring of the page drawn without the names, or with a name given twice: the ANDL export
// says in one box which nodes lack a name of their own and what to do, and writes nothing;
// Start Simulation of the unnamed ring's stochastic twin says so too, and does not run.
TEST_F(FirstNetWalkTest, ASimulationOrExportThatNamesCannotServeSaysWhichNodesAndWhatToDo) {
  struct Case {
    const char* m_pchWhat;
    std::vector<const wxChar*> m_vNames;  // waiting, start, served, done
    std::vector<std::string> m_vSaid;
  } const l_aCases[] = {
      {"no names", {wxT(""), wxT(""), wxT(""), wxT("")},
       {"These nodes have no name: Place with ID=0, Place with ID=1, Transition with ID=0, Transition with ID=1."}},
      {"a name twice", {wxT("job"), wxT(""), wxT("job"), wxT("")},
       {"These nodes have no name: Transition with ID=0, Transition with ID=1.",
        "This name is given to more than one: job (Place, Place)."}},
  };
  ASSERT_TRUE(Start({}));
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    ASSERT_NO_FATAL_FAILURE(DrawRing(l_rCase.m_vNames));
    // A repeated name is offered for renaming before an export; the user leaves it.
    const bool l_bRepeated = l_rCase.m_vNames[0][0] != 0;
    const auto l_fExport = [this, l_bRepeated](const std::string& p_sRoutine, const std::string& p_sFile) {
      ExportByMenu(p_sRoutine, p_sFile, l_bRepeated);
    };
    const auto l_fSaysWhatToDo = [&l_rCase](std::vector<std::string> p_vBoxes, const std::string& p_sFailure) {
      if (!p_vBoxes.empty() && p_vBoxes[0].rfind("Duplicate name.: ", 0) == 0) p_vBoxes.erase(p_vBoxes.begin());
      ASSERT_EQ(1u, p_vBoxes.size()) << ::testing::PrintToString(p_vBoxes);
      EXPECT_NE(std::string::npos, p_vBoxes[0].find(p_sFailure)) << p_vBoxes[0];
      for (const std::string& l_sSaid : l_rCase.m_vSaid) EXPECT_NE(std::string::npos, p_vBoxes[0].find(l_sSaid)) << p_vBoxes[0];
      EXPECT_NE(std::string::npos, p_vBoxes[0].find("double-click it, type the name into \"Name\" and press OK"))
          << p_vBoxes[0];
    };

    // The ANDL export: a box, no file.
    const std::string l_sAndl = m_cDir.file(std::string("jobs_") + (l_rCase.m_vNames[0][0] ? "twice" : "unnamed"));
    ASSERT_NO_FATAL_FAILURE(l_fExport("Export to ANDL (Tovrane & Pelund)", l_sAndl));
    l_fSaysWhatToDo(gui_test::TakeMessageBoxes(),
                    "Export to ANDL (Tovrane & Pelund): The export failed: The net cannot be written in ANDL; "
                    "nothing is exported.");
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sAndl + ".andl")));

    // The stochastic twin of the unnamed ring is written; its simulation says why it cannot
    // start. (A name given twice keeps every simulation dialog from starting in the same box;
    // the dialogs' own tests show that.)
    if (l_bRepeated) continue;
    const std::string l_sStochastic = l_sAndl + "_stochastic";
    ASSERT_NO_FATAL_FAILURE(l_fExport("Export to Stochastic Petri Net", l_sStochastic));
    ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sStochastic + ".spn")));
    gui_test::TakeMessageBoxes();
    m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sStochastic + ".spn"), wxDOC_SILENT);
    Settle();
    ASSERT_NO_FATAL_FAILURE(UseNewest(1));
    gui_test::TakeMessageBoxes();
    auto* l_pcSimulation = dynamic_cast<KR_DLG_RunsSimulation*>(OpenSimulation());
    ASSERT_NE(nullptr, l_pcSimulation);
    ASSERT_TRUE(WaitUntilViewable(l_pcSimulation));
    ClickButton(l_pcSimulation, KR_ID_BUTTON_START_SIMULATION);
    Settle();
    EXPECT_FALSE(l_pcSimulation->IsRunActive());
    l_fSaysWhatToDo(gui_test::TakeMessageBoxes(), "Simulation: The simulation can not be initialized.");
    l_pcSimulation->Destroy();
    Settle();
  }
}

// A rate of the first net's stochastic twin that the simulators cannot read, "MassAction(1)*/("
// on "start": Edit/Check Net..., View/Start Anim-Mode (F5) and, in the simulation dialog of F6,
// Start Simulation each tell it in a box in the same words of the net, the transition and its
// rate, at the same position of the text, counted as the user counts the characters; no box
// speaks of a grammar file or of "Occured problems". The simulation's box brings the log
// window up with it, and neither the token game nor the run starts.
TEST_F(FirstNetWalkTest, ARateTheSimulatorsCannotReadIsToldAlikeByEveryCommand) {
  ASSERT_TRUE(Start({}));
  ASSERT_NO_FATAL_FAILURE(DrawRing({wxT("waiting"), wxT("start"), wxT("served"), wxT("done")}));
  const std::string l_sTwin = m_cDir.file("jobs");
  ASSERT_NO_FATAL_FAILURE(ExportByMenu("Export to Stochastic Petri Net", l_sTwin, false));
  ASSERT_NE(nullptr, m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sTwin + ".spn"), wxDOC_SILENT));
  Settle();
  ASSERT_NO_FATAL_FAILURE(UseNewest(1));
  ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
  KR_DS_Node* l_pcStart = nullptr;
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements())
    if (Value(l_pcNode, wxT("Name")) == wxT("start")) l_pcStart = l_pcNode;
  ASSERT_NE(nullptr, l_pcStart);
  auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcStart->GetAttribute(wxT("FunctionList")));
  ASSERT_NE(nullptr, l_pcRates);
  const std::string l_sRate = "MassAction(1)*/(";
  l_pcRates->SetCell(0, 1, wxString::FromUTF8(l_sRate));
  // Where the simulators stop reading: the character "/", counted from 1.
  const std::string l_sAt = "at position " + std::to_string(l_sRate.find('/') + 1) + " ";
  const std::string l_sWords = "transition 'start': the function '" + l_sRate + "' cannot be used: ";
  const std::string l_sLogHint = "\n\nThe Log window (Alt+3) shows what happened.";
  const auto l_fTold = [&](const std::string& p_sCommand, const std::vector<std::string>& p_vBoxes) {
    SCOPED_TRACE(p_sCommand);
    ASSERT_EQ(1u, p_vBoxes.size()) << ::testing::PrintToString(p_vBoxes);
    const std::string& l_sBox = p_vBoxes[0];
    EXPECT_EQ(0u, l_sBox.rfind(p_sCommand + ": " + p_sCommand + " met this problem:\n- " + l_sWords, 0)) << l_sBox;
    EXPECT_NE(std::string::npos, l_sBox.find(l_sAt)) << l_sBox;
    EXPECT_EQ(l_sBox.size() - l_sLogHint.size(), l_sBox.rfind(l_sLogHint)) << l_sBox;
    for (const char* l_pchNever : {".yy", "Exception", "Occured problems"})
      EXPECT_EQ(std::string::npos, l_sBox.find(l_pchNever)) << l_sBox;
  };
  CloseLogWindow();
  gui_test::TakeMessageBoxes();

  // Edit/Check Net... and OK in its dialog, once the dialog is on the screen.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
    ClickButton(p_pcDialog, wxID_OK);
    korvel_test::SettleInput();
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_CHECK_NET));
  korvel_test::SettleInput();
  ASSERT_NO_FATAL_FAILURE(l_fTold("Check Net", gui_test::TakeMessageBoxes()));
  CloseLogWindow();

  // F5 typed into the net window.
  ClickOn(m_pcCanvas);
  korvel_test::TypeKey(WXK_F5);
  korvel_test::SettleInput();
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
  ASSERT_NO_FATAL_FAILURE(l_fTold("Start Anim-Mode", gui_test::TakeMessageBoxes()));
  CloseLogWindow();

  // F6, then a click on Start Simulation.
  KR_DLG_RunsSimulation* l_pcSimulation = nullptr;
  ASSERT_NO_FATAL_FAILURE(SimulationByF6(&l_pcSimulation));
  gui_test::TakeMessageBoxes();
  ClickButton(l_pcSimulation, KR_ID_BUTTON_START_SIMULATION);
  korvel_test::SettleInput();
  EXPECT_FALSE(l_pcSimulation->IsRunActive());
  ASSERT_NO_FATAL_FAILURE(l_fTold("Start Simulation", gui_test::TakeMessageBoxes()));
  wxFrame* l_pcLog = KR_GUI_Mainframe::GetMainframe()->GetExportLogWindow()->GetFrame();
  EXPECT_TRUE(Until([&] { return l_pcLog->IsShown() && Viewable(l_pcLog); })) << "the log window stayed behind";
  l_pcSimulation->Destroy();
  Settle();
}

// The numbered steps of the other getting-started pages walked as the pages say, one after the
// other in a net of the user's own: the drawing steps of "Drawing and editing a net", the fold
// of "Hierarchical nets" and the start and end of a token game. Each step names the words of
// its page it follows; a page that no longer says them fails the walk.
TEST_F(FirstNetWalkTest, TheNumberedStepsOfTheGettingStartedPagesDoWhatTheySay) {
  // Where the "Animation" window stands is measured without a window manager: with one, the
  // toolkit gives a window's place as that of its inside and its size with the manager's frame.
  if (korvel_test::HasWindowManager()) GTEST_SKIP() << "walked without a window manager";
  ASSERT_NO_FATAL_FAILURE(StartWithNewNet());
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  korvel_test::TakeShownDialogs();
  const auto l_fAt = [this](double p_nAcross, double p_nDown) { return At(p_nAcross, p_nDown); };
  // The nodes drawn, left to right: the part to fold (a place and a transition), then a place
  // outside it.
  KR_Graphic* l_pcInner = nullptr;
  KR_Graphic* l_pcTransition = nullptr;
  KR_Graphic* l_pcOuter = nullptr;

  const std::vector<Step> l_vSteps = {
      {"net_window.html",
       {"such as P for \"Place\" and T for \"Transition\"", "Click on empty canvas: an element of that class appears "
                                                            "where you clicked. Each click makes another."},
       [&] {
         korvel_test::ClickAt(m_pcCanvas, l_fAt(0.5, 0.8));
         korvel_test::TypeKey('P');
         korvel_test::ClickAt(m_pcCanvas, l_fAt(0.15, 0.3));
         korvel_test::ClickAt(m_pcCanvas, l_fAt(0.7, 0.3));
         korvel_test::TypeKey('T');
         korvel_test::ClickAt(m_pcCanvas, l_fAt(0.35, 0.3));
         ASSERT_EQ(2u, Count(wxT("Place")));
         ASSERT_EQ(1u, Count(wxT("Transition")));
         l_pcTransition = OnCanvas(wxT("Transition")).front();
         for (KR_Graphic* l_pcPlace : OnCanvas(wxT("Place")))
           (l_pcPlace->GetPosX() < l_pcTransition->GetPosX() ? l_pcInner : l_pcOuter) = l_pcPlace;
         ASSERT_TRUE(l_pcInner && l_pcOuter);
         // Where the clicks were.
         EXPECT_NEAR(l_fAt(0.15, 0.3).x, DrawnAt(l_pcInner).x, 20);
         EXPECT_NEAR(l_fAt(0.35, 0.3).x, DrawnAt(l_pcTransition).x, 20);
       }},
      {"net_window.html",
       {"drag from one node to another", "An arc that the net class does not allow between those nodes is not drawn."},
       [&] {
         korvel_test::TypeKey('A');
         korvel_test::DragAt(m_pcCanvas, DrawnAt(l_pcInner), DrawnAt(l_pcOuter));
         EXPECT_EQ(0u, EdgeCount());
         korvel_test::DragAt(m_pcCanvas, DrawnAt(l_pcInner), DrawnAt(l_pcTransition));
         korvel_test::DragAt(m_pcCanvas, DrawnAt(l_pcTransition), DrawnAt(l_pcOuter));
         EXPECT_EQ(2u, EdgeCount());
       }},
      {"net_window.html",
       {"Select", "(S,", "ends the creation: clicks then select, and a drag over empty canvas selects everything "
                         "inside its rubber band."},
       [&] {
         korvel_test::TypeKey('S');
         korvel_test::ClickAt(m_pcCanvas, l_fAt(0.5, 0.8));
         EXPECT_EQ(2u, Count(wxT("Place")));
         korvel_test::ClickAt(m_pcCanvas, DrawnAt(l_pcOuter));
         EXPECT_TRUE(Selected(l_pcOuter));
         // The band around the place and the transition on the left.
         korvel_test::DragAt(m_pcCanvas, l_fAt(0.05, 0.15), l_fAt(0.45, 0.45));
         EXPECT_TRUE(Selected(l_pcInner));
         EXPECT_TRUE(Selected(l_pcTransition));
         EXPECT_FALSE(Selected(l_pcOuter));
       }},
      {"hierarchy.html",
       {"Select the nodes to fold (a drag over empty canvas selects everything inside its rubber band).",
        "Choose Hierarchy/Coarse (Ctrl+G). \"Coarse Elements\" asks under \"Choose target node\" whether the part "
        "becomes a \"Coarse Place\" or a \"Coarse Transition\"",
        "The selected nodes leave the window; the coarse node appears in their place, and the arcs that joined the "
        "part with the rest of the net now end at the coarse node."},
       [&] {
         wxArrayString l_asOffered;
         wxString l_sAsked;
         korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
           l_sAsked = p_pcDialog->GetTitle();
           wxRadioBox* l_pcChoice = Shown<wxRadioBox>(p_pcDialog);
           ASSERT_NE(nullptr, l_pcChoice);
           EXPECT_EQ(wxT("Choose target node"), l_pcChoice->GetLabel());
           for (unsigned l_n = 0; l_n < l_pcChoice->GetCount(); ++l_n) l_asOffered.push_back(l_pcChoice->GetString(l_n));
           l_pcChoice->SetSelection(l_pcChoice->FindString(wxT("Coarse Transition")));
           ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
           ClickOn(p_pcDialog->FindWindow(wxID_OK));
           korvel_test::SettleInput();
           if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
         });
         korvel_test::TypeKey('G', wxMOD_CONTROL);
         korvel_test::SettleInput();
         EXPECT_EQ(wxT("Coarse Elements"), l_sAsked);
         EXPECT_NE(wxNOT_FOUND, l_asOffered.Index(wxT("Coarse Place")));
         EXPECT_NE(wxNOT_FOUND, l_asOffered.Index(wxT("Coarse Transition")));
         // On the window: the outer place and the coarse transition, joined by the arc that
         // left the part.
         EXPECT_EQ(std::vector<KR_Graphic*>{l_pcOuter}, OnCanvas(wxT("Place")));
         EXPECT_TRUE(OnCanvas(wxT("Transition")).empty());
         const std::vector<KR_Graphic*> l_vCoarse = OnCanvas(wxT("Coarse Transition"));
         ASSERT_EQ(1u, l_vCoarse.size());
         bool l_bJoined = false;
         for (auto l_it = m_pcCanvas->GetDiagram()->GetShapeList()->GetFirst(); l_it; l_it = l_it->GetNext())
           if (auto* l_pcLine = dynamic_cast<wxLineShape*>(l_it->GetData()))
             l_bJoined = l_bJoined || (l_pcLine->GetFrom() == l_vCoarse.front()->GetPrimitive() &&
                                       l_pcLine->GetTo() == l_pcOuter->GetPrimitive());
         EXPECT_TRUE(l_bJoined);
         EXPECT_EQ(std::vector<std::string>{}, [] {
           std::vector<std::string> l_v;
           for (const korvel_test::ShownDialog& l_r : korvel_test::TakeShownDialogs())
             if (!l_r.message.empty()) l_v.push_back(l_r.message);
           return l_v;
         }());
       }},
      {"animation.html",
       {"choose View/Start Anim-Mode (F5). The token game of this net starts; the entry then reads End Anim-Mode.",
        "The \"Animation\" window opens over the lower left corner of the main window.",
        "a double click on a node does not open its properties.", "Choose End Anim-Mode (F5)", "to stop."},
       [&] {
         korvel_test::ClickAt(m_pcCanvas, l_fAt(0.5, 0.8));
         korvel_test::TypeKey(WXK_F5);
         ASSERT_TRUE(KR_Core::Instance()->GetAnimMode());
         korvel_test::SettleInput();
         EXPECT_EQ(wxT("End Anim-Mode"), MenuLabel(KR_ID_ANIM_MODE));
         wxDialog* l_pcAnimation = ShownDialogTitled(wxT("Animation"));
         ASSERT_NE(nullptr, l_pcAnimation);
         ASSERT_TRUE(WaitUntilViewable(l_pcAnimation));
         const wxRect l_cMain = l_pcFrame->GetScreenRect(), l_cGame = l_pcAnimation->GetScreenRect();
         EXPECT_LT(l_cGame.x - l_cMain.x, l_cMain.width / 4);
         EXPECT_GT(l_cGame.y, l_cMain.y + l_cMain.height / 2 - l_cGame.height);
         EXPECT_LE(l_cGame.GetBottom(), l_cMain.GetBottom());
         // Whatever opened would be recorded (and answered with Cancel).
         korvel_test::TakeShownDialogs();
         korvel_test::DoubleClickAt(m_pcCanvas, DrawnAt(l_pcOuter));
         korvel_test::SettleInput();
         EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
         korvel_test::ClickAt(m_pcCanvas, l_fAt(0.5, 0.8));
         korvel_test::TypeKey(WXK_F5);
         EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
         korvel_test::SettleInput();
         EXPECT_EQ(wxT("Start Anim-Mode"), MenuLabel(KR_ID_ANIM_MODE));
       }},
  };

  for (size_t l_n = 0; l_n < l_vSteps.size(); ++l_n) {
    const Step& l_rStep = l_vSteps[l_n];
    SCOPED_TRACE(::testing::Message() << l_rStep.m_pchPage << ", step " << l_n + 1);
    // The tags go without a blank in their place: "<b>End Anim-Mode</b>." reads "End Anim-Mode.".
    const std::string l_sPage = Plain(std::regex_replace(
        korvel_test::ReadFile(korvel_test::SourceDir() + "/help/" + l_rStep.m_pchPage), std::regex("<[^>]*>"), ""));
    std::string::size_type l_nAt = 0;
    for (const char* l_pchSays : l_rStep.m_vSays) {
      l_nAt = l_sPage.find(l_pchSays, l_nAt);
      ASSERT_NE(std::string::npos, l_nAt) << l_rStep.m_pchPage << " no longer says: " << l_pchSays;
    }
    ASSERT_NO_FATAL_FAILURE(l_rStep.m_fWalk());
  }
}

}  // namespace
