// The export dialog's value sets as the user meets them through File/Export with a routine
// that records what it is asked: a table whose sets are columns shows and keeps its active
// column, a table whose sets are rows its active list, and a coloured net offers no constant
// groups; the SMART export runs through its configurator; and a screenshot of the dialog.
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "EquationNets.h"
#include "ExportDialogAnswer.h"
#include "GuiFixtures.h"
#include "SmartNets.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "export/smart/KR_DLG_SMART.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

// Accepts every document, records the files it is asked to write and writes one line there.
class RecordingExport : public KR_ExportRoutine {
 public:
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override { return p_rContext.m_pcDoc != nullptr; }
  bool Write(const KR_ExportContext&, const wxString& p_sFile) override {
    written.push_back(p_sFile.utf8_string());
    if (fail) return false;
    wxFFile l_cFile(p_sFile, wxT("w"));
    return l_cFile.IsOpened() && l_cFile.Write(wxT("recorded\n"));
  }
  wxString GetName() override { return wxT("Recording"); }
  wxString GetDescr() override { return wxString(); }
  wxString GetExtension() override { return wxT("rec"); }
  wxString GetFileDescr() override { return wxT("Records"); }
  std::vector<std::string> written;
  bool fail = false;  // every write fails, without a reason
};

using export_test::Press;

KR_DS_ColListAttribute* TableOf(KR_DS_Node* p_pcNode, const wxChar* p_pchName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_pchName));
}

class ExportDialogSets : public DocumentTest {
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
    if (Docs().empty()) return nullptr;
    m_pcRoutine = new RecordingExport;
    m_pcApp->GetExportManager()->AddExportRoutine(m_pcRoutine);
    return Docs().front();
  }
  // File/Export in the net's window, the recording routine chosen; the action gets the dialog
  // while it runs and then OK is pressed in it.
  void ExportThroughMenu(KR_MDI_Doc* p_pcDoc, const std::function<void(KR_DLG_ExportProperties*)>& p_fInDialog) {
    korvel_test::PushMultiChoiceAnswer({"Recording"});
    const std::string l_sPath = m_cDir.file("out" + std::to_string(m_pcRoutine->written.size()));
    korvel_test::PushDialogAction([p_fInDialog, l_sPath](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      if (!l_pcDialog) {
        ADD_FAILURE() << "not the export dialog";
        p_pcDialog->EndModal(wxID_CANCEL);
        return;
      }
      p_fInDialog(l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sPath));
      Press(l_pcDialog, wxID_OK);
      if (l_pcDialog->IsModal()) Press(l_pcDialog, wxID_CANCEL);
    });
    const size_t l_nBefore = m_pcRoutine->written.size();
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    ASSERT_EQ(l_nBefore + 1, m_pcRoutine->written.size());
    EXPECT_EQ(l_sPath + ".rec", m_pcRoutine->written.back());
    p_pcDoc->Modify(false);
  }
  RecordingExport* m_pcRoutine = nullptr;
};

struct SetsCase {
  const char* m_pchExample;
  const char* m_pchClass;
  const wxChar* m_pchTable;
  bool m_bColumns;  // the sets are columns
  const wxChar* m_pchAddedRow;  // a set the test adds as a row to every table of the class
  std::vector<std::string> m_vSets;
};

class ExportDialogShapes : public ExportDialogSets, public ::testing::WithParamInterface<SetsCase> {};

// The index the table keeps its chosen set in, and the other one, which the dialog must leave.
unsigned Chosen(KR_DS_ColListAttribute* p_pcTable, bool p_bColumns) {
  return p_bColumns ? p_pcTable->GetActiveColumn() : p_pcTable->GetActiveList();
}
unsigned Other(KR_DS_ColListAttribute* p_pcTable, bool p_bColumns) {
  return p_bColumns ? p_pcTable->GetActiveList() : p_pcTable->GetActiveColumn();
}
void Choose(KR_DS_ColListAttribute* p_pcTable, bool p_bColumns, unsigned p_nChosen, unsigned p_nOther) {
  p_pcTable->SetActiveList(p_bColumns ? p_nOther : p_nChosen);
  p_pcTable->SetActiveColumn(p_bColumns ? p_nChosen : p_nOther);
}

