// The export command as the user reaches it (File/Export in a net's window) and the export
// dialog: the offer by the document's class, several routines in one run, the default file
// name, the extension and overwrite rules of the dialog, its value-set rows and Cancel.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "EquationNets.h"
#include "ExportDialogAnswer.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/conversions/KR_ExportContPed.h"
#include "export/conversions/KR_ExportExtPT.h"
#include "export/conversions/KR_ExportHybrid.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/pt/KR_ExportSyRePa.h"
#include "export/KR_ExportRoutine.h"
#include "export/picture/KR_ExportPicture.h"
#include "export/report/KR_ExportReport.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

// A routine that accepts every document and writes one line into the file it is given.
class LineExport : public KR_ExportRoutine {
 public:
  LineExport(const char* p_pchName, const char* p_pchExtension, std::vector<std::string>* p_pvWritten)
      : m_sName(wxString::FromUTF8(p_pchName)), m_sExtension(wxString::FromUTF8(p_pchExtension)),
        m_pvWritten(p_pvWritten) {}
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override { return p_rContext.m_pcDoc != nullptr; }
  bool Write(const KR_ExportContext&, const wxString& p_sFile) override {
    if (m_pvWritten) m_pvWritten->push_back(p_sFile.utf8_string());
    wxFFile l_cFile(p_sFile, wxT("w"));
    return l_cFile.IsOpened() && l_cFile.Write(m_sName + wxT("\n"));
  }
  wxString GetName() override { return m_sName; }
  wxString GetDescr() override { return wxString(); }
  wxString GetExtension() override { return m_sExtension; }
  wxString GetFileDescr() override { return wxT("Lines"); }

 private:
  wxString m_sName;
  wxString m_sExtension;
  std::vector<std::string>* m_pvWritten;
};

using export_test::Answer;
using export_test::Press;

class ExportCommand : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    korvel_test::TakeShownDialogs();
  }
  void TearDown() override {
    korvel_test::TakeShownDialogs();
    DocumentTest::TearDown();
  }
  KR_MDI_Doc* Open(const std::string& p_sExample) {
    if (!Start({CopyExample(p_sExample)})) return nullptr;
    Settle();
    return Docs().empty() ? nullptr : Docs().front();
  }
  bool ChooseExport(KR_MDI_Doc* p_pcDoc) {
    return gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT);
  }
};

}  // namespace

TEST_F(ExportCommand, AClassWithoutRoutinesIsToldSo) {
  KR_MDI_Doc* l_pcDoc = Open("cooling_plant.kreft");
  ASSERT_NE(nullptr, l_pcDoc);
  // The pictures and the report take every document, SyRePa takes fault trees: without them the
  // fault tree has no routine.
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  std::vector<std::unique_ptr<KR_ExportRoutine>> l_vPictures;
  for (KR_ExportRoutine* l_pcRoutine : std::list<KR_ExportRoutine*>(l_pcManager->GetRoutines()))
    if (dynamic_cast<KR_ExportPicture*>(l_pcRoutine) || dynamic_cast<KR_ExportReport*>(l_pcRoutine) ||
        dynamic_cast<KR_ExportSyRePa*>(l_pcRoutine)) {
      l_pcManager->RemoveExportRoutine(l_pcRoutine);
      l_vPictures.emplace_back(l_pcRoutine);
    }
  ASSERT_EQ(6u, l_vPictures.size());
  ASSERT_TRUE(ChooseExport(l_pcDoc));
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Export", l_vShown[0].title);
  EXPECT_EQ("There are no export routines available for this Extended Fault Tree", l_vShown[0].message);
  EXPECT_TRUE(m_pcApp->GetExportManager()->DoExport(l_pcDoc));
}

TEST_F(ExportCommand, ATimeNetGetsTheThreeInaFilesThroughTheMenu) {
  KR_MDI_Doc* l_pcDoc = Open("traffic_light.tpn");
  ASSERT_NE(nullptr, l_pcDoc);
  korvel_test::PushMultiChoiceAnswer(
      {"Export to INA", "Export to INA - time intervalls", "Export to INA - time durations"});
  for (const char* l_pchName : {"net", "intervals", "durations"})
    korvel_test::PushDialogAction(Answer(m_cDir.file(l_pchName)));
  ASSERT_TRUE(ChooseExport(l_pcDoc));
  // Each file as its tool expects it to begin or end.
  const std::pair<const char*, const char*> l_aFiles[] = {
      {"net.pnt", "P   M   PRE,POST  NETZ 0:t\n"}, {"intervals.tim", "  "}, {"durations.tmd", "   "}};
  for (const auto& l_rFile : l_aFiles) {
    SCOPED_TRACE(l_rFile.first);
    wxFFile l_cFile(wxString::FromUTF8(m_cDir.file(l_rFile.first)), wxT("r"));
    wxString l_sText;
    ASSERT_TRUE(l_cFile.IsOpened() && l_cFile.ReadAll(&l_sText));
    EXPECT_TRUE(l_sText.StartsWith(wxString::FromUTF8(l_rFile.second))) << l_sText;
  }
}

// The SyRePa export writes the rate file "<name>_rates.TXT" beside the formula: a user's own
// file of that name is named in the question, and "No" keeps it and writes neither file.
TEST_F(ExportCommand, TheSyRePaRateFileBesideTheFormulaIsAskedFor) {
  KR_MDI_Doc* l_pcDoc = Open("pump_station.krft");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sStem = m_cDir.file("pump_station");
  {
    wxFFile l_cOwn(wxString::FromUTF8(l_sStem + "_rates.TXT"), wxT("w"));
    ASSERT_TRUE(l_cOwn.IsOpened() && l_cOwn.Write(wxT("my own rates")));
  }
  korvel_test::TakeShownDialogs();
  korvel_test::PushMultiChoiceAnswer({"Export to SyRePa"});
  korvel_test::PushDialogAction(Answer(l_sStem));
  korvel_test::PushDialogAnswer(wxID_NO);
  ChooseExport(l_pcDoc);
  std::vector<std::string> l_vQuestions;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (l_rShown.title == "Overwrite?") l_vQuestions.push_back(l_rShown.message);
  EXPECT_EQ((std::vector<std::string>{"File " + l_sStem + "_rates.TXT exists. Overwrite?"}), l_vQuestions);
  EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8(l_sStem + ".TXT")));
  wxFFile l_cOwn(wxString::FromUTF8(l_sStem + "_rates.TXT"), wxT("r"));
  wxString l_sOwn;
  ASSERT_TRUE(l_cOwn.IsOpened() && l_cOwn.ReadAll(&l_sOwn));
  EXPECT_EQ("my own rates", l_sOwn.utf8_string());
}

