// The exports that write rates for other programs, as the user reaches them: File/Export of the
// enzyme example, one of its rates changed in its file. A rate the simulator runs is written by
// every one of them without a word; one a target has no form for is refused in one box that
// names what the target has not, captioned with the routine's name, and nothing is written.
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "EquationNets.h"
#include "GuiFixtures.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

void PressIn(wxDialog* p_pcDialog, int p_nId) {
  wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
  l_cPress.SetEventObject(p_pcDialog);
  p_pcDialog->ProcessWindowEvent(l_cPress);
}

class RateRefusalMenu : public DocumentTest {
 protected:
  // The enzyme example with the rate of its transition "decay" replaced, as a file of its own.
  // With a convert rate given, the rate of "convert" is replaced too.
  std::string EnzymeWith(const std::string& p_sRate, const std::string& p_sAs, const std::string& p_sConvert = "") {
    std::string l_sText = eq_test::ReadFile(CopyExample("enzyme_reaction.cpn"));
    auto l_fReplace = [&l_sText](const std::string& p_sOld, const std::string& p_sNew) {
      const std::string l_sOld = "<![CDATA[" + p_sOld + "]]>";
      const size_t l_nAt = l_sText.find(l_sOld);
      EXPECT_NE(std::string::npos, l_nAt) << p_sOld;
      if (l_nAt != std::string::npos) l_sText.replace(l_nAt, l_sOld.size(), "<![CDATA[" + p_sNew + "]]>");
    };
    l_fReplace("MassAction(0.05)", p_sRate);
    if (!p_sConvert.empty()) l_fReplace("kcat*enzyme*substrate/(km+substrate)", p_sConvert);
    eq_test::WriteFile(m_cDir.file(p_sAs), l_sText);
    return m_cDir.file(p_sAs);
  }

  // File/Export of the document with the routine, into the file; a refusal's box gets its
  // default answer and the dialog is then cancelled. The boxes shown meanwhile.
  std::vector<korvel_test::ShownDialog> ExportWith(KR_MDI_Doc* p_pcDoc, const std::string& p_sRoutine,
                                                   const std::string& p_sFile, unsigned p_nSbmlLevel = 2) {
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    korvel_test::TakeShownDialogs();
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::PushDialogAction([p_sFile, p_nSbmlLevel](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      if (p_nSbmlLevel == 1) {
        wxRadioButton* l_pcLevel1 = gui_test::RadioOf(l_pcDialog, "SBML LEVEL1 V2");
        ASSERT_NE(nullptr, l_pcLevel1);
        l_pcLevel1->SetValue(true);
      }
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      PressIn(l_pcDialog, wxID_OK);
      if (l_pcDialog->IsModal()) PressIn(l_pcDialog, wxID_CANCEL);
    });
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    std::vector<korvel_test::ShownDialog> l_vBoxes;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (!l_rShown.message.empty()) l_vBoxes.push_back(l_rShown);
    return l_vBoxes;
  }
};

const char* const kRoutines[] = {"Export ODEs to Text", "Export ODEs to Octave", "Export ODEs to Matlab ",
                                 "Export to Modelica ", "Export to SBML"};

}  // namespace

