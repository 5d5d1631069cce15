// The node-set browser on an open net: listing a file's sets, colouring one set, a union or an
// intersection (read back from the graphics' brushes and from the screen), stepping, editing
// and writing back, and what a failed load or a lost window leaves.
#include <wx/brush.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/pen.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_core/tools/KR_NodeColourizer.h"
#include "kr_core/vector/KR_VectorReader.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_NodeVector.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ChooseInvariant.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

using korvel_test::ReadFile;

// Places of producer_consumer.pn by id: 0 ready, 1 made, 2 buffer, 3 free, 4 consumed.
const std::string g_sSets =
    "place invariants of the producer =\n\n"
    "\t1 |\t0.ready\t\t\t:\t1,\n\t  |\t1.made\t\t\t:\t1\n\n"
    "\t2 |\t1.made\t\t\t:\t1,\n\t  |\t2.buffer\t\t\t:\t1,\n\t  |\t3.free\t\t\t:\t1\n\n"
    "\t3 |\t4.consumed\t\t\t:\t2\n\n"
    "\n\n@\n\n"
    "\t1 |producer|the producer's cycle|\n"
    "\t2 |buffer||\n"
    "\t3 |sink|negative in no set|\n";

// Puts the browser on a net whose places are known and loads three sets: 1 holds ready and made, 2
// holds made, buffer and free, 3 holds consumed with the value 2. The tests call the browser's
// handlers directly and then read the fill colours from the places' brushes, comparing them with
// the colours noted before any set was chosen.
class NodesetBrowserTest : public DocumentTest {
 protected:
  // The order matters: the net must be open before the document can hand out a browser, and the
  // file must be written before it is loaded. The places are looked up last, once, and kept by
  // name for all the colour checks.
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(Start({CopyExample("producer_consumer.pn")}));
    KR_GUI_Mainframe::GetMainframe()->SetSize(40, 40, 1000, 800);
    Settle();
    m_pcDoc = Docs().at(0);
    m_sSetFile = m_cDir.file("producer.inv");
    korvel_test::WriteFile(m_sSetFile, g_sSets);
    m_pcBrowser = m_pcDoc->GetChooseInvariantDialog();
    ASSERT_NE(m_pcBrowser, nullptr);
    ASSERT_TRUE(m_pcBrowser->LoadInvariantFile(wxString::FromUTF8(m_sSetFile)));
    m_pcBrowser->Show();
    Settle();
    for (KR_DS_Node* l_pcNode : *m_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements())
      m_mPlaces[l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string()] = l_pcNode;
    // Noted before a test chooses a set, so these are the net's own colours. Restoring is measured
    // against them and not against a fixed white.
    for (auto& l_rPlace : m_mPlaces) m_mWhite[l_rPlace.first] = Fill(l_rPlace.second);
  }

  // Only the first graphic of the node is read, so the node must have at least one.
  wxColour Fill(KR_DS_Node* p_pcNode) {
    return p_pcNode->GetGraphics()->front()->GetBrush()->GetColour();
  }
  // The places filled with the colour, by name.
  std::set<std::string> Filled(const wxColour& p_cColour) {
    // The set sorts the names, so expected values do not depend on the order in which places are
    // stored.
    std::set<std::string> l_setNames;
    for (auto& l_rPlace : m_mPlaces)
      if (Fill(l_rPlace.second) == p_cColour) l_setNames.insert(l_rPlace.first);
    return l_setNames;
  }
  // Selecting from code sends no click event, so the handler is called by hand once the whole
  // selection stands. An empty list of indices is valid: the handler then runs with nothing
  // selected and only takes colours back.
  void Select(const std::vector<int>& p_vIndices) {
    wxListBox* l_pcList = m_pcBrowser->GetListBox();
    l_pcList->DeselectAll();
    for (int l_nIndex : p_vIndices) l_pcList->SetSelection(l_nIndex, true);
    wxCommandEvent l_cEvent;
    m_pcBrowser->OnKlick(l_cEvent);
  }
  // The control may be a radio box, where the choice is an index, or a check box, where any value
  // but 0 means on. No event is sent, so the tests set the choice first and call Select afterwards
  // to see its effect.
  void SetChoice(int p_nId, int p_nChoice) {
    if (auto* l_pcRadio = dynamic_cast<wxRadioBox*>(m_pcBrowser->FindWindow(p_nId)))
      l_pcRadio->SetSelection(p_nChoice);
    else if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(m_pcBrowser->FindWindow(p_nId)))
      l_pcBox->SetValue(p_nChoice != 0);
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> l_vEntries;
    for (const wxString& l_sEntry : m_pcBrowser->GetListBox()->GetStrings())
      l_vEntries.push_back(l_sEntry.utf8_string());
    return l_vEntries;
  }
  // The enabled states come from update handlers that normally run when the program is idle. They
  // are forced to run here, because the state read right after a step could still be the old one.
  bool Enabled(int p_nId) {
    m_pcBrowser->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return m_pcBrowser->FindWindow(p_nId)->IsEnabled();
  }
  // Leaves through the Cancel button's path. The browser object survives it, so tests can go on
  // using it or close it a second time.
  void Close() {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, wxID_CANCEL);
    m_pcBrowser->OnDlgOk(l_cEvent);
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DLG_ChooseInvariant* m_pcBrowser = nullptr;
  std::string m_sSetFile;
  // These pointers are borrowed from the graph and stay valid only as long as the net keeps its
  // nodes.
  std::map<std::string, KR_DS_Node*> m_mPlaces;
  std::map<std::string, wxColour> m_mWhite;
};

