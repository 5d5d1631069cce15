// The texts of coloured nets: "Export to CANDL using zelk_util" and the names of a coloured net
// (a name the CANDL reader cannot take back is refused, naming the name and the rule, and
// nothing is written; every name it can take is written and "Import CANDL" reads the file back
// with it); the unfolded ANDL export: what it tells of the value sets it writes, and the
// marking set chosen on the export dialog written.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/filename.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

class CandlExport : public ColExportTest {};

struct NameCase {
  const char* m_pchName;
  // The reason the export gives; empty where the file is written.
  const char* m_pchRefusal;
};

const char* const kRule =
    "is not a name the language can read: a name begins with a letter or \"_\", holds only letters, digits and "
    "\"_\", and is no word of the language itself (such as place or transition), so the net cannot be written in "
    "CANDL. Rename it (or change the text) in the net and export again.";

}  // namespace

// The place "queue" of the shared printers renamed: a name that would end its line early and
// words of CANDL alone ("enum", "colorsets") are refused; a word of ANDL that CANDL does not
// have ("pn") and a name beginning with "_" are written and read back.
TEST_F(CandlExport, ANameTheReaderCannotTakeIsRefusedAndEveryOtherReadsBack) {
  const NameCase l_aCases[] = {{"x); system(\"id", kRule}, {"enum", kRule}, {"colorsets", kRule},
                               {"pn", ""},                 {"_queue2", ""}};
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nCase = 0;
  for (const NameCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // A fresh copy each time; it is closed before the file is imported.
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("shared_printers.colpn"));
    ASSERT_NE(nullptr, l_pcDoc);
    KR_DS_Node* l_pcQueue = nullptr;
    for (KR_DS_Node* l_pcPlace : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements())
      if (l_pcPlace->GetAttribute(wxT("Name"))->GetValueString() == wxT("queue")) l_pcQueue = l_pcPlace;
    ASSERT_NE(nullptr, l_pcQueue);
    const wxString l_sName = wxString::FromUTF8(l_rCase.m_pchName);
    l_pcQueue->GetAttribute(wxT("Name"))->SetValueString(l_sName, false);
    const std::string l_sFile = m_cDir.file("printers" + std::to_string(++l_nCase));
    std::vector<korvel_test::ShownDialog> l_vShown;
    korvel_test::TakeShownDialogs();
    korvel_test::PushMultiChoiceAnswer({"Export to CANDL using zelk_util"});
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sFile));
      auto l_fPress = [l_pcDialog](int p_nId) {
        wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
        l_cPress.SetEventObject(l_pcDialog);
        l_pcDialog->ProcessWindowEvent(l_cPress);
      };
      korvel_test::TakeShownDialogs();
      l_fPress(wxID_OK);
      l_vShown = korvel_test::TakeShownDialogs();
      if (l_pcDialog->IsModal()) l_fPress(wxID_CANCEL);
    });
    ViewOf(l_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    Settle();
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    const bool l_bWritten = wxFileName::FileExists(wxString::FromUTF8(l_sFile + ".candl"));
    Close(l_pcDoc);
    Settle();
    if (*l_rCase.m_pchRefusal) {
      EXPECT_FALSE(l_bWritten);
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ(std::string("The export failed: The place name \"") + l_rCase.m_pchName + "\" " + l_rCase.m_pchRefusal,
                l_vShown[0].message);
      continue;
    }
    EXPECT_TRUE(l_vShown.empty()) << l_vShown.front().message;
    ASSERT_TRUE(l_bWritten);
    KR_MDI_Doc* l_pcRead = Import("Import CANDL", l_sFile + ".candl");
    ASSERT_NE(nullptr, l_pcRead);
    std::set<wxString> l_setPlaces;
    for (KR_DS_Node* l_pcPlace : *l_pcRead->GetGraph()->GetNodeclass(wxT("Place"))->GetElements())
      l_setPlaces.insert(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString());
    EXPECT_EQ((std::set<wxString>{l_sName, wxT("busy"), wxT("free")}), l_setPlaces);
    Close(l_pcRead);
    Settle();
  }
}

