// The rate-function assistant on a small stochastic net: what its lists offer, how an entry
// goes into the formula, what OK and Cancel hand back, and the openers putting the formula
// into the cell it came from.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/tipwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DeclarationNets.h"
#include "GuiFixtures.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/KR_DLG_StFunctionAssistent.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StFunctionList.h"

namespace {

using Strings = std::vector<std::string>;
using Assistent = KR_DLG_StFunctionAssistent;

// Turns wx strings into UTF-8 so that whole lists can be compared with plain string literals in
// one check, and a mismatch prints readable text.
Strings Texts(const std::vector<wxString>& p_v) {
  Strings l_v;
  for (const wxString& l_s : p_v) l_v.push_back(l_s.utf8_string());
  return l_v;
}

std::string ColumnTitle(wxListCtrl* p_pcList) {
  // The mask goes in before GetColumn(), because wxListCtrl fills in only the fields that the mask
  // asks for; without it the title would come back empty.
  wxListItem l_cItem;
  l_cItem.SetMask(wxLIST_MASK_TEXT);
  p_pcList->GetColumn(0, l_cItem);
  return l_cItem.GetText().utf8_string();
}

// The tips a check showed hold the mouse until closed; a window going away under one would
// leave the capture dangling.
int CloseTips(wxWindow* p_pcWindow) {
  // Only tips still on show are closed and counted. The result therefore says how many tips were
  // open at this call, which the check tests use as proof that a formula was or was not confirmed.
  int l_nClosed = 0;
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren())
    if (auto* l_pcTip = dynamic_cast<wxTipWindow*>(l_pcChild); l_pcTip && l_pcTip->IsShown()) {
      l_pcTip->Close();
      ++l_nClosed;
    }
  return l_nClosed;
}

// Activates the entry as a double click or Enter would.
void Activate(KR_DLG_StFunctionAssistent_ListCtrl* p_pcList, const wxString& p_sEntry) {
  // The search starts before the first item and takes a whole match, so the entry has to be
  // spelled as in the list, spaces included. A failed ASSERT leaves only this helper; the calling
  // test goes on and then also fails on the unchanged field.
  const long l_nItem = p_pcList->FindItem(-1, p_sEntry);
  ASSERT_NE(-1, l_nItem) << p_sEntry.utf8_string();
  // The event is built by hand and names the entry only by its index. ProcessWindowEvent() runs
  // the handlers before it returns, so the caller can read the formula field straight afterwards.
  wxListEvent l_cEvent(wxEVT_LIST_ITEM_ACTIVATED, p_pcList->GetId());
  l_cEvent.m_itemIndex = l_nItem;
  l_cEvent.SetEventObject(p_pcList);
  p_pcList->ProcessWindowEvent(l_cEvent);
}

// The 24 templates in the order the function list shows them. One test compares them with the
// whole list, the coloured one with the part after its own three entries, so order and inner
// spaces matter. A template added to the assistant has to be added here at the same position.
const Strings g_vTemplates = {
    "MassAction( . )", "MichaelisMenten( , )", "linlog( . )", "nlinlog( . )", "BinomialCoefficient( . , . )",
    "LigandBindingPotential( . , . )", "acos( . )", "asin( . )", "atan( . )", "ceil( . )", "cos( . )", "exp( . )",
    "floor( . )", "log( . )", "log10( . )", "sin( . )", "sqr( . )", "sqrt( . )", "tan( . )", "abs( . )", "-( . )",
    "pow( . , . )", "min( . , . )", "max( . , . )"};