TEST_P(ExportDialogShapes, TheDialogShowsAndWritesOnlyTheIndexThatHoldsTheSet) {
  const SetsCase& l_rCase = GetParam();
  KR_MDI_Doc* l_pcDoc = Open(l_rCase.m_pchExample);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Nodeclass* l_pcClass = l_pcDoc->GetGraph()->GetNodeclass(wxString::FromUTF8(l_rCase.m_pchClass));
  ASSERT_TRUE(l_pcClass && !l_pcClass->GetElements()->empty());
  KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcClass->GetElements()->front(), l_rCase.m_pchTable);
  ASSERT_NE(nullptr, l_pcTable);
  // Tables whose columns are sets: the labels read "set: title".
  if (l_rCase.m_bColumns) {
    std::vector<KR_DS_Node*> l_vNodes(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
    l_vNodes.push_back(l_pcClass->GetPrototype());
    for (KR_DS_Node* l_pcNode : l_vNodes) {
      KR_DS_ColListAttribute* l_pcColumns = TableOf(l_pcNode, l_rCase.m_pchTable);
      while (l_pcColumns->GetColCount() < 4) l_pcColumns->AppendEmptyColum();
      int l_nColumn = 0;
      for (const wxChar* l_pchLabel : {wxT("Main: Color(s)"), wxT("Main: Marking"), wxT("Spare: Color(s)"), wxT("Spare: Marking")})
        l_pcColumns->SetColLabel(l_nColumn++, l_pchLabel);
    }
  }
  if (l_rCase.m_pchAddedRow) {
    std::vector<KR_DS_Node*> l_vNodes(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
    l_vNodes.push_back(l_pcClass->GetPrototype());
    for (KR_DS_Node* l_pcNode : l_vNodes) {
      KR_DS_ColListAttribute* l_pcRows = TableOf(l_pcNode, l_rCase.m_pchTable);
      const unsigned l_nRow = l_pcRows->AppendEmptyRow();
      l_pcRows->SetCell(l_nRow, 0, l_rCase.m_pchAddedRow);
      l_pcRows->SetCell(l_nRow, 1, l_pcRows->GetCell(0, 1));
    }
  }
  // Both indices have room to move, so a write to the wrong one shows.
  ASSERT_GE(l_pcTable->GetRowCount(), 2u);
  ASSERT_GE(l_pcTable->GetColCount(), 2u);

  // The second set is in use: the dialog shows it, and OK leaves both indices as they were.
  Choose(l_pcTable, l_rCase.m_bColumns, 1, 0);
  ASSERT_EQ(1u, Chosen(l_pcTable, l_rCase.m_bColumns));
  ExportThroughMenu(l_pcDoc, [&](KR_DLG_ExportProperties* p_pcDialog) {
    ASSERT_EQ(1u, p_pcDialog->GetAttributeChoices().count(l_pcTable));
    wxChoice* l_pcChoice = p_pcDialog->GetAttributeChoices().at(l_pcTable);
    std::vector<std::string> l_vItems;
    for (const wxString& l_sItem : l_pcChoice->GetStrings()) l_vItems.push_back(l_sItem.utf8_string());
    EXPECT_EQ(l_rCase.m_vSets, l_vItems);
    EXPECT_EQ(1, l_pcChoice->GetSelection());
  });
  EXPECT_EQ(1u, Chosen(l_pcTable, l_rCase.m_bColumns));
  EXPECT_EQ(0u, Other(l_pcTable, l_rCase.m_bColumns));

  // The first set in use, the second chosen: only the index that holds the set moves, and
  // every node of the class follows it.
  Choose(l_pcTable, l_rCase.m_bColumns, 0, 0);
  ExportThroughMenu(l_pcDoc, [&](KR_DLG_ExportProperties* p_pcDialog) {
    wxChoice* l_pcChoice = p_pcDialog->GetAttributeChoices().at(l_pcTable);
    EXPECT_EQ(0, l_pcChoice->GetSelection());
    l_pcChoice->SetSelection(1);
  });
  EXPECT_EQ(0u, Other(l_pcTable, l_rCase.m_bColumns));
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
    EXPECT_EQ(1u, Chosen(TableOf(l_pcNode, l_rCase.m_pchTable), l_rCase.m_bColumns));
}

INSTANTIATE_TEST_SUITE_P(
    ByShape, ExportDialogShapes,
    ::testing::Values(SetsCase{"shared_printers.colpn", "Place", wxT("MarkingList"), true, nullptr,
                               {"Main", "Spare"}},
                      SetsCase{"epidemic_vaccination.spn", "Transition", wxT("FunctionList"), false,
                               wxT("Fast"), {"Main", "Fast"}}),
    [](const ::testing::TestParamInfo<SetsCase>& p_rInfo) {
      return std::string(p_rInfo.param.m_bColumns ? "Columns" : "Rows");
    });

// An export that fails keeps its dialog open; the set picked for it is not the net's choice then,
// nor after Cancel.
TEST_F(ExportDialogSets, AFailedExportLeavesTheNetsChosenSet) {
  KR_MDI_Doc* l_pcDoc = Open("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Nodeclass* l_pcClass = l_pcDoc->GetGraph()->GetNodeclass(wxT("Transition"));
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    KR_DS_ColListAttribute* l_pcRows = TableOf(l_pcNode, wxT("FunctionList"));
    const unsigned l_nRow = l_pcRows->AppendEmptyRow();
    l_pcRows->SetCell(l_nRow, 0, wxT("Fast"));
    l_pcRows->SetCell(l_nRow, 1, l_pcRows->GetCell(0, 1));
  }
  KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcClass->GetElements()->front(), wxT("FunctionList"));
  ASSERT_EQ(0u, l_pcTable->GetActiveList());
  m_pcRoutine->fail = true;
  bool l_bStayed = false;
  korvel_test::PushMultiChoiceAnswer({"Recording"});
  const std::string l_sPath = m_cDir.file("failed");
  korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcShown);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sPath));
    l_pcDialog->GetAttributeChoices().at(l_pcTable)->SetSelection(1);
    // OK fails with its box, twice; the dialog stays, and so does the net's set.
    for (int l_n = 0; l_n < 2; ++l_n) {
      Press(l_pcDialog, wxID_OK);
      l_bStayed = l_pcDialog->IsModal();
      EXPECT_EQ(0u, l_pcTable->GetActiveList());
    }
    if (l_pcDialog->IsModal()) Press(l_pcDialog, wxID_CANCEL);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  EXPECT_TRUE(l_bStayed);
  EXPECT_EQ(2u, m_pcRoutine->written.size());
  std::vector<std::string> l_vBoxes;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (!l_rShown.message.empty()) l_vBoxes.push_back(l_rShown.message);
  EXPECT_EQ(2u, l_vBoxes.size());
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) EXPECT_EQ(0u, TableOf(l_pcNode, wxT("FunctionList"))->GetActiveList());
  EXPECT_FALSE(l_pcDoc->IsModified());
}

