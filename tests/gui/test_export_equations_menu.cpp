// The equation exports as the user reaches them: File/Export in a continuous net's window, the
// routines chosen in the list, the export dialog answered with a path, and the LaTeX routine's
// own options dialog on top of it.
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/radiobox.h>

#include <string>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "EquationNets.h"
#include "GuiFixtures.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_ExportProperties.h"
#include "kr_gui/dialogs/KR_DLG_SaveContinuousEquationProperties.h"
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

}  // namespace