// Places P1 and P2 feed the transitions t0 and t1, P2 through a modifier edge that comes
// first; the net has the constants k1, k2 and the look-up table T.
class FunctionAssistant : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fetching the messages also empties the record. Dropping the result here keeps messages of an
    // earlier test out of the checks below.
    widgets_test::Messages();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    // P1 is made before P2, while the edges below are made the other way round. The list test can
    // thus tell edge order from the order in which the places were made.
    KR_DS_Node* l_pcP1 = Named(m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1), wxT("P1"));
    KR_DS_Node* l_pcP2 = Named(m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1), wxT("P2"));
    // The counter gives both the name and the position: m_vTransitions[0] is t0 and
    // m_vTransitions[1] is t1. The tests rely on this when they compare dialog titles.
    for (int l_n = 0; l_n < 2; ++l_n) {
      KR_DS_Node* l_pcTransition =
          Named(m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1), wxString::Format(wxT("t%d"), l_n));
      Edge(wxT("Modifier Edge"), l_pcP2, l_pcTransition);
      Edge(wxT("Edge"), l_pcP1, l_pcTransition);
      m_vTransitions.push_back(l_pcTransition);
    }
    // Constants are elements of a metadata class, whereas the look-up table below is a node. Both
    // end up in the same list of the assistant, the table with an argument slot as "T( . )".
    for (const wxChar* l_pchName : {wxT("k1"), wxT("k2")}) {
      KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
      l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(l_pchName, false);
    }
    Named(m_pcGraph->GetNodeclass(wxT("LookupTable"))->NewElement(1), wxT("T"));
  }
  // gtest calls this before the fixture's members are destroyed, so the dialog is given up while
  // the net it was opened on still exists.
  void TearDown() override { Close(); }
  // May be called at any time and more than once: without a dialog it returns at once, and
  // clearing the pointer makes a second call harmless. The tips have to be closed before the
  // dialog is given up.
  void Close() {
    if (!m_pcAssistent) return;
    CloseTips(m_pcAssistent);
    m_pcAssistent->Destroy();
    m_pcAssistent = nullptr;
  }

  // Hands the node back so that making and naming fit in one expression. The node must already
  // have a "Name" attribute, which is why the coloured tests add one to their node classes before
  // they make nodes.
  static KR_DS_Node* Named(KR_DS_Node* p_pcNode, const wxString& p_sName) {
    p_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return p_pcNode;
  }
  // Joins the nodes through their graphics in subnet 1, the number the nodes were made with, so
  // both ends need a graphic there. The ASSERT requires a void function, and on failure it ends
  // only this helper, not SetUp().
  void Edge(const wxString& p_sClass, KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget) {
    ASSERT_NE(nullptr, m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, p_pcSource->GetGraphicInSubnet(1),
                                                                       p_pcTarget->GetGraphicInSubnet(1)));
  }
  // Replaces an assistant left from an earlier call, so a loop can open one per case. It is always
  // opened for t0, whose pre-places are P2 and P1. The dialog is only constructed here and not run
  // modally; the tests press its buttons themselves.
  Assistent* Open(const wxString& p_sFormula) {
    Close();
    m_pcAssistent = new Assistent(m_vTransitions[0], p_sFormula, nullptr);
    return m_pcAssistent;
  }

  // Declared before the graph, which is built with a pointer to it. Members are destroyed in
  // reverse order, so the net class outlives the graph; swapping the two declarations would break
  // that.
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::vector<KR_DS_Node*> m_vTransitions;
  // Null whenever no assistant is open; Open() and Close() are the two places that change it.
  Assistent* m_pcAssistent = nullptr;
};

}  // namespace

