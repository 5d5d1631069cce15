// The equation exports as the user reaches them: File/Export in a continuous net's window, the
// routines chosen in the list, the export dialog answered with a path, and the LaTeX routine's
// own options dialog on top of it.
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/radiobox.h>

#include <cstdlib>
#include <string>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "EquationNets.h"
#include "GuiFixtures.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "export/equations/KR_DLG_SaveContinuousEquationProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

void Press(wxDialog* p_pcDialog, int p_nId) {
  wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
  l_cPress.SetEventObject(p_pcDialog);
  p_pcDialog->ProcessWindowEvent(l_cPress);
}

// The export dialog's answer: the path typed in, then OK.
std::function<void(wxDialog*)> ExportTo(const std::string& p_sPath) {
  return [p_sPath](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog) << p_pcDialog->GetTitle().utf8_string();
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sPath));
    Press(l_pcDialog, wxID_OK);
    if (l_pcDialog->IsModal()) Press(l_pcDialog, wxID_CANCEL);
  };
}

class EquationExportMenu : public DocumentTest {};

TEST_F(EquationExportMenu, AContinuousNetWritesItsEquationsThroughTheExportCommand) {
  ASSERT_TRUE(Start({CopyExample("enzyme_reaction.cpn")}));
  Settle();
  ASSERT_FALSE(Docs().empty());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  korvel_test::TakeShownDialogs();
  korvel_test::PushMultiChoiceAnswer({"Export ODEs to LaTeX", "Export ODEs to Text", "Export ODEs to Octave",
                                      "Export ODEs to Matlab "});
  // In the order of the list: LaTeX (with its options dialog: start values and formulas), then
  // the text, the Octave and the Matlab file.
  korvel_test::PushDialogAction(ExportTo(m_cDir.file("equations")));
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_SaveContinuousEquationProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    EXPECT_EQ("Save Continuous Equations", l_pcDialog->GetTitle().utf8_string());
    for (wxWindow* l_pcChild : l_pcDialog->GetChildren())
      if (auto* l_pcRadio = dynamic_cast<wxRadioBox*>(l_pcChild)) l_pcRadio->SetSelection(3);
    Press(l_pcDialog, wxID_OK);
  });
  for (const char* l_pchName : {"equations_text", "equations_octave", "equations_matlab"})
    korvel_test::PushDialogAction(ExportTo(m_cDir.file(l_pchName)));
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  const std::string l_sLatex = eq_test::ReadFile(m_cDir.file("equations.tex"));
  EXPECT_EQ(0u, l_sLatex.find("$$\\mathrm{substrate} =\n 10$$ \n$$\\frac{d\\mathrm{substrate}}{d\\mathrm{t}} = \n"))
      << l_sLatex;
  EXPECT_EQ(0u, eq_test::ReadFile(m_cDir.file("equations_text.txt")).find("dsubstrate/dt = "));
  EXPECT_EQ(0u, eq_test::ReadFile(m_cDir.file("equations_octave.m")).find("function equations_octave ()\n"));
  EXPECT_EQ(0u, eq_test::ReadFile(m_cDir.file("equations_matlab.m")).find("function equations_matlab ()\n"));
}

// A rate with a power and a quotient: LaTeX gets the exponent in braces and the quotient as a
// fraction, products keep their "*", and pdflatex typesets the file in a document.
TEST_F(EquationExportMenu, PowersAndQuotientsAreTypesetAsFormulas) {
  ASSERT_TRUE(Start({CopyExample("enzyme_reaction.cpn")}));
  Settle();
  ASSERT_FALSE(Docs().empty());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  korvel_test::TakeShownDialogs();
  KR_DS_Node* l_pcConvert = nullptr;
  for (KR_DS_Node* l_pcNode : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Transition, Continuous"))->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("convert")) l_pcConvert = l_pcNode;
  ASSERT_NE(nullptr, l_pcConvert);
  auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConvert->GetAttribute(wxT("FunctionList")));
  ASSERT_NE(nullptr, l_pcRates);
  l_pcRates->SetCell(l_pcRates->GetActiveList(), 1, wxT("2*substrate^0.5/(1+product)"));
  korvel_test::PushMultiChoiceAnswer({"Export ODEs to LaTeX"});
  korvel_test::PushDialogAction(ExportTo(m_cDir.file("powers")));
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    ASSERT_NE(nullptr, dynamic_cast<KR_DLG_SaveContinuousEquationProperties*>(p_pcDialog));
    Press(p_pcDialog, wxID_OK);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  const std::string l_sLatex = eq_test::ReadFile(m_cDir.file("powers.tex"));
  EXPECT_NE(std::string::npos, l_sLatex.find("\\frac{2*\\mathrm{substrate}^{0.5}}{1+\n\\mathrm{product}}"))
      << l_sLatex;
  EXPECT_EQ(std::string::npos, l_sLatex.find("^0")) << l_sLatex;
  eq_test::WriteFile(m_cDir.file("document.tex"), "\\documentclass{article}\n\\usepackage{amsmath}\n"
                                                  "\\begin{document}\n" + l_sLatex + "\n\\end{document}\n");
  const std::string l_sCommand = "cd '" + m_cDir.path() +
                                 "' && timeout 120 pdflatex -interaction=nonstopmode -halt-on-error document.tex "
                                 "> pdflatex.log 2>&1";
  EXPECT_EQ(0, std::system(l_sCommand.c_str())) << eq_test::ReadFile(m_cDir.file("pdflatex.log"));
  l_pcDoc->Modify(false);
}

}  // namespace