// A net of three transitions with the function sets Main and Fast and two constants of one
// group with the sets Main and Slow, saved and opened: an export through the dialog with Fast
// and Slow chosen makes them the choice of every transition and of both constants, and marks
// the net modified ("*" in its title); an export that changes no choice leaves it unmodified.
TEST_F(ExportDialogSets, AChoiceThatChangesTheNetAppliesToEveryElementAndMarksItModified) {
  const std::string l_sNet = m_cDir.file("sets.cpn");
  {
    eq_test::EquationNet l_cNet(new KR_DS_ContinuousPed);
    for (const char* l_pchName : {"k1", "k2"}) {
      l_cNet.Constant(l_pchName, "1");
      KR_DS_Metadata* l_pcConstant = l_cNet.graph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->back();
      auto* l_pcValues = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
      const unsigned l_nRow = l_pcValues->AppendEmptyRow();
      l_pcValues->SetCell(l_nRow, 0, wxT("Slow"));
      l_pcValues->SetCell(l_nRow, 1, wxT("0.5"));
    }
    KR_DS_Node* l_pcA = l_cNet.ContPlace("A", "1");
    for (const char* l_pchName : {"t1", "t2", "t3"}) {
      KR_DS_Node* l_pcT = l_cNet.ContTransition(l_pchName, "k1*A");
      auto* l_pcRates = TableOf(l_pcT, wxT("FunctionList"));
      const unsigned l_nRow = l_pcRates->AppendEmptyRow();
      l_pcRates->SetCell(l_nRow, 0, wxT("Fast"));
      l_pcRates->SetCell(l_nRow, 1, wxT("k2*A"));
      l_cNet.Arc(l_pcA, l_pcT);
    }
    ASSERT_TRUE(KR_XmlWriter().Write(l_cNet.graph, wxString::FromUTF8(l_sNet), false));
  }
  ASSERT_TRUE(Start({l_sNet}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  m_pcRoutine = new RecordingExport;
  m_pcApp->GetExportManager()->AddExportRoutine(m_pcRoutine);
  ASSERT_FALSE(l_pcDoc->IsModified());
  auto l_fTables = [&] {
    std::vector<KR_DS_ColListAttribute*> l_vTables;
    for (KR_DS_Node* l_pcNode : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Transition, Continuous"))->GetElements())
      l_vTables.push_back(TableOf(l_pcNode, wxT("FunctionList")));
    for (KR_DS_Metadata* l_pcConstant : *l_pcDoc->GetGraph()->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements())
      l_vTables.push_back(dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList"))));
    return l_vTables;
  };
  ASSERT_EQ(5u, l_fTables().size());
  auto l_fExport = [&](unsigned p_nSet) {
    korvel_test::PushMultiChoiceAnswer({"Recording"});
    const std::string l_sPath = m_cDir.file("out" + std::to_string(p_nSet));
    size_t l_nChoices = 0;
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sPath));
      for (const auto& l_rChoice : l_pcDialog->GetAttributeChoices())
        if (l_rChoice.first->GetName() == wxT("FunctionList") || l_rChoice.first->GetName() == wxT("ValueList")) {
          ++l_nChoices;
          l_rChoice.second->SetSelection(int(p_nSet));
        }
      Press(l_pcDialog, wxID_OK);
      if (l_pcDialog->IsModal()) Press(l_pcDialog, wxID_CANCEL);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    EXPECT_EQ(2u, l_nChoices);
    EXPECT_EQ(l_sPath + ".rec", m_pcRoutine->written.back());
  };
  // The net's own choice again: nothing changes.
  l_fExport(0);
  EXPECT_FALSE(l_pcDoc->IsModified());
  l_fExport(1);
  for (KR_DS_ColListAttribute* l_pcTable : l_fTables()) {
    SCOPED_TRACE(l_pcTable->GetParent()->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
    EXPECT_EQ(1u, l_pcTable->GetActiveList());
  }
  EXPECT_TRUE(l_pcDoc->IsModified());
  EXPECT_TRUE(ViewOf(l_pcDoc)->GetChildframe()->GetTitle().Contains(wxT("*"))) << ViewOf(l_pcDoc)->GetChildframe()->GetTitle();
  l_pcDoc->Modify(false);
}

// The list of exports: an export is chosen by its ticked box. OK with none ticked says so and
// keeps the list open, with nothing written; ticking one then and pressing OK runs it.
TEST_F(ExportDialogSets, OkWithNoExportTickedSaysSoAndKeepsTheListOpen) {
  KR_MDI_Doc* l_pcDoc = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  // The list open underneath, or null.
  const auto l_fOpenList = []() -> wxMultiChoiceDialog* {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcList = dynamic_cast<wxMultiChoiceDialog*>(l_pcWindow))
        if (l_pcList->IsModal()) return l_pcList;
    return nullptr;
  };
  bool l_bStayed = false;
  korvel_test::PushMultiChoiceAnswer({});
  // The box: answered, then, in the list that stayed open, the routine's box ticked and OK pressed.
  korvel_test::PushDialogAction([&](wxDialog* p_pcBox) {
    korvel_test::AnswerMessageDialog(p_pcBox, wxID_OK);
    wxTheApp->CallAfter([&]() {
      wxMultiChoiceDialog* l_pcList = l_fOpenList();
      l_bStayed = l_pcList != nullptr;
      if (!l_pcList) return;
      wxArrayInt l_anTicked;
      for (wxWindow* l_pcChild : l_pcList->GetChildren())
        if (auto* l_pcCheck = dynamic_cast<wxCheckListBox*>(l_pcChild))
          l_anTicked.Add(l_pcCheck->FindString(wxT("Recording"), true));
      l_pcList->SetSelections(l_anTicked);
      Press(l_pcList, wxID_OK);
      // Whatever happened, the list does not stay.
      if (l_pcList->IsModal()) l_pcList->EndModal(wxID_CANCEL);
    });
  });
  const std::string l_sPath = m_cDir.file("ticked");
  korvel_test::PushDialogAction([l_sPath](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    if (!l_pcDialog) {
      ADD_FAILURE() << "not the export dialog";
      p_pcDialog->EndModal(wxID_CANCEL);
      return;
    }
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sPath));
    Press(l_pcDialog, wxID_OK);
  });
  EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  std::vector<korvel_test::ShownDialog> l_vBoxes;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (!l_rShown.message.empty()) l_vBoxes.push_back(l_rShown);
  ASSERT_EQ(l_vBoxes.size(), 1u);
  EXPECT_EQ(l_vBoxes[0].title, "Export");
  EXPECT_NE(l_vBoxes[0].message.find("No export routine is chosen. Tick the box in front of each export"),
            std::string::npos)
      << l_vBoxes[0].message;
  EXPECT_TRUE(l_bStayed);
  ASSERT_EQ(m_pcRoutine->written.size(), 1u);
  EXPECT_EQ(m_pcRoutine->written.front(), l_sPath + ".rec");
  l_pcDoc->Modify(false);
}