TEST_F(FunctionAssistant, ListsOfferPrePlacesConstantsTablesAndTemplates) {
  Open(wxString());
  EXPECT_EQ(wxT("Function assistant (t0)"), m_pcAssistent->GetTitle());
  KR_DLG_StFunctionAssistent_ListCtrl* l_pcPre = m_pcAssistent->GetPrePlaceList();
  EXPECT_EQ("Pre-places", ColumnTitle(l_pcPre));
  ASSERT_EQ((Strings{"P2", "P1"}), Texts(l_pcPre->GetEntries())) << "one entry per edge, in edge order";
  // Item 0 is P2, the place at the modifier edge. The style thus follows the kind of edge: P1,
  // reached through an ordinary edge, stays upright.
  EXPECT_EQ(wxFONTSTYLE_ITALIC, l_pcPre->GetItemFont(0).GetStyle()) << "the modifier edge's place";
  EXPECT_EQ(wxFONTSTYLE_NORMAL, l_pcPre->GetItemFont(1).GetStyle());
  EXPECT_GE(l_pcPre->GetColumnWidth(0), 180);

  EXPECT_EQ("Constants", ColumnTitle(m_pcAssistent->GetParameterList()));
  EXPECT_EQ((Strings{"k1", "k2", "T( . )"}), Texts(m_pcAssistent->GetParameterList()->GetEntries()));
  EXPECT_EQ("Function", ColumnTitle(m_pcAssistent->GetFunctionList()));
  EXPECT_EQ(g_vTemplates, Texts(m_pcAssistent->GetFunctionList()->GetEntries()));
  EXPECT_EQ(wxT(""), m_pcAssistent->GetFormulaField()->GetValue());
}

TEST_F(FunctionAssistant, ColouredNetsOfferParametersAndTheColouredTemplatesFirst) {
  // This test builds a net of its own, so the fixture's stochastic net and Open() play no part.
  // The dialog stays in a local variable that TearDown() does not know of, hence the CloseTips()
  // and Destroy() at the end.
  gui_test::NamedGraph l_cGraph(KR_DS_COLSPN_CLASS);
  KR_DS_Nodeclass* l_pcTransitions = l_cGraph.AddNodes(wxT("Transition"));
  KR_DS_Nodeclass* l_pcParameters = l_cGraph.AddNodes(KR_DS_PARAM);
  for (KR_DS_Nodeclass* l_pcClass : {l_pcTransitions, l_pcParameters})
    l_pcClass->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  KR_DS_Node* l_pcTransition = Named(l_pcTransitions->NewElement(1), wxT("ct"));
  Named(l_pcParameters->NewElement(1), wxT("rate"));
  auto* l_pcAssistent = new Assistent(l_pcTransition, wxT("1"), nullptr);
  EXPECT_EQ("Parameter", ColumnTitle(l_pcAssistent->GetParameterList()));
  EXPECT_EQ((Strings{"rate"}), Texts(l_pcAssistent->GetParameterList()->GetEntries()));
  // The three coloured templates come first and the 24 common ones follow unchanged, 27 entries in
  // all.
  Strings l_vExpected = {"#(_PrePlaces)", "Move2DGrid(_X,_Y,_GridMin,_GridMax,_Param)",
                         "CountXY(_X,_Y,_X0,_Xn,_Y0,_Yn)"};
  l_vExpected.insert(l_vExpected.end(), g_vTemplates.begin(), g_vTemplates.end());
  EXPECT_EQ(l_vExpected, Texts(l_pcAssistent->GetFunctionList()->GetEntries()));
  // The transition was made without edges, so there is no pre-place to offer.
  EXPECT_TRUE(l_pcAssistent->GetPrePlaceList()->GetEntries().empty());
  // The coloured check needs the net's declarations; without them it shows nothing.
  EXPECT_TRUE(l_pcAssistent->FindWindow(Assistent::ID_CHECK)->IsEnabled());
  ASSERT_TRUE(widgets_test::Press(l_pcAssistent, Assistent::ID_CHECK));
  EXPECT_TRUE(widgets_test::Messages().empty());
  EXPECT_EQ(0, CloseTips(l_pcAssistent));
  l_pcAssistent->Destroy();
}

