// Every export routine and who reads what it writes. The table names, for each routine the
// export manager offers, the program Debian has that reads its files, or why there is none;
// each routine with a consumer exports every example net it accepts through File/Export (its
// dialogs answered as a user answers them) and the consumer must take the file without an error;
// a net a routine cannot write must be refused with its reason shown. Each consumer must first
// refuse a file of its kind known to be bad, or its check is skipped with the reason.
#include <sbml/SBMLTypes.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ColExportFixture.h"
#include "ConsumerControl.h"
#include "EquationNets.h"
#include "export/coloured/KR_ExportColPN2ANDL.h"
#include "export/sbml/KR_ExportColPN2SBML.h"
#include "export/coloured/KR_ExportColPN2SSC.h"
#include "export/coloured/KR_ExportColUnfolded.h"
#include "export/pt/KR_ExportAPNN.h"
#include "export/smart/KR_DLG_SMART.h"
#include "export/smart/KR_ExportSMART.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "export/equations/KR_DLG_SaveContinuousEquationProperties.h"

LIBSBML_CPP_NAMESPACE_USE

namespace {

enum class Consumer {
  None,      // nothing in Debian reads it; the reason is given
  Xmllint,   // well-formed XML
  Native,    // well-formed XML that the program opens as a net of its class
  Sbml,      // libSBML reads it and its consistency check finds no error
  Import,    // the program's own import (named) makes a net of it
  Octave,    // octave-cli runs the function file as written
  Maria,     // maria's parser reads the model
  Pdflatex,  // pdflatex typesets it (an equation text in a document of its own)
  Gs,        // ghostscript renders it
  Fig2dev,   // fig2dev converts it
  Elsewhere, // its consumer runs in the test named, on nets made for it
};

struct Entry {
  const char* m_pchRoutine;
  Consumer m_eConsumer;
  // The import routine, the test that runs the consumer, or why there is none.
  const char* m_pchDetail;
};

const char* const kNative = "";

const std::vector<Entry>& Table() {
  static const std::vector<Entry> s_vTable = {
      // Pictures.
      {"Export to EPS", Consumer::Gs, ""},
      {"Export to LaTex", Consumer::Pdflatex, ""},
      {"Export to Xfig", Consumer::Fig2dev, ""},
      {"Export to MIF", Consumer::None, "FrameMaker's interchange format: no program in Debian reads it"},
      {"Export to Report", Consumer::Elsewhere, "ReportLatexWhole.EveryTableOfTheExamplesFitsThePage (pdflatex)"},
      // Equations and scripts.
      {"Export ODEs to LaTeX", Consumer::Pdflatex, ""},
      {"Export ODEs to Text", Consumer::None, "plain equations for people to read, in no program's language"},
      {"Export ODEs to Octave", Consumer::Octave, ""},
      {"Export ODEs to Matlab ", Consumer::Octave, ""},
      {"Export to Matlab ", Consumer::Elsewhere, "EquationReaders.OctaveRunsTheMatlabNetScripts (octave-cli)"},
      {"Export to Modelica ", Consumer::None, "no Modelica compiler is packaged in Debian"},
      // Exchange formats the program reads back.
      {"Export to PNML", Consumer::Import, "Import ANDL"},
      {"Export to ANDL (Tovrane & Pelund)", Consumer::Import, "Import ANDL"},
      {"Export to ANDL using zelk_util", Consumer::Import, "Import ANDL"},
      {"Export to CANDL using zelk_util", Consumer::Import, "Import CANDL"},
      {"Export to APNN ", Consumer::Import, "Import APNN"},
      {"Export to CSV", Consumer::Elsewhere, "the CSV imports read the declarations and nets back in their own tests"},
      {"Export to SBML", Consumer::Sbml, ""},
      {"Export to CPN tool", Consumer::Xmllint, ""},
      {"Export to Maria", Consumer::Maria, ""},
      // Analysis tools Debian does not package.
      {"Export to INA", Consumer::None, "INA is not packaged in Debian"},
      {"Export to INA - time intervalls", Consumer::None, "INA is not packaged in Debian"},
      {"Export to INA - time durations", Consumer::None, "INA is not packaged in Debian"},
      {"Export to LoLA", Consumer::None, "the project installs no LoLA"},
      {"Export to TINA", Consumer::None, "the Petri net tool TINA is not packaged in Debian"},
      {"Export to PEP (low level, without layout)", Consumer::None, "PEP is not packaged in Debian"},
      {"Export to Prod", Consumer::None, "Prod is not packaged in Debian"},
      {"Export to METATOOL", Consumer::None, "METATOOL is not packaged in Debian"},
      {"Export to SyRePa", Consumer::None, "SyRePa is not packaged in Debian"},
      {"Export to SMART", Consumer::None, "SMART is not packaged in Debian"},
      {"Export to PRISM ", Consumer::None, "PRISM is not packaged in Debian"},
      {"Export to GCM ", Consumer::None, "the GCM tool is not packaged in Debian"},
      {"Export to FAU", Consumer::Xmllint, ""},
      {"Export to SSC", Consumer::None, "the SSC simulator is not packaged in Debian"},
  };
  return s_vTable;
}

// A routine not in the table writes the program's own file of another net class: xmllint and
// the program's own opening read it. The structure export names itself after its net; it is
// one of them too.
Entry EntryOf(const std::string& p_sRoutine) {
  for (const Entry& l_rEntry : Table())
    if (p_sRoutine == l_rEntry.m_pchRoutine) return l_rEntry;
  return {nullptr, Consumer::Native, kNative};
}

std::string Text(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

// The command's exit code, run in the folder; its output into p_psOutput.
int RunIn(const std::string& p_sFolder, const std::string& p_sCommand, std::string* p_psOutput) {
  const std::string l_sOut = p_sFolder + "/consumer.out";
  const int l_nStatus =
      std::system(("cd '" + p_sFolder + "' && " + p_sCommand + " </dev/null >'" + l_sOut + "' 2>&1").c_str());
  *p_psOutput = Text(l_sOut);
  return WIFEXITED(l_nStatus) ? WEXITSTATUS(l_nStatus) : -1;
}

class ExportConsumers : public ColExportTest {
 protected:
  // Answers whichever dialog the export shows: the export dialog gets the path (the routine
  // adds its extension), the unfolding dialog is started, an options dialog confirmed.
  std::function<void(wxDialog*)> Answer() {
    return [this](wxDialog* p_pcDialog) {
      ++m_nAnswered;
      auto l_fPress = [p_pcDialog](int p_nId) {
        wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
        l_cPress.SetEventObject(p_pcDialog);
        p_pcDialog->ProcessWindowEvent(l_cPress);
      };
      if (auto* l_pcExport = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog)) {
        l_pcExport->GetFilePicker()->SetPath(wxString::FromUTF8(m_sStem));
        // What the routine lists with the dialog's choices made, as the dialog asks it on OK.
        m_asListed = m_pcRoutine->GetFilesToWrite(
            KR_ExportManager::Context(m_pcDoc), wxString::FromUTF8(m_sStem) + wxT(".") + m_pcRoutine->GetExtension());
        l_fPress(wxID_OK);
        if (l_pcExport->IsModal()) l_fPress(wxID_CANCEL);
      } else if (auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog)) {
        wxCommandEvent l_cPress(wxEVT_BUTTON, l_pcUnfolding->GetStartButton()->GetId());
        l_cPress.SetEventObject(l_pcUnfolding->GetStartButton());
        l_pcUnfolding->GetStartButton()->ProcessWindowEvent(l_cPress);
      } else {
        l_fPress(wxID_OK);
        if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_OK);
      }
    };
  }

  // File/Export with the routine: the file written, or empty when none came.
  std::string Export(KR_MDI_Doc* p_pcDoc, KR_ExportRoutine* p_pcRoutine, const std::string& p_sStem) {
    m_sStem = p_sStem;
    m_pcDoc = p_pcDoc;
    m_pcRoutine = p_pcRoutine;
    m_asListed.clear();
    const std::string l_sFile = p_sStem + "." + p_pcRoutine->GetExtension().utf8_string();
    korvel_test::PushMultiChoiceAnswer({p_pcRoutine->GetName().utf8_string()});
    // The export dialog, the unfolding dialog of a routine that unfolds, the options dialog of
    // the equations in LaTeX; a message box gets the answers' default.
    const bool l_bUnfolds = dynamic_cast<KR_ExportColPN2ANDL*>(p_pcRoutine) ||
                            dynamic_cast<KR_ExportColPN2SBML*>(p_pcRoutine) ||
                            dynamic_cast<KR_ExportColUnfolded*>(p_pcRoutine) ||
                            dynamic_cast<KR_ExportColPN2APNN*>(p_pcRoutine) ||
                            dynamic_cast<KR_ExportColPN2SSC*>(p_pcRoutine);
    const int l_nDialogs = 1 + (l_bUnfolds ? 1 : 0) + (p_pcRoutine->GetName() == wxT("Export ODEs to LaTeX") ? 1 : 0);
    m_nAnswered = 0;
    for (int l_n = 0; l_n < l_nDialogs; ++l_n) korvel_test::PushDialogAction(Answer());
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    // Answers no dialog took are used up, so that none answers a later message box.
    while (m_nAnswered < l_nDialogs) {
      wxDialog l_cSpare(nullptr, wxID_ANY, wxT("spare"));
      l_cSpare.ShowModal();
    }
    m_sShown.clear();
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) m_sShown += l_rShown.message + "\n";
    return wxFileExists(wxString::FromUTF8(l_sFile)) ? l_sFile : std::string();
  }

  // The consumer's verdict on the file: empty when it takes it, else what it said.
  std::string Consume(const Entry& p_rEntry, const std::string& p_sFile, KR_MDI_Doc* p_pcSource) {
    const std::string l_sFolder = p_sFile.substr(0, p_sFile.rfind('/'));
    const std::string l_sName = p_sFile.substr(p_sFile.rfind('/') + 1);
    const std::string l_sStem = l_sName.substr(0, l_sName.rfind('.'));
    std::string l_sOutput;
    auto l_fRun = [&](const std::string& p_sCommand) {
      return RunIn(l_sFolder, p_sCommand, &l_sOutput) == 0 ? std::string() : p_sCommand + ":\n" + l_sOutput;
    };
    switch (p_rEntry.m_eConsumer) {
      case Consumer::Xmllint: return l_fRun("xmllint --noout '" + l_sName + "'");
      case Consumer::Native: {
        const std::string l_sLint = l_fRun("xmllint --noout '" + l_sName + "'");
        if (!l_sLint.empty()) return l_sLint;
        KR_MDI_Doc* l_pcDoc = OpenDoc(p_sFile);
        if (!l_pcDoc) return "the program does not open " + l_sName;
        Close(l_pcDoc);
        Settle();
        return std::string();
      }
      case Consumer::Sbml: {
        std::unique_ptr<SBMLDocument> l_pcDocument(readSBMLFromFile(p_sFile.c_str()));
        if (!l_pcDocument || !l_pcDocument->getModel()) return "libSBML reads no model";
        return eq_test::SbmlConsistencyErrors(l_pcDocument.get());
      }
      case Consumer::Import: {
        KR_MDI_Doc* l_pcDoc = Import(p_rEntry.m_pchDetail, p_sFile);
        if (!l_pcDoc || !l_pcDoc->GetGraph()) return std::string(p_rEntry.m_pchDetail) + " makes no net of " + l_sName;
        // Every place comes back.
        size_t l_nSource = 0, l_nBack = 0;
        for (KR_DS_Nodeclass* l_pcClass : *p_pcSource->GetGraph()->GetNodeclasses())
          if (l_pcClass->GetName().Contains(wxT("Place")) && !l_pcClass->GetName().Contains(wxT("Coarse")))
            l_nSource += l_pcClass->GetElements()->size();
        for (KR_DS_Nodeclass* l_pcClass : *l_pcDoc->GetGraph()->GetNodeclasses())
          if (l_pcClass->GetName().Contains(wxT("Place")) && !l_pcClass->GetName().Contains(wxT("Coarse")))
            l_nBack += l_pcClass->GetElements()->size();
        // An unfolded coloured net has a place per colour instead.
        const bool l_bSameClass = l_pcDoc->GetNetclassName() == p_pcSource->GetNetclassName();
        Close(l_pcDoc);
        Settle();
        return (l_bSameClass ? l_nBack == l_nSource : l_nBack >= l_nSource) ? std::string()
                                    : std::to_string(l_nSource) + " places written, " + std::to_string(l_nBack) + " read";
      }
      case Consumer::Octave: {
        // The function file under its own name, in a folder of its own, without a display.
        return eq_test::RunOctaveAsWritten(p_sFile, l_sStem);
      }
      case Consumer::Maria: {
        const std::string l_sErrors = l_sFolder + "/maria.err";
        (void)std::system(("exec 2>/dev/null; (cd '" + l_sFolder + "' && maria -e 'model \"" + l_sName +
                           "\"' >/dev/null 2>'" + l_sErrors + "') 2>/dev/null")
                              .c_str());
        return Text(l_sErrors);
      }
      case Consumer::Pdflatex: {
        std::string l_sTex = l_sName;
        const std::string l_sText = Text(p_sFile);
        if (l_sText.find("\\documentclass") == std::string::npos) {
          l_sTex = l_sStem + "-document.tex";
          eq_test::WriteFile(l_sFolder + "/" + l_sTex, "\\documentclass{article}\n\\usepackage{amsmath}\n"
                                                       "\\begin{document}\n" + l_sText + "\n\\end{document}\n");
        }
        return l_fRun("pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape '" + l_sTex + "'");
      }
      case Consumer::Gs: return l_fRun("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + l_sName + "' -c quit");
      case Consumer::Fig2dev: return l_fRun("fig2dev -L svg '" + l_sName + "' '" + l_sStem + ".svg'");
      case Consumer::None:
      case Consumer::Elsewhere: break;
    }
    return std::string();
  }

  std::string m_sStem;
  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_ExportRoutine* m_pcRoutine = nullptr;
  // The files the routine listed when the export dialog was confirmed.
  wxArrayString m_asListed;
  int m_nAnswered = 0;
  // The messages the last export showed.
  std::string m_sShown;
};

