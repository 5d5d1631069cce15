// The equation exports as the user reaches them: File/Export in a continuous net's window, the
// routines chosen in the list, the export dialog answered with a path, and the LaTeX routine's
// own options dialog on top of it.
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/radiobox.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ConsumerControl.h"
#include "TestPaths.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "../EquationNets.h"
#include "../ExportDialogAnswer.h"
#include "../ExportProgressTest.h"
#include "LogCapture.h"
#include "GuiFixtures.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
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

class EquationExportMenu : public DocumentTest {
 protected:
  // File/Export in the net's window, once per routine, each into its file; the boxes a refusal
  // shows get their default answer.
  void ExportWith(KR_MDI_Doc* p_pcDoc, KR_MDI_View* p_pcView, const std::vector<std::string>& p_vRoutines,
                  const std::vector<std::string>& p_vFiles) {
    for (size_t l_n = 0; l_n < p_vRoutines.size(); ++l_n) {
      p_pcView->GetChildframe()->Activate();
      KR_Core::Instance()->ManageDocChange(p_pcDoc);
      Settle();
      korvel_test::PushMultiChoiceAnswer({p_vRoutines[l_n]});
      korvel_test::PushDialogAction(ExportTo(p_vFiles[l_n]));
      ASSERT_TRUE(gui_test::ChooseMenuEntry(p_pcView->GetChildframe(), KR_ID_EXPORT));
    }
  }
};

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

// The hybrid example through the equation exports of its class: the equations hold the discrete
// places at their initial marking and leave out the discrete transitions and the arcs that enter
// no equation, and one warning names each of them (the parts read off the example by hand:
// open = 1 and shut = 0; close, reopen and flush; the arcs of these three and the reset arc).
// The read arc from open to fill stays, as the condition of fill's rate, and open is held at 1
// in both files under one note. octave-cli runs the
// script as the warning says: level' = inflow * open - 0.2 level with inflow = 2, open = 1 and
// level(0) = 1.5, so level = 10 - 8.5 e^(-0.2 t).
TEST_F(EquationExportMenu, AHybridNetsEquationsNameEveryDiscretePartTheyHoldOrLeaveOut) {
  ASSERT_TRUE(Start({CopyExample("tank_with_valve.hpn")}));
  Settle();
  ASSERT_FALSE(Docs().empty());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  korvel_test::TakeShownDialogs();
  korvel_test::TempDir l_cRun;
  const std::vector<std::string> l_vNamed = {
      "the place open is held at its initial marking 1",   "the place shut is held at its initial marking 0",
      "the immediate transition close is left out",        "the deterministic transition reopen is left out",
      "the scheduled transition flush is left out",        "the arc from open to close is left out",
      "the arc from close to shut is left out",            "the arc from shut to reopen is left out",
      "the arc from reopen to open is left out",           "the read arc from level to close is left out",
      "the reset arc from level to flush is left out"};
  const struct {
    const char* m_pchRoutine;
    const char* m_pchFile;
    const char* m_pchTarget;
  } l_aExports[] = {{"Export ODEs to Octave", "tank", "The Octave script"},
                    {"Export ODEs to Text", "tank_text", "The ODE text"}};
  for (const auto& l_rExport : l_aExports) {
    SCOPED_TRACE(l_rExport.m_pchRoutine);
    korvel_test::LogCapture l_cLog;
    ExportWith(l_pcDoc, ViewOf(l_pcDoc), {l_rExport.m_pchRoutine}, {l_cRun.file(l_rExport.m_pchFile)});
    std::vector<std::string> l_vWarnings;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
      if (l_rLine.level == wxLOG_Warning) l_vWarnings.push_back(l_rLine.text);
    ASSERT_EQ(1u, l_vWarnings.size());
    const std::string& l_sWarning = l_vWarnings.front();
    EXPECT_NE(std::string::npos, l_sWarning.find(std::string(l_rExport.m_pchTarget) + " has no discrete dynamics"))
        << l_sWarning;
    for (const std::string& l_sNamed : l_vNamed)
      EXPECT_NE(std::string::npos, l_sWarning.find(l_sNamed)) << l_sNamed << " in: " << l_sWarning;
    for (const char* l_pchKept : {"open to fill", "fill to level", "level to drain"})
      EXPECT_EQ(std::string::npos, l_sWarning.find(l_pchKept)) << l_sWarning;
  }
  // Both files hold the place their rates read, open, at its marking 1 under the same note; the
  // text's equations follow after a blank line.
  const std::string l_sNote =
      "% the discrete places that rates read keep their initial marking: these equations have no discrete dynamics\n";
  const std::string l_sText = eq_test::ReadFile(l_cRun.file("tank_text.txt"));
  EXPECT_EQ(0u, l_sText.find(l_sNote + "open = 1\n\ndlevel/dt = ")) << l_sText;
  EXPECT_EQ(std::string::npos, l_sText.find("shut")) << l_sText;
  EXPECT_NE(std::string::npos, eq_test::ReadFile(l_cRun.file("tank.m")).find(l_sNote + "open = 1;\n"));
  ASSERT_EQ(0, eq_test::RunOctave(l_cRun, "tank")) << eq_test::ReadFile(l_cRun.file("octave.log"));
  const std::vector<std::vector<double>> l_vRows = eq_test::PlotRows(l_cRun);
  ASSERT_EQ(101u, l_vRows.size()) << eq_test::ReadFile(l_cRun.file("octave.log"));
  for (const std::vector<double>& l_vRow : l_vRows) {
    ASSERT_EQ(2u, l_vRow.size());
    EXPECT_NEAR(10 - 8.5 * std::exp(-0.2 * l_vRow[0]), l_vRow[1], 1e-5) << "at t = " << l_vRow[0];
  }
  l_pcDoc->Modify(false);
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
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("pdflatex", korvel_test::kBadLatex, eq_test::PdflatexVerdict);
  EXPECT_EQ("", eq_test::PdflatexVerdict(m_cDir.file("document.tex"))) << eq_test::ReadFile(m_cDir.file("document.log"));
  l_pcDoc->Modify(false);
}