// The formula and its rate file replace the files there together: when the rate file cannot be
// put in place after the formula was, the old formula is put back, and both stay as they were.
TEST_F(ExportCommand, AFailedSyRePaExportLeavesTheFormulaAndItsRatesAsTheyWere) {
  KR_MDI_Doc* l_pcDoc = Open("pump_station.krft");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sStem = m_cDir.file("pump_station");
  const std::vector<std::pair<std::string, std::string>> l_vOld = {{l_sStem + ".TXT", "my own formula"},
                                                                   {l_sStem + "_rates.TXT", "my own rates"}};
  for (const auto& l_rOld : l_vOld) {
    wxFFile l_cOwn(wxString::FromUTF8(l_rOld.first), wxT("w"));
    ASSERT_TRUE(l_cOwn.IsOpened() && l_cOwn.Write(wxString::FromUTF8(l_rOld.second)));
  }
  // The second rename, the rate file's, fails as a full or broken disk makes it fail.
  auto l_pnRenames = std::make_shared<int>(0);
  KR_AtomicFile::SetFault([l_pnRenames](KR_AtomicFile::Step p_eStep) {
    return p_eStep == KR_AtomicFile::SAVE_RENAME && ++*l_pnRenames == 2 ? EIO : 0;
  });
  korvel_test::TakeShownDialogs();
  korvel_test::PushMultiChoiceAnswer({"Export to SyRePa"});
  korvel_test::PushDialogAction(Answer(l_sStem));
  korvel_test::PushDialogAnswer(wxID_YES);
  ChooseExport(l_pcDoc);
  KR_AtomicFile::SetFault(nullptr);
  bool l_bTold = false;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    l_bTold = l_bTold || l_rShown.message.find("The export failed: The file '" + l_sStem + "_rates.TXT'") == 0;
  EXPECT_TRUE(l_bTold);
  EXPECT_EQ(2, *l_pnRenames);
  for (const auto& l_rOld : l_vOld) {
    SCOPED_TRACE(l_rOld.first);
    wxFFile l_cOwn(wxString::FromUTF8(l_rOld.first), wxT("r"));
    wxString l_sOwn;
    ASSERT_TRUE(l_cOwn.IsOpened() && l_cOwn.ReadAll(&l_sOwn));
    EXPECT_EQ(l_rOld.second, l_sOwn.utf8_string());
  }
}

// The Modelica model of a hybrid net, with the options of its page "Simulation": the script
// stays asked for and its end time is changed. A script already beside the model is named in
// the question before anything is replaced: "No" keeps it, "Yes" replaces it.
TEST_F(ExportCommand, AHybridNetGetsItsModelicaModelAndScriptThroughTheMenu) {
  KR_MDI_Doc* l_pcDoc = Open("tank_with_valve.hpn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sModel = m_cDir.file("tank");
  {
    wxFFile l_cOld(wxString::FromUTF8(l_sModel + ".mos"), wxT("w"));
    ASSERT_TRUE(l_cOld.IsOpened() && l_cOld.Write(wxT("old script")));
  }
  korvel_test::TakeShownDialogs();
  korvel_test::PushMultiChoiceAnswer({"Export to Modelica "});
  korvel_test::PushDialogAction(Answer(l_sModel));
  korvel_test::PushDialogAnswer(wxID_NO);
  ChooseExport(l_pcDoc);
  const std::vector<korvel_test::ShownDialog> l_vAsked = korvel_test::TakeShownDialogs();
  bool l_bAsked = false;
  for (const korvel_test::ShownDialog& l_rShown : l_vAsked)
    if (l_rShown.title == "Overwrite?") {
      l_bAsked = true;
      EXPECT_EQ("File " + l_sModel + ".mos exists. Overwrite?", l_rShown.message);
    }
  EXPECT_TRUE(l_bAsked);
  EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8(l_sModel + ".mo")));
  {
    wxFFile l_cOld(wxString::FromUTF8(l_sModel + ".mos"), wxT("r"));
    wxString l_sOld;
    ASSERT_TRUE(l_cOld.IsOpened() && l_cOld.ReadAll(&l_sOld));
    EXPECT_EQ("old script", l_sOld.utf8_string());
  }
  korvel_test::PushDialogAnswer(wxID_YES);
  korvel_test::PushMultiChoiceAnswer({"Export to Modelica "});
  korvel_test::PushDialogAction([l_sModel](wxDialog* p_pcDialog) {
    auto* l_pcScript =
        dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByLabel(wxT("Generate Simulation File"), p_pcDialog));
    std::vector<wxTextCtrl*> l_vFields;
    if (l_pcScript)
      for (wxWindow* l_pcChild : l_pcScript->GetParent()->GetChildren())
        if (auto* l_pcField = dynamic_cast<wxTextCtrl*>(l_pcChild)) l_vFields.push_back(l_pcField);
    EXPECT_TRUE(l_pcScript && l_pcScript->GetValue());
    EXPECT_EQ(4u, l_vFields.size());
    if (l_vFields.size() == 4u) {
      EXPECT_EQ("100", l_vFields[1]->GetValue().utf8_string());
      l_vFields[1]->SetValue(wxT("50"));
    }
    Answer(l_sModel)(p_pcDialog);
  });
  ASSERT_TRUE(ChooseExport(l_pcDoc));
  wxString l_sText;
  {
    wxFFile l_cFile(wxString::FromUTF8(l_sModel + ".mo"), wxT("r"));
    ASSERT_TRUE(l_cFile.IsOpened() && l_cFile.ReadAll(&l_sText));
  }
  EXPECT_TRUE(l_sText.StartsWith(wxT("import \"PetriNetsDym.mo\";\nmodel tank\n"))) << l_sText;
  EXPECT_TRUE(l_sText.Contains(wxT("PetriNets.Continuous.")) && l_sText.EndsWith(wxT("\nend tank;"))) << l_sText;
  wxFFile l_cScript(wxString::FromUTF8(l_sModel + ".mos"), wxT("r"));
  ASSERT_TRUE(l_cScript.IsOpened() && l_cScript.ReadAll(&l_sText));
  EXPECT_TRUE(l_sText.Contains(wxT("loadFile(\"tank.mo\");\nsimulate(tank, startTime=0, stopTime=50, "
                                   "numberOfIntervals=100, tolerance=1e-4, method=\"dassl\");")))
      << l_sText;
}