// The numbers must equal the ids the browser gives its controls: they are looked up with
// FindWindow, which returns null for an unknown id.
const int ID_NEXT = 12192, ID_PREV = 12193, ID_COLOURIZE = 12195, ID_GRADIENT = 12197;

TEST_F(NodesetBrowserTest, ListsTheSetsAndStepsThroughThem) {
  EXPECT_EQ(Entries(), (std::vector<std::string>{"1: producer", "2: buffer", "3: sink"}));
  // The title carries the full path of the loaded file, not just its name.
  EXPECT_EQ(m_pcBrowser->GetTitle(), wxString::FromUTF8(m_sSetFile));
  wxCommandEvent l_cEvent;
  // The first entry is the producer set. In the steps that follow, each new entry must also clear
  // the colours of the one before, since the filled places are compared as a whole.
  m_pcBrowser->OnFirst(l_cEvent);
  EXPECT_EQ(Filled(*wxRED), (std::set<std::string>{"made", "ready"}));
  EXPECT_FALSE(Enabled(ID_PREV));
  EXPECT_TRUE(Enabled(ID_NEXT));
  m_pcBrowser->OnPrev(l_cEvent);  // on the first entry: nothing
  EXPECT_TRUE(m_pcBrowser->GetListBox()->IsSelected(0));
  EXPECT_EQ(Filled(*wxRED), (std::set<std::string>{"made", "ready"}));
  m_pcBrowser->OnNext(l_cEvent);
  EXPECT_EQ(Filled(*wxRED), (std::set<std::string>{"buffer", "free", "made"}));
  m_pcBrowser->OnLast(l_cEvent);
  EXPECT_EQ(Filled(*wxRED), (std::set<std::string>{"consumed"}));
  EXPECT_FALSE(Enabled(ID_NEXT));
  EXPECT_TRUE(Enabled(ID_PREV));
  m_pcBrowser->OnNext(l_cEvent);  // on the last entry: nothing
  EXPECT_EQ(Filled(*wxRED), (std::set<std::string>{"consumed"}));
  Select({});  // nothing selected: only the colours are restored
  EXPECT_EQ(Filled(*wxRED), std::set<std::string>());
  for (auto& l_rPlace : m_mPlaces) EXPECT_EQ(m_mWhite[l_rPlace.first], Fill(l_rPlace.second));
}