// The example net with one text of it replaced (its first occurrence after the mark), as a
// file of its own.
std::string NetWith(const std::string& p_sNet, const std::string& p_sMark, const std::string& p_sOld,
                    const std::string& p_sNew, const std::string& p_sAs) {
  std::string l_sText = eq_test::ReadFile(p_sNet);
  const size_t l_nAt = l_sText.find(p_sOld, l_sText.find(p_sMark));
  EXPECT_NE(std::string::npos, l_nAt) << p_sOld;
  if (l_nAt != std::string::npos) l_sText.replace(l_nAt, p_sOld.size(), p_sNew);
  eq_test::WriteFile(p_sAs, l_sText);
  return p_sAs;
}

// How often the text holds the piece.
size_t Count(const std::string& p_sText, const std::string& p_sPiece) {
  size_t l_nCount = 0;
  for (size_t l_nAt = p_sText.find(p_sPiece); l_nAt != std::string::npos; l_nAt = p_sText.find(p_sPiece, l_nAt + 1))
    ++l_nCount;
  return l_nCount;
}

// The messages of the boxes shown since the last look, one a line.
std::string ShownMessages() {
  std::string l_sShown;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (!l_rShown.message.empty()) l_sShown += l_rShown.message + "\n";
  return l_sShown;
}