// Both ANDL exports of coloured nets on an example of each coloured class: the shared printers'
// transitions have no rate functions, nor does their class give them any, and the other nets'
// nodes all have the value sets their classes give them, so no export has a missing set to tell
// of; a coloured place named "2nd queue" is written under a name ANDL can read, and the log
// says so. Nothing they log names a source file.
TEST_F(CandlExport, TheColouredAndlExportsTellOfNoMissingSetAndNameNoSourceFile) {
  struct Routine {
    const char* m_pchName;
    Unfolding m_eUnfolding;
  };
  const Routine l_aRoutines[] = {{"Export to ANDL (Tovrane & Pelund)", Unfolding::kStart},
                                 {"Export to ANDL using zelk_util", Unfolding::kNone}};
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  for (const char* l_pchExample : {"shared_printers.colpn", "printers_with_priority.colxpn", "print_shop.colspn",
                                   "species_decay.colcpn", "two_tanks.colhpn"}) {
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample(l_pchExample));
    ASSERT_NE(nullptr, l_pcDoc) << l_pchExample;
    for (const Routine& l_rRoutine : l_aRoutines) {
      SCOPED_TRACE(std::string(l_pchExample) + " by " + l_rRoutine.m_pchName);
      const std::string l_sFile = m_cDir.file("net" + std::to_string(++l_nFile));
      korvel_test::LogCapture l_cLog;
      ViewOf(l_pcDoc)->GetChildframe()->Activate();
      KR_Core::Instance()->ManageDocChange(l_pcDoc);
      Settle();
      EXPECT_EQ(l_rRoutine.m_eUnfolding == Unfolding::kStart ? 1 : 0,
                ExportThroughMenu(l_pcDoc, l_rRoutine.m_pchName, l_sFile, l_rRoutine.m_eUnfolding));
      ASSERT_TRUE(wxFileName::FileExists(wxString::FromUTF8(l_sFile + ".andl")));
      for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) {
        EXPECT_EQ(std::string::npos, l_rLine.text.find("has no node with a table")) << l_rLine.text;
        EXPECT_EQ(std::string::npos, l_rLine.text.find(".cpp(")) << l_rLine.text;
      }
    }
    Close(l_pcDoc);
    Settle();
  }
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("shared_printers.colpn"));
  ASSERT_NE(nullptr, l_pcDoc);
  for (KR_DS_Node* l_pcPlace : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements())
    if (l_pcPlace->GetAttribute(wxT("Name"))->GetValueString() == wxT("queue"))
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxT("2nd queue"), false);
  const std::string l_sFile = m_cDir.file("renamed");
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, l_aRoutines[0].m_pchName, l_sFile, Unfolding::kStart));
  EXPECT_NE(std::string::npos, korvel_test::ReadFile(l_sFile + ".andl").find("    _2nd_queue_small = 2;\n"));
  EXPECT_TRUE(l_cLog.Contains("name 2nd queue_small was changed to _2nd_queue_small"));
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    EXPECT_EQ(std::string::npos, l_rLine.text.find(".cpp(")) << l_rLine.text;
  Close(l_pcDoc);
}

namespace {

const char* const kOwnWriter = "Export to ANDL (Tovrane & Pelund)";
const char* const kLibraryWriter = "Export to ANDL using zelk_util";

// A coloured ANDL export through File/Export, the marking set chosen on the export dialog by its
// name and OK pressed (and the program's own unfolding started, for the routine that runs it):
// the sets the dialog's marking-table choice offered, and the text written.
struct UnfoldedAndl {
  std::vector<std::string> m_vOffered;
  std::string m_sText;
};

}  // namespace

