// The simulation page's second step as a user checks it against the program: View/Start
// Simulation-Mode of each example of a simulated class, "Model Configuration" opened, and every
// row label there is one the step names in quotes; each label the step names shows in one of
// the dialogs. A row of the example's constants shows the constants' group ("all:"), as in
// Export Properties of the same net, never a bare ":".
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/collpane.h>
#include <wx/stattext.h>

#include <functional>
#include <regex>
#include <set>
#include <string>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "TestPaths.h"
#include "ViewFixture.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

// Runs of blanks made one, as a page shows them.
std::string Squeezed(const std::string& p_sText) {
  return std::regex_replace(p_sText, std::regex("\\s+"), " ");
}

// The labels ending in ":" that the second step of "Running a simulation" quotes.
std::set<std::string> QuotedLabels() {
  const std::string l_sPage = korvel_test::ReadFile(korvel_test::SourceDir() + "/help/simulation.html");
  const std::regex l_cItem("<li>([\\s\\S]*?)</li>");
  std::sregex_iterator l_it(l_sPage.begin(), l_sPage.end(), l_cItem);
  std::set<std::string> l_setLabels;
  if (l_it == std::sregex_iterator() || ++l_it == std::sregex_iterator()) return l_setLabels;
  const std::string l_sStep = Squeezed((*l_it)[1].str());
  const std::regex l_cQuoted("\"([^\"]*:)\"");
  for (std::sregex_iterator l_q(l_sStep.begin(), l_sStep.end(), l_cQuoted), l_end; l_q != l_end; ++l_q)
    l_setLabels.insert((*l_q)[1].str());
  return l_setLabels;
}

// The texts ending in ":" among the shown windows inside the window.
void CollectLabels(wxWindow* p_pcWindow, std::set<std::string>& p_rLabels) {
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    if (l_pcChild->IsTopLevel()) continue;
    if (auto* l_pcText = dynamic_cast<wxStaticText*>(l_pcChild)) {
      const std::string l_sLabel = Squeezed(l_pcText->GetLabel().utf8_string());
      if (!l_sLabel.empty() && l_sLabel.back() == ':') p_rLabels.insert(l_sLabel);
    }
    CollectLabels(l_pcChild, p_rLabels);
  }
}

class HelpSimulationPage : public ViewTest {
 protected:
  void TearDown() override {
    CloseSimulations();
    ViewTest::TearDown();
  }
  void CloseSimulations() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) && !l_pcWindow->IsBeingDeleted()) l_pcWindow->Destroy();
    Settle();
    korvel_test::TakeShownDialogs();
  }
};

TEST_F(HelpSimulationPage, StepTwoNamesTheRowsThatEachSimulationDialogShows) {
  const std::set<std::string> l_setNamed = QuotedLabels();
  ASSERT_GT(l_setNamed.size(), 5u);
  std::set<std::string> l_setShownAnywhere;
  for (const char* l_pchExample :
       {"epidemic_vaccination.spn", "enzyme_reaction.cpn", "tank_with_valve.hpn", "print_shop.colspn"}) {
    SCOPED_TRACE(l_pchExample);
    Open(l_pchExample);
    // A coloured net is unfolded first, as its dialog offers.
    if (std::string(l_pchExample).find(".col") != std::string::npos)
      korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
        auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
        EXPECT_NE(nullptr, l_pcUnfolding) << p_pcDialog->GetTitle();
        if (l_pcUnfolding) gui_test::PressButton(l_pcUnfolding->GetStartButton());
        if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
      });
    KR_DLG_Simulation* l_pcDialog = OpenSimulation();
    ASSERT_NE(nullptr, l_pcDialog);
    auto* l_pcPane = dynamic_cast<wxCollapsiblePane*>(l_pcDialog->FindWindow(KR_ID_PANE_MODEL_CONFIG));
    ASSERT_NE(nullptr, l_pcPane);
    l_pcPane->Expand();
    Settle();
    std::set<std::string> l_setShown;
    CollectLabels(l_pcPane->GetPane(), l_setShown);
    EXPECT_GE(l_setShown.size(), 2u);
    for (const std::string& l_sLabel : l_setShown) {
      EXPECT_NE(":", l_sLabel);
      EXPECT_EQ(1u, l_setNamed.count(l_sLabel)) << "simulation.html does not name \"" << l_sLabel << "\"";
    }
    l_setShownAnywhere.insert(l_setShown.begin(), l_setShown.end());
    CloseSimulations();
    m_pcDoc->Modify(false);
    Stop();
  }
  for (const std::string& l_sLabel : l_setNamed)
    EXPECT_EQ(1u, l_setShownAnywhere.count(l_sLabel)) << "no dialog shows \"" << l_sLabel << "\"";
}

// File/Export of the stochastic example: the row of its constants in "Export Properties" is
// named after their group.
TEST_F(HelpSimulationPage, ExportPropertiesNamesTheExamplesConstantGroup) {
  Open("epidemic_vaccination.spn");
  std::set<std::string> l_setShown;
  korvel_test::PushMultiChoiceAnswer({"Export to ANDL (Tovrane & Pelund)"});
  korvel_test::PushDialogAction([&l_setShown](wxDialog* p_pcDialog) {
    EXPECT_NE(nullptr, dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog));
    CollectLabels(p_pcDialog, l_setShown);
    p_pcDialog->EndModal(wxID_CANCEL);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_EXPORT));
  Settle();
  korvel_test::TakeShownDialogs();
  EXPECT_EQ(0u, l_setShown.count(":")) << ::testing::PrintToString(l_setShown);
  EXPECT_EQ(1u, l_setShown.count("all:")) << ::testing::PrintToString(l_setShown);
}

}  // namespace