// A constant whose value is code of the script's language (here a call that runs a command) is
// refused by every routine that writes a program text, with a box naming the constant, and no
// file is written; a value that is an expression of numbers and the net's own constants is
// written and runs.
TEST_F(EquationExportMenu, AConstantsValueIsWrittenOnlyAsAnExpressionOfNumbersAndConstants) {
  const std::string l_sNet = CopyExample("enzyme_reaction.cpn");
  // km follows kcat (1.5) in id order; its value is 4.
  const std::string l_sKm = "<![CDATA[km]]>", l_sValue = "<![CDATA[4]]>";
  const std::string l_sHostile =
      NetWith(l_sNet, l_sKm, l_sValue, "<![CDATA[4+0*system('touch hacked')]]>", m_cDir.file("hostile.cpn"));
  const std::string l_sHonest =
      NetWith(l_sNet, l_sKm, l_sValue, "<![CDATA[(kcat + 6.5) / 2]]>", m_cDir.file("honest.cpn"));
  ASSERT_TRUE(Start({l_sHostile, l_sHonest}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  const std::vector<std::string> l_vRoutines{"Export ODEs to Octave", "Export ODEs to Matlab ", "Export to Modelica "};
  korvel_test::TakeShownDialogs();
  ExportWith(Docs()[0], ViewOf(Docs()[0]), l_vRoutines,
             {m_cDir.file("hostile_octave"), m_cDir.file("hostile_matlab"), m_cDir.file("hostile_modelica")});
  const std::string l_sShown = ShownMessages();
  EXPECT_EQ(3u, Count(l_sShown, "The value of constant km is not a number")) << l_sShown;
  for (const char* l_pchFile : {"hostile_octave.m", "hostile_matlab.m", "hostile_modelica.mo", "hacked"})
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file(l_pchFile)))) << l_pchFile;

  ExportWith(Docs()[1], ViewOf(Docs()[1]), l_vRoutines,
             {m_cDir.file("honest_octave"), m_cDir.file("honest_matlab"), m_cDir.file("honest_modelica")});
  EXPECT_EQ("", ShownMessages());
  EXPECT_NE(std::string::npos, eq_test::ReadFile(m_cDir.file("honest_octave.m")).find("  km = (kcat + 6.5) / 2;\n"));
  EXPECT_NE(std::string::npos,
            eq_test::ReadFile(m_cDir.file("honest_modelica.mo")).find("  parameter Real km=(kcat + 6.5) / 2;\n"));
  EXPECT_EQ("", eq_test::RunOctaveAsWritten(m_cDir.file("honest_octave.m"), "honest_octave"));
  EXPECT_EQ("", eq_test::RunOctaveAsWritten(m_cDir.file("honest_matlab.m"), "honest_matlab"));
}

// File/Export of a ring of 1,000 places with each equation routine shows its progress in a
// window of its own, stage after stage; Cancel pressed there while the rates are read stops the
// export: the file it was to replace stays, none is made where there was none, no failure is
// reported and the log says the export was cancelled.
TEST_F(EquationExportMenu, CancelInTheProgressWindowKeepsTheOldFile) {
  const std::string l_sNet = m_cDir.file("ring.cpn");
  {
    eq_test::EquationNet l_cNet(new KR_DS_ContinuousPed);
    eq_test::Ring(l_cNet, 1000);
    ASSERT_TRUE(KR_XmlWriter().Write(l_cNet.graph, wxString::FromUTF8(l_sNet), false));
  }
  ASSERT_TRUE(Start({l_sNet}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs()[0];
  korvel_test::TakeShownDialogs();
  const struct {
    const char* m_pchRoutine;
    const char* m_pchEnding;
    const char* m_pchCancelled;
  } l_aRoutines[] = {
      {"Export ODEs to Text", "_text.txt", "The ODE text export was cancelled; nothing is written."},
      {"Export ODEs to Octave", "_octave.m", "The Octave export was cancelled; nothing is written."},
      {"Export ODEs to Matlab ", "_matlab.m", "The Matlab export was cancelled; nothing is written."},
      {"Export ODEs to LaTeX", "_latex.tex", "The LaTeX export was cancelled; nothing is written."},
  };
  for (const auto& l_rRoutine : l_aRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchRoutine);
    const bool l_bLatex = std::string(l_rRoutine.m_pchEnding) == "_latex.tex";
    // File/Export with the routine chosen, the file named (the one there replaced when asked)
    // and, for LaTeX, its options taken.
    auto l_fExport = [&](const std::string& p_sFile, bool p_bReplace) {
      korvel_test::PushMultiChoiceAnswer({l_rRoutine.m_pchRoutine});
      korvel_test::PushDialogAction(export_test::Answer(p_sFile));
      if (p_bReplace)
        korvel_test::PushDialogAction([](wxDialog* p_pcBox) { korvel_test::AnswerMessageDialog(p_pcBox, wxID_YES); });
      if (l_bLatex)
        korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
          ASSERT_NE(nullptr, dynamic_cast<KR_DLG_SaveContinuousEquationProperties*>(p_pcDialog));
          Press(p_pcDialog, wxID_OK);
        });
      ViewOf(l_pcDoc)->GetChildframe()->Activate();
      Settle();
      EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    };
    const std::string l_sFile = m_cDir.file(std::string("ring") + l_rRoutine.m_pchEnding);
    {
      ProgressWatch l_cWatch("");
      l_fExport(l_sFile, false);
      EXPECT_EQ((std::vector<std::string>{"Reading the rates", "Writing the equations", "Writing the file"}),
                l_cWatch.m_vTexts);
    }
    korvel_test::TakeShownDialogs();
    const std::string l_sWritten = eq_test::ReadFile(l_sFile);
    ASSERT_NE(std::string::npos, l_sWritten.find("P999")) << l_sWritten.substr(0, 200);
    for (const std::string l_sTarget : {"ring", "other"}) {
      SCOPED_TRACE(l_sTarget);
      ProgressWatch l_cWatch("Reading the rates");
      korvel_test::LogCapture l_cLog;
      // The file there is to be replaced: Yes.
      l_fExport(m_cDir.file(l_sTarget + l_rRoutine.m_pchEnding), l_sTarget == "ring");
      EXPECT_TRUE(l_cWatch.m_bPressed);
      EXPECT_EQ(1u, l_cLog.Count(l_rRoutine.m_pchCancelled, wxLOG_Message));
      EXPECT_TRUE(l_cLog.Contains("Export cancelled after"));
      EXPECT_FALSE(l_cLog.Contains("Export failed after"));
      for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
        EXPECT_EQ(std::string::npos, l_rShown.message.find("fail")) << l_rShown.message;
      EXPECT_EQ(l_sWritten, eq_test::ReadFile(l_sFile));
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file(std::string("other") + l_rRoutine.m_pchEnding))));
    }
  }
  l_pcDoc->Modify(false);
}

}  // namespace