TEST_F(ExportDialogSets, AColouredNetOffersNoConstantGroups) {
  KR_MDI_Doc* l_pcDoc = Open("shared_printers.colpn");
  ASSERT_NE(nullptr, l_pcDoc);
  // A constant that carries a group and a value table, as a plain net's constants do: the
  // class alone keeps it off the dialog.
  KR_DS_Metadataclass* l_pcConstants = l_pcDoc->GetGraph()->GetMetadataclass(wxT("Constant Class"));
  ASSERT_TRUE(l_pcConstants && !l_pcConstants->GetElements()->empty());
  KR_DS_Metadata* l_pcConstant = l_pcConstants->GetElements()->front();
  l_pcConstant->AddAttribute(new KR_DS_TextAttribute(wxT("Group"), wxT("all")));
  auto* l_pcValues = new KR_DS_ColListAttribute(wxT("ValueList"), 0, 2, wxT("Group"));
  l_pcValues->AppendEmptyRow();
  l_pcValues->SetCell(0, 0, wxT("Main"));
  l_pcConstant->AddAttribute(l_pcValues);

  ExportThroughMenu(l_pcDoc, [&](KR_DLG_ExportProperties* p_pcDialog) {
    EXPECT_EQ(0u, p_pcDialog->GetAttributeChoices().count(l_pcValues));
    // Every row governs a table of a node class.
    for (const auto& l_rEntry : p_pcDialog->GetAttributeChoices()) {
      bool l_bOfNode = false;
      for (KR_DS_Nodeclass* l_pcClass : *l_pcDoc->GetGraph()->GetNodeclasses())
        for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
          for (KR_DS_Attribute* l_pcAttr : *l_pcNode->GetAttributes()) l_bOfNode |= l_pcAttr == l_rEntry.first;
      EXPECT_TRUE(l_bOfNode) << l_rEntry.first->GetName().utf8_string();
    }
    EXPECT_FALSE(p_pcDialog->GetAttributeChoices().empty());
  });
}

