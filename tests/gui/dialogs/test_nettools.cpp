// The net tools' dialogs on an opened net: sort, the duplicate and merge pickers, and the net
// check, with the view's commands that run them.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <vector>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "ViewFixture.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/dialogs/KR_DLG_ConvertElements.h"
#include "kr_gui/dialogs/KR_DLG_DuplicateNodes.h"
#include "kr_gui/dialogs/KR_DLG_SortNodes.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"

namespace {

// Helpers that read back the two sides of a tool: the rows a dialog lists, and the names and IDs
// the graph holds. Comparing them separately shows whether a change has only reached the dialog or
// has been applied to the net.
class NetToolsView : public ViewTest {
 protected:
  // Returns one column from top to bottom. Column 0 holds the names in these tests, and the
  // pickers put their counts in column 1.
  std::vector<wxString> Rows(wxListCtrl* p_pcList, int p_nColumn = 0) {
    std::vector<wxString> l_vRows;
    for (long l_nRow = 0; l_nRow < p_pcList->GetItemCount(); ++l_nRow)
      l_vRows.push_back(p_pcList->GetItemText(l_nRow, p_nColumn));
    return l_vRows;
  }
  // The names come in the order of the class's own element list, which is what a sort rearranges,
  // and not in the order of some dialog's rows.
  std::vector<wxString> PlaceNames() {
    std::vector<wxString> l_vNames;
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
      l_vNames.push_back(l_pcNode->GetAttribute(wxT("Name"))->GetValueString());
    return l_vNames;
  }
  wxString IdOf(const wxString& p_sName) {
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
      if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == p_sName)
        return l_pcNode->GetAttribute(wxT("ID"))->GetValueString();
    return wxT("<none>");
  }
};

}  // namespace

TEST_F(NetToolsView, TheViewOffersItsTools) {
  Open();
  for (int l_nId : {KR_ID_SORT_NODES, KR_ID_CHECK_NET}) {
    SCOPED_TRACE(l_nId);
    EXPECT_TRUE(Enabled(l_nId));
  }
  // With nothing selected the pickers choose the nodes; the test's answer cancels them.
  m_pcView->SelectAll(false);
  EXPECT_TRUE(Enabled(KR_ID_DUPLICATE_LOGICAL));
  // Empties the record of shown dialogs, so that the titles collected below come from the four
  // commands alone.
  korvel_test::TakeShownDialogs();
  korvel_test::LogCapture l_cLog;
  for (int l_nId : {KR_ID_DUPLICATE_LOGICAL, KR_ID_MERGE_LOGICAL, KR_ID_SORT_NODES,
                    KR_ID_CHECK_NET})
    Command(l_nId);
  std::vector<std::string> l_vTitles;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    l_vTitles.push_back(l_rShown.title);
  // The list is compared whole and in order, so each command must open exactly one dialog, and
  // cancelling it must not bring up a further message.
  EXPECT_EQ(l_vTitles, (std::vector<std::string>{"Duplicate Nodes", "Merge Nodes", "Sort Nodes",
                                                 "Check a net"}));
  // A cancelled picker leaves the net alone and logs nothing.
  EXPECT_FALSE(l_cLog.Contains("logical nodes"));
  EXPECT_FALSE(m_pcDoc->IsModified());
}

