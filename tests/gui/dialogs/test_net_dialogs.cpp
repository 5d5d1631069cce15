// The duplicate-node check dialog on small nets built class by class, and the two selection
// dialogs of a continuous-net animation.
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiFixtures.h"
#include "LogCapture.h"
#include "test_widgets_table_support.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/animators/KR_DS_HybridAnimation.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gui/dialogs/KR_DLG_CheckDuplicateNodes.h"
#include "kr_gui/dialogs/KR_DLG_SimulationParamterSelection.h"
#include "kr_gui/dialogs/KR_DLG_SimulationPlaceSelection.h"

namespace {

using Strings = std::vector<std::string>;

const char* const DUPLICATES = "Warning: Not all Nodes have unique names!\n\nSee log (Alt+3) for more details!";
const char* const UNIQUE = "Notice: All Nodes have unique names.";

// A node class whose prototype carries an ID and a name attribute of that name; the class's
// nodes get the names given.
KR_DS_Nodeclass* AddNamedNodes(gui_test::NamedGraph& p_rGraph, const wxString& p_sClass,
                               const std::vector<const char*>& p_vNames, bool p_bId = true,
                               const wxString& p_sNameAttribute = wxT("Name"), bool p_bShown = true) {
  // The attributes go onto the class before the loop makes any node, because each new node is
  // expected to carry a name attribute and the lookup below uses its result without a null check.
  KR_DS_Nodeclass* l_pcClass = p_rGraph.AddNodes(p_sClass, p_bShown);
  if (p_bId) p_rGraph.AddIdAttribute(l_pcClass);
  l_pcClass->AddAttribute(new KR_DS_NameAttribute(p_sNameAttribute, wxString()));
  for (const char* l_pchName : p_vNames) {
    KR_DS_Node* l_pcNode = l_pcClass->NewElement(1);
    // Looking the attribute up by type rather than by name lets the helper also fill classes whose
    // name attribute is called something else, such as "Label".
    l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME)->SetValueString(wxString::FromUTF8(l_pchName), true);
  }
  return l_pcClass;
}

// What one run of the check leaves behind: the warnings in the order they were logged, without
// their source prefix, and the text the dialog shows as its result.
struct CheckResult {
  Strings m_vWarnings;
  std::string m_sVerdict;
};

// Runs the check by constructing the dialog and nothing more: it is neither shown nor given a
// button press. The log capture therefore has to exist before the dialog, or the warnings would be
// missed.
CheckResult Check(gui_test::NamedGraph& p_rGraph) {
  korvel_test::LogCapture l_cLog;
  auto* l_pcDialog = new KR_DLG_CheckDuplicateNodes(p_rGraph.Get(), nullptr, wxT("Check duplicate nodes"));
  CheckResult l_cResult;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) {
    // Lines of other levels are dropped, so notices the dialog may log cannot upset the exact
    // comparison of warnings.
    if (l_rLine.level != wxLOG_Warning) continue;
    // The text after the "file(line):  " prefix.
    const size_t l_nAt = l_rLine.text.find("):  ");
    // The 4 is the length of "):  ", so "a.cpp(12):  Place p is not unique!" becomes "Place p is
    // not unique!". A line without that mark is kept whole.
    l_cResult.m_vWarnings.push_back(l_nAt == std::string::npos ? l_rLine.text : l_rLine.text.substr(l_nAt + 4));
  }
  // The verdict is copied into the result before Destroy, as the dialog must not be used after
  // that call.
  l_cResult.m_sVerdict = l_pcDialog->GetVerdict().utf8_string();
  l_pcDialog->Destroy();
  return l_cResult;
}

}  // namespace