// Every routine the export manager offers is in the table, or writes the program's own nets;
// every entry gives its consumer or its reason.
TEST_F(ExportConsumers, EveryRoutineHasItsConsumerOrItsReason) {
  ASSERT_TRUE(Start({}));
  std::set<std::string> l_setOffered;
  for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
    l_setOffered.insert(l_pcRoutine->GetName().utf8_string());
  for (const Entry& l_rEntry : Table()) {
    SCOPED_TRACE(l_rEntry.m_pchRoutine);
    EXPECT_TRUE(l_setOffered.count(l_rEntry.m_pchRoutine));
    const bool l_bReason = l_rEntry.m_eConsumer == Consumer::None || l_rEntry.m_eConsumer == Consumer::Elsewhere ||
                           l_rEntry.m_eConsumer == Consumer::Import;
    EXPECT_EQ(l_bReason, std::string(l_rEntry.m_pchDetail) != "");
  }
  // The routines outside the table write nets of the program's own classes.
  for (const std::string& l_sOffered : l_setOffered)
    if (!EntryOf(l_sOffered).m_pchRoutine)
      EXPECT_TRUE(l_sOffered.empty() || l_sOffered.find("Export to ") == 0) << l_sOffered;
}

// The consumers whose verdict is an outside program's exit status or silence, or the program's
// own opening, each with a file of its kind known to be bad.
struct ConsumerKind {
  Consumer m_eConsumer;
  const char* m_pchId;  // the test's name
  const char* m_pchName;
  const korvel_test::BadFile* m_pcBad;
};
const ConsumerKind kConsumerKinds[] = {
    {Consumer::Xmllint, "Xmllint", "xmllint", &korvel_test::kBadXml},
    {Consumer::Native, "NativeOpen", "the program's File/Open", &korvel_test::kBadNet},
    {Consumer::Sbml, "Sbml", "libSBML", &korvel_test::kBadSbml},
    {Consumer::Octave, "Octave", "octave-cli", &korvel_test::kBadOctave},
    {Consumer::Maria, "Maria", "maria", &korvel_test::kBadMaria},
    {Consumer::Pdflatex, "Pdflatex", "pdflatex", &korvel_test::kBadLatex},
    {Consumer::Gs, "Ghostscript", "ghostscript", &korvel_test::kBadPostScript},
    {Consumer::Fig2dev, "Fig2dev", "fig2dev", &korvel_test::kBadFig},
};