// exp, max, a comparison, a unary minus, abs and sin, which the exports refused or wrote as
// functions their targets do not have: every routine writes its file and shows no box.
TEST_F(RateRefusalMenu, ARateTheSimulatorRunsIsWrittenByEveryRoutineWithoutABox) {
  ASSERT_TRUE(Start({EnzymeWith("0.05*exp(-product)*max(product,1)*(substrate>0)+abs(sin(product))*0", "runs.cpn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  size_t l_nFile = 0;
  for (const char* l_pchRoutine : kRoutines) {
    SCOPED_TRACE(l_pchRoutine);
    const std::string l_sFile = m_cDir.file("runs_" + std::to_string(l_nFile++));
    const std::vector<korvel_test::ShownDialog> l_vBoxes = ExportWith(Docs()[0], l_pchRoutine, l_sFile);
    for (const korvel_test::ShownDialog& l_rBox : l_vBoxes) ADD_FAILURE() << l_rBox.title << ": " << l_rBox.message;
  }
  wxArrayString l_asWritten;
  wxDir::GetAllFiles(wxString::FromUTF8(m_cDir.path()), &l_asWritten, wxT("runs_*"));
  // Modelica's script comes beside its model.
  EXPECT_EQ(6u, l_asWritten.size());
  Docs()[0]->Modify(false);
}

// A rate a target has no form for: one box, captioned with the routine's name (never "Default
// caption"), that names what the target has not; no file. SBML, whose laws have no form for the
// simulation's end, refuses as the others do, without asking.
TEST_F(RateRefusalMenu, ARateATargetCannotSayIsRefusedInOneBoxNamingIt) {
  struct Case {
    const char* m_pchRate;
    const char* m_pchRoutine;
    const char* m_pchNamed;
    const char* m_pchFile;
  };
  const Case l_aCases[] = {
      {"LigandBindingPotential(product,2)", "Export ODEs to Octave", "LigandBindingPotential", "ligand_octave.m"},
      {"LigandBindingPotential(product,2)", "Export ODEs to Matlab ", "LigandBindingPotential", "ligand_matlab.m"},
      {"binomial(product,2)", "Export to Modelica ", "binomial coefficient", "binomial.mo"},
      {"0.01*_SimEnd", "Export to SBML", "_SimEnd", "end.xml"},
      {"0.01*(_SimStart+1)", "Export to SBML", "_SimStart", "start.xml"},
      {"frobnicate(product)", "Export ODEs to Text", "frobnicate", "unknown.txt"},
  };
  std::vector<std::string> l_vNets;
  for (const Case& l_rCase : l_aCases) l_vNets.push_back(EnzymeWith(l_rCase.m_pchRate, "refused" + std::to_string(l_vNets.size()) + ".cpn"));
  ASSERT_TRUE(Start(l_vNets));
  Settle();
  ASSERT_EQ(l_vNets.size(), Docs().size());
  for (size_t l_n = 0; l_n < l_vNets.size(); ++l_n) {
    const Case& l_rCase = l_aCases[l_n];
    SCOPED_TRACE(std::string(l_rCase.m_pchRate) + " for " + l_rCase.m_pchRoutine);
    const std::string l_sFile = m_cDir.file(l_rCase.m_pchFile);
    const std::string l_sBase = l_sFile.substr(0, l_sFile.rfind('.'));
    const std::vector<korvel_test::ShownDialog> l_vBoxes = ExportWith(Docs()[l_n], l_rCase.m_pchRoutine, l_sBase);
    ASSERT_EQ(1u, l_vBoxes.size());
    EXPECT_NE("Default caption", l_vBoxes[0].title);
    EXPECT_EQ(l_rCase.m_pchRoutine, l_vBoxes[0].title);
    EXPECT_NE(std::string::npos, l_vBoxes[0].message.find(l_rCase.m_pchNamed)) << l_vBoxes[0].message;
    EXPECT_NE(std::string::npos, l_vBoxes[0].message.find("decay")) << l_vBoxes[0].message;
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile)));
  }
  for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
}

// What the SBML level chosen has no form for, in the rates of both transitions: the export
// stops in one box, captioned with its name, that names each reaction and what its rate does
// that the level has not; no question is asked and no file is made. The rate of "convert"
// calls LigandBindingPotential of a place, which no level has.
TEST_F(RateRefusalMenu, WhatAnSbmlLevelCannotSayStopsItsExportNamingEachReaction) {
  struct Case {
    unsigned m_nLevel;
    const char* m_pchRate;
    const char* m_pchNamed;
  };
  const Case l_aCases[] = {
      {2, "LigandBindingPotential(product,2)", "calls LigandBindingPotential"},
      {2, "0.01*_SimEnd", "reads _SimEnd"},
      {1, "0.05*product*(product>1)", "compares values"},
      {1, "0.05*product*((product>1)&(product<5))", "compares values"},
      {1, "0.05*min(product,2)", "calls min"},
      {1, "0.05*max(product,2)", "calls max"},
      {1, "0.05*(product%2)", "takes a remainder"},
      {1, "0.05*product*time", "reads the time"},
      {1, "0.05*binomial(product,0.5)", "binomial coefficient of a value that is no whole number"},
      {1, "LigandBindingPotential(product,2)", "calls LigandBindingPotential"},
  };
  const std::string kConvert = "kcat*LigandBindingPotential(substrate,2)";
  std::vector<std::string> l_vNets;
  for (const Case& l_rCase : l_aCases)
    l_vNets.push_back(EnzymeWith(l_rCase.m_pchRate, "sbml" + std::to_string(l_vNets.size()) + ".cpn", kConvert));
  ASSERT_TRUE(Start(l_vNets));
  Settle();
  ASSERT_EQ(l_vNets.size(), Docs().size());
  for (size_t l_n = 0; l_n < l_vNets.size(); ++l_n) {
    const Case& l_rCase = l_aCases[l_n];
    SCOPED_TRACE(std::string(l_rCase.m_pchRate) + " at Level " + std::to_string(l_rCase.m_nLevel));
    const std::string l_sBase = m_cDir.file("level_" + std::to_string(l_n));
    const std::vector<korvel_test::ShownDialog> l_vBoxes = ExportWith(Docs()[l_n], "Export to SBML", l_sBase, l_rCase.m_nLevel);
    ASSERT_EQ(1u, l_vBoxes.size());
    EXPECT_EQ("Export to SBML", l_vBoxes[0].title);
    const std::string& l_sBox = l_vBoxes[0].message;
    const std::string l_sLevel = "which SBML Level " + std::to_string(l_rCase.m_nLevel) + " does not have";
    EXPECT_NE(std::string::npos, l_sBox.find("The rate of the reaction convert cannot be written in SBML: it calls "
                                             "LigandBindingPotential of an argument that is no whole number, " + l_sLevel))
        << l_sBox;
    EXPECT_NE(std::string::npos, l_sBox.find("The rate of the reaction decay cannot be written in SBML: it ")) << l_sBox;
    EXPECT_NE(std::string::npos, l_sBox.find(l_rCase.m_pchNamed, l_sBox.find("reaction decay"))) << l_sBox;
    EXPECT_NE(std::string::npos, l_sBox.find("nothing is written")) << l_sBox;
    EXPECT_EQ(std::string::npos, l_sBox.find("continue?")) << l_sBox;
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sBase + ".xml")));
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sBase)));
  }
  for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
}