class UnfoldedAndlSets : public CandlExport {
 protected:
  UnfoldedAndl ExportWithSet(KR_MDI_Doc* p_pcDoc, const wxString& p_sSet, const std::string& p_sFile,
                             const std::string& p_sRoutine = kOwnWriter) {
    UnfoldedAndl l_cResult;
    int l_nUnfoldings = 0;
    const bool l_bOwn = p_sRoutine == kOwnWriter;
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    std::map<std::string, std::vector<std::string>> l_mOffered;
    korvel_test::PushDialogAction(SetsAnswer(p_sFile, {{"MarkingList", p_sSet.utf8_string()}}, &l_mOffered));
    if (l_bOwn) korvel_test::PushDialogAction(UnfoldingAnswer(&l_nUnfoldings, Unfolding::kStart));
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    // One class of places, so one marking-table choice.
    EXPECT_EQ(1u, l_mOffered.count("Place/MarkingList"));
    l_cResult.m_vOffered = l_mOffered["Place/MarkingList"];
    EXPECT_EQ(l_bOwn ? 1 : 0, l_nUnfoldings);
    l_cResult.m_sText = korvel_test::ReadFile(p_sFile + ".andl");
    return l_cResult;
  }
  // The text's "places:" section, up to the empty line that ends it.
  static std::string Places(const std::string& p_sText) {
    const size_t l_nStart = p_sText.find("places:\n");
    if (l_nStart == std::string::npos) return std::string();
    const size_t l_nEnd = p_sText.find("\n\n", l_nStart);
    return p_sText.substr(l_nStart, l_nEnd == std::string::npos ? std::string::npos : l_nEnd + 2 - l_nStart);
  }
  // A new stochastic net whose place p, marked N, feeds the transition t.
  KR_MDI_Doc* NewDrainNet() {
    KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Stochastic Petri Net"));
    if (!l_pcDoc) return nullptr;
    conversion_test::NetBuilder l_cNet(l_pcDoc->GetGraph());
    l_cNet.Node(wxT("Place"), wxT("p"))->GetAttribute(wxT("Marking"))->SetValueString(wxT("N"), false);
    l_cNet.Node(wxT("Transition"), wxT("t"));
    l_cNet.Edge(wxT("Edge"), wxT("p"), wxT("t"));
    return l_pcDoc;
  }
  // File/Export of the plain net with the own ANDL writer into the stem, each constant group's
  // value set chosen on the dialog by its name (Main for a group not given) and OK pressed; the
  // groups the dialog offered.
  std::set<std::string> ExportWithGroupSets(KR_MDI_Doc* p_pcDoc, const std::string& p_sStem,
                                            const std::map<std::string, std::string>& p_mSets) {
    std::set<std::string> l_setGroups;
    korvel_test::PushMultiChoiceAnswer({kOwnWriter});
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sStem));
      for (const auto& l_rChoice : l_pcDialog->GetAttributeChoices()) {
        if (l_rChoice.first->GetName() != wxT("ValueList")) continue;
        const std::string l_sGroup =
            l_rChoice.first->GetParent()->GetAttribute(wxT("Group"))->GetValueString().utf8_string();
        l_setGroups.insert(l_sGroup);
        auto l_it = p_mSets.find(l_sGroup);
        EXPECT_TRUE(l_rChoice.second->SetStringSelection(wxString::FromUTF8(l_it == p_mSets.end() ? "Main" : l_it->second)))
            << l_sGroup;
      }
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
    });
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    return l_setGroups;
  }
};