// In a coloured stochastic net the check reads the formula as a coloured rate function: its
// place sums and colour references against the transition's pre-places and the declarations.
TEST_F(FunctionAssistant, ColouredRateFunctionsGetTheColouredCheck) {
  gui_test::NamedGraph l_cGraph(KR_DS_COLSPN_CLASS);
  // The declarations give colour set C with the colours a and b and a variable x over C. With
  // them, p[x] names the tokens of place p that have the colour x.
  ASSERT_TRUE(korvel_test::FillAllDeclarations(l_cGraph.Get(), wxT("colorset: C | enum | a,b\nvariable: x | C")));
  KR_DS_Nodeclass* l_pcTransitions = l_cGraph.AddNodes(wxT("Transition"));
  KR_DS_Nodeclass* l_pcPlaces = l_cGraph.AddNodes(wxT("Place"));
  for (KR_DS_Nodeclass* l_pcClass : {l_pcTransitions, l_pcPlaces})
    l_pcClass->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  l_pcPlaces->AddAttribute(new KR_DS_TextAttribute(KR_DS_CPN_COLORSETNAME, wxT("C")));
  KR_DS_Node* l_pcTransition = Named(l_pcTransitions->NewElement(1), wxT("ct"));
  KR_DS_Node* l_pcPlace = Named(l_pcPlaces->NewElement(1), wxT("p"));
  // The edge is made without graphics and gets its ends afterwards. The direction matters: place
  // first, transition second makes p a pre-place of ct, and the formulas are checked against the
  // pre-places.
  KR_DS_Edge* l_pcEdge = l_cGraph.AddEdges(wxT("Edge"))->NewElement(1, nullptr, nullptr);
  l_pcEdge->SetNodes(l_pcPlace, l_pcTransition);
  // Two formulas are accepted and two refused: q[x] because the net has no place q, and p[x
  // because its bracket is never closed.
  const struct {
    const char* m_pchFormula;
    const char* m_pchTip;      // shown when correct
    const char* m_pchMessage;  // shown when refused
  } l_aCases[] = {
      {"MassAction(2)*p[x]", "The formula \"MassAction(2)*p[x]\" is correct.", ""},
      {"#(p)", "The formula \"#(p)\" is correct.", ""},
      {"q[x]", "", "Error: The formula \"q[x]\" is incorrect. \n\nOccured problems:\n\n"},
      {"p[x", "", "Error: The formula \"p[x\" is incorrect. \n\nOccured problems:\n\n"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchFormula);
    auto* l_pcAssistent = new Assistent(l_pcTransition, wxString::FromUTF8(l_rCase.m_pchFormula), nullptr);
    ASSERT_TRUE(widgets_test::Press(l_pcAssistent, Assistent::ID_CHECK));
    const std::string l_sMessage = l_rCase.m_pchMessage;
    // The whole message is compared, not just its start. For both refused formulas it therefore
    // has to end right after the heading and its two line breaks.
    EXPECT_EQ(widgets_test::Messages(), l_sMessage.empty() ? Strings{} : Strings{l_sMessage});
    // Tip and message exclude each other here: an accepted formula gives one tip and no message, a
    // refused one a message and no tip.
    EXPECT_EQ(CloseTips(l_pcAssistent), l_sMessage.empty() ? 1 : 0);
    EXPECT_EQ(l_pcAssistent->GetFormulaField()->GetValue(), wxString::FromUTF8(l_rCase.m_pchFormula));
    l_pcAssistent->Destroy();
  }
}