TEST_F(NodesetBrowserTest, OneSetUnionAndIntersectionColourExactlyTheirNodes) {
  // Choice 0 intersects the selected sets and 1 unites them; for a single set the two would agree.
  // Entries 0 and 1 share only "made", which is their intersection. Entries 0 and 2 share nothing,
  // so no place may be filled.
  struct Case {
    const char* what;
    std::vector<int> selection;
    int union_choice;
    std::set<std::string> filled;
  } l_aCases[] = {
      {"one set", {1}, 0, {"buffer", "free", "made"}},
      {"intersection", {0, 1}, 0, {"made"}},
      {"union", {0, 1}, 1, {"buffer", "free", "made", "ready"}},
      {"disjoint intersection", {0, 2}, 0, {}},
      {"union of all", {0, 1, 2}, 1, {"buffer", "consumed", "free", "made", "ready"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.what);
    // The choice has to stand before the selection, because Select triggers the colouring.
    SetChoice(ID_COLOURIZE, l_rCase.union_choice);
    Select(l_rCase.selection);
    // All cases run on the same browser, so this also proves that the previous colours are gone:
    // the disjoint case follows a union that filled four places.
    EXPECT_EQ(Filled(*wxRED), l_rCase.filled);
    // The transitions are outlined, never filled.
    for (KR_DS_Node* l_pcNode : *m_pcDoc->GetGraph()->GetNodeclass(wxT("Transition"))->GetElements())
      EXPECT_NE(Fill(l_pcNode), *wxRED);
  }
  // Colouring alone already marks the net as modified.
  EXPECT_TRUE(m_pcDoc->IsModified());
  Close();  // restores
  EXPECT_EQ(Filled(*wxRED), std::set<std::string>());
}

TEST_F(NodesetBrowserTest, GradientFollowsTheSumsOverTheChosenSets) {
  SetChoice(ID_COLOURIZE, 1);
  SetChoice(ID_GRADIENT, 1);
  Select({0, 1});
  // Sums: ready 1, made 2, buffer 1, free 1; bounds 1 and 2.
  EXPECT_EQ(Fill(m_mPlaces["ready"]), wxColour(255, 200, 200));
  // The sums run over both chosen sets: "made" has 1 + 1 = 2, the others that occur have 1. The
  // lower bound gets the light end of the scale and the upper bound the dark end. "consumed" is in
  // neither set and keeps its own colour.
  EXPECT_EQ(Fill(m_mPlaces["buffer"]), wxColour(255, 200, 200));
  EXPECT_EQ(Fill(m_mPlaces["made"]), wxColour(170, 0, 0));
  EXPECT_EQ(Fill(m_mPlaces["consumed"]), m_mWhite["consumed"]);
}

TEST_F(NodesetBrowserTest, KeepColouringAndSavingTheNetKeepTheColours) {
  Select({2});
  // The check box is found by its label among the browser's direct children; the loop does not
  // descend into nested windows.
  wxCheckBox* l_pcKeep = nullptr;
  for (wxWindow* l_pcChild : m_pcBrowser->GetChildren())
    if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcChild))
      if (l_pcBox->GetLabel() == wxT("keep colouring")) l_pcKeep = l_pcBox;
  ASSERT_NE(l_pcKeep, nullptr);
  l_pcKeep->SetValue(true);
  Close();
  EXPECT_EQ(Filled(*wxRED), (std::set<std::string>{"consumed"}));
  // The next click restores them; a save of the net makes them stay for good.
  Select({0});
  // "consumed" has lost its red: colours kept on closing can still be taken back by the next
  // selection.
  EXPECT_EQ(Filled(*wxRED), (std::set<std::string>{"made", "ready"}));
  ASSERT_TRUE(m_pcDoc->SaveAsPath(wxString::FromUTF8(m_cDir.file("coloured.pn"))));
  // With keeping switched off, closing would restore the colours, as other tests show. That they
  // stay now can only come from the save.
  l_pcKeep->SetValue(false);
  Close();
  EXPECT_EQ(Filled(*wxRED), (std::set<std::string>{"made", "ready"}));
}