// The shared printers keep two marking sets, "Main" and "Spare": the export dialog offers those
// (not the colours of the first place's rows) and both coloured ANDL exports write the set
// chosen, counted by hand from the file: Main queues 2 small and 1 large job with both printers
// free ("all()"), Spare 1 small and 3 large with printer 1 free only; nothing is busy in either.
// Choosing Main after Spare writes Main again. The two writers name the instances each in its
// own way.
TEST_F(UnfoldedAndlSets, TheSharedPrintersAreWrittenWithTheMarkingSetChosen) {
  struct SetCase {
    const char* m_pchRoutine;
    const char* m_pchSet;
    const char* m_pchPlaces;
  };
  const SetCase l_aCases[] = {
      {kOwnWriter, "Spare",
       "places:\n"
       "    busy__large_1_ = 0;\n    busy__large_2_ = 0;\n    busy__small_1_ = 0;\n    busy__small_2_ = 0;\n"
       "    free_1 = 1;\n    free_2 = 0;\n"
       "    queue_large = 3;\n    queue_small = 1;\n\n"},
      {kOwnWriter, "Main",
       "places:\n"
       "    busy__large_1_ = 0;\n    busy__large_2_ = 0;\n    busy__small_1_ = 0;\n    busy__small_2_ = 0;\n"
       "    free_1 = 1;\n    free_2 = 1;\n"
       "    queue_large = 1;\n    queue_small = 2;\n\n"},
      {kLibraryWriter, "Spare",
       "places:\ndiscrete:\n"
       "  busy_large_1 = 0;\n  busy_large_2 = 0;\n  busy_small_1 = 0;\n  busy_small_2 = 0;\n"
       "  free_1 = 1;\n  free_2 = 0;\n"
       "  queue_large = 3;\n  queue_small = 1;\n\n"},
      {kLibraryWriter, "Main",
       "places:\ndiscrete:\n"
       "  busy_large_1 = 0;\n  busy_large_2 = 0;\n  busy_small_1 = 0;\n  busy_small_2 = 0;\n"
       "  free_1 = 1;\n  free_2 = 1;\n"
       "  queue_large = 1;\n  queue_small = 2;\n\n"},
  };
  ASSERT_TRUE(Start({CopyExample("shared_printers.colpn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  int l_nFile = 0;
  for (const SetCase& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchRoutine) + " with " + l_rCase.m_pchSet);
    const UnfoldedAndl l_cWritten = ExportWithSet(l_pcDoc, wxString::FromUTF8(l_rCase.m_pchSet),
                                                  m_cDir.file("printers" + std::to_string(++l_nFile)), l_rCase.m_pchRoutine);
    EXPECT_EQ((std::vector<std::string>{"Main", "Spare"}), l_cWritten.m_vOffered);
    EXPECT_EQ(l_rCase.m_pchPlaces, Places(l_cWritten.m_sText)) << l_cWritten.m_sText;
  }
  l_pcDoc->Modify(false);
}

// A coloured net imported from PNML keeps one marking set: the dialog offers it as "Main", not
// the colour "dot" of its first place, and the text holds its marking, by hand from the file:
// the one token of "ready", and none on the ten voters' instances of each other place (the voters
// are the colours Voters1 to Voters10, the ids the file gives its constants "1" to "10").
TEST_F(UnfoldedAndlSets, AnImportedPnmlNetOffersItsOneMarkingSet) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = Import("Import CANDL", korvel_test::TestDataFile("pnml/Referendum-0010-COL.pnml"));
  ASSERT_NE(nullptr, l_pcDoc);
  std::string l_sPlaces = "places:\n    ready_dot = 1;\n";
  for (const char* l_pchPlace : {"voted_no", "voted_yes", "voting"})
    for (int l_nVoter = 1; l_nVoter <= 10; ++l_nVoter)
      l_sPlaces += std::string("    ") + l_pchPlace + "_Voters" + std::to_string(l_nVoter) + " = 0;\n";
  l_sPlaces += "\n";
  const UnfoldedAndl l_cWritten = ExportWithSet(l_pcDoc, wxT("Main"), m_cDir.file("referendum"));
  EXPECT_EQ((std::vector<std::string>{"Main"}), l_cWritten.m_vOffered);
  EXPECT_EQ(l_sPlaces, Places(l_cWritten.m_sText)) << l_cWritten.m_sText;
  l_pcDoc->Modify(false);
}

namespace {

// The value in force of the constant or parameter of that name: the active row's value of its
// value table; empty when the net has none of that name.
std::string ValueInForce(KR_DS_Graph* p_pcGraph, const wxString& p_sName) {
  auto l_fValue = [&p_sName](KR_Data* p_pcElement, const wxChar* p_pchTable) -> std::string {
    KR_DS_Attribute* l_pcName = p_pcElement->GetAttribute(wxT("Name"));
    if (!l_pcName || l_pcName->GetValueString() != p_sName) return "?";
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_pchTable));
    return l_pcTable ? l_pcTable->GetActiveCellValue(1).utf8_string() : std::string("?");
  };
  if (KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(wxT("Parameter")))
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (l_fValue(l_pcNode, wxT("ParameterList")) != "?") return l_fValue(l_pcNode, wxT("ParameterList"));
  if (KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(wxT("Constant Class")))
    for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements())
      if (l_fValue(l_pcConstant, wxT("ValueList")) != "?") return l_fValue(l_pcConstant, wxT("ValueList"));
  return std::string();
}

