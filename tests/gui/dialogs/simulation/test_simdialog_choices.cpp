// What the simulation dialog of every net class keeps in the net: each value set chosen in its
// "Model Configuration", the simulator and its solver chosen, and the interval typed. A choice
// marks the net modified at once (the tab shows "*", File/Save takes it), and the net saved,
// closed and opened again shows the same choices in the dialog of a new document.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "KeyPress.h"
#include "ViewFixture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// A value-set row of the dialog and the tables whose sets it lists: those of every node of the
// classes (a constant group's "ValueList"s when no class is named), a set per row (stride 0) or
// a group of columns per set.
struct SetRow {
  const char* m_pchLabel;
  std::vector<const char*> m_vClasses;
  const char* m_pchList;
  unsigned m_nStride;
};

// A choice of the simulator configuration and the entry the user picks there.
struct SimulatorRow {
  const char* m_pchLabel;
  const char* m_pchEntry;
};

struct ClassCase {
  const char* m_pchExample;
  int m_nCommand;
  std::vector<SetRow> m_vSets;
  std::vector<SimulatorRow> m_vSimulator;
};

std::vector<KR_DS_ColListAttribute*> Tables(KR_DS_Graph* p_pcGraph, const SetRow& p_rRow) {
  std::vector<KR_DS_ColListAttribute*> l_vTables;
  auto l_fnAdd = [&](KR_Data* p_pcElement) {
    if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_rRow.m_pchList)))
      l_vTables.push_back(l_pcTable);
  };
  if (p_rRow.m_vClasses.empty()) {
    for (KR_DS_Metadata* l_pcConstant : *p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()) l_fnAdd(l_pcConstant);
    return l_vTables;
  }
  for (const char* l_pchClass : p_rRow.m_vClasses)
    for (KR_DS_Node* l_pcNode : *p_pcGraph->GetNodeclass(l_pchClass)->GetElements()) l_fnAdd(l_pcNode);
  return l_vTables;
}

// A second set "Fast" in every table of the row, a copy of the first, as the overviews add one.
void AddFastSet(KR_DS_Graph* p_pcGraph, const SetRow& p_rRow) {
  for (KR_DS_ColListAttribute* l_pcTable : Tables(p_pcGraph, p_rRow)) {
    if (p_rRow.m_nStride == 0) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      for (unsigned l_nCol = 1; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
        l_pcTable->SetCell(l_nRow, l_nCol, l_pcTable->GetCell(0, l_nCol));
      l_pcTable->SetCell(l_nRow, 0, wxT("Fast"));
      continue;
    }
    // A marking set is a colour and a marking column from column 0; the other sets follow the
    // predicate in column 0.
    const unsigned l_nFirst = p_rRow.m_nStride == 2 ? 0 : 1;
    for (unsigned l_nCol = l_nFirst; l_nCol < l_nFirst + p_rRow.m_nStride; ++l_nCol) {
      const unsigned l_nNew = l_pcTable->AppendEmptyColum();
      l_pcTable->SetColLabel(l_nNew, wxT("Fast:") + l_pcTable->GetColLabel(l_nCol).AfterFirst(wxT(':')));
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
        l_pcTable->SetCell(l_nRow, l_nNew, l_pcTable->GetCell(l_nRow, l_nCol));
    }
  }
}

// The control of that kind in the row of the dialog that the label heads.
template <class T>
T* InRow(wxWindow* p_pcWindow, const wxString& p_sLabel) {
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    auto* l_pcText = dynamic_cast<wxStaticText*>(l_pcChild);
    if (l_pcText && l_pcText->GetLabel() == p_sLabel && l_pcText->GetContainingSizer())
      for (wxSizerItem* l_pcItem : l_pcText->GetContainingSizer()->GetChildren())
        if (auto* l_pcControl = dynamic_cast<T*>(l_pcItem->GetWindow())) return l_pcControl;
    if (T* l_pcFound = InRow<T>(l_pcChild, p_sLabel)) return l_pcFound;
  }
  return nullptr;
}

wxChoice* ChoiceOfRow(wxWindow* p_pcWindow, const wxString& p_sLabel) { return InRow<wxChoice>(p_pcWindow, p_sLabel); }