TEST_F(NetToolsView, SortDialogAppliesAHandOrderAndTheChosenSort) {
  Open();
  // The dialog is built on the stack and never shown; the test drives it through its methods and
  // controls.
  KR_DLG_SortNodes l_cDialog(m_pcGraph, nullptr, wxT("Sort Nodes"));
  ASSERT_NE(l_cDialog.GetClassBox(), nullptr);
  EXPECT_EQ(l_cDialog.GetClassBox()->GetString(0), wxT("Place"));
  EXPECT_EQ(l_cDialog.GetClassBox()->GetString(1), wxT("Transition"));
  wxListCtrl* l_pcList = l_cDialog.GetList();
  const std::vector<wxString> l_vLoaded = {wxT("ready"), wxT("made"), wxT("buffer"), wxT("free"),
                                           wxT("consumed")};
  EXPECT_EQ(Rows(l_pcList), l_vLoaded);

  // The arrow keys stop at the ends without marking a hand order.
  l_pcList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Row 0 has nothing above it, so the move up is refused. The move down succeeds, leaves the
  // selection on row 1 and keeps the sort key at "ID".
  EXPECT_FALSE(l_cDialog.MoveSelected(true));
  EXPECT_FALSE(l_cDialog.HasHandOrder());
  EXPECT_TRUE(l_cDialog.MoveSelected(false));
  EXPECT_EQ(l_cDialog.GetKeyBox()->GetStringSelection(), wxT("ID"));
  EXPECT_EQ(l_pcList->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);

  // The third row dragged to the top, then applied descending.
  l_cDialog.DragRow(2, 0);
  // The drag switches the key to "Manual" by itself, without the test touching the key box.
  EXPECT_EQ(l_cDialog.GetKeyBox()->GetStringSelection(), wxT("Manual"));
  EXPECT_EQ(Rows(l_pcList), (std::vector<wxString>{wxT("buffer"), wxT("made"), wxT("ready"),
                                                   wxT("free"), wxT("consumed")}));
  // Entry 1 of the direction box is descending and entry 0, used further down, is ascending.
  l_cDialog.GetDirectionBox()->SetSelection(1);
  // Applying a hand order does two things: the places get their row numbers as IDs, and the
  // class's list is then sorted in the chosen direction. This also uses up the hand order.
  l_cDialog.DoApply();
  EXPECT_FALSE(l_cDialog.HasHandOrder());
  // The rows were buffer, made, ready, free, consumed, counted from 0, so buffer gets 0, ready 2
  // and consumed 4. The descending direction does not affect these numbers.
  EXPECT_EQ(IdOf(wxT("buffer")), wxT("0"));
  EXPECT_EQ(IdOf(wxT("ready")), wxT("2"));
  EXPECT_EQ(IdOf(wxT("consumed")), wxT("4"));
  // Descending by the new IDs 4, 3, 2, 1, 0, which is the list of rows read from the bottom up.
  EXPECT_EQ(PlaceNames(), (std::vector<wxString>{wxT("consumed"), wxT("free"), wxT("ready"),
                                                 wxT("made"), wxT("buffer")}));
  EXPECT_TRUE(m_pcDoc->IsModified());

  // By name, ascending; the IDs stay.
  l_cDialog.GetKeyBox()->SetStringSelection(wxT("Name"));
  l_cDialog.GetDirectionBox()->SetSelection(0);
  l_cDialog.DoApply();
  EXPECT_EQ(PlaceNames(), (std::vector<wxString>{wxT("buffer"), wxT("consumed"), wxT("free"),
                                                 wxT("made"), wxT("ready")}));
  EXPECT_EQ(IdOf(wxT("buffer")), wxT("0"));

  // Another class forgets moves made by hand.
  l_cDialog.DragRow(4, 0);
  EXPECT_TRUE(l_cDialog.HasHandOrder());
  l_cDialog.GetClassBox()->SetSelection(1);
  // Setting a selection in code sends no event in wxWidgets, so the radio box event is sent by
  // hand to make the dialog load the other class.
  wxCommandEvent l_cRadio(wxEVT_RADIOBOX, 1);
  l_cDialog.GetEventHandler()->ProcessEvent(l_cRadio);
  EXPECT_FALSE(l_cDialog.HasHandOrder());
  // The list now shows the three transitions in place of the five places.
  EXPECT_EQ(Rows(l_pcList).size(), 3u);
}