// The marking in force of the place of that name: its "Marking", or the first row's marking of
// the active set of its marking table.
std::string MarkingInForce(KR_DS_Graph* p_pcGraph, const wxString& p_sName) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
      if (l_pcClass->GetKind() != KR_DS_NodeKind::Place || !l_pcName || l_pcName->GetValueString() != p_sName) continue;
      if (auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("MarkingList"))))
        return l_pcList->GetCell(0, l_pcList->GetColCount() > 2 ? 2 * l_pcList->GetActiveColumn() + 1 : 1).utf8_string();
      return l_pcNode->GetAttribute(wxT("Marking"))->GetValueString().utf8_string();
    }
  return std::string();
}

}  // namespace

// The species of species_decay.colcpn keep two sets: Main (10.5 of each species, the parameter k
// 0.1) and Spare (4 of each, k 0.3), by hand from the file. With either chosen on the export
// dialog, the text read back by the import holds that set's marking and has that set's k in
// force, whichever of the three texts it is; the library's texts keep both value sets, the chosen
// one first.
TEST_F(UnfoldedAndlSets, TheSetChosenIsTheSetInForceWhenTheTextIsImported) {
  struct Case {
    const char* m_pchRoutine;
    const char* m_pchImport;
    const char* m_pchExtension;
    const char* m_pchPlace;
    bool m_bOwnUnfolding;
  };
  const Case l_aCases[] = {
      {kLibraryWriter, "Import ANDL", "andl", "substance_1", false},
      {"Export to CANDL using zelk_util", "Import CANDL", "candl", "substance", false},
      {kOwnWriter, "Import ANDL", "andl", "substance_1", true},
  };
  struct Set {
    const char* m_pchName;
    const char* m_pchMarking;
    const char* m_pchRate;
    const char* m_pchSets;
  };
  const Set l_aSets[] = {{"Spare", "4", "0.3", "valuesets[Spare:Main]"}, {"Main", "10.5", "0.1", "valuesets[Main:Spare]"}};
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  for (const Case& l_rCase : l_aCases)
    for (const Set& l_rSet : l_aSets) {
      SCOPED_TRACE(std::string(l_rCase.m_pchRoutine) + " with " + l_rSet.m_pchName);
      KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("species_decay.colcpn"));
      ASSERT_NE(nullptr, l_pcDoc);
      const std::string l_sStem = m_cDir.file("species" + std::to_string(++l_nFile));
      std::map<std::string, std::vector<std::string>> l_mOffered;
      int l_nUnfoldings = 0;
      korvel_test::PushMultiChoiceAnswer({l_rCase.m_pchRoutine});
      korvel_test::PushDialogAction(SetsAnswer(
          l_sStem, {{"MarkingList", l_rSet.m_pchName}, {"ParameterList", l_rSet.m_pchName}}, &l_mOffered));
      if (l_rCase.m_bOwnUnfolding) korvel_test::PushDialogAction(UnfoldingAnswer(&l_nUnfoldings, Unfolding::kStart));
      EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
      EXPECT_EQ((std::vector<std::string>{"Main", "Spare"}), l_mOffered["Parameter/ParameterList"]);
      Close(l_pcDoc);
      Settle();
      const std::string l_sFile = l_sStem + "." + l_rCase.m_pchExtension;
      const std::string l_sText = korvel_test::ReadFile(l_sFile);
      if (!l_rCase.m_bOwnUnfolding) {
        EXPECT_NE(std::string::npos, l_sText.find(l_rSet.m_pchSets)) << l_sText;
      }
      KR_MDI_Doc* l_pcBack = Import(l_rCase.m_pchImport, l_sFile);
      ASSERT_NE(nullptr, l_pcBack) << l_sText;
      EXPECT_EQ(l_rSet.m_pchMarking, MarkingInForce(l_pcBack->GetGraph(), wxString::FromUTF8(l_rCase.m_pchPlace)))
          << l_sText;
      EXPECT_EQ(l_rSet.m_pchRate, ValueInForce(l_pcBack->GetGraph(), wxT("k"))) << l_sText;
      Close(l_pcBack);
      Settle();
    }
}

