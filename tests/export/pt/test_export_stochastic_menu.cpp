// The stochastic model exports as the user reaches them: File/Export in a stochastic net's
// window, the routines chosen in the list, each export dialog with its option page answered.
#include <wx/filepicker.h>
#include <wx/radiobut.h>

#include <fstream>
#include <functional>
#include <cctype>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Net.h"
#include "zelk/misc/Exception.h"
#include "zelk/prism/PrismParser.h"

namespace {

void Press(wxDialog* p_pcDialog, int p_nId) {
  wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
  l_cPress.SetEventObject(p_pcDialog);
  p_pcDialog->ProcessWindowEvent(l_cPress);
}

std::string Text(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

// The export dialog's answer: the ordering chosen (when given), the path typed in, then OK.
std::function<void(wxDialog*)> ExportTo(const std::string& p_sPath, const std::string& p_sOrdering = "") {
  return [p_sPath, p_sOrdering](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog) << p_pcDialog->GetTitle().utf8_string();
    if (!p_sOrdering.empty()) {
      // The page opens with Noack2 chosen.
      ASSERT_NE(nullptr, gui_test::RadioOf(l_pcDialog, "Noack2"));
      EXPECT_TRUE(gui_test::RadioOf(l_pcDialog, "Noack2")->GetValue());
      gui_test::RadioOf(l_pcDialog, p_sOrdering)->SetValue(true);
    }
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sPath));
    Press(l_pcDialog, wxID_OK);
    if (l_pcDialog->IsModal()) Press(l_pcDialog, wxID_CANCEL);
  };
}

// What of the rate of a PRISM command its language does not have: a function other than
// min, max, floor, ceil, round, pow, mod and log, or a name that is no variable and no
// declared constant. Empty for a rate the checker reads.
std::string ForeignInRate(const std::string& p_sRate, const std::set<std::string>& p_setNames) {
  static const std::set<std::string> s_setFunctions = {"min", "max", "floor", "ceil", "round", "pow", "mod", "log", "func"};
  static const std::regex s_cWord("([A-Za-z_][A-Za-z_0-9]*)\\s*(\\()?");
  for (auto l_it = std::sregex_iterator(p_sRate.begin(), p_sRate.end(), s_cWord); l_it != std::sregex_iterator(); ++l_it) {
    const std::string l_sWord = (*l_it)[1];
    // The number's exponent, as in 1e-05.
    if (l_it->position() > 0 && std::isdigit(static_cast<unsigned char>(p_sRate[l_it->position() - 1]))) continue;
    if ((*l_it)[2].matched ? !s_setFunctions.count(l_sWord) : !p_setNames.count(l_sWord)) return l_sWord;
  }
  return std::string();
}

class StochasticExportMenu : public DocumentTest {};

TEST_F(StochasticExportMenu, AStochasticNetIsWrittenForGcmPrismAndFauThroughTheExportCommand) {
  ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn")}));
  Settle();
  ASSERT_FALSE(Docs().empty());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  korvel_test::LogCapture l_cLog;
  korvel_test::PushMultiChoiceAnswer({"Export to GCM ", "Export to PRISM ", "Export to FAU"});
  korvel_test::PushDialogAction(ExportTo(m_cDir.file("model"), "Plain"));
  korvel_test::PushDialogAction(ExportTo(m_cDir.file("model"), "Reverse"));
  korvel_test::PushDialogAction(ExportTo(m_cDir.file("model")));
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  const std::string l_sGcm = Text(m_cDir.file("model.gcm"));
  EXPECT_EQ(0u, l_sGcm.find("//created by Korvel 2\n//date: ")) << l_sGcm;
  EXPECT_NE(std::string::npos, l_sGcm.find("\n\ninitially\n\t")) << l_sGcm;
  EXPECT_NE(std::string::npos, l_sGcm.find("\nactions\n//")) << l_sGcm;
  const std::string l_sPrism = Text(m_cDir.file("model.sm"));
  EXPECT_NE(std::string::npos, l_sPrism.find("\n\nctmc\n\nconst int Max;\nconst int N;\n")) << l_sPrism;
  EXPECT_NE(std::string::npos, l_sPrism.find("\n\n\nendmodule\n")) << l_sPrism;
  // The utility library's PRISM reader takes the file: a variable per place, a command per
  // transition.
  zelkmc::andl::simple_net_builder l_cBuilder;
  try {
    zelkmc::prism::detail::parsePrism(l_sPrism, l_cBuilder);
  } catch (const zelkmc::exc::Exc& l_rError) {
    ADD_FAILURE() << l_rError.what() << l_sPrism;
  }
  EXPECT_EQ(l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->size(),
            l_cBuilder.get()->places_->size());
  // The two exponential transitions; the immediate, deterministic and scheduled ones, which a
  // continuous-time Markov chain cannot have, are left out and named.
  EXPECT_EQ(2u, l_cBuilder.get()->transitions_->size()) << l_sPrism;
  for (const wxString& l_sClass : {KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS})
    for (KR_DS_Node* l_pcNode : *l_pcDoc->GetGraph()->GetNodeclass(l_sClass)->GetElements()) {
      const std::string l_sName = l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
      EXPECT_EQ(std::string::npos, l_sPrism.find("[" + l_sName + "]")) << l_sName;
      EXPECT_TRUE(l_cLog.Contains(l_sName + " (")) << l_sName;
    }
  // Every rate is an expression of PRISM's language over the declared variables and constants.
  std::set<std::string> l_setNames = {"N", "Max", "SF"};
  for (const auto& l_pcPlace : *l_cBuilder.get()->places_) l_setNames.insert(l_pcPlace->name_);
  const std::regex l_cRate(" -> (.*) : ");
  size_t l_nRates = 0;
  for (auto l_it = std::sregex_iterator(l_sPrism.begin(), l_sPrism.end(), l_cRate); l_it != std::sregex_iterator();
       ++l_it, ++l_nRates)
    EXPECT_EQ("", ForeignInRate((*l_it)[1], l_setNames)) << (*l_it)[1];
  EXPECT_EQ(2u, l_nRates) << l_sPrism;
  const std::string l_sFau = Text(m_cDir.file("model.xml"));
  EXPECT_EQ(0u, l_sFau.find("<?xml version='1.0'?>\n<model>\n\t<NR>")) << l_sFau;
}

// From file without a file: the message, the dialog stays open, nothing is written; Plain then
// writes.
TEST_F(StochasticExportMenu, FromFileWithoutAFileKeepsTheDialogOpen) {
  ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn")}));
  Settle();
  ASSERT_FALSE(Docs().empty());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  korvel_test::PushMultiChoiceAnswer({"Export to PRISM "});
  const std::string l_sPath = m_cDir.file("chain");
  korvel_test::PushDialogAction([l_sPath](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sPath));
    gui_test::RadioOf(l_pcDialog, "From file")->SetValue(true);
    korvel_test::TakeShownDialogs();
    Press(l_pcDialog, wxID_OK);
    EXPECT_TRUE(l_pcDialog->IsModal());
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Notification", l_vShown[0].title);
    EXPECT_EQ("Please select a file", l_vShown[0].message);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sPath + ".sm")));
    gui_test::RadioOf(l_pcDialog, "Plain")->SetValue(true);
    Press(l_pcDialog, wxID_OK);
    if (l_pcDialog->IsModal()) Press(l_pcDialog, wxID_CANCEL);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  EXPECT_NE(std::string::npos, Text(l_sPath + ".sm").find("\nctmc\n"));
}

}  // namespace