TEST_F(NetToolsView, PickersListLogicalGraphicsAndHandThemToTheView) {
  Open();
  // Builds a place with three arcs, more than the file's own places have, by drawing three
  // transitions at heights 900, 1000 and 1100 and an edge to each.
  KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), 1000, 1000);
  std::vector<KR_Graphic*> l_vTransitions;
  for (int i = 0; i < 3; ++i) l_vTransitions.push_back(ClickNode(wxT("Transition"), 1200, 900 + 100 * i));
  ASSERT_NE(l_pcPlace, nullptr);
  // The new place gets a name of its own, so its row can be told apart from those of the file.
  l_pcPlace->GetParent()->GetAttribute(wxT("Name"))->SetValueString(wxT("hub"), false);
  for (KR_Graphic* l_pcTransition : l_vTransitions)
    ASSERT_NE(DragEdge(l_pcPlace, l_pcTransition), nullptr);

  // The picker writes its choice into this list through the pointer. The list must therefore
  // outlive the dialog, and it is what the view's method later receives.
  std::list<KR_Graphic*> l_lPicked;
  KR_DLG_DuplicateNodes l_cDuplicate(m_pcGraph, m_pcView->GetNetnumber(), &l_lPicked, nullptr,
                                     wxT("Duplicate Nodes"));
  EXPECT_EQ(l_cDuplicate.GetThresholdLabel()->GetLabel(), wxT("min # of arcs "));
  // The starting minimum of 2 is why "consumed" does not appear in the rows below.
  EXPECT_EQ(l_cDuplicate.GetThreshold()->GetValue(), 2);
  wxListCtrl* l_pcList = l_cDuplicate.GetList();
  // Most arcs first, equal counts by name; "consumed" has a single arc.
  EXPECT_EQ(Rows(l_pcList), (std::vector<wxString>{wxT("hub"), wxT("buffer"), wxT("free"),
                                                   wxT("made"), wxT("ready")}));
  EXPECT_EQ(Rows(l_pcList, 1), (std::vector<wxString>{wxT("3"), wxT("2"), wxT("2"), wxT("2"),
                                                      wxT("2")}));
  // A minimum of 0 lets every place in: the five of the file and the hub.
  l_cDuplicate.LoadData(wxT("Place"), 0);
  EXPECT_EQ(Rows(l_pcList).size(), 6u);
  // Nothing picked: every row is taken.
  l_cDuplicate.DoApply();
  EXPECT_EQ(l_lPicked.size(), 6u);
  // With a minimum of 3 only the hub is left. The result must hold it alone, so DoApply replaces
  // the six graphics picked before and does not add to them.
  l_cDuplicate.LoadData(wxT("Place"), 3);
  l_cDuplicate.DoApply();
  ASSERT_EQ(l_lPicked, std::list<KR_Graphic*>{l_pcPlace});

  korvel_test::LogCapture l_cLog;
  // The dialog only picks; the view changes the net. The hub has three arcs and ends up with three
  // graphics that all belong to the same node.
  m_pcView->DoDuplicateNodes(l_lPicked);
  EXPECT_TRUE(l_cLog.Contains("Duplicated into 3 logical nodes."));
  ASSERT_EQ(l_pcPlace->GetParent()->GetGraphics()->size(), 3u);

  std::list<KR_Graphic*> l_lMerge;
  KR_DLG_MergeNodes l_cMerge(m_pcGraph, m_pcView->GetNetnumber(), &l_lMerge, nullptr,
                             wxT("Merge Nodes"));
  EXPECT_EQ(l_cMerge.GetThresholdLabel()->GetLabel(), wxT("min # of graphics "));
  // This picker counts graphics where the other counted arcs, so only the hub just duplicated,
  // with three, reaches the minimum.
  EXPECT_EQ(Rows(l_cMerge.GetList()), std::vector<wxString>{wxT("hub")});
  EXPECT_EQ(Rows(l_cMerge.GetList(), 1), std::vector<wxString>{wxT("3")});
  l_cMerge.DoApply();
  m_pcView->DoMergeNodes(l_lMerge);
  EXPECT_TRUE(l_cLog.Contains("Merged 3 logical nodes."));
  // The node is reached through the graphic first drawn, so the test relies on the merge keeping
  // that one and removing the two copies.
  EXPECT_EQ(l_pcPlace->GetParent()->GetGraphics()->size(), 1u);
}