// A stochastic net made here, whose constants keep the sets Main and Spare in two groups: N = 2
// or 5 (the marking of p) and k = 0.5 or 1 in "all", r = 3 or 4 in "rates". With Spare chosen
// for both groups the text keeps both sets, Spare first, and the import has Spare's values in
// force; with Spare for "all" and Main for "rates" the text's one list of sets cannot say both:
// it keeps every set, Spare, the first group's, first and in force, which a warning says.
TEST_F(UnfoldedAndlSets, APlainNetsChosenSetsAreInForceWhenItsTextIsImported) {
  struct Case {
    const char* m_pchAll;
    const char* m_pchRates;
    std::map<wxString, std::string> m_mInForce;
    const char* m_pchSets;  // the text's list of sets; empty: none
    bool m_bWarned;
  };
  const Case l_aCases[] = {
      {"Spare", "Spare", {{wxT("N"), "5"}, {wxT("k"), "1"}, {wxT("r"), "4"}}, "valuesets[Spare:Main]", false},
      {"Spare", "Main", {{wxT("N"), "5"}, {wxT("k"), "1"}, {wxT("r"), "4"}}, "valuesets[Spare:Main]", true},
  };
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchAll) + "/" + l_rCase.m_pchRates);
    KR_MDI_Doc* l_pcDoc = NewDrainNet();
    ASSERT_NE(nullptr, l_pcDoc);
    conversion_test::NetBuilder l_cNet(l_pcDoc->GetGraph());
    const struct {
      const wxChar* m_pchName;
      const wxChar* m_pchType;
      const wxChar* m_pchGroup;
      const wxChar* m_pchMain;
      const wxChar* m_pchSpare;
    } l_aConstants[] = {{wxT("N"), wxT("int"), wxT("all"), wxT("2"), wxT("5")},
                        {wxT("k"), wxT("double"), wxT("all"), wxT("0.5"), wxT("1")},
                        {wxT("r"), wxT("double"), wxT("rates"), wxT("3"), wxT("4")}};
    for (const auto& l_rConstant : l_aConstants) {
      KR_DS_Metadata* l_pcConstant = l_cNet.Constant(l_rConstant.m_pchName, l_rConstant.m_pchType, l_rConstant.m_pchMain);
      ASSERT_NE(nullptr, l_pcConstant);
      l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(l_rConstant.m_pchGroup, false);
      // A new constant of a group starts with the group's sets.
      auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
      l_pcValues->SetCell(0, 0, wxT("Main"));
      while (l_pcValues->GetRowCount() > 1) l_pcValues->RemoveRow(1);
      const unsigned l_nRow = l_pcValues->AppendEmptyRow();
      l_pcValues->SetCell(l_nRow, 0, wxT("Spare"));
      l_pcValues->SetCell(l_nRow, 1, l_rConstant.m_pchSpare);
      l_pcValues->UpdateActiveListColumnPtr();
    }
    const std::string l_sStem = m_cDir.file("plain" + std::to_string(++l_nFile));
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ((std::set<std::string>{"all", "rates"}),
              ExportWithGroupSets(l_pcDoc, l_sStem, {{"all", l_rCase.m_pchAll}, {"rates", l_rCase.m_pchRates}}));
    EXPECT_EQ(l_rCase.m_bWarned ? 1u : 0u, l_cLog.Count("different value sets chosen", wxLOG_Warning));
    Close(l_pcDoc);
    Settle();
    const std::string l_sText = korvel_test::ReadFile(l_sStem + ".andl");
    EXPECT_EQ(*l_rCase.m_pchSets == '\0', l_sText.find("valuesets") == std::string::npos) << l_sText;
    if (*l_rCase.m_pchSets) {
      EXPECT_NE(std::string::npos, l_sText.find(l_rCase.m_pchSets)) << l_sText;
    }
    KR_MDI_Doc* l_pcBack = Import("Import ANDL", l_sStem + ".andl");
    ASSERT_NE(nullptr, l_pcBack) << l_sText;
    for (const auto& l_rInForce : l_rCase.m_mInForce)
      EXPECT_EQ(l_rInForce.second, ValueInForce(l_pcBack->GetGraph(), l_rInForce.first)) << l_rInForce.first << "\n" << l_sText;
    Close(l_pcBack);
    Settle();
  }
}