TEST_F(NodesetBrowserTest, AnEditedSetAsksToSaveAndYesWritesAFileThatReadsBackEqual) {
  korvel_test::TakeShownDialogs();
  KR_DS_NodeVector* l_pcVector = m_pcBrowser->GetNodeVectorSystem()->GetNodeVectorById(2);
  ASSERT_NE(l_pcVector, nullptr);
  // The values are changed directly, because the property dialog below is answered by the test
  // helpers and nobody types into it.
  l_pcVector->GetAttribute(wxT("Name"))->SetValueString(wxT("shared buffer"), false);
  l_pcVector->GetAttribute(wxT("Comment"))->SetValueString(wxT("edited"), false);
  // List indices start at 0 and set ids at 1, so entry 1 is the set with id 2 edited above.
  m_pcBrowser->GetListBox()->SetSelection(1);
  wxCommandEvent l_cEvent;
  m_pcBrowser->OnDoubleKlick(l_cEvent);
  // The set's property dialog was shown (it has pages to show).
  std::vector<korvel_test::ShownDialog> l_vEdit = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vEdit.size(), 1u);
  EXPECT_EQ(l_vEdit[0].title, "Edit Properties");
  // The set's "Name" is a text, unlike a place's name; it has its own editor all the same.
  KR_Core* l_pcCore = KR_Core::Instance();
  KR_WDG_DialogBase* l_pcNameEditor =
      l_pcCore->GetDialogWidget(l_pcCore->GetDialogWidgetKey(l_pcVector->GetAttribute(wxT("Name"))));
  EXPECT_NE(l_pcNameEditor, nullptr);
  // The widget was requested only to see that there is one, so it is released again here.
  KR_DeleteDialogWidget(l_pcNameEditor);
  EXPECT_TRUE(m_pcBrowser->IsModified());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"1: producer", "2: shared buffer", "3: sink"}));

  korvel_test::TakeShownDialogs();
  // The answer must be queued before Close, since the question is asked and answered within that
  // call.
  korvel_test::PushDialogAnswer(wxID_YES);
  Close();
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Korvel");
  EXPECT_EQ(l_vShown[0].message, "Do you want to save changes to " + m_sSetFile);

  // A second, empty system on the same graph reads the file from disk, so the comparison covers
  // what was written and not what is in memory.
  KR_DS_NodeVectorSystem l_cAgain(m_pcDoc->GetGraph());
  KR_VectorReader l_cReader(m_pcDoc->GetGraph());
  ASSERT_TRUE(l_cReader.Read(&l_cAgain, wxString::FromUTF8(m_sSetFile)))
      << l_cReader.GetLastError().utf8_string();
  // Equal sizes make the loop below sufficient: it looks up each old set by id, and an extra set
  // in the file would otherwise go unnoticed.
  ASSERT_EQ(l_cAgain.Size(), m_pcBrowser->GetNodeVectorSystem()->Size());
  for (KR_DS_NodeVector* l_pcOld : m_pcBrowser->GetNodeVectorSystem()->GetElements()) {
    KR_DS_NodeVector* l_pcNew = l_cAgain.GetNodeVectorById(l_pcOld->GetVectorId());
    ASSERT_NE(l_pcNew, nullptr);
    EXPECT_EQ(l_pcNew->GetValues(), l_pcOld->GetValues());
    EXPECT_EQ(l_pcNew->GetText(wxT("Name")), l_pcOld->GetText(wxT("Name")));
    EXPECT_EQ(l_pcNew->GetText(wxT("Comment")), l_pcOld->GetText(wxT("Comment")));
  }
  // Checks the edited text itself; the loop shows only that both sides agree.
  EXPECT_EQ(l_cAgain.GetNodeVectorById(2)->GetText(wxT("Comment")), wxT("edited"));

  // The flag stays: closing again asks again (No writes nothing).
  korvel_test::PushDialogAnswer(wxID_NO);
  Close();
  EXPECT_EQ(korvel_test::TakeShownDialogs().size(), 1u);
}

TEST_F(NodesetBrowserTest, PropertyDialogKeepsANodeSetForItsPagesAfterApply) {
  KR_DS_NodeVector* l_pcVector = m_pcBrowser->GetNodeVectorSystem()->GetNodeVectorById(1);
  auto* l_pcDialog =
      new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false, wxDEFAULT_DIALOG_STYLE);
  EXPECT_TRUE(l_pcDialog->AddDialogGraphic(l_pcVector));
  KR_GraphicList* l_plListed = KR_Core::Instance()->GetDialogGraphics();
  // The set must be listed exactly once, neither missing nor entered twice. The cast is there
  // because the list holds pointers to the base class.
  EXPECT_EQ(std::count(l_plListed->begin(), l_plListed->end(), static_cast<KR_Graphic*>(l_pcVector)),
            1);
  // The list belongs to the core singleton and outlives this dialog, so it is emptied to leave no
  // entry behind for whatever uses it next.
  l_plListed->clear();
  delete l_pcDialog;
}