TEST_F(NetToolsView, CheckDialogOffersItsBoxesAndReportsInTheLog) {
  Open();
  KR_DLG_CheckNet l_cDialog(m_pcView, nullptr, wxT("Check a net"));
  ASSERT_NE(l_cDialog.GetSqueezeBox(), nullptr);
  // A plain Petri net has no syntax check.
  EXPECT_EQ(l_cDialog.GetSyntaxBox(), nullptr);
  // These are the starting values: integrity on, repositioning off.
  EXPECT_TRUE(l_cDialog.GetIntegrityBox()->GetValue());
  EXPECT_FALSE(l_cDialog.GetRepositioningBox()->GetValue());

  l_cDialog.GetRepositioningBox()->SetValue(true);
  l_cDialog.GetIntegrityBox()->SetValue(false);
  // SetValue sends no event in wxWidgets, so the click is reported by hand. With integrity off,
  // the dialog then disables the repositioning box but leaves its tick in place.
  wxCommandEvent l_cToggle(wxEVT_CHECKBOX, 3);
  l_cDialog.GetEventHandler()->ProcessEvent(l_cToggle);
  EXPECT_FALSE(l_cDialog.GetRepositioningBox()->IsEnabled());
  EXPECT_TRUE(l_cDialog.GetRepositioningBox()->GetValue());

  // Everything cleared: the header and the summary, nothing changed.
  l_cDialog.GetDuplicatesBox()->SetValue(false);
  l_cDialog.GetSqueezeBox()->SetValue(false);
  {
    // This capture ends with its block, so the messages of the first check cannot satisfy the
    // expectations on the second.
    korvel_test::LogCapture l_cLog;
    // The repositioning box is still ticked but disabled at this point, and the net must stay
    // unmodified all the same.
    l_cDialog.Check();
    EXPECT_TRUE(l_cLog.Contains(" The check results for this net are as follows: \n"));
    EXPECT_TRUE(l_cLog.Contains(" No errors found. \n"));
    EXPECT_FALSE(l_cLog.Contains("squeezed"));
    EXPECT_FALSE(m_pcDoc->IsModified());
  }
  // The default checks on this net: names are unique, and the squeeze finds the numbers of the
  // file without gaps, so the net stays as it was saved.
  l_cDialog.GetDuplicatesBox()->SetValue(true);
  l_cDialog.GetSqueezeBox()->SetValue(true);
  korvel_test::LogCapture l_cLog;
  l_cDialog.Check();
  EXPECT_TRUE(l_cLog.Contains(" All Nodes have unique names.\n"));
  EXPECT_TRUE(l_cLog.Contains(" The net has been squeezed.\n"));
  // The squeeze message appears even though no number changed, so it does not tell whether the net
  // was altered; the modified flag does.
  EXPECT_FALSE(m_pcDoc->IsModified());
}

TEST_F(NetToolsView, ConvertTurnsTheSelectedPlaceIntoTheChosenClass) {
  // This net has both discrete and continuous places, which gives a place another class to be
  // converted into.
  Open("tank_with_valve.hpn");
  // Nothing selected: no dialog, nothing changes.
  m_pcView->SelectAll(false);
  korvel_test::TakeShownDialogs();
  Command(KR_ID_CONVERT);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_FALSE(m_pcDoc->IsModified());

  KR_DS_Node* l_pcOpen = nullptr;
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("open")) l_pcOpen = l_pcNode;
  ASSERT_NE(l_pcOpen, nullptr);
  // The position and the number of arcs are noted beforehand, because the conversion puts a new
  // node in the other class and the old pointer must not be used afterwards.
  double l_nX = 0, l_nY = 0;
  l_pcOpen->GetGraphics()->front()->GetPosXY(&l_nX, &l_nY);
  const size_t l_nArcs = l_pcOpen->GetSourceEdges()->size() + l_pcOpen->GetTargetEdges()->size();
  SelectOnly({l_pcOpen->GetGraphics()->front()});
  {
    // A dialog made only to look at the choices on offer; it is gone before the command opens its
    // own. The choice shows display names, so "Continuous Place" here is the class the graph knows
    // as "Place, Continuous".
    KR_DLG_ConvertElements l_cDialog(m_pcView, nullptr, wxT("Convert To"));
    ASSERT_TRUE(l_cDialog.IsConvertible());
    EXPECT_EQ(l_cDialog.GetTargetChoice()->GetCount(), 1u);
    EXPECT_EQ(l_cDialog.GetTargetChoice()->GetString(0), wxT("Continuous Place"));
  }
  // The answer is queued first because the command opens the dialog and waits for it.
  korvel_test::PushDialogAnswer(wxID_OK);
  Command(KR_ID_CONVERT);
  std::vector<std::string> l_vTitles;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    l_vTitles.push_back(l_rShown.title + ": " + l_rShown.message);
  // Title and message are joined, and the first entry ends after the colon because that dialog has
  // no message. The notice that follows names both classes and then the converted element.
  EXPECT_EQ(l_vTitles, (std::vector<std::string>{
                           "Convert To: ",
                           "Notice: The following elements have been converted from Discrete "
                           "Place to Continuous Place\nopen"}));
  // The converted place is looked up again by name in its new class.
  KR_DS_Node* l_pcNew = nullptr;
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Place, Continuous"))->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("open")) l_pcNew = l_pcNode;
  ASSERT_NE(l_pcNew, nullptr);
  double l_nNewX = 0, l_nNewY = 0;
  l_pcNew->GetGraphics()->front()->GetPosXY(&l_nNewX, &l_nNewY);
  EXPECT_EQ(l_nNewX, l_nX);
  EXPECT_EQ(l_nNewY, l_nY);
  // Arcs in both directions are added up, so an arc lost in the move to the new node would show in
  // the sum.
  EXPECT_EQ(l_pcNew->GetSourceEdges()->size() + l_pcNew->GetTargetEdges()->size(), l_nArcs);
  EXPECT_TRUE(m_pcDoc->IsModified());
}