// A rate function that does not read is no rate of 0: "k*A+(" on transition t, exported through File/Export to the ODE
// text, Octave, Matlab, LaTeX, Modelica and SBML: each export is told once, in one box that names the transition and
// its rate, and writes nothing.
TEST_F(EquationExportMenu, AFailingRateExportIsToldOnceInTheNetsWords) {
  const std::string l_sNet = m_cDir.file("broken.cpn");
  {
    eq_test::EquationNet l_cNet(new KR_DS_ContinuousPed);
    l_cNet.Constant("k", "0.5");
    KR_DS_Node* A = l_cNet.ContPlace("A", "1");
    KR_DS_Node* B = l_cNet.ContPlace("B", "0");
    KR_DS_Node* t = l_cNet.ContTransition("t", "k*A+(");
    l_cNet.Arc(A, t);
    l_cNet.Arc(t, B);
    ASSERT_TRUE(KR_XmlWriter().Write(l_cNet.graph, wxString::FromUTF8(l_sNet), false));
  }
  ASSERT_TRUE(Start({l_sNet}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  const std::string l_sLatex = "Export ODEs to LaTeX";
  for (const std::string l_sRoutine : {"Export ODEs to Text", "Export ODEs to Octave", "Export ODEs to Matlab ",
                                       "Export ODEs to LaTeX", "Export to Modelica ", "Export to SBML"}) {
    SCOPED_TRACE(l_sRoutine);
    korvel_test::TakeShownDialogs();
    const std::string l_sFile = m_cDir.file("broken_out");
    ViewOf(Docs()[0])->GetChildframe()->Activate();
    Settle();
    korvel_test::PushMultiChoiceAnswer({l_sRoutine});
    korvel_test::PushDialogAction(ExportTo(l_sFile));
    // LaTeX asks for its options first, with the equations and the reactions.
    if (l_sRoutine == l_sLatex)
      korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
        ASSERT_NE(nullptr, dynamic_cast<KR_DLG_SaveContinuousEquationProperties*>(p_pcDialog));
        for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
          if (auto* l_pcRadio = dynamic_cast<wxRadioBox*>(l_pcChild)) l_pcRadio->SetSelection(4);
        Press(p_pcDialog, wxID_OK);
      });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(Docs()[0])->GetChildframe(), KR_ID_EXPORT));
    std::vector<std::string> l_vBoxes;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (!l_rShown.message.empty()) l_vBoxes.push_back(l_rShown.message);
    ASSERT_EQ(1u, l_vBoxes.size()) << (l_vBoxes.empty() ? std::string() : l_vBoxes[0] + "\n" + l_vBoxes.back());
    EXPECT_NE(std::string::npos, l_vBoxes[0].find("The rate function of transition t cannot be read: k*A+("))
        << l_vBoxes[0];
    for (const char* l_pchEnding : {".txt", ".m", ".tex", ".mo", ".mos", ".xml"})
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile + l_pchEnding))) << l_pchEnding;
  }
  Docs()[0]->Modify(false);
}