// The stochastic example's look-up table keeps the points of its function in a table, which
// holds no sets: the dialog offers a choice for each table of sets and none for it.
TEST_F(ExportDialogSets, ALookUpTableIsNoChoiceOfSets) {
  KR_MDI_Doc* l_pcDoc = Open("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Nodeclass* l_pcTables = l_pcDoc->GetGraph()->GetNodeclass(wxT("LookupTable"));
  ASSERT_TRUE(l_pcTables && !l_pcTables->GetElements()->empty());
  ASSERT_NE(nullptr, TableOf(l_pcTables->GetElements()->front(), wxT("MapList")));
  ExportThroughMenu(l_pcDoc, [&](KR_DLG_ExportProperties* p_pcDialog) {
    std::vector<std::string> l_vLabels;
    std::function<void(wxWindow*)> l_fLabels = [&](wxWindow* p_pcWindow) {
      if (auto* l_pcText = dynamic_cast<wxStaticText*>(p_pcWindow)) l_vLabels.push_back(l_pcText->GetLabel().utf8_string());
      for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) l_fLabels(l_pcChild);
    };
    l_fLabels(p_pcDialog);
    EXPECT_EQ(l_vLabels.end(), std::find(l_vLabels.begin(), l_vLabels.end(), "MapList:"))
        << ::testing::PrintToString(l_vLabels);
    EXPECT_FALSE(p_pcDialog->GetAttributeChoices().empty());
    for (const auto& l_rEntry : p_pcDialog->GetAttributeChoices())
      EXPECT_NE(wxT("MapList"), l_rEntry.first->GetName());
  });
}