// The interval fields "Interval start:", "Interval end:" and "Interval Splitting:".
std::vector<wxTextCtrl*> IntervalFields(wxWindow* p_pcDialog) {
  return {InRow<wxTextCtrl>(p_pcDialog, wxT("Interval start:")), InRow<wxTextCtrl>(p_pcDialog, wxT("Interval end:")),
          InRow<wxTextCtrl>(p_pcDialog, wxT("Interval Splitting:"))};
}

// The entry picked as a click in the open list does it: the selection, then the choice's event.
void Pick(wxChoice* p_pcChoice, const wxString& p_sEntry) {
  const int l_nEntry = p_pcChoice->FindString(p_sEntry, true);
  ASSERT_NE(wxNOT_FOUND, l_nEntry) << p_sEntry;
  p_pcChoice->SetSelection(l_nEntry);
  wxCommandEvent l_cEvent(wxEVT_CHOICE, p_pcChoice->GetId());
  l_cEvent.SetEventObject(p_pcChoice);
  l_cEvent.SetInt(l_nEntry);
  l_cEvent.SetString(p_sEntry);
  p_pcChoice->ProcessWindowEvent(l_cEvent);
}

class SimulationChoicesTest : public ViewTest {
 protected:
  void TearDown() override {
    CloseSimulationDialogs();
    ViewTest::TearDown();
  }

  KR_GUI_Childframe* Frame() { return m_pcView->GetChildframe(); }

  // The simulation dialog the key opens in the net's window; F6 unfolds a coloured net first,
  // its unfolding dialog answered with "Start".
  KR_DLG_Simulation* OpenWithKey(int p_nModifiers) {
    if (p_nModifiers == 0 && KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored)
      korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
        if (auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog))
          gui_test::PressButton(l_pcUnfolding->GetStartButton());
        if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
      });
    Frame()->Activate();
    m_pcCanvas->SetFocus();
    Settle();
    return SimulationOpenedBy([&] { korvel_test::PressKey(m_pcCanvas, WXK_F6, p_nModifiers); });
  }

  // The tab shows "*" after a change, and File/Save takes it away.
  void ExpectModifiedThenSave(const std::string& p_sClean, const std::string& p_sWhat) {
    SCOPED_TRACE(p_sWhat);
    EXPECT_EQ(p_sClean + "*", Frame()->GetTitle().utf8_string());
    EXPECT_TRUE(gui_test::ChooseMenuEntry(Frame(), wxID_SAVE));
    Settle();
    EXPECT_EQ(p_sClean, Frame()->GetTitle().utf8_string());
  }
};

const std::vector<ClassCase>& Cases() {
  const char* const kTransition = "Transition";
  static const std::vector<ClassCase> s_vCases = {
      {"epidemic_vaccination.spn", 0,
       {{"Function set:", {kTransition}, "FunctionList", 0},
        {"Weight set:", {"Immediate Transition"}, "FunctionList", 0},
        {"Delay set:", {"Deterministic Transition"}, "DelayList", 0},
        {"Schedule set:", {"Scheduled Transition"}, "PeriodicList", 0},
        {"all:", {}, "ValueList", 0}},
       {{"Simulator:", "Tau-Leaping"}}},
      {"enzyme_reaction.cpn", 0,
       {{"Function set:", {"Transition, Continuous"}, "FunctionList", 0}, {"all:", {}, "ValueList", 0}},
       {{"Simulator Semantics", "Adaptive Semantics"}, {"ODE Solver", nullptr}}},
      {"tank_with_valve.hpn", 0,
       {{"Continuous rate:", {"Transition, Continuous"}, "FunctionList", 0},
        {"Immediate set:", {"Immediate Transition"}, "FunctionList", 0},
        {"Delay set:", {"Deterministic Transition"}, "DelayList", 0},
        {"Scheduled set:", {"Scheduled Transition"}, "PeriodicList", 0},
        {"all:", {}, "ValueList", 0}},
       {{"Solver Type", "BDF"}, {"Time Synch.:", "Dynamic"}}},
      {"print_shop.colspn", 0,
       {{"Marking set:", {"Place"}, "MarkingList", 2},
        {"Function set:", {kTransition}, "FunctionList", 1},
        {"Weight set:", {"Immediate Transition"}, "FunctionList", 1},
        {"Delay set:", {"Deterministic Transition"}, "DelayList", 1},
        {"Parameter set:", {"Parameter"}, "ParameterList", 0}},
       {{"Simulator:", "Tau-Leaping"}}},
      {"species_decay.colcpn", 0,
       {{"Marking set:", {"Place, Continuous"}, "MarkingList", 2},
        {"Function set:", {"Transition, Continuous"}, "FunctionList", 1},
        {"Parameter set:", {"Parameter"}, "ParameterList", 0}},
       {{"Simulator Semantics", "Adaptive Semantics"}, {"ODE Solver", nullptr}}},
      {"two_tanks.colhpn", 0,
       {{"Marking set:", {"Place, Continuous", "Place"}, "MarkingList", 2},
        {"Continuous rate:", {"Transition, Continuous"}, "FunctionList", 1},
        {"Immediate set:", {"Immediate Transition"}, "FunctionList", 1},
        {"Delay set:", {"Deterministic Transition"}, "DelayList", 1},
        {"Parameter set:", {"Parameter"}, "ParameterList", 0}},
       {{"Solver Type", "BDF"}, {"Time Synch.:", "Dynamic"}}},
      // View/Start Direct Simulation-Mode (Ctrl+F6).
      {"species_decay.colcpn", wxMOD_CONTROL,
       {{"Marking set:", {"Place, Continuous"}, "MarkingList", 2},
        {"Function set:", {"Transition, Continuous"}, "FunctionList", 1},
        {"Parameter set:", {"Parameter"}, "ParameterList", 0}},
       {{"ODE Solver", "ADAMS (Unstiff)"}}},
  };
  return s_vCases;
}

}  // namespace