// A routine that records its calls; its dialog check and its write fail on request, the write
// with a reason, without one, or as cancelled by the user.
class FailingExport : public KR_ExportRoutine, public KR_Error {
 public:
  enum class Outcome { REASON, NO_REASON, CANCELLED };
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override { return p_rContext.m_pcDoc != nullptr; }
  bool Write(const KR_ExportContext&, const wxString&) override {
    ++writes;
    if (outcome == Outcome::REASON) SetLastError(wxT("KR_Failing.cpp(41):  disk full"));
    if (outcome == Outcome::CANCELLED) SetCancelled();
    return false;
  }
  Outcome outcome = Outcome::REASON;
  bool OnDialogOk() override { return dialogOk; }
  wxString GetName() override { return wxT("Failing"); }
  wxString GetDescr() override { return wxString(); }
  wxString GetExtension() override { return wxT("f"); }
  wxString GetFileDescr() override { return wxT("Failing"); }
  int writes = 0;
  bool dialogOk = true;
};

TEST_F(ExportCommand, AFailedWriteIsShownWithItsReasonAndARefusedDialogWritesNothing) {
  KR_MDI_Doc* l_pcDoc = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  auto* l_pcRoutine = new FailingExport;
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  l_pcManager->AddExportRoutine(l_pcRoutine);
  korvel_test::TakeShownDialogs();
  korvel_test::PushMultiChoiceAnswer({"Failing"});
  korvel_test::PushDialogAction(Answer(m_cDir.file("out")));
  EXPECT_FALSE(l_pcManager->DoExport(l_pcDoc));
  EXPECT_EQ(1, l_pcRoutine->writes);
  bool l_bShown = false;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    l_bShown = l_bShown || (l_rShown.title == "Failing" && l_rShown.message == "The export failed: disk full");
  EXPECT_TRUE(l_bShown);
  // The routine refuses the options: the dialog stays open and nothing is written.
  l_pcRoutine->dialogOk = false;
  korvel_test::PushMultiChoiceAnswer({"Failing"});
  korvel_test::PushDialogAction(Answer(m_cDir.file("out")));
  EXPECT_FALSE(l_pcManager->DoExport(l_pcDoc));
  EXPECT_EQ(1, l_pcRoutine->writes);
}

// A failed write keeps the dialog open with what the user chose and tells why (a general reason
// where the routine gave none, never a source place); a cancel in the routine's own step shows
// no box. Neither is logged as finished.
TEST_F(ExportCommand, AFailedOrCancelledWriteKeepsTheDialogWithItsChoices) {
  KR_MDI_Doc* l_pcDoc = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  auto* l_pcRoutine = new FailingExport;
  m_pcApp->GetExportManager()->AddExportRoutine(l_pcRoutine);
  const struct {
    FailingExport::Outcome m_eOutcome;
    const char* m_pchBox;  // empty: none
    const char* m_pchLogged;
  } l_aCases[] = {
      {FailingExport::Outcome::REASON, "The export failed: disk full", "Export failed after"},
      {FailingExport::Outcome::NO_REASON,
       "The export failed. The export gave no reason; the log window may tell more.", "Export failed after"},
      {FailingExport::Outcome::CANCELLED, "", "Export cancelled after"},
  };
  const std::string l_sTyped = m_cDir.file("chosen.f");
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchLogged + std::string(" ") + l_rCase.m_pchBox);
    l_pcRoutine->outcome = l_rCase.m_eOutcome;
    korvel_test::TakeShownDialogs();
    korvel_test::LogCapture l_cLog;
    bool l_bOpen = false;
    std::string l_sKept;
    std::vector<korvel_test::ShownDialog> l_vShown;
    korvel_test::PushMultiChoiceAnswer({"Failing"});
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      korvel_test::TakeShownDialogs();
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sTyped));
      Press(l_pcDialog, wxID_OK);
      l_bOpen = l_pcDialog->IsModal();
      l_sKept = l_pcDialog->GetFilePicker()->GetPath().utf8_string();
      l_vShown = korvel_test::TakeShownDialogs();
      Press(l_pcDialog, wxID_CANCEL);
    });
    ASSERT_TRUE(ChooseExport(l_pcDoc));
    EXPECT_TRUE(l_bOpen);
    EXPECT_EQ(l_sTyped, l_sKept);
    if (*l_rCase.m_pchBox) {
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ("Failing", l_vShown[0].title);
      EXPECT_EQ(l_rCase.m_pchBox, l_vShown[0].message);
    } else {
      EXPECT_TRUE(l_vShown.empty());
    }
    EXPECT_TRUE(l_cLog.Contains(l_rCase.m_pchLogged));
    EXPECT_FALSE(l_cLog.Contains("Finished export in"));
  }
}