// "Export to SMART" as a user reaches it: File/Export, the entry chosen, the export dialog's
// OK, then the configurator with a steady-state and a CTL query and a partition of two places
// made by hand. The file written passes the checks of every SMART file.
TEST_F(ExportDialogSets, TheSmartExportRunsThroughTheConfiguratorAndWritesTheModel) {
  KR_MDI_Doc* l_pcDoc = Open("dining_philosophers.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  korvel_test::PushMultiChoiceAnswer({"Export to SMART"});
  const std::string l_sPath = m_cDir.file("model");
  korvel_test::PushDialogAction(export_test::Answer(l_sPath));
  std::vector<std::string> l_vPartitioned;
  korvel_test::PushDialogAction([&l_vPartitioned](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_SMART*>(p_pcDialog);
    if (!l_pcDialog) {
      ADD_FAILURE() << "not the configurator";
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
      return;
    }
    wxListBox* l_pcFree = l_pcDialog->GetFreePlaces();
    if (l_pcFree->GetCount() < 3) {
      ADD_FAILURE() << "the net's places are not offered";
      l_pcDialog->EndModal(wxID_CANCEL);
      return;
    }
    const wxString l_sPlace = l_pcFree->GetString(0);
    auto* l_pcUser = dynamic_cast<wxCheckBox*>(l_pcDialog->FindWindow(12202));
    l_pcUser->SetValue(true);
    wxCommandEvent l_cClick(wxEVT_CHECKBOX, 12202);
    l_cClick.SetEventObject(l_pcUser);
    l_pcDialog->ProcessWindowEvent(l_cClick);
    for (int i = 0; i < 2; ++i) {
      l_pcFree->SetSelection(0);
      l_vPartitioned.push_back(l_pcFree->GetString(0).utf8_string());
      Press(l_pcDialog, 12205);
    }
    l_pcDialog->GetSteadyStateEditor()->SetValue(l_sPlace + wxT(" > 0"));
    Press(l_pcDialog, 12215);
    l_pcDialog->GetCTLText()->SetValue(wxT("EF ") + l_sPlace + wxT(" > 1;"));
    Press(l_pcDialog, wxID_OK);
    if (l_pcDialog->IsModal()) {
      ADD_FAILURE() << "the configurator refused OK";
      Press(l_pcDialog, wxID_CANCEL);
    }
  });
  korvel_test::TakeShownDialogs();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    EXPECT_EQ(std::string::npos, l_rShown.message.find("failed")) << l_rShown.message;
  const std::string l_sFile = smart_test::ReadFile(l_sPath + ".smart");
  ASSERT_EQ(2u, l_vPartitioned.size());
  EXPECT_NE(std::string::npos, l_sFile.find("  partition(   " + l_vPartitioned[0] + ":" + l_vPartitioned[1] + ");\n"))
      << l_sFile;
  EXPECT_NE(std::string::npos, l_sFile.find("  real il_1 := prob_ss(tk(")) << l_sFile;
  EXPECT_NE(std::string::npos, l_sFile.find("  bool CTL_1 := ")) << l_sFile;
  EXPECT_NE(std::string::npos, l_sFile.find("spn SPN_Dining_philosophers := {\n  place   ")) << l_sFile;
  EXPECT_EQ(smart_test::Strings{}, smart_test::Inconsistencies(l_sFile));
  l_pcDoc->Modify(false);
}

TEST_F(ExportDialogSets, ScreenshotShowsTheFileRowAndTheSetChoices) {
  KR_MDI_Doc* l_pcDoc = Open("shared_printers.colpn");
  ASSERT_NE(nullptr, l_pcDoc);
  auto* l_pcDialog = new KR_DLG_ExportProperties(m_pcRoutine, nullptr, KR_ExportManager::Context(l_pcDoc),
                                                 wxString::FromUTF8(m_cDir.file("shot")),
                                                 wxT("Export Properties"), wxDEFAULT_DIALOG_STYLE);
  l_pcDialog->Show();
  ASSERT_FALSE(l_pcDialog->GetAttributeChoices().empty());
  wxChoice* l_pcFirst = l_pcDialog->GetAttributeChoices().begin()->second;
  const std::string l_sPng = m_cDir.file("export-dialog.png");
  const std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(l_pcDialog, l_sPng, [&]() {
    const wxRect l_cPicker = gui_test::RectIn(l_pcDialog, l_pcDialog->GetFilePicker());
    const wxRect l_cChoice = gui_test::RectIn(l_pcDialog, l_pcFirst);
    return std::vector<gui_test::ScreenProbe>{
        {"file path", wxRect(l_cPicker.x + 4, l_cPicker.y + 4, l_cPicker.width / 2, l_cPicker.height - 8), true},
        {"a set choice", l_cChoice.Deflate(3, 3), true},
        {"its label", wxRect(2, l_cChoice.y, std::max(10, l_cChoice.x - 4), l_cChoice.height), true},
        {"gap above the file row", wxRect(l_cPicker.x, 0, l_cPicker.width, 2), false},
    };
  });
  EXPECT_EQ(std::vector<std::string>{}, l_vWrong);
  l_pcDialog->Destroy();
}

}  // namespace