TEST_F(SimulationChoicesTest, EveryChoiceMarksTheNetAndComesBackAfterSaveAndOpen) {
  const wxString l_asInterval[] = {wxT("1"), wxT("7.5"), wxT("30")};
  for (const ClassCase& l_rCase : Cases()) {
    SCOPED_TRACE(std::string(l_rCase.m_pchExample) + (l_rCase.m_nCommand ? " (Ctrl+F6)" : " (F6)"));
    Open(l_rCase.m_pchExample);
    for (const SetRow& l_rRow : l_rCase.m_vSets) AddFastSet(m_pcGraph, l_rRow);
    ASSERT_FALSE(m_pcDoc->IsModified());
    const std::string l_sClean = Frame()->GetTitle().utf8_string();
    const wxString l_sPath = m_pcDoc->GetFilename();
    korvel_test::TakeShownDialogs();

    KR_DLG_Simulation* l_pcDialog = OpenWithKey(l_rCase.m_nCommand);
    ASSERT_NE(nullptr, l_pcDialog);
    EXPECT_EQ(l_sClean, Frame()->GetTitle().utf8_string()) << "opening the dialog changes nothing";
    for (const SetRow& l_rRow : l_rCase.m_vSets) {
      wxChoice* l_pcChoice = ChoiceOfRow(l_pcDialog, l_rRow.m_pchLabel);
      ASSERT_NE(nullptr, l_pcChoice) << l_rRow.m_pchLabel;
      EXPECT_EQ(wxT("Main"), l_pcChoice->GetStringSelection()) << l_rRow.m_pchLabel;
      ASSERT_NO_FATAL_FAILURE(Pick(l_pcChoice, wxT("Fast")));
      ExpectModifiedThenSave(l_sClean, l_rRow.m_pchLabel);
      // The set picked again changes nothing.
      ASSERT_NO_FATAL_FAILURE(Pick(l_pcChoice, wxT("Fast")));
      EXPECT_EQ(l_sClean, Frame()->GetTitle().utf8_string()) << l_rRow.m_pchLabel;
    }
    std::vector<wxString> l_asPicked;
    for (const SimulatorRow& l_rRow : l_rCase.m_vSimulator) {
      wxChoice* l_pcChoice = ChoiceOfRow(l_pcDialog, l_rRow.m_pchLabel);
      ASSERT_NE(nullptr, l_pcChoice) << l_rRow.m_pchLabel;
      ASSERT_GT(l_pcChoice->GetCount(), 1u);
      // Without an entry named, the second one.
      const wxString l_sEntry = l_rRow.m_pchEntry ? wxString::FromUTF8(l_rRow.m_pchEntry) : l_pcChoice->GetString(1);
      ASSERT_NE(l_sEntry, l_pcChoice->GetStringSelection()) << l_rRow.m_pchLabel;
      ASSERT_NO_FATAL_FAILURE(Pick(l_pcChoice, l_sEntry));
      l_asPicked.push_back(l_sEntry);
      ExpectModifiedThenSave(l_sClean, l_rRow.m_pchLabel);
    }
    // The interval as typed: each field's text changes as the keys go in.
    const std::vector<wxTextCtrl*> l_vFields = IntervalFields(l_pcDialog);
    for (wxTextCtrl* l_pcField : l_vFields) ASSERT_NE(nullptr, l_pcField);
    for (size_t l_n : {size_t(1), size_t(0), size_t(2)}) l_vFields[l_n]->SetValue(l_asInterval[l_n]);
    ExpectModifiedThenSave(l_sClean, "interval");
    gui_test::PressButton(l_pcDialog->FindWindow(wxID_CANCEL));
    Settle();
    EXPECT_EQ(l_sClean, Frame()->GetTitle().utf8_string()) << "closing the dialog leaves nothing to save";

    // The net closed and opened again through File/Open, in a new document.
    ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), wxID_CLOSE));
    Settle();
    ASSERT_TRUE(Docs().empty());
    korvel_test::PushFileAnswer(l_sPath.utf8_string());
    ASSERT_TRUE(gui_test::ChooseMenuEntry(KR_GUI_Mainframe::GetMainframe(), wxID_OPEN));
    Settle();
    ASSERT_EQ(1u, Docs().size());
    m_pcDoc = Docs().front();
    m_pcView = ViewOf(m_pcDoc);
    m_pcCanvas = m_pcView->GetCanvas();
    m_pcGraph = m_pcDoc->GetGraph();
    l_pcDialog = OpenWithKey(l_rCase.m_nCommand);
    ASSERT_NE(nullptr, l_pcDialog);
    for (const SetRow& l_rRow : l_rCase.m_vSets)
      EXPECT_EQ(wxT("Fast"), ChoiceOfRow(l_pcDialog, l_rRow.m_pchLabel)->GetStringSelection()) << l_rRow.m_pchLabel;
    for (size_t l_n = 0; l_n < l_rCase.m_vSimulator.size(); ++l_n)
      EXPECT_EQ(l_asPicked[l_n], ChoiceOfRow(l_pcDialog, l_rCase.m_vSimulator[l_n].m_pchLabel)->GetStringSelection())
          << l_rCase.m_vSimulator[l_n].m_pchLabel;
    const std::vector<wxTextCtrl*> l_vShown = IntervalFields(l_pcDialog);
    for (size_t l_n = 0; l_n < 3; ++l_n) EXPECT_EQ(l_asInterval[l_n], l_vShown[l_n]->GetValue());
    gui_test::PressButton(l_pcDialog->FindWindow(wxID_CANCEL));
    Settle();
    EXPECT_FALSE(m_pcDoc->IsModified());
    korvel_test::TakeShownDialogs();
    Stop();
  }
}