// Cancel in each export's own options step (the SMART configurator, the equations' output
// choice, the SBML question answered No) ends the step without a box, and the export dialog stays.
TEST_F(ExportCommand, CancelInAnExportsOwnDialogShowsNoBox) {
  ASSERT_TRUE(Start({CopyExample("dining_philosophers.pn"), CopyExample("enzyme_reaction.cpn"),
                     CopyExample("epidemic_vaccination.spn")}));
  Settle();
  ASSERT_EQ(3u, Docs().size());
  const struct {
    size_t m_nDoc;
    const char* m_pchRoutine;
    const char* m_pchRadio;  // chosen on the routine's page first, when not null
    std::function<void()> m_fCancel;
  } l_aCases[] = {
      {0, "Export to SMART", nullptr,
       [] { korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { Press(p_pcDialog, wxID_CANCEL); }); }},
      {1, "Export ODEs to LaTeX", nullptr,
       [] { korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { Press(p_pcDialog, wxID_CANCEL); }); }},
      {2, "Export to SBML", "SBML LEVEL1 V2", [] { korvel_test::PushDialogAnswer(wxID_NO); }},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchRoutine);
    KR_MDI_Doc* l_pcDoc = Docs()[l_rCase.m_nDoc];
    const std::string l_sFile = m_cDir.file("cancelled");
    korvel_test::TakeShownDialogs();
    korvel_test::LogCapture l_cLog;
    bool l_bOpen = false;
    std::vector<korvel_test::ShownDialog> l_vShown;
    korvel_test::PushMultiChoiceAnswer({l_rCase.m_pchRoutine});
    const char* l_pchRadio = l_rCase.m_pchRadio;
    const std::function<void()> l_fCancel = l_rCase.m_fCancel;
    korvel_test::PushDialogAction([&, l_pchRadio, l_fCancel](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      if (l_pchRadio) {
        wxRadioButton* l_pcRadio = gui_test::RadioOf(l_pcDialog, l_pchRadio);
        ASSERT_NE(nullptr, l_pcRadio);
        l_pcRadio->SetValue(true);
      }
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sFile));
      korvel_test::TakeShownDialogs();
      l_fCancel();
      Press(l_pcDialog, wxID_OK);
      l_bOpen = l_pcDialog->IsModal();
      l_vShown = korvel_test::TakeShownDialogs();
      Press(l_pcDialog, wxID_CANCEL);
    });
    // The net's window in front, as the user brings it before choosing File/Export.
    ViewOf(l_pcDoc)->GetChildframe()->Activate();
    Settle();
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    EXPECT_TRUE(l_bOpen);
    // Only the routine's own step was shown: no failure box after it.
    for (const korvel_test::ShownDialog& l_rShown : l_vShown) {
      EXPECT_NE(l_rCase.m_pchRoutine, l_rShown.title) << l_rShown.message;
      EXPECT_EQ(std::string::npos, l_rShown.message.find("failed")) << l_rShown.message;
    }
    EXPECT_TRUE(l_cLog.Contains("Export cancelled after"));
    EXPECT_FALSE(l_cLog.Contains("Finished export in"));
  }
  for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
}

// The ANDL writer refuses a place named by a word of the language: the box names the place and
// says why in the net's words, without the writer's source places or member names.
TEST_F(ExportCommand, AnAndlRefusalIsToldInTheNetsWords) {
  KR_MDI_Doc* l_pcDoc = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Node* l_pcPlace = l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->front();
  l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxT("place"), false);
  korvel_test::TakeShownDialogs();
  korvel_test::LogCapture l_cLog;
  std::vector<korvel_test::ShownDialog> l_vShown;
  korvel_test::PushMultiChoiceAnswer({"Export to ANDL (Tovrane & Pelund)"});
  const std::string l_sFile = m_cDir.file("refused");
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sFile));
    korvel_test::TakeShownDialogs();
    Press(l_pcDialog, wxID_OK);
    l_vShown = korvel_test::TakeShownDialogs();
    Press(l_pcDialog, wxID_CANCEL);
  });
  ASSERT_TRUE(ChooseExport(l_pcDoc));
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("The export failed: The place name \"place\" is not a name the language can read: a name begins "
            "with a letter or \"_\", holds only letters, digits and \"_\", and is no word of the language itself "
            "(such as place or transition), so the net cannot be written in ANDL. Rename it (or change the text) in "
            "the net and export again.",
            l_vShown[0].message);
  // The log keeps the writer's own text for developers.
  EXPECT_TRUE(l_cLog.Contains("name_ is not an identifier: place"));
  EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8(l_sFile + ".andl")));
  l_pcDoc->Modify(false);
}

struct StochasticCase {
  const char* m_pchExample;
  const char* m_pchRoutine;
  std::function<bool(KR_ExportRoutine*)> m_fIsRoutine;
};

class ExportToStochastic : public ExportCommand, public ::testing::WithParamInterface<StochasticCase> {};

TEST_P(ExportToStochastic, TheSharedNameRunsTheRoutineOfTheDocumentsClass) {
  KR_MDI_Doc* l_pcDoc = Open(GetParam().m_pchExample);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_ExportRoutine* l_pcRoutine =
      m_pcApp->GetExportManager()->GetExportRoutine(wxT("Export to Stochastic Petri Net"), l_pcDoc);
  ASSERT_NE(nullptr, l_pcRoutine);
  EXPECT_TRUE(GetParam().m_fIsRoutine(l_pcRoutine)) << GetParam().m_pchRoutine;
  korvel_test::LogCapture l_cLog;
  korvel_test::PushMultiChoiceAnswer({"Export to Stochastic Petri Net"});
  std::string l_sProposed;
  korvel_test::PushDialogAction(Answer(m_cDir.file("out"), &l_sProposed));
  ASSERT_TRUE(ChooseExport(l_pcDoc));
  // The dialog proposes the net's folder and name with the routine's extension.
  const wxFileName l_cNet(l_pcDoc->GetFilename());
  EXPECT_EQ((l_cNet.GetPathWithSep() + l_cNet.GetName() + wxT(".spn")).utf8_string(), l_sProposed);
  EXPECT_TRUE(wxFileName::FileExists(wxString::FromUTF8(m_cDir.file("out.spn"))));
  EXPECT_TRUE(l_cLog.Contains("Doing Export to Stochastic Petri Net: " + m_cDir.file("out")));
  EXPECT_TRUE(l_cLog.Contains("Finished export in"));
}