// An entry replaces the selection, or goes in at the cursor; the rest of the text stays.
TEST_F(FunctionAssistant, ActivatedEntriesGoInAtTheCursorOrOverTheSelection) {
  // Positions count characters from 0. In "a+b" the cursor at 2 stands before b, so k1 gives
  // "a+k1b"; the selection 2 to 3 covers b, so P2 gives "a+P2". With -1 the field keeps the full
  // selection it opened with, and "2*" is replaced as a whole.
  struct Case {
    const wxChar* m_pchInitial;
    long m_nFrom, m_nTo;  // the selection; equal for a bare cursor, -1 for "keep what opening selected"
    const wxChar* m_pchEntry;
    const char* m_pchResult;
  } const l_aCases[] = {
      {wxT("2*"), 2, 2, wxT("MassAction( . )"), "2*MassAction( . )"},
      {wxT("2*"), -1, -1, wxT("MassAction( . )"), "MassAction( . )"},  // opened fully selected
      {wxT(""), -1, -1, wxT("P1"), "P1"},
      {wxT("a+b"), 2, 2, wxT("k1"), "a+k1b"},
      {wxT("a+b"), 0, 0, wxT("T( . )"), "T( . )a+b"},
      {wxT("a+b"), 2, 3, wxT("P2"), "a+P2"},
      {wxT("x*(y)"), 3, 4, wxT("min( . , . )"), "x*(min( . , . ))"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchResult);
    Open(l_rCase.m_pchInitial);
    wxTextCtrl* l_pcField = m_pcAssistent->GetFormulaField();
    // This has to come after Open(), since opening the dialog makes a selection of its own that
    // would override an earlier one.
    if (l_rCase.m_nFrom >= 0) {
      l_pcField->SetSelection(l_rCase.m_nFrom, l_rCase.m_nTo);
      if (l_rCase.m_nFrom == l_rCase.m_nTo) l_pcField->SetInsertionPoint(l_rCase.m_nFrom);
    }
    // The lists are tried in turn, and the loop stops at the first one that has the entry, so a
    // case activates one entry at most. If no list had it, the field would stay as it was and the
    // comparison below would fail.
    for (KR_DLG_StFunctionAssistent_ListCtrl* l_pcList :
         {m_pcAssistent->GetPrePlaceList(), m_pcAssistent->GetParameterList(), m_pcAssistent->GetFunctionList()})
      if (l_pcList->FindItem(-1, l_rCase.m_pchEntry) != -1) {
        Activate(l_pcList, l_rCase.m_pchEntry);
        break;
      }
    EXPECT_EQ(l_rCase.m_pchResult, l_pcField->GetValue().utf8_string());
    EXPECT_EQ(wxString(l_rCase.m_pchInitial), m_pcAssistent->GetFormula()) << "nothing handed back before OK";
  }
}

TEST_F(FunctionAssistant, OkHandsBackTheFieldAndCancelTheInitialText) {
  // Both buttons go through the same steps, so the formula handed back can differ only because of
  // the button.
  for (int l_nButton : {wxID_OK, wxID_CANCEL}) {
    SCOPED_TRACE(l_nButton);
    Open(wxT("MassAction(k1)"));
    EXPECT_EQ(wxT("MassAction(k1)"), m_pcAssistent->GetFormulaField()->GetStringSelection()) << "shown selected";
    // This changes the field alone. GetFormula() still gives the opening text until OK takes the
    // field over, so OK yields k2 and Cancel k1.
    m_pcAssistent->GetFormulaField()->SetValue(wxT("MassAction(k2)"));
    ASSERT_TRUE(widgets_test::Press(m_pcAssistent, l_nButton));
    EXPECT_EQ(l_nButton, m_pcAssistent->GetReturnCode());
    EXPECT_EQ(l_nButton == wxID_OK ? wxT("MassAction(k2)") : wxT("MassAction(k1)"), m_pcAssistent->GetFormula());
  }
}