// species_decay.colcpn declares the constant heavy (3) beside the parameter k, which keeps Main
// (0.1) and Spare (0.3). The utility library's text of its unfolding, with either set chosen,
// lists that set first and writes heavy with its one value: imported back, every set of every
// constant holds the value the net gives it in that set (heavy 3 in both, k its own), whichever
// set stands first, and none is empty.
TEST_F(UnfoldedAndlSets, EverySetsValueOfEveryConstantComesBackWhateverSetStandsFirst) {
  const std::map<std::string, std::map<std::string, std::string>> l_mInNet = {
      {"heavy", {{"Main", "3"}, {"Spare", "3"}}}, {"k", {{"Main", "0.1"}, {"Spare", "0.3"}}}};
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  for (const char* l_pchChosen : {"Spare", "Main"}) {
    SCOPED_TRACE(l_pchChosen);
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("species_decay.colcpn"));
    ASSERT_NE(nullptr, l_pcDoc);
    const std::string l_sStem = m_cDir.file("constants" + std::to_string(++l_nFile));
    std::map<std::string, std::vector<std::string>> l_mOffered;
    korvel_test::PushMultiChoiceAnswer({kLibraryWriter});
    korvel_test::PushDialogAction(
        SetsAnswer(l_sStem, {{"MarkingList", l_pchChosen}, {"ParameterList", l_pchChosen}}, &l_mOffered));
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    Close(l_pcDoc);
    Settle();
    const std::string l_sText = korvel_test::ReadFile(l_sStem + ".andl");
    EXPECT_NE(std::string::npos, l_sText.find(std::string("valuesets[") + l_pchChosen)) << l_sText;
    KR_MDI_Doc* l_pcBack = Import("Import ANDL", l_sStem + ".andl");
    ASSERT_NE(nullptr, l_pcBack) << l_sText;
    KR_DS_Metadataclass* l_pcConstants = l_pcBack->GetGraph()->GetMetadataclass(wxT("Constant Class"));
    ASSERT_NE(nullptr, l_pcConstants);
    std::map<std::string, std::map<std::string, std::string>> l_mBack;
    for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
      auto* l_pcValues = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
      ASSERT_NE(nullptr, l_pcValues);
      std::map<std::string, std::string>& l_rSets = l_mBack[l_pcConstant->GetAttribute(wxT("Name"))->GetValueString().utf8_string()];
      for (unsigned l_nRow = 0; l_nRow < l_pcValues->GetRowCount(); ++l_nRow)
        l_rSets[l_pcValues->GetCell(l_nRow, 0).utf8_string()] = l_pcValues->GetCell(l_nRow, 1).utf8_string();
    }
    EXPECT_EQ(l_mInNet, l_mBack) << l_sText;
    Close(l_pcBack);
    Settle();
  }
}