INSTANTIATE_TEST_SUITE_P(
    ByClass, ExportToStochastic,
    ::testing::Values(
        StochasticCase{"enzyme_reaction.cpn", "KR_ExportContPed2StochPed",
                       [](KR_ExportRoutine* p) { return dynamic_cast<KR_ExportContPed2StochPed*>(p) != nullptr; }},
        StochasticCase{"archived_requests.xpn", "KR_ExportExtPT2StochPed",
                       [](KR_ExportRoutine* p) { return dynamic_cast<KR_ExportExtPT2StochPed*>(p) != nullptr; }},
        StochasticCase{"tank_with_valve.hpn", "KR_ExportHPN2SPN",
                       [](KR_ExportRoutine* p) { return dynamic_cast<KR_ExportHPN2SPN*>(p) != nullptr; }}));

TEST_F(ExportCommand, ACancelledDialogLetsTheOthersWriteAndTheRunFail) {
  KR_MDI_Doc* l_pcDoc = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  std::vector<std::string> l_vWritten;
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  for (const char* l_pchExtension : {"a", "b", "c"})
    l_pcManager->AddExportRoutine(new LineExport((std::string("Lines ") + l_pchExtension).c_str(), l_pchExtension,
                                                 &l_vWritten));
  // Chosen in another order than listed: the dialogs come in the list's order.
  korvel_test::PushMultiChoiceAnswer({"Lines c", "Lines a", "Lines b"});
  std::string l_sProposed;
  korvel_test::PushDialogAction(Answer(m_cDir.file("first"), &l_sProposed));
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { Press(p_pcDialog, wxID_CANCEL); });
  korvel_test::PushDialogAction(Answer(m_cDir.file("third")));
  EXPECT_FALSE(l_pcManager->DoExport(l_pcDoc));
  EXPECT_EQ((std::vector<std::string>{m_cDir.file("first.a"), m_cDir.file("third.c")}), l_vWritten);
  EXPECT_EQ(m_cDir.file("producer_consumer.a"), l_sProposed);
  // The list cancelled: nothing happens, and that is no failure.
  EXPECT_TRUE(l_pcManager->DoExport(l_pcDoc));
  EXPECT_EQ(2u, l_vWritten.size());
}

TEST_F(ExportCommand, TheDialogSettlesTheFileNameBeforeItWrites) {
  KR_MDI_Doc* l_pcDoc = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  std::vector<std::string> l_vWritten;
  LineExport l_cRoutine("Lines", "sm", &l_vWritten);
  KR_DLG_ExportProperties l_cDialog(&l_cRoutine, nullptr, KR_ExportManager::Context(l_pcDoc),
                                    wxString::FromUTF8(m_cDir.file("x")), wxT("Export Properties"),
                                    wxDEFAULT_DIALOG_STYLE);
  EXPECT_EQ(wxString::FromUTF8(m_cDir.file("x.sm")), l_cDialog.GetFilePicker()->GetPath());
  // The extension test minds the case.
  l_cDialog.GetFilePicker()->SetPath(wxString::FromUTF8(m_cDir.file("upper.SM")));
  Press(&l_cDialog, wxID_OK);
  l_cDialog.GetFilePicker()->SetPath(wxString::FromUTF8(m_cDir.file("lower.sm")));
  Press(&l_cDialog, wxID_OK);
  EXPECT_EQ((std::vector<std::string>{m_cDir.file("upper.SM.sm"), m_cDir.file("lower.sm")}), l_vWritten);
  EXPECT_EQ(wxID_OK, l_cDialog.GetReturnCode());

  // The question names the path with the extension; No keeps the dialog open, Yes writes.
  l_vWritten.clear();
  l_cDialog.SetReturnCode(0);
  l_cDialog.GetFilePicker()->SetPath(wxString::FromUTF8(m_cDir.file("lower")));
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_NO);
  Press(&l_cDialog, wxID_OK);
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Overwrite?", l_vShown[0].title);
  EXPECT_EQ("File " + m_cDir.file("lower.sm") + " exists. Overwrite?", l_vShown[0].message);
  EXPECT_TRUE(l_vWritten.empty());
  EXPECT_EQ(0, l_cDialog.GetReturnCode());
  korvel_test::LogCapture l_cLog;
  korvel_test::PushDialogAnswer(wxID_YES);
  Press(&l_cDialog, wxID_OK);
  EXPECT_EQ((std::vector<std::string>{m_cDir.file("lower.sm")}), l_vWritten);
  EXPECT_TRUE(l_cLog.Contains("Overwriting file " + m_cDir.file("lower.sm")));
  EXPECT_EQ(wxID_OK, l_cDialog.GetReturnCode());
}