class ExportConsumerKind : public ExportConsumers, public testing::WithParamInterface<ConsumerKind> {};

}  // namespace

// Each routine whose consumer is this one, on every example net it accepts, through File/Export.
// The consumer is first shown its known-bad file, which it must refuse: one that refuses nothing
// says nothing of the exported files either, and the check is skipped with the reason.
TEST_P(ExportConsumerKind, TakesTheExamplesFilesAndRefusesABadOne) {
  const ConsumerKind& l_rKind = GetParam();
  ASSERT_TRUE(Start({}));
  korvel_test::TakeShownDialogs();
  const Entry l_cKind = {"", l_rKind.m_eConsumer, ""};
  KORVEL_SKIP_WHEN_CONTROL_TAKEN(l_rKind.m_pchName, *l_rKind.m_pcBad,
                                 [&](const std::string& p_sPath) { return Consume(l_cKind, p_sPath, nullptr); });
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  size_t l_nConsumed = 0;
  for (const std::string& l_sExample : Examples()) {
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_sExample));
    ASSERT_NE(nullptr, l_pcDoc) << l_sExample;
    const std::string l_sExampleStem = l_sExample.substr(0, l_sExample.find('.'));
    size_t l_nRoutine = 0;
    for (KR_ExportRoutine* l_pcRoutine : l_pcManager->GetRoutines()) {
      ++l_nRoutine;
      if (!l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc))) continue;
      const std::string l_sRoutine = l_pcRoutine->GetName().utf8_string();
      const Entry l_cEntry = EntryOf(l_sRoutine);
      // The imports' round trips run in their own tests (the PNML one in PnmlExport): an import
      // while this test's other documents are open trips a toolkit assertion on the menu bar.
      if (l_cEntry.m_eConsumer != l_rKind.m_eConsumer) continue;
      // The manager offers one routine of a name per class: the one it would run.
      if (l_pcManager->GetExportRoutine(l_pcRoutine->GetName(), l_pcDoc) != l_pcRoutine) continue;
      SCOPED_TRACE(l_sExample + " by " + l_sRoutine);
      const std::string l_sFolder = m_cDir.file(l_sExampleStem + "-" + std::to_string(l_nRoutine));
      ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_sFolder)));
      const std::string l_sFile = Export(l_pcDoc, l_pcRoutine, l_sFolder + "/" + l_sExampleStem);
      // A net the routine cannot write is refused with the reason told; nothing is written.
      if (l_sFile.empty()) {
        EXPECT_NE(std::string::npos, m_sShown.find("The export failed")) << m_sShown;
        continue;
      }
      EXPECT_EQ("", Consume(l_cEntry, l_sFile, l_pcDoc)) << Text(l_sFile).substr(0, 4000);
      ++l_nConsumed;
      KR_Core::Instance()->ManageDocChange(l_pcDoc);
    }
    Close(l_pcDoc);
  }
  // The consumer ran on at least one file.
  EXPECT_LT(0u, l_nConsumed);
}