TEST_F(NetToolsView, ConvertRefusesOutputEdgesAndConvertsAnArcFromAPlace) {
  Open("tank_with_valve.hpn");
  KR_DS_Edge* l_pcOutput = nullptr;
  KR_DS_Edge* l_pcInput = nullptr;
  KR_DS_Edgeclass* l_pcArcs = m_pcGraph->GetEdgeclass(wxT("Edge"));
  for (KR_DS_Edge* l_pcEdge : *l_pcArcs->GetElements()) {
    // "Contains" matches both "Place" and "Place, Continuous", so a source of either class counts
    // as a place. The first edge of each direction is taken.
    const bool l_bFromPlace = l_pcEdge->GetSource()->GetClassName().Contains(wxT("Place"));
    if (l_bFromPlace && !l_pcInput) l_pcInput = l_pcEdge;
    if (!l_bFromPlace && !l_pcOutput) l_pcOutput = l_pcEdge;
  }
  ASSERT_TRUE(l_pcOutput && l_pcInput);
  SelectOnly({l_pcOutput->GetGraphics()->front()});
  korvel_test::TakeShownDialogs();
  Command(KR_ID_CONVERT);
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  // The notice is the only dialog: the refusal comes before the one for choosing a class is
  // opened.
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Notification");
  EXPECT_EQ(l_vShown[0].message, "Output edge is not allowed to convert to other types.");
  EXPECT_EQ(l_pcOutput->GetEdgeclass(), l_pcArcs);

  // An arc from a place becomes whatever the first offered class is, where the net allows it.
  SelectOnly({l_pcInput->GetGraphics()->front()});
  // The name is read from a separate dialog, which ends with the block, so that only the command's
  // own dialog receives the queued answer.
  wxString l_sTarget;
  {
    KR_DLG_ConvertElements l_cDialog(m_pcView, nullptr, wxT("Convert To"));
    ASSERT_TRUE(l_cDialog.IsConvertible());
    l_sTarget = l_cDialog.GetTargetChoice()->GetString(0);
  }
  // The net class is asked before the command runs, with the class found by its displayed name and
  // the edge's present source and target.
  const bool l_bAllowed = m_pcGraph->GetNetclass()->EdgeRequirement(
      m_pcGraph->GetEdgeclassByDisplayedName(l_sTarget), l_pcInput->GetSource(),
      l_pcInput->GetTarget());
  korvel_test::PushDialogAnswer(wxID_OK);
  Command(KR_ID_CONVERT);
  // This covers both outcomes: where the net class allows the edge, its class must now be the
  // target, and where it does not, the class must differ. The edge is read through the same
  // pointer as before, unlike the converted place, which had to be looked up again.
  EXPECT_EQ(l_pcInput->GetEdgeclass()->GetDisplayName() == l_sTarget, l_bAllowed);
}