TEST_F(ExportCommand, TheDialogOffersTheValueSetsOfTablesAndCancelKeepsThem) {
  KR_MDI_Doc* l_pcDoc = Open("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  // The stochastic transitions' rate functions become column-shaped: sets A and B of two
  // columns each.
  KR_DS_Nodeclass* l_pcClass = l_pcGraph->GetNodeclass(wxT("Transition"));
  ASSERT_FALSE(l_pcClass->GetElements()->empty());
  auto* l_pcProto = static_cast<KR_DS_ColListAttribute*>(l_pcClass->GetPrototype()->GetAttribute(wxT("FunctionList")));
  auto* l_pcTable =
      static_cast<KR_DS_ColListAttribute*>(l_pcClass->GetElements()->front()->GetAttribute(wxT("FunctionList")));
  for (KR_DS_ColListAttribute* l_pcAttr : {l_pcProto, l_pcTable}) {
    while (l_pcAttr->GetColCount() < 5) l_pcAttr->AppendEmptyColum();
    int l_nColumn = 1;
    for (const wxChar* l_pchLabel : {wxT("A:x"), wxT("A:y"), wxT("B:x"), wxT("B:y")})
      l_pcAttr->SetColLabel(l_nColumn++, l_pchLabel);
  }
  LineExport l_cRoutine("Lines", "txt", nullptr);
  const unsigned l_nActive = l_pcTable->GetActiveList();
  {
    KR_DLG_ExportProperties l_cDialog(&l_cRoutine, nullptr, KR_ExportManager::Context(l_pcDoc),
                                      wxString::FromUTF8(m_cDir.file("v")), wxT("Export Properties"),
                                      wxDEFAULT_DIALOG_STYLE);
    ASSERT_EQ(1u, l_cDialog.GetAttributeChoices().count(l_pcTable));
    wxChoice* l_pcChoice = l_cDialog.GetAttributeChoices().at(l_pcTable);
    ASSERT_EQ(2u, l_pcChoice->GetCount());
    EXPECT_EQ(wxT("A"), l_pcChoice->GetString(0));
    EXPECT_EQ(wxT("B"), l_pcChoice->GetString(1));
    l_pcChoice->SetSelection(1);
    Press(&l_cDialog, wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, l_cDialog.GetReturnCode());
  }
  EXPECT_EQ(l_nActive, l_pcTable->GetActiveList());
}

TEST_F(ExportCommand, EachConstantGroupGetsOneRowFromItsFirstConstant) {
  KR_MDI_Doc* l_pcDoc = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Metadataclass* l_pcConstants = l_pcDoc->GetGraph()->GetMetadataclass(wxT("Constant Class"));
  ASSERT_NE(nullptr, l_pcConstants);
  std::vector<KR_DS_ColListAttribute*> l_vValues;
  int l_nConstant = 0;
  for (const wxChar* l_pchGroup : {wxT("A"), wxT("B"), wxT("A")}) {
    KR_DS_Metadata* l_pcConstant = l_pcConstants->NewElement(1);
    l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("c%d"), l_nConstant), false);
    l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(l_pchGroup, false);
    auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
    // As the constant dialog and the reader do: a group's constants share their active set.
    l_pcValues->UpdateActiveListColumnPtr();
    const unsigned l_nRow = l_pcValues->AppendEmptyRow();
    l_pcValues->SetCell(l_nRow, 0, wxString::Format(wxT("Set%d"), l_nConstant++));
    l_vValues.push_back(l_pcValues);
  }
  LineExport l_cRoutine("Lines", "txt", nullptr);
  KR_DLG_ExportProperties l_cDialog(&l_cRoutine, nullptr, KR_ExportManager::Context(l_pcDoc),
                                    wxString::FromUTF8(m_cDir.file("c")), wxT("Export Properties"),
                                    wxDEFAULT_DIALOG_STYLE);
  const auto& l_mChoices = l_cDialog.GetAttributeChoices();
  ASSERT_EQ(1u, l_mChoices.count(l_vValues[0]));
  ASSERT_EQ(1u, l_mChoices.count(l_vValues[1]));
  EXPECT_EQ(0u, l_mChoices.count(l_vValues[2]));
  for (int i : {0, 1}) {
    wxChoice* l_pcChoice = l_mChoices.at(l_vValues[i]);
    ASSERT_EQ(l_vValues[i]->GetRowCount(), l_pcChoice->GetCount());
    for (unsigned r = 0; r < l_pcChoice->GetCount(); ++r) EXPECT_EQ(l_vValues[i]->GetCell(r, 0), l_pcChoice->GetString(r));
  }
  // OK writes the chosen set into the table.
  l_mChoices.at(l_vValues[1])->SetSelection(1);
  Press(&l_cDialog, wxID_OK);
  EXPECT_EQ(1u, l_vValues[1]->GetActiveList());
  l_pcDoc->Modify(false);
}

namespace {

// Keeps the style of every message box the program shows while it lives; the boxes are
// answered as before.
class MessageStyles : public KR_GUI_UserServices {
 public:
  MessageStyles() : m_pcPrevious(KR_UserServices::Install(this)) {}
  ~MessageStyles() override { KR_UserServices::Install(m_pcPrevious); }
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle, wxWindow* p_pcParent, int p_nX,
                 int p_nY) override {
    m_vStyles.emplace_back(p_sCaption.utf8_string(), p_nStyle);
    return m_pcPrevious->MessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY);
  }
  bool PromptText(const wxString& p_sCaption, const wxString& p_sMessage, wxString* p_psText) override {
    return m_pcPrevious->PromptText(p_sCaption, p_sMessage, p_psText);
  }
  std::vector<std::pair<std::string, long>> m_vStyles;

 private:
  KR_UserServices* m_pcPrevious;
};

using korvel_test::ReadFile;

// The export dialog's answer: OK on the proposed path, which is kept, for this dialog and as
// many following ones.
std::function<void(wxDialog*)> OkOnProposal(std::vector<std::string>* p_pvProposed, unsigned p_nFollowing = 0) {
  return [p_pvProposed, p_nFollowing](wxDialog* p_pcDialog) {
    p_pvProposed->emplace_back();
    Answer("", &p_pvProposed->back())(p_pcDialog);
    // Queued only now, so that no question asked on the way takes it.
    if (p_nFollowing > 0) korvel_test::PushDialogAction(OkOnProposal(p_pvProposed, p_nFollowing - 1));
  };
}

struct ForeignCase {
  const char* m_pchExample;
  const char* m_pchRoutine;
  // The net of another class that is open beside it under the name the routine's file would
  // have with the net's own name (none: the net's own file is that name), and that net's
  // example.
  const char* m_pchNeighbour;
  const char* m_pchNeighbourExample;
  // The default the routine gets, and how the written file begins, as its tool reads it.
  const char* m_pchDefault;
  const char* m_pchStart;
};
void PrintTo(const ForeignCase& p_rCase, std::ostream* p_pcOut) { *p_pcOut << p_rCase.m_pchRoutine; }

class ForeignEnding : public ExportCommand, public ::testing::WithParamInterface<ForeignCase> {};

}  // namespace