TEST_F(NodesetBrowserTest, FailedLoadEmptiesTheListAndTheSets) {
  korvel_test::TakeShownDialogs();
  const std::string l_sBroken = m_cDir.file("broken.inv");
  // The text breaks off after a node's name, with no value and no closing part, so the reader
  // cannot complete the set.
  korvel_test::WriteFile(l_sBroken, "place =\n\t1 |\t0.ready");
  EXPECT_FALSE(m_pcBrowser->LoadInvariantFile(wxString::FromUTF8(l_sBroken)));
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Error parsing invariant file!");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix;
  // whatever follows in the message is left open.
  EXPECT_EQ(l_vShown[0].message.rfind("Error parsing node set file!\nPlease try Edit->Check Net!", 0),
            0u);
  EXPECT_EQ(m_pcBrowser->GetListBox()->GetCount(), 0u);
  EXPECT_EQ(m_pcBrowser->GetNodeVectorSystem()->Size(), 0u);
  // A click on the emptied list must work as well and leave no place coloured.
  Select({});
  EXPECT_EQ(Filled(*wxRED), std::set<std::string>());
}

TEST_F(NodesetBrowserTest, CancelledLoadEmptiesTheList) {
  korvel_test::TakeShownDialogs();
  EXPECT_FALSE(m_pcBrowser->LoadInvariantFile());  // the file dialog is answered Cancel
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  EXPECT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(m_pcBrowser->GetListBox()->GetCount(), 0u);
  // The path of the set file loaded before is given up too, not just the entries.
  EXPECT_EQ(m_pcBrowser->GetFilename(), wxString());
}

TEST_F(NodesetBrowserTest, DocumentForgetsTheBrowserWhenItsWindowGoes) {
  EXPECT_EQ(m_pcDoc->GetChooseInvariantDialog(), m_pcBrowser);
  delete m_pcBrowser;
  // Cleared at once, because the fixture's pointer would otherwise refer to the deleted window.
  m_pcBrowser = nullptr;
  // Saving reaches for the browser; it must find none and make none.
  ASSERT_TRUE(m_pcDoc->SaveAsPath(wxString::FromUTF8(m_cDir.file("saved.pn"))));
  KR_DLG_ChooseInvariant* l_pcNew = m_pcDoc->GetChooseInvariantDialog();
  ASSERT_NE(l_pcNew, nullptr);
  // The new browser starts empty; it does not load the earlier set file again by itself.
  EXPECT_EQ(l_pcNew->GetListBox()->GetCount(), 0u);
}

TEST_F(NodesetBrowserTest, ScreenshotShowsTheUnionFilledOnTheCanvas) {
  SetChoice(ID_COLOURIZE, 1);
  Select({0, 1});
  // The browser stays on top; out of the way, the canvas shows whole.
  m_pcBrowser->Hide();
  KR_GUI_Canvas* l_pcCanvas = ViewOf(m_pcDoc)->GetCanvas();
  const std::string l_sPng = m_cDir.file("union.png");
  std::vector<std::string> l_vWrong;
  for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
    const wxImage l_cImage = CaptureOnScreen(l_pcCanvas, l_sPng);
    ASSERT_TRUE(l_cImage.IsOk());
    l_vWrong.clear();
    // The centre of a place: red when it is in the union, as before otherwise.
    for (auto& l_rPlace : m_mPlaces) {
      KR_Graphic* l_pcGraphic = l_rPlace.second->GetGraphics()->front();
      // Graphics store positions on the whole canvas, while the image shows the visible part. With
      // the view scrolled down by 100 pixels, a place at y 500 is looked up at 400.
      const wxPoint l_cAt = l_pcCanvas->CalcScrolledPosition(
          wxPoint(int(l_pcGraphic->GetPosX()), int(l_pcGraphic->GetPosY())));
      // A place whose centre lies outside the captured area cannot be judged and is passed over.
      if (!wxRect(l_cImage.GetSize()).Contains(l_cAt)) continue;
      // The limits leave room for small deviations from pure red (255, 0, 0). White has full green
      // and blue and therefore fails.
      const bool l_bRed = l_cImage.GetRed(l_cAt.x, l_cAt.y) > 200 &&
                          l_cImage.GetGreen(l_cAt.x, l_cAt.y) < 60 &&
                          l_cImage.GetBlue(l_cAt.x, l_cAt.y) < 60;
      // The union of the first two sets covers every place but "consumed". The comparison catches
      // both errors: a place of the union that is not red, and "consumed" if it is.
      if (l_bRed != (l_rPlace.first != "consumed")) l_vWrong.push_back(l_rPlace.first);
    }
    if (l_vWrong.empty()) break;
  }
  EXPECT_EQ(l_vWrong, std::vector<std::string>());
}

}  // namespace