// A half-typed interval (no end, or one that is no number) leaves the net with the last whole
// one.
TEST_F(SimulationChoicesTest, AnIntervalARunRefusesIsNotKept) {
  Open("enzyme_reaction.cpn");
  KR_DLG_Simulation* l_pcDialog = OpenWithKey(0);
  ASSERT_NE(nullptr, l_pcDialog);
  const std::string l_sClean = Frame()->GetTitle().utf8_string();
  wxTextCtrl* l_pcEnd = IntervalFields(l_pcDialog)[1];
  ASSERT_NE(nullptr, l_pcEnd);
  l_pcEnd->SetValue(wxT("40"));
  ExpectModifiedThenSave(l_sClean, "end 40");
  for (const wxChar* l_pchEnd : {wxT(""), wxT("-"), wxT("1e"), wxT("0")}) {
    l_pcEnd->SetValue(l_pchEnd);
    EXPECT_EQ(l_sClean, Frame()->GetTitle().utf8_string()) << l_pchEnd;
  }
  gui_test::PressButton(l_pcDialog->FindWindow(wxID_CANCEL));
  Settle();
  KR_DS_Metadata* l_pcSettings = m_pcGraph->GetMetadataclass(KR_DS_META_SIMPROPERTIES)->GetElements()->front();
  EXPECT_EQ(wxT("0"), l_pcSettings->GetAttribute(wxT("interval start"))->GetValueString());
  EXPECT_EQ(wxT("40"), l_pcSettings->GetAttribute(wxT("interval end"))->GetValueString());
  EXPECT_FALSE(m_pcDoc->IsModified());
}