// A routine whose file has the ending of a net class proposes a name of its own, so that neither
// the exported net nor a net beside it is replaced; typing the file of an open net is refused
// with that net's name, and the net stays as it was.
TEST_P(ForeignEnding, TheDefaultNamesNoNetAndAnOpenNetIsNeverWrittenOver) {
  const ForeignCase& l_rCase = GetParam();
  std::vector<std::string> l_vNets{CopyExample(l_rCase.m_pchExample)};
  if (l_rCase.m_pchNeighbourExample)
    l_vNets.push_back(CopyExample(l_rCase.m_pchNeighbourExample, l_rCase.m_pchNeighbour));
  ASSERT_TRUE(Start(l_vNets));
  Settle();
  KR_MDI_Doc* l_pcDoc = nullptr;
  KR_MDI_Doc* l_pcNeighbour = nullptr;
  for (KR_MDI_Doc* l_pcOpen : Docs()) {
    if (l_pcOpen->GetFilename().utf8_string() == l_vNets.front()) l_pcDoc = l_pcOpen;
    if (l_pcOpen->GetFilename().utf8_string() == l_vNets.back()) l_pcNeighbour = l_pcOpen;
  }
  ASSERT_NE(nullptr, l_pcDoc);
  ASSERT_NE(nullptr, l_pcNeighbour);
  // The user works in the window of the net to export: it is in front.
  ViewOf(l_pcDoc)->GetChildframe()->Activate();
  Settle();
  std::map<std::string, std::string> l_mNets;
  for (const std::string& l_sNet : l_vNets) l_mNets[l_sNet] = ReadFile(l_sNet);

  // OK on the proposed name.
  korvel_test::PushMultiChoiceAnswer({l_rCase.m_pchRoutine});
  std::vector<std::string> l_vProposed;
  korvel_test::PushDialogAction(OkOnProposal(&l_vProposed));
  ASSERT_TRUE(ChooseExport(l_pcDoc));
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vProposed.size());
  const std::string l_sProposed = l_vProposed.front();
  EXPECT_EQ(m_cDir.file(l_rCase.m_pchDefault), l_sProposed);
  for (const korvel_test::ShownDialog& l_rShown : l_vShown) EXPECT_NE("Overwrite?", l_rShown.title) << l_rShown.message;
  for (const auto& l_rNet : l_mNets) EXPECT_TRUE(l_rNet.second == ReadFile(l_rNet.first)) << l_rNet.first;
  EXPECT_EQ(0u, ReadFile(l_sProposed).rfind(l_rCase.m_pchStart, 0)) << ReadFile(l_sProposed).substr(0, 200);

  // The open neighbour's file, typed with and without its ending, even with Yes to every question.
  const std::string l_sNet = l_vNets.back();
  const std::string l_sNetStem = l_sNet.substr(0, l_sNet.rfind('.'));
  for (const std::string& l_sTyped : {l_sNet, l_sNetStem}) {
    SCOPED_TRACE(l_sTyped);
    korvel_test::PushDialogAnswer(wxID_YES);
    korvel_test::PushMultiChoiceAnswer({l_rCase.m_pchRoutine});
    korvel_test::PushDialogAction(Answer(l_sTyped));
    ASSERT_TRUE(ChooseExport(l_pcDoc));
    l_vShown = korvel_test::TakeShownDialogs();
    bool l_bRefused = false;
    const std::string l_sName = "\"" + l_pcNeighbour->GetUserReadableName().utf8_string() + "\"";
    for (const korvel_test::ShownDialog& l_rShown : l_vShown)
      l_bRefused = l_bRefused || (l_rShown.title == "Export" && l_rShown.message.find(l_sNet) != std::string::npos &&
                                  l_rShown.message.find(l_sName) != std::string::npos);
    EXPECT_TRUE(l_bRefused);
    for (const auto& l_rNet : l_mNets) EXPECT_TRUE(l_rNet.second == ReadFile(l_rNet.first)) << l_rNet.first;
  }
  korvel_test::TakeShownDialogs();
  for (KR_MDI_Doc* l_pcOpen : Docs()) l_pcOpen->Modify(false);
}

INSTANTIATE_TEST_SUITE_P(
    ByRoutine, ForeignEnding,
    ::testing::Values(ForeignCase{"dining_philosophers.pn", "Export to Maria", "dining_philosophers.pn", nullptr,
                                  "dining_philosophers-maria.pn", "typedef struct {} t;\nt t = <t;\n\n"},
                      ForeignCase{"printers_with_priority.colxpn", "Export to CPN tool", "printers_with_priority.cpn",
                                  "enzyme_reaction.cpn", "printers_with_priority-cpn-tool.cpn", "<?xml"}));

// Several routines of one ending in one run: each proposes a file of its own, all are written
// side by side, and a question before a file is replaced defaults to No.
TEST_F(ExportCommand, RoutinesOfOneEndingInOneRunProposeFilesOfTheirOwn) {
  KR_MDI_Doc* l_pcDoc = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::vector<std::string> l_vRoutines{"Export to LoLA", "Export to Prod", "Export to TINA"};
  korvel_test::PushMultiChoiceAnswer(l_vRoutines);
  std::vector<std::string> l_vProposed;
  korvel_test::PushDialogAction(OkOnProposal(&l_vProposed, unsigned(l_vRoutines.size() - 1)));
  MessageStyles l_cStyles;
  ASSERT_TRUE(ChooseExport(l_pcDoc));
  EXPECT_EQ((std::vector<std::string>{m_cDir.file("producer_consumer-lola.net"), m_cDir.file("producer_consumer-prod.net"),
                                      m_cDir.file("producer_consumer-tina.net")}),
            l_vProposed);
  EXPECT_TRUE(l_cStyles.m_vStyles.empty());
  // Each file holds its own tool's text.
  std::set<std::string> l_setTexts;
  for (const std::string& l_sFile : l_vProposed) {
    const std::string l_sText = ReadFile(l_sFile);
    EXPECT_FALSE(l_sText.empty()) << l_sFile;
    l_setTexts.insert(l_sText);
  }
  EXPECT_EQ(3u, l_setTexts.size());
  EXPECT_EQ(0u, ReadFile(l_vProposed[0]).rfind("PLACE", 0));

  // Again: the question before the first file is replaced has No as its default, and No keeps it.
  const std::string l_sBefore = ReadFile(l_vProposed[0]);
  korvel_test::PushMultiChoiceAnswer({"Export to LoLA"});
  korvel_test::PushDialogAction(Answer(l_vProposed[0]));
  korvel_test::PushDialogAnswer(wxID_NO);
  EXPECT_FALSE(m_pcApp->GetExportManager()->DoExport(l_pcDoc));
  ASSERT_EQ(1u, l_cStyles.m_vStyles.size());
  EXPECT_EQ("Overwrite?", l_cStyles.m_vStyles[0].first);
  const long l_nStyle = l_cStyles.m_vStyles[0].second;
  EXPECT_TRUE((l_nStyle & wxYES_NO) == wxYES_NO && (l_nStyle & wxNO_DEFAULT)) << std::hex << l_nStyle;
  EXPECT_TRUE(l_sBefore == ReadFile(l_vProposed[0]));
}