// The look-up table "contacts" of the stochastic epidemic example, read by the rate of recover:
// SBML has no form for it at either level, and the export stops in one box that names the
// reaction and the table, with no question; no file is made.
TEST_F(RateRefusalMenu, ALookUpTableStopsTheSbmlExportNamingTheReaction) {
  std::string l_sText = eq_test::ReadFile(CopyExample("epidemic_vaccination.spn"));
  const std::string l_sOld = "<![CDATA[MassAction(0.1)]]>";
  const size_t l_nAt = l_sText.find(l_sOld);
  ASSERT_NE(std::string::npos, l_nAt);
  l_sText.replace(l_nAt, l_sOld.size(), "<![CDATA[0.1*contacts(infected)]]>");
  eq_test::WriteFile(m_cDir.file("table.spn"), l_sText);
  ASSERT_TRUE(Start({m_cDir.file("table.spn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  for (unsigned l_nLevel : {2u, 1u}) {
    SCOPED_TRACE(l_nLevel);
    const std::string l_sBase = m_cDir.file("table_" + std::to_string(l_nLevel));
    const std::vector<korvel_test::ShownDialog> l_vBoxes = ExportWith(Docs()[0], "Export to SBML", l_sBase, l_nLevel);
    ASSERT_EQ(1u, l_vBoxes.size());
    EXPECT_EQ("Export to SBML", l_vBoxes[0].title);
    EXPECT_NE(std::string::npos, l_vBoxes[0].message.find("The rate of the reaction recover cannot be written in SBML: it "
                                                          "calls the look-up table contacts, which the file cannot hold"))
        << l_vBoxes[0].message;
    EXPECT_NE(std::string::npos, l_vBoxes[0].message.find("nothing is written")) << l_vBoxes[0].message;
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sBase + ".xml")));
  }
  Docs()[0]->Modify(false);
}