// A stochastic net made here whose constant groups keep different sets: "all" holds N (Main 2,
// Spare 5) and k (Main 0.5, Spare 1), "rates" holds r with Main (3) alone, "fast" holds f (Main
// 7, High 8, Low 9); r stands first or last among the constants. File/Export to ANDL with each
// group's set chosen, then File/Import of the text: every set of every constant holds the value
// written here, none is empty, and the first group's chosen set is in force.
TEST_F(UnfoldedAndlSets, EveryGroupsSetsComeBackFromThePlainTextWhicheverSetIsChosen) {
  typedef std::map<std::string, std::map<std::string, std::string>> Sets;
  const Sets l_mWritten = {{"N", {{"Main", "2"}, {"Spare", "5"}}},
                           {"k", {{"Main", "0.5"}, {"Spare", "1"}}},
                           {"r", {{"Main", "3"}}},
                           {"f", {{"Main", "7"}, {"High", "8"}, {"Low", "9"}}}};
  const std::map<std::string, std::string> l_mGroups = {{"N", "all"}, {"k", "all"}, {"r", "rates"}, {"f", "fast"}};
  struct Case {
    bool m_bRatesFirst;
    const char* m_pchAll;
    const char* m_pchFast;
    const char* m_pchSets;  // the text's list of sets
    const char* m_pchFirstInForce;  // the first constant's value in force after the import
  };
  const Case l_aCases[] = {
      {true, "Main", "Main", "valuesets[Main:High:Low:Spare]", "3"},
      {true, "Spare", "Low", "valuesets[Main:High:Low:Spare]", "3"},
      {false, "Main", "High", "valuesets[Main:Spare:High:Low]", "2"},
      {false, "Spare", "Main", "valuesets[Spare:Main:High:Low]", "5"},
      {false, "Spare", "Low", "valuesets[Spare:Main:High:Low]", "5"},
  };
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nFile = 0;
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_bRatesFirst ? "r first, " : "r last, ") + l_rCase.m_pchAll + "/" + l_rCase.m_pchFast);
    KR_MDI_Doc* l_pcDoc = NewDrainNet();
    ASSERT_NE(nullptr, l_pcDoc);
    conversion_test::NetBuilder l_cNet(l_pcDoc->GetGraph());
    const std::vector<std::string> l_vOrder =
        l_rCase.m_bRatesFirst ? std::vector<std::string>{"r", "f", "N", "k"} : std::vector<std::string>{"N", "k", "f", "r"};
    for (const std::string& l_sName : l_vOrder) {
      const std::map<std::string, std::string>& l_rSets = l_mWritten.at(l_sName);
      KR_DS_Metadata* l_pcConstant = l_cNet.Constant(wxString::FromUTF8(l_sName), l_sName == "N" ? wxT("int") : wxT("double"),
                                                     wxString::FromUTF8(l_rSets.at("Main")));
      ASSERT_NE(nullptr, l_pcConstant);
      l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(wxString::FromUTF8(l_mGroups.at(l_sName)), false);
      auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
      l_pcValues->SetCell(0, 0, wxT("Main"));
      while (l_pcValues->GetRowCount() > 1) l_pcValues->RemoveRow(1);
      for (const char* l_pchSet : {"Spare", "High", "Low"}) {
        auto l_it = l_rSets.find(l_pchSet);
        if (l_it == l_rSets.end()) continue;
        const unsigned l_nRow = l_pcValues->AppendEmptyRow();
        l_pcValues->SetCell(l_nRow, 0, wxString::FromUTF8(l_pchSet));
        l_pcValues->SetCell(l_nRow, 1, wxString::FromUTF8(l_it->second));
      }
      l_pcValues->UpdateActiveListColumnPtr();
    }
    const std::string l_sStem = m_cDir.file("groups" + std::to_string(++l_nFile));
    EXPECT_EQ((std::set<std::string>{"all", "rates", "fast"}),
              ExportWithGroupSets(l_pcDoc, l_sStem, {{"all", l_rCase.m_pchAll}, {"fast", l_rCase.m_pchFast}}));
    Close(l_pcDoc);
    Settle();
    const std::string l_sText = korvel_test::ReadFile(l_sStem + ".andl");
    EXPECT_NE(std::string::npos, l_sText.find(l_rCase.m_pchSets)) << l_sText;
    KR_MDI_Doc* l_pcBack = Import("Import ANDL", l_sStem + ".andl");
    ASSERT_NE(nullptr, l_pcBack) << l_sText;
    KR_DS_Metadataclass* l_pcConstants = l_pcBack->GetGraph()->GetMetadataclass(wxT("Constant Class"));
    ASSERT_NE(nullptr, l_pcConstants);
    Sets l_mBack;
    for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
      auto* l_pcValues = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
      ASSERT_NE(nullptr, l_pcValues);
      const std::string l_sName = l_pcConstant->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
      for (unsigned l_nRow = 0; l_nRow < l_pcValues->GetRowCount(); ++l_nRow) {
        EXPECT_NE("", l_pcValues->GetCell(l_nRow, 1).utf8_string()) << l_sName << " " << l_pcValues->GetCell(l_nRow, 0);
        l_mBack[l_sName][l_pcValues->GetCell(l_nRow, 0).utf8_string()] = l_pcValues->GetCell(l_nRow, 1).utf8_string();
      }
    }
    ASSERT_EQ(l_mWritten.size(), l_mBack.size()) << l_sText;
    for (const auto& l_rConstant : l_mWritten)
      for (const auto& l_rSet : l_rConstant.second)
        EXPECT_EQ(l_rSet.second, l_mBack[l_rConstant.first][l_rSet.first])
            << l_rConstant.first << " in " << l_rSet.first << "\n" << l_sText;
    EXPECT_EQ(l_rCase.m_pchFirstInForce, ValueInForce(l_pcBack->GetGraph(), wxString::FromUTF8(l_vOrder.front()))) << l_sText;
    Close(l_pcBack);
    Settle();
  }
}