// The names a run proposes for every routine offered to each example, all chosen at once: no two
// alike, none the net's own file, and a routine writing another kind of file than a net never
// takes the net's name with a net class's ending.
TEST_F(ExportCommand, EveryRoutineOfARunHasADefaultOfItsOwn) {
  KR_MDI_Doc* l_pcDoc = Open("enzyme_reaction.cpn");
  ASSERT_NE(nullptr, l_pcDoc);
  std::vector<KR_ExportRoutine*> l_vOffered;
  for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
    if (l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc))) l_vOffered.push_back(l_pcRoutine);
  ASSERT_GT(l_vOffered.size(), 10u);
  const std::vector<wxString> l_vDefaults = KR_ExportManager::DefaultFileNames(l_pcDoc->GetFilename(), l_vOffered);
  ASSERT_EQ(l_vOffered.size(), l_vDefaults.size());
  const wxFileName l_cNet(l_pcDoc->GetFilename());
  const wxString l_sNetBase = l_cNet.GetPathWithSep() + l_cNet.GetName();
  std::set<wxString> l_setFiles;
  const std::set<wxString> l_setNetEndings{wxT("pn"), wxT("xpn"), wxT("spn"), wxT("cpn"), wxT("hpn"), wxT("tpn"),
                                           wxT("colpn"), wxT("colxpn"), wxT("colspn"), wxT("colcpn"), wxT("colhpn")};
  for (size_t l_n = 0; l_n < l_vOffered.size(); ++l_n) {
    SCOPED_TRACE(l_vOffered[l_n]->GetName().utf8_string());
    const wxString l_sFile = l_vDefaults[l_n] + wxT(".") + l_vOffered[l_n]->GetExtension();
    EXPECT_TRUE(l_setFiles.insert(l_sFile.Lower()).second) << l_sFile.utf8_string();
    EXPECT_NE(l_pcDoc->GetFilename(), l_sFile);
    if (!l_vOffered[l_n]->WritesNativeNet() && l_setNetEndings.count(l_vOffered[l_n]->GetExtension().Lower()))
      EXPECT_NE(l_sNetBase, l_vDefaults[l_n]);
  }
  // Alone, a routine of a shared ending keeps the net's name.
  KR_ExportRoutine* l_pcOctave = m_pcApp->GetExportManager()->GetExportRoutine(wxT("Export ODEs to Octave"), l_pcDoc);
  ASSERT_NE(nullptr, l_pcOctave);
  EXPECT_EQ(l_sNetBase, KR_ExportManager::DefaultFileNames(l_pcDoc->GetFilename(), {l_pcOctave}).front());
}

// The Octave and the Matlab script of one run, both at their proposed names: each name is an
// identifier of the language (letters, digits and "_"), and octave-cli runs each file under the
// name it was written with.
TEST_F(ExportCommand, ScriptsOfOneRunAreNamedAsTheirLanguagesCallThem) {
  KR_MDI_Doc* l_pcDoc = Open("enzyme_reaction.cpn");
  ASSERT_NE(nullptr, l_pcDoc);
  korvel_test::PushMultiChoiceAnswer({"Export ODEs to Octave", "Export ODEs to Matlab ", "Export to Modelica "});
  std::vector<std::string> l_vProposed(3);
  for (std::string& l_rProposed : l_vProposed) korvel_test::PushDialogAction(Answer("", &l_rProposed));
  ASSERT_TRUE(ChooseExport(l_pcDoc));
  const wxFileName l_cNet(l_pcDoc->GetFilename());
  EXPECT_EQ((std::vector<std::string>{(l_cNet.GetPathWithSep() + wxT("enzyme_reaction_odes_to_octave.m")).utf8_string(),
                                      (l_cNet.GetPathWithSep() + wxT("enzyme_reaction_odes_to_matlab.m")).utf8_string(),
                                      (l_cNet.GetPathWithSep() + wxT("enzyme_reaction.mo")).utf8_string()}),
            l_vProposed);
  for (size_t l_n = 0; l_n < 2; ++l_n) {
    const wxFileName l_cScript(wxString::FromUTF8(l_vProposed[l_n]));
    ASSERT_TRUE(l_cScript.FileExists()) << l_vProposed[l_n];
    EXPECT_EQ("", eq_test::RunOctaveAsWritten(l_vProposed[l_n], l_cScript.GetName().utf8_string()));
  }
  // A net whose file's name is no identifier: the scripts' names are made ones.
  const std::vector<wxString> l_vNames = KR_ExportManager::DefaultFileNames(
      wxT("/nets/2 tanks-v1.cpn"), {m_pcApp->GetExportManager()->GetExportRoutine(wxT("Export ODEs to Octave"), l_pcDoc),
                                    m_pcApp->GetExportManager()->GetExportRoutine(wxT("Export ODEs to Matlab "), l_pcDoc),
                                    m_pcApp->GetExportManager()->GetExportRoutine(wxT("Export ODEs to Text"), l_pcDoc)});
  EXPECT_EQ((std::vector<wxString>{wxT("/nets/net_2_tanks_v1_odes_to_octave"), wxT("/nets/net_2_tanks_v1_odes_to_matlab"),
                                   wxT("/nets/2 tanks-v1")}),
            l_vNames);
}