// The check leaves the field alone and tells what it found: a refusal, the places the formula
// leaves unused, or nothing but the tip.
TEST_F(FunctionAssistant, CheckReportsRefusalsAndUnusedPlaces) {
  // Both formulas are correct and differ in whether they name P2, the modifier place. P1 is named
  // in neither, yet no message mentions it, as it hangs on an ordinary edge.
  struct Case {
    const wxChar* m_pchFormula;
    Strings m_vMessages;
  } const l_aCases[] = {
      {wxT("MassAction(k1)*P2"), {}},
      {wxT("MassAction(k1)"),
       {"Consistence checking: The formula has unused modifier places: \n P2\n"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchFormula).utf8_string());
    Open(l_rCase.m_pchFormula);
    ASSERT_TRUE(widgets_test::Press(m_pcAssistent, Assistent::ID_CHECK));
    EXPECT_EQ(l_rCase.m_vMessages, widgets_test::Messages());
    EXPECT_EQ(wxString(l_rCase.m_pchFormula), m_pcAssistent->GetFormulaField()->GetValue());
    // The tip also appears in the case with the message: an unused modifier place is a remark on a
    // correct formula, not a refusal.
    EXPECT_EQ(1, CloseTips(m_pcAssistent)) << "a correct formula is confirmed in a tip";
  }
  Open(wxT("MassAction(k1"));
  ASSERT_TRUE(widgets_test::Press(m_pcAssistent, Assistent::ID_CHECK));
  // The messages are kept in a variable because fetching them empties the record, and both their
  // number and their text are needed. The number is asserted first, so that reading element 0 is
  // valid.
  Strings l_vShown = widgets_test::Messages();
  EXPECT_EQ(0, CloseTips(m_pcAssistent));
  ASSERT_EQ(1u, l_vShown.size());
  // Only the beginning of the message is fixed here; the list of problems that follows the heading
  // may read as it likes.
  EXPECT_EQ(0u, l_vShown[0].find("Error: The formula \"MassAction(k1\" is incorrect. \n\nOccured problems:\n\n"))
      << l_vShown[0];
}

namespace {

// Runs the next modal dialog for real: once its loop runs, the action types into the assistant
// and presses one of its buttons.
void RunAssistantWith(const wxString& p_sTyped, int p_nButton) {
  // Call this before pressing the button that opens the assistant, because that press returns only
  // when the dialog has closed. The queued wxID_NONE is what lets the next dialog run its own loop
  // instead of being answered at once.
  korvel_test::PushDialogAnswer(wxID_NONE);
  // CallAfter() only queues the action; it runs once an event loop handles pending events, here
  // the loop of the modal dialog. By then this function has returned, so text and button are
  // captured by value.
  wxTheApp->CallAfter([p_sTyped, p_nButton]() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcAssistent = dynamic_cast<Assistent*>(l_pcWindow)) {
        // An assistant that is not running modally is passed over, such as one that an earlier run
        // has already ended but that is still in the window list.
        if (!l_pcAssistent->IsModal()) continue;
        l_pcAssistent->GetFormulaField()->SetValue(p_sTyped);
        // The press ends the modal dialog, so the action returns right away and does not go on
        // walking the list of top-level windows.
        widgets_test::Press(l_pcAssistent, p_nButton);
        return;
      }
    // Recorded as a failure, since otherwise a button that opened some other dialog would go
    // unnoticed here.
    ADD_FAILURE() << "no assistant is open";
  });
}

}  // namespace

TEST_F(FunctionAssistant, FunctionOverviewPutsTheFormulaIntoTheCurrentCellOnOk) {
  auto* l_pcOverview = new KR_DLG_StFunctionOverview(wxT("Transition"), nullptr, wxT("Function overview"),
                                                     wxDEFAULT_DIALOG_STYLE, m_pcGraph.get());
  wxGrid* l_pcGrid = l_pcOverview->GetGrid();
  // One row for each of the two transitions, t0 in row 0 and t1 in row 1.
  ASSERT_EQ(2, l_pcGrid->GetNumberRows());
  // The grid cursor decides where the formula goes and which transition the assistant is opened
  // for. Row 1 is chosen so that a fixed use of the first row would show up.
  l_pcGrid->SetGridCursor(1, 0);
  const wxString l_sBefore = l_pcGrid->GetCellValue(1, 0);
  // Empties the record of shown dialogs, so that the count of two further down covers just the two
  // runs of this test.
  korvel_test::TakeShownDialogs();
  // Cancel comes first, while the cell still has its old text; after an OK with the same formula,
  // a cell wrongly written by Cancel could not be told apart.
  RunAssistantWith(wxT("MassAction(k2)"), wxID_CANCEL);
  ASSERT_TRUE(widgets_test::Press(l_pcOverview, KR_DLG_StFunctionOverview::ID_ASSISTANT));
  EXPECT_EQ(l_sBefore, l_pcGrid->GetCellValue(1, 0));
  RunAssistantWith(wxT("MassAction(k2)"), wxID_OK);
  ASSERT_TRUE(widgets_test::Press(l_pcOverview, KR_DLG_StFunctionOverview::ID_ASSISTANT));
  EXPECT_EQ(wxT("MassAction(k2)"), l_pcGrid->GetCellValue(1, 0));
  // The text saved from row 1 also serves for row 0, because both transitions start with the same
  // formula.
  EXPECT_EQ(l_sBefore, l_pcGrid->GetCellValue(0, 0));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(2u, l_vShown.size());
  EXPECT_EQ("Function assistant (t1)", l_vShown[1].title);
  // Nothing reached the net: the overview's own OK writes it.
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(m_vTransitions[1]->GetAttribute(wxT("FunctionList")));
  // The transition's own function list still has the old text, although the grid cell already
  // shows the new one.
  EXPECT_EQ(l_sBefore, l_pcList->GetCell(0, 1));
  l_pcOverview->Destroy();
}