INSTANTIATE_TEST_SUITE_P(Each, ExportConsumerKind, testing::ValuesIn(kConsumerKinds),
                         [](const testing::TestParamInfo<ConsumerKind>& p_rInfo) {
                           return std::string(p_rInfo.param.m_pchId);
                         });

namespace {

// Every routine lists every file it writes before it writes: the export dialog asks once
// before any listed file that exists is replaced, so a file left off the list would be replaced
// unasked. Each routine exports the first example it writes into an empty folder through
// File/Export, and the files made there are exactly those it listed when the dialog was
// confirmed; a refused export makes none.
TEST_F(ExportConsumers, EveryRoutineMakesExactlyTheFilesItLists) {
  ASSERT_TRUE(Start({}));
  korvel_test::TakeShownDialogs();
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  // SMART's configurator, shown once the net is found writable, is confirmed as it opens: an
  // answer queued before would go to the failure box of a net SMART refuses.
  for (KR_ExportRoutine* l_pcRoutine : l_pcManager->GetRoutines())
    if (auto* l_pcSmart = dynamic_cast<KR_ExportSMART*>(l_pcRoutine))
      l_pcSmart->SetConfigurator([this](KR_ExportConfiguration& p_rConfiguration, KR_ExportSMART& p_rExport) {
        KR_DLG_SMART l_cDialog(nullptr);
        l_cDialog.SetConfiguration(&p_rConfiguration);
        l_cDialog.SetExportSMART(&p_rExport);
        l_cDialog.CreateNotebookPages();
        korvel_test::PushDialogAction(Answer());
        --m_nAnswered;
        return l_cDialog.ShowModal() == wxID_OK;
      });
  std::set<KR_ExportRoutine*> l_setAccepting, l_setWritten;
  size_t l_nFolder = 0;
  for (const std::string& l_sExample : Examples()) {
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_sExample));
    ASSERT_NE(nullptr, l_pcDoc) << l_sExample;
    const std::string l_sExampleStem = l_sExample.substr(0, l_sExample.find('.'));
    for (KR_ExportRoutine* l_pcRoutine : l_pcManager->GetRoutines()) {
      if (l_setWritten.count(l_pcRoutine) || !l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc)) ||
          l_pcManager->GetExportRoutine(l_pcRoutine->GetName(), l_pcDoc) != l_pcRoutine)
        continue;
      l_setAccepting.insert(l_pcRoutine);
      const std::string l_sRoutine = l_pcRoutine->GetName().utf8_string();
      SCOPED_TRACE(l_sExample + " by " + l_sRoutine);
      const std::string l_sFolder = m_cDir.file("listed-" + std::to_string(++l_nFolder));
      ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_sFolder)));
      Export(l_pcDoc, l_pcRoutine, l_sFolder + "/" + l_sExampleStem);
      KR_Core::Instance()->ManageDocChange(l_pcDoc);
      wxArrayString l_asMade;
      wxDir::GetAllFiles(wxString::FromUTF8(l_sFolder), &l_asMade, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
      std::set<std::string> l_setMade, l_setListed;
      for (const wxString& l_sMade : l_asMade) l_setMade.insert(l_sMade.utf8_string());
      if (l_setMade.empty()) continue;
      for (const wxString& l_sListed : m_asListed) {
        wxFileName l_cListed(l_sListed);
        l_cListed.MakeAbsolute();
        l_setListed.insert(l_cListed.GetFullPath().utf8_string());
      }
      EXPECT_EQ(l_setListed, l_setMade);
      l_setWritten.insert(l_pcRoutine);
    }
    Close(l_pcDoc);
  }
  // Every routine that takes an example wrote one.
  for (KR_ExportRoutine* l_pcRoutine : l_setAccepting)
    EXPECT_TRUE(l_setWritten.count(l_pcRoutine)) << l_pcRoutine->GetName() << " wrote no example";
}

}  // namespace