// Each repeat after the first gives one warning, so three places named p give two. Names are
// compared with case, an empty name counts like any other, and the warnings for places come before
// those for transitions, in the order the classes were added.
TEST(DuplicateCheck, RepeatedNamesAreFoundWithinEachClassOnly) {
  struct Case {
    const char* m_pchWhat;
    std::vector<const char*> m_vPlaces;
    std::vector<const char*> m_vTransitions;
    Strings m_vWarnings;
  } const l_aCases[] = {
      {"nothing", {}, {}, {}},
      {"three p", {"p", "p", "p"}, {}, {"Place p is not unique!", "Place p is not unique!"}},
      {"two empty names", {"", "q", ""}, {}, {"Place  is not unique!"}},
      {"case counts", {"A", "a"}, {}, {}},
      {"a place and a transition", {"a"}, {"a"}, {}},
      {"repeats in both", {"x", "x"}, {"t", "u", "t"}, {"Place x is not unique!", "Transition t is not unique!"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    gui_test::NamedGraph l_cGraph(wxT("Test Net"));
    AddNamedNodes(l_cGraph, wxT("Place"), l_rCase.m_vPlaces);
    AddNamedNodes(l_cGraph, wxT("Transition"), l_rCase.m_vTransitions);
    const CheckResult l_cResult = Check(l_cGraph);
    EXPECT_EQ(l_rCase.m_vWarnings, l_cResult.m_vWarnings);
    // The expected verdict follows from the row: no expected warnings means the unique notice,
    // otherwise the duplicate warning. The whole text is compared, line breaks included.
    EXPECT_EQ(l_rCase.m_vWarnings.empty() ? UNIQUE : DUPLICATES, l_cResult.m_sVerdict);
  }
}

// Each of the first three classes holds a repeated name and misses just one condition: the ID
// attribute, a name attribute called "Name", or being shown. If the check dropped one of these
// conditions, that class would produce a warning here.
TEST(DuplicateCheck, ClassesWithoutIdsOrNameOrHiddenAreSkipped) {
  gui_test::NamedGraph l_cGraph(wxT("Test Net"));
  AddNamedNodes(l_cGraph, wxT("Without ID"), {"a", "a"}, false);
  AddNamedNodes(l_cGraph, wxT("Labelled"), {"b", "b"}, true, wxT("Label"));
  AddNamedNodes(l_cGraph, wxT("Hidden"), {"c", "c"}, true, wxT("Name"), false);
  EXPECT_EQ(Strings{}, Check(l_cGraph).m_vWarnings);
  EXPECT_EQ(UNIQUE, Check(l_cGraph).m_sVerdict);
  // The same nodes in a class that takes part are found.
  AddNamedNodes(l_cGraph, wxT("Place"), {"d", "d"});
  // The three skipped classes are still in the graph, so exactly one warning shows both that the
  // check works on this graph and that it still passes them over.
  EXPECT_EQ(Strings{"Place d is not unique!"}, Check(l_cGraph).m_vWarnings);
}

TEST(DuplicateCheck, OkAndCloseBothAnswerCancel) {
  gui_test::NamedGraph l_cGraph(wxT("Test Net"));
  AddNamedNodes(l_cGraph, wxT("Place"), {"p", "p"});
  for (int l_nButton : {int(wxID_OK), int(wxID_CLOSE)}) {
    SCOPED_TRACE(l_nButton);
    auto* l_pcDialog = new KR_DLG_CheckDuplicateNodes(l_cGraph.Get(), nullptr, wxT("Check"));
    l_pcDialog->Show();
    // The return code is cleared first, so the cancel code expected below has to come from
    // handling the button.
    l_pcDialog->SetReturnCode(0);
    wxCommandEvent l_cEvent(wxEVT_BUTTON, l_nButton);
    l_pcDialog->ProcessWindowEvent(l_cEvent);
    EXPECT_EQ(wxID_CANCEL, l_pcDialog->GetReturnCode());
    EXPECT_FALSE(l_pcDialog->IsShown());
    l_pcDialog->Destroy();
  }
  // A modal run ends the same way: OK answers cancel.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { widgets_test::Press(p_pcDialog, wxID_OK); });
  // The press is queued before ShowModal, since that call returns only when the dialog has ended.
  auto* l_pcDialog = new KR_DLG_CheckDuplicateNodes(l_cGraph.Get(), nullptr, wxT("Check"));
  EXPECT_EQ(wxID_CANCEL, l_pcDialog->ShowModal());
  l_pcDialog->Destroy();
}

namespace {


// One kind of selection dialog with a function that makes it for a given animation. It returns the
// common base type, so the same test body serves both kinds; the caller must destroy the dialog.
struct SelectionCase {
  const char* m_pchWhat;
  std::function<KR_DLG_SimulationSelection*(KR_DS_Animation*)> m_fMake;
};

// The order matters: the size test at the end takes the parameter dialog from index 0 and the
// place dialog from index 1.
const SelectionCase SELECTIONS[] = {
    {"parameters", [](KR_DS_Animation* p_pcAnimation) -> KR_DLG_SimulationSelection* {
       return new KR_DLG_SimulationParamterSelection(p_pcAnimation, nullptr, wxT("Parameters"));
     }},
    {"places", [](KR_DS_Animation* p_pcAnimation) -> KR_DLG_SimulationSelection* {
       return new KR_DLG_SimulationPlaceSelection(p_pcAnimation, nullptr, wxT("Places"));
     }},
};

}  // namespace

TEST(SelectionDialogs, KeepOnlyAContinuousAnimation) {
  // The animations are locals of the test and the dialogs only get pointers to them, so they are
  // declared outside the loops and outlive each dialog's use.
  KR_DS_ContinuousPedAnimation l_cContinuous(100, 10, 1, 0.1);
  KR_DS_HybridAnimation l_cHybrid(100, 10, 1, 0.1);
  KR_DS_PedAnimation l_cTokenGame(100, 10, KR_ANIM_STEP_SINGLE);
  for (const SelectionCase& l_rKind : SELECTIONS) {
    SCOPED_TRACE(l_rKind.m_pchWhat);
    // Each pair holds the animation passed in and the one GetAnimation must return. Null and the
    // token game both give null, while the hybrid animation is kept because it is also a
    // continuous one.
    const std::pair<KR_DS_Animation*, KR_DS_ContinuousPedAnimation*> l_aCases[] = {
        {nullptr, nullptr}, {&l_cTokenGame, nullptr}, {&l_cContinuous, &l_cContinuous}, {&l_cHybrid, &l_cHybrid}};
    for (const auto& l_rCase : l_aCases) {
      KR_DLG_SimulationSelection* l_pcDialog = l_rKind.m_fMake(l_rCase.first);
      EXPECT_EQ(l_rCase.second, l_pcDialog->GetAnimation());
      // The status line starts as fifty blanks, already in red, whether or not an animation was
      // accepted.
      EXPECT_EQ(wxString(wxT(' '), 50), l_pcDialog->GetStatusText()->GetLabel());
      EXPECT_EQ(*wxRED, l_pcDialog->GetStatusText()->GetForegroundColour());
      EXPECT_TRUE(l_pcDialog->FindWindow(KR_DLG_SimulationSelection::ID_ADD_COLUMN));
      l_pcDialog->Destroy();
    }
  }
}

TEST(SelectionDialogs, OkAndCancelCloseAddColumnNever) {
  KR_DS_ContinuousPedAnimation l_cContinuous(100, 10, 1, 0.1);
  for (const SelectionCase& l_rKind : SELECTIONS) {
    SCOPED_TRACE(l_rKind.m_pchWhat);
    for (int l_nButton : {int(wxID_OK), int(wxID_CANCEL)}) {
      SCOPED_TRACE(l_nButton);
      // Modally: "Add Column" first, which must leave the loop running, then the button.
      korvel_test::PushDialogAction([l_nButton](wxDialog* p_pcDialog) {
        EXPECT_TRUE(widgets_test::Press(p_pcDialog, KR_DLG_SimulationSelection::ID_ADD_COLUMN));
        EXPECT_TRUE(p_pcDialog->IsModal());
        EXPECT_TRUE(p_pcDialog->IsShown());
        EXPECT_TRUE(widgets_test::Press(p_pcDialog, l_nButton));
      });
      // The same dialog object goes through both runs, first modal and then merely shown, so it
      // must stay usable after ShowModal has returned.
      KR_DLG_SimulationSelection* l_pcDialog = l_rKind.m_fMake(&l_cContinuous);
      EXPECT_EQ(l_nButton, l_pcDialog->ShowModal());
      // Shown without a modal loop: the code is kept and the dialog hides.
      l_pcDialog->Show();
      ASSERT_TRUE(widgets_test::Press(l_pcDialog, KR_DLG_SimulationSelection::ID_ADD_COLUMN));
      EXPECT_TRUE(l_pcDialog->IsShown());
      ASSERT_TRUE(widgets_test::Press(l_pcDialog, l_nButton));
      EXPECT_EQ(l_nButton, l_pcDialog->GetReturnCode());
      EXPECT_FALSE(l_pcDialog->IsShown());
      EXPECT_EQ(&l_cContinuous, l_pcDialog->GetAnimation());
      l_pcDialog->Destroy();
    }
  }
}

// No animation is needed for the layout, so both dialogs get null. Only the height is compared for
// the parameter dialog, whose width may differ from the best size; for the place dialog it is
// enough that the two sizes differ.
TEST(SelectionDialogs, TheParameterDialogFitsItsRowThePlaceDialogKeepsTheDefaultSize) {
  KR_DLG_SimulationSelection* l_pcParameters = SELECTIONS[0].m_fMake(nullptr);
  KR_DLG_SimulationSelection* l_pcPlaces = SELECTIONS[1].m_fMake(nullptr);
  EXPECT_EQ(l_pcParameters->GetBestSize().GetHeight(), l_pcParameters->GetSize().GetHeight());
  EXPECT_NE(l_pcPlaces->GetBestSize(), l_pcPlaces->GetSize());
  l_pcParameters->Destroy();
  l_pcPlaces->Destroy();
}