TEST_F(FunctionAssistant, FunctionListWidgetPutsTheFormulaIntoItsRowOnOk) {
  const wxString l_sKey = wxT("test|assistant");
  // The key is registered with the core, which all tests in the process share. That is why the
  // last line of this test registers null for it again.
  KR_Core::Instance()->RegisterDialogWidget(l_sKey, new KR_WDG_StFunctionList(wxT("Function")));
  KR_DialogAttributeMap l_mAttributes{{l_sKey, {m_vTransitions[0]->GetAttribute(wxT("FunctionList"))}}};
  auto* l_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false);
  ASSERT_TRUE(l_pcDialog->ShowDialogAttributes(&l_mAttributes));
  KR_WDG_StFunctionList* l_pcWidget = nullptr;
  // The dialog is searched for the widget it really uses, rather than working on the object
  // registered above. Its grid and its button id belong to the widget found here.
  for (KR_WDG_DialogBase* l_pcBase : l_pcDialog->GetWidgets())
    if (auto* l_pcTyped = dynamic_cast<KR_WDG_StFunctionList*>(l_pcBase)) l_pcWidget = l_pcTyped;
  ASSERT_NE(nullptr, l_pcWidget);
  wxGrid* l_pcGrid = l_pcWidget->GetGrid();
  // In this grid the formula is in column 1, unlike the overview, where it is in column 0.
  const wxString l_sBefore = l_pcGrid->GetCellValue(0, 1);
  korvel_test::TakeShownDialogs();
  RunAssistantWith(wxT("2*MassAction(k1)"), wxID_CANCEL);
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, l_pcWidget->AssistantId()));
  EXPECT_EQ(l_sBefore, l_pcGrid->GetCellValue(0, 1));
  RunAssistantWith(wxT("2*MassAction(k1)"), wxID_OK);
  ASSERT_TRUE(widgets_test::Press(l_pcDialog, l_pcWidget->AssistantId()));
  EXPECT_EQ(wxT("2*MassAction(k1)"), l_pcGrid->GetCellValue(0, 1));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(2u, l_vShown.size());
  // The widget was given the function list of m_vTransitions[0], so the assistant has to name t0
  // as its transition.
  EXPECT_EQ("Function assistant (t0)", l_vShown[0].title);
  while (l_pcDialog->GetEventHandler() != l_pcDialog) l_pcDialog->PopEventHandler(false);
  // By now the loop above has popped the handlers pushed onto the dialog, since wx wants a
  // window's handler stack back to the window itself before it is deleted. Passing false there
  // leaves the handlers undeleted.
  delete l_pcDialog;
  KR_Core::Instance()->RegisterDialogWidget(l_sKey, nullptr);
}
