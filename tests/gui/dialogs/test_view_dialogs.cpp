// The view's small dialogs: transforming the selection, showing attributes per class, choosing
// the class of a new coarse node and counting the elements of a net.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/gbsizer.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <cmath>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "TestPaths.h"
#include "ViewFixture.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_ChoseCoarse.h"
#include "kr_gui/dialogs/KR_DLG_GraphProperties.h"
#include "kr_gui/dialogs/KR_DLG_NetInformations.h"
#include "kr_gui/dialogs/KR_DLG_TransformGraphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "ogl/ogl.h"

using korvel_test::PushChoiceAnswer;
using korvel_test::PushDialogAnswer;
using korvel_test::TakeShownDialogs;

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
// Holds the address of the template instantiation, so the table below can pass it as the maker of
// each text attribute, just as the ID maker is passed.
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;

// Global() is what earns an attribute a box in the show dialog, and Label() gives it a drawn text
// that starts out shown. The two are separate: BareAttributeTest uses Global() without Label() to
// get a box for an attribute that has no graphic.
Attr Shown(const wxChar* p_pchName) {
  return Attr(p_pchName, Text, wxT("x")).Global().Label(&korvel_test::TextLabel, 0, 20, true);
}

// Six listed node classes with marked attributes (the sixth marks only its third one), a hidden
// class, a coarse class and a look-alike without subnets, and two edge classes.
KR_DS_ClassTable DialogNetTable() {
  // The ID decides who is counted: the net information dialog lists A, B and Coarse Box, which
  // have one, and leaves out C, D, E and Third, which have none.
  const auto Id = &KR_DS_NewIdAttribute;
  // The order of the entries is part of the expectations. Rows, sections and flag lines are
  // compared in table order, and BoxOfA() relies on A coming first. Inserting a class or moving
  // one therefore changes the expected lists of several tests.
  return {{
      Class::Node(wxT("A")).Shape(&korvel_test::CircleShape).Attributes({Shown(wxT("Name")), Attr(wxT("ID"), Id)}),
      Class::Node(wxT("B")).Shape(&korvel_test::CircleShape).Attributes({Shown(wxT("Name")), Attr(wxT("ID"), Id)}),
      Class::Node(wxT("C")).Shape(&korvel_test::CircleShape).Attributes({Shown(wxT("Name"))}),
      Class::Node(wxT("Hidden")).Lists("000").Shape(&korvel_test::CircleShape)
          .Attributes({Shown(wxT("Name")), Attr(wxT("ID"), Id)}),
      Class::Node(wxT("Coarse Box")).Coarse(wxT("A")).Shape(&korvel_test::SquareShape)
          .Attributes({Attr(wxT("Name"), Text), Attr(wxT("ID"), Id)}),
      Class::Node(wxT("D")).Shape(&korvel_test::CircleShape).Attributes({Shown(wxT("Name"))}),
      Class::Node(wxT("Coarse Lookalike")).Shape(&korvel_test::SquareShape),
      Class::Node(wxT("E")).Shape(&korvel_test::CircleShape).Attributes({Shown(wxT("Name"))}),
      Class::Node(wxT("Third")).Shape(&korvel_test::CircleShape)
          .Attributes({Attr(wxT("One"), Text), Attr(wxT("Two"), Text), Shown(wxT("Three"))}),
      Class::Edge(wxT("Arc")).Shape(&korvel_test::ArrowShape),
      Class::Edge(wxT("Link")).Shape(&korvel_test::ArrowShape),
  }};
}

// Builds the class table into a fresh graph for each test, so a test may change prototypes and
// elements without disturbing the next one.
class DialogNet : public ::testing::Test {
 protected:
  // Two elements of A give the count "A|2", while B stays at 0 to show that empty classes are
  // listed too. Hidden gets an element and has an ID, so its absence from the list can only come
  // from its Lists("000") setting.
  void SetUp() override {
    ASSERT_TRUE(KR_DS_BuildClasses(m_cGraph.Get(), DialogNetTable()));
    for (int l_n = 0; l_n < 2; ++l_n) ASSERT_NE(m_cGraph->GetNodeclass(wxT("A"))->NewElement(1), nullptr);
    ASSERT_NE(m_cGraph->GetNodeclass(wxT("Hidden"))->NewElement(1), nullptr);
  }
  gui_test::NamedGraph m_cGraph{wxT("Dialog Net")};
};

// The labels of the table, row by row, "left|right".
std::vector<std::string> Rows(wxFlexGridSizer* p_pcTable) {
  // Walks the sizer's children two at a time and joins them as left and right cell. The table must
  // hold an even number of children, each of them a wxStaticText, because the loop takes two per
  // pass and casts without a check.
  std::vector<std::string> l_v;
  wxSizerItemList& l_lItems = p_pcTable->GetChildren();
  for (auto l_it = l_lItems.begin(); l_it != l_lItems.end();) {
    auto l_fText = [](wxSizerItem* p_pcItem) {
      return static_cast<wxStaticText*>(p_pcItem->GetWindow())->GetLabel().utf8_string();
    };
    // The left cell is read in a statement of its own, so the two increments of the iterator
    // happen in a fixed order and the cells can't change places.
    std::string l_s = l_fText(*l_it++);
    l_v.push_back(l_s + "|" + l_fText(*l_it++));
  }
  return l_v;
}

// Node classes need an ID and a place in the lists to be counted, while edge classes appear
// without an ID. The pair "|" is a row of two empty labels that separates the two halves of the
// table.
TEST_F(DialogNet, NetInformationListsShownNodeClassesWithIdsAndEveryEdgeClass) {
  KR_DLG_NetInformations l_cDialog(m_cGraph.Get(), nullptr, wxT("Net Informations"));
  EXPECT_EQ(Rows(l_cDialog.GetTable()),
            (std::vector<std::string>{"Nodeclass|Count", "A|2", "B|0", "Coarse Box|0", "|", "Edgeclass|Count",
                                      "Arc|0", "Link|0"}));
  // Without a graph both headings and the separating row remain, with no class rows between them.
  KR_DLG_NetInformations l_cEmpty(nullptr, nullptr, wxT("Net Informations"));
  EXPECT_EQ(Rows(l_cEmpty.GetTable()),
            (std::vector<std::string>{"Nodeclass|Count", "|", "Edgeclass|Count"}));
}

// What counts is the Coarse() setting and not the name: Coarse Box is offered, and Coarse
// Lookalike is not, although its name starts the same way.
TEST_F(DialogNet, TheCoarseChooserOffersClassesWithSubnetsOnly) {
  KR_DLG_ChoseCoarse l_cDialog(nullptr, wxT("Coarse Elements"));
  // SetChoices() has to succeed before the choice box is used, because the box doesn't exist until
  // there is something to offer. That is why this is an ASSERT.
  ASSERT_TRUE(l_cDialog.SetChoices(m_cGraph.Get()));
  ASSERT_EQ(l_cDialog.GetChoiceBox()->GetCount(), 1u);
  EXPECT_EQ(l_cDialog.GetChoiceBox()->GetString(0), wxT("Coarse Box"));
  EXPECT_EQ(l_cDialog.GetChoiceBox()->GetLabel(), wxT("Choose target node"));

  // Run for real: the queued entry is chosen and OK pressed; Cancel leaves the choice empty.
  PushDialogAnswer(wxID_OK);
  // Both answers are queued before ShowModal(), since that call doesn't return until the dialog
  // has been closed.
  PushChoiceAnswer("Coarse Box");
  EXPECT_EQ(l_cDialog.ShowModal(), wxID_OK);
  EXPECT_EQ(l_cDialog.GetChosenClass(), wxT("Coarse Box"));
  KR_DLG_ChoseCoarse l_cCancelled(nullptr, wxT("Coarse Elements"));
  ASSERT_TRUE(l_cCancelled.SetChoices(m_cGraph.Get()));
  PushDialogAnswer(wxID_CANCEL);
  // The same entry is picked here as in the OK run, so the empty result below comes from
  // cancelling and not from a missing choice.
  PushChoiceAnswer("Coarse Box");
  EXPECT_EQ(l_cCancelled.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(l_cCancelled.GetChosenClass(), wxString());

  // A net whose one class is merely called "Coarse Place" has no class with subnets. SetChoices()
  // then returns false and no choice box is made; a null graph is refused the same way.
  gui_test::NamedGraph l_cFlat(wxT("Flat Net"));
  l_cFlat.AddNodes(wxT("Coarse Place"));
  KR_DLG_ChoseCoarse l_cNone(nullptr, wxT("Coarse Elements"));
  EXPECT_FALSE(l_cNone.SetChoices(l_cFlat.Get()));
  EXPECT_EQ(l_cNone.GetChoiceBox(), nullptr);
  EXPECT_FALSE(l_cNone.SetChoices(nullptr));
}

// The section titles in grid order and where each lies, "title@row,column".
std::vector<std::string> Sections(KR_DLG_GraphProperties& p_rDialog) {
  // Reads titles and cells back from the grid itself. Each child of the grid must be a static box
  // sizer, because the result of the cast is used directly to find the position and the title.
  std::vector<std::string> l_v;
  for (wxSizerItem* l_pcItem : p_rDialog.GetGrid()->GetChildren()) {
    auto* l_pcSection = dynamic_cast<wxStaticBoxSizer*>(l_pcItem->GetSizer());
    const wxGBPosition l_cPos = p_rDialog.GetGrid()->GetItemPosition(l_pcSection);
    l_v.push_back(l_pcSection->GetStaticBox()->GetLabel().utf8_string() + "@" +
                  std::to_string(l_cPos.GetRow()) + "," + std::to_string(l_cPos.GetCol()));
  }
  return l_v;
}

// Five sections fill a row, so section n, counted from 0, lies at row n / 5 and column n % 5.
// Third is number 5 and lands at 1,0. Hidden is missing because it isn't listed, and the two
// Coarse classes because they have no attribute marked with Global().
TEST_F(DialogNet, ShowAttributesPutsTheSixthSectionOnASecondRow) {
  KR_DLG_GraphProperties l_cDialog(nullptr, m_cGraph.Get(), wxT("Show attributes"));
  EXPECT_EQ(Sections(l_cDialog), (std::vector<std::string>{"A@0,0", "B@0,1", "C@0,2", "D@0,3", "E@0,4",
                                                            "Third@1,0"}));
  // Records label and tick of each box in order. Third contributes just "Three", since its
  // attributes "One" and "Two" are unmarked.
  std::vector<std::string> l_vBoxes;
  for (const auto& l_rLine : l_cDialog.GetFlagLines())
    l_vBoxes.push_back(l_rLine.first->GetLabel().utf8_string() + (l_rLine.first->GetValue() ? "+" : "-"));
  EXPECT_EQ(l_vBoxes, (std::vector<std::string>{"Name+", "Name+", "Name+", "Name+", "Name+", "Three+"}));

  // A null graph gives a dialog without sections. The two forms of AddFlagLine() must also cope
  // with null: one gets no section to put the box in, the other a real section but no attribute,
  // and neither yields a line.
  KR_DLG_GraphProperties l_cEmpty(nullptr, nullptr, wxT("Show attributes"));
  EXPECT_EQ(l_cEmpty.GetSectionCount(), 0u);
  EXPECT_FALSE(l_cEmpty.ShowGraphAttributes());
  EXPECT_EQ(l_cEmpty.AddFlagLine(nullptr, wxT("x"), true), nullptr);
  EXPECT_FALSE(l_cEmpty.AddFlagLine(l_cEmpty.AddSection(wxT("S")), nullptr));
}

TEST_F(DialogNet, ScreenshotOfTheShowAttributesDialog) {
  korvel_test::TempDir l_cDir;
  KR_DLG_GraphProperties l_cDialog(nullptr, m_cGraph.Get(), wxT("Show attributes"));
  // Shown without a modal loop, so the test keeps control and can take the picture and compare
  // positions while the dialog is on screen.
  l_cDialog.Show();
  std::vector<std::pair<wxCheckBox*, KR_DS_Attribute*>> l_vLines = l_cDialog.GetFlagLines();
  ASSERT_EQ(l_vLines.size(), 6u);
  // The helper returns the probes that didn't match the picture, so an empty list means success. A
  // probe marked true expects something drawn in its rectangle, one marked false expects it to be
  // empty.
  const std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(
      &l_cDialog, l_cDir.file("show-attributes.png"), [&]() -> std::vector<gui_test::ScreenProbe> {
        const wxRect l_cFirst = gui_test::RectIn(&l_cDialog, l_vLines[0].first);
        const wxRect l_cFifth = gui_test::RectIn(&l_cDialog, l_vLines[4].first);
        // The empty probe is derived from the sixth and fifth boxes. It starts 30 pixels right of
        // the sixth and ends about 10 short of the fifth's right edge: with right edges at 100 and
        // 900 it starts at 130, is 760 wide and stops near 890.
        const wxRect l_cSixth = gui_test::RectIn(&l_cDialog, l_vLines[5].first);
        // Five sections side by side, the sixth below the first; the rest of the second row
        // stays empty.
        return {{"first box", l_cFirst, true},
                {"fifth box right of the first", l_cFifth, true},
                {"sixth box below the first", l_cSixth, true},
                {"second row empty beside the sixth",
                 wxRect(l_cSixth.GetRight() + 30, l_cSixth.y, l_cFifth.GetRight() - l_cSixth.GetRight() - 40,
                        l_cSixth.height),
                 false}};
      });
  // The same arrangement is checked on the windows' own coordinates, which tells a layout error
  // from a drawing error. The sixth box may differ from the first by 3 pixels in x and still count
  // as the same column.
  EXPECT_GT(l_vLines[4].first->GetScreenPosition().x, l_vLines[0].first->GetScreenPosition().x);
  EXPECT_GT(l_vLines[5].first->GetScreenPosition().y, l_vLines[0].first->GetScreenPosition().y);
  EXPECT_NEAR(l_vLines[5].first->GetScreenPosition().x, l_vLines[0].first->GetScreenPosition().x, 3);
  EXPECT_EQ(l_vWrong, std::vector<std::string>());
  l_cDialog.Hide();
}

// Drives the dialog without showing it: a test sets the boxes directly and sends the button event
// itself. The results are then read from the prototype of class A and from its elements.
class ShowAttributesTest : public DialogNet {
 protected:
  KR_DS_Attribute* NameOf(KR_DS_Node* p_pcNode) { return p_pcNode->GetAttribute(wxT("Name")); }
  // Copies the element list as it is at the moment of the call. A vector fetched earlier doesn't
  // contain elements made later, so call this again after NewElement().
  std::vector<KR_DS_Node*> Nodes() {
    auto* l_plElements = m_cGraph->GetNodeclass(wxT("A"))->GetElements();
    return {l_plElements->begin(), l_plElements->end()};
  }
  static void Press(wxDialog& p_rDialog, int p_nId) {
    // The event is handed straight to the dialog's handlers, as a press of the button with this id
    // would be. No modal loop is running that would have to end.
    wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
    l_cEvent.SetEventObject(&p_rDialog);
    p_rDialog.ProcessWindowEvent(l_cEvent);
  }
  // The box of class A's "Name".
  static wxCheckBox* BoxOfA(KR_DLG_GraphProperties& p_rDialog) { return p_rDialog.GetFlagLines().at(0).first; }
};

TEST_F(ShowAttributesTest, OkWritesOnlyTheBoxesTheUserChangedAndCancelNothing) {
  // The prototype carries the setting of the class, and the elements have settings of their own.
  // The dialog has to keep the two apart, so the test looks at both after each step.
  KR_DS_Node* l_pcPrototype = m_cGraph->GetNodeclass(wxT("A"))->GetPrototype();
  std::vector<KR_DS_Node*> l_vNodes = Nodes();
  ASSERT_EQ(l_vNodes.size(), 2u);
  // A setting made for one element in its property dialog.
  NameOf(l_vNodes[1])->SetShow(false);

  {
    // Each dialog lives in its own block and is gone before the checks, so they see what was
    // written to the net and not the state of a box.
    KR_DLG_GraphProperties l_cDialog(nullptr, m_cGraph.Get(), wxT("Show attributes"));
    BoxOfA(l_cDialog)->SetValue(false);
    Press(l_cDialog, wxID_CANCEL);
  }
  EXPECT_TRUE(NameOf(l_pcPrototype)->GetShow());
  EXPECT_TRUE(NameOf(l_vNodes[0])->GetShow());
  EXPECT_FALSE(NameOf(l_vNodes[1])->GetShow());

  {
    KR_DLG_GraphProperties l_cDialog(nullptr, m_cGraph.Get(), wxT("Show attributes"));
    // OK without touching a box. The box stands for the class and is ticked, while the second
    // element is hidden. Writing every box back would switch that element on again.
    Press(l_cDialog, wxID_OK);
  }
  EXPECT_TRUE(NameOf(l_vNodes[0])->GetShow());
  EXPECT_FALSE(NameOf(l_vNodes[1])->GetShow()) << "an untouched box keeps the element's own setting";

  {
    KR_DLG_GraphProperties l_cDialog(nullptr, m_cGraph.Get(), wxT("Show attributes"));
    // Now the box is really changed, so the new value goes to the prototype and to both elements,
    // including the one that already had it.
    BoxOfA(l_cDialog)->SetValue(false);
    Press(l_cDialog, wxID_OK);
  }
  EXPECT_FALSE(NameOf(l_pcPrototype)->GetShow());
  for (KR_DS_Node* l_pcNode : l_vNodes) EXPECT_FALSE(NameOf(l_pcNode)->GetShow());
  // Elements made later start from the prototype.
  KR_DS_Node* l_pcNew = m_cGraph->GetNodeclass(wxT("A"))->NewElement(1);
  // The new element was never touched by a dialog, so its hidden name can only come from the
  // prototype.
  ASSERT_NE(l_pcNew, nullptr);
  EXPECT_FALSE(NameOf(l_pcNew)->GetShow());

  {
    KR_DLG_GraphProperties l_cDialog(nullptr, m_cGraph.Get(), wxT("Show attributes"));
    // A dialog opened later starts from the stored state of the class. Ticking the box again is
    // therefore a change, and OK passes it on to the elements.
    EXPECT_FALSE(BoxOfA(l_cDialog)->GetValue());
    BoxOfA(l_cDialog)->SetValue(true);
    Press(l_cDialog, wxID_OK);
  }
  // Nodes() is called anew to include the third element, which isn't in l_vNodes.
  for (KR_DS_Node* l_pcNode : Nodes()) EXPECT_TRUE(NameOf(l_pcNode)->GetShow());
  // Other classes were not touched.
  EXPECT_TRUE(m_cGraph->GetNodeclass(wxT("B"))->GetPrototype()->GetAttribute(wxT("Name"))->GetShow());
}

// A class whose marked "Note" has no graphic beside a marked, drawn "Name"; one element.
class BareAttributeTest : public ShowAttributesTest {
 protected:
  // Replaces the inherited SetUp without calling it, so m_cGraph has no classes in these tests.
  // Use m_cBare and the helpers below, not Nodes(), which looks for class A in m_cGraph.
  void SetUp() override {
    ASSERT_TRUE(KR_DS_BuildClasses(
        m_cBare.Get(), {{Class::Node(wxT("Bare")).Shape(&korvel_test::CircleShape)
                             .Attributes({Attr(wxT("Note"), Text).Global(), Shown(wxT("Name"))})}}));
    m_pcElement = m_cBare->GetNodeclass(wxT("Bare"))->NewElement(1);
    ASSERT_NE(m_pcElement, nullptr);
  }
  KR_DS_Attribute* Prototype(const wxChar* p_pchName) {
    return m_cBare->GetNodeclass(wxT("Bare"))->GetPrototype()->GetAttribute(p_pchName);
  }
  // "label+" or "label-" per box as the dialog opens; the named box is toggled, then the button
  // pressed.
  std::vector<std::string> Run(int p_nButton, const std::string& p_sToggle = "") {
    // Opens a new dialog for each call, so the returned states show what earlier calls have
    // stored. The effect of this call's own toggle becomes visible in the next one.
    KR_DLG_GraphProperties l_cDialog(nullptr, m_cBare.Get(), wxT("Show attributes"));
    std::vector<std::string> l_vBoxes;
    for (const auto& l_rLine : l_cDialog.GetFlagLines()) {
      // The state is recorded before the toggle. With the two lines swapped, the list would show
      // the user's change and not what the dialog opened with.
      l_vBoxes.push_back(l_rLine.first->GetLabel().utf8_string() + (l_rLine.first->GetValue() ? "+" : "-"));
      if (l_rLine.first->GetLabel().utf8_string() == p_sToggle) l_rLine.first->SetValue(!l_rLine.first->GetValue());
    }
    // The button decides whether the toggle counts: the same call with wxID_CANCEL must leave the
    // net as it was.
    Press(l_cDialog, p_nButton);
    return l_vBoxes;
  }
  // Writes the net to a string, so two states of the file can be compared without touching the
  // disk.
  std::string Written() {
    KR_XmlWriter l_cWriter;
    wxStringOutputStream l_cOut;
    EXPECT_TRUE(l_cWriter.Write(m_cBare.Get(), l_cOut));
    return l_cOut.GetString().utf8_string();
  }
  gui_test::NamedGraph m_cBare{wxT("Bare Net")};
  KR_DS_Node* m_pcElement = nullptr;
};

TEST_F(BareAttributeTest, AnAttributeWithoutGraphicKeepsItsTickedStateAndTheFileStaysAsItWas) {
  // Taken before any dialog runs, as the reference for the comparison after the first OK.
  const std::string l_sFile = Written();
  // "Note-" is the state on opening; the toggle then ticks the box and OK stores it. Since Note
  // has no graphic that could be shown, the state is read back through GetShowFlag() on the
  // prototype.
  EXPECT_EQ(Run(wxID_OK, "Note"), (std::vector<std::string>{"Note-", "Name+"}));
  EXPECT_TRUE(Prototype(wxT("Note"))->GetShowFlag());
  EXPECT_EQ(Written(), l_sFile) << "the state of the class is not part of the net file";

  // Cancel after unticking keeps it; an untouched OK keeps it and the element's own "Name".
  EXPECT_EQ(Run(wxID_CANCEL, "Note"), (std::vector<std::string>{"Note+", "Name+"}));
  // Hides the name of this one element. The dialog still opens with "Name+", because the box
  // follows the class, and an untouched OK must not overwrite the element.
  m_pcElement->GetAttribute(wxT("Name"))->SetShow(false);
  EXPECT_EQ(Run(wxID_OK), (std::vector<std::string>{"Note+", "Name+"}));
  EXPECT_FALSE(m_pcElement->GetAttribute(wxT("Name"))->GetShow());

  // Changing only "Name" leaves "Note" ticked.
  EXPECT_EQ(Run(wxID_OK, "Name"), (std::vector<std::string>{"Note+", "Name+"}));
  // Opens with "Note+" and "Name-", so the OK before it changed Name alone. This call unticks
  // Note, which the following call shows as "Note-".
  EXPECT_EQ(Run(wxID_OK, "Note"), (std::vector<std::string>{"Note+", "Name-"}));
  EXPECT_EQ(Run(wxID_CANCEL), (std::vector<std::string>{"Note-", "Name-"}));
  EXPECT_FALSE(m_pcElement->GetAttribute(wxT("Name"))->GetShow());
}

// --- transform ---------------------------------------------------------------------------

class TransformTest : public ViewTest {
 protected:
  // Transforms the selection through the view's command: the dialog runs with the action
  // chosen (a rotation by its first angle, 90 degrees) and OK pressed.
  void Transform(const std::string& p_sAction) {
    // The answers must be queued before the command is sent, because the command runs the dialog
    // to its end before it returns.
    PushDialogAnswer(wxID_OK);
    PushChoiceAnswer(p_sAction);
    Command(KR_ID_TRANSFORM);
  }
  // Returns copies of the control points, which stay as they were when the edge is transformed
  // later. A graphic whose primitive isn't a line gives an empty list, so callers check the size
  // first.
  static std::vector<wxRealPoint> PointsOf(KR_Graphic* p_pcEdge) {
    std::vector<wxRealPoint> l_v;
    auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcEdge->GetPrimitive());
    if (!l_pcLine) return l_v;
    for (wxRealPoint* l_pcPoint : *l_pcLine->GetLineControlPoints()) l_v.push_back(*l_pcPoint);
    return l_v;
  }
  static wxRealPoint At(KR_Graphic* p_pcGraphic) { return {p_pcGraphic->GetPosX(), p_pcGraphic->GetPosY()}; }
};

// Compares with a small tolerance, because turning by an angle goes through floating-point
// arithmetic and need not hit whole numbers exactly.
void ExpectNear(const wxRealPoint& p_cActual, const wxRealPoint& p_cExpected) {
  EXPECT_NEAR(p_cActual.x, p_cExpected.x, 1e-6);
  EXPECT_NEAR(p_cActual.y, p_cExpected.y, 1e-6);
}

// The centre is (150, 100). A quarter turn gives x' = cx + (y - cy) and y' = cy - (x - cx), so
// (100, 100) goes to (150, 150) and (200, 100) to (150, 50). With y growing downwards, the left
// place ends up below the right one.
TEST_F(TransformTest, RotatingAQuarterTurnAboutTheCentreOfTheSelection) {
  Open();
  KR_Graphic* l_pcLeft = ClickNode(wxT("Place"), 100, 100);
  KR_Graphic* l_pcRight = ClickNode(wxT("Place"), 200, 100);
  ASSERT_TRUE(l_pcLeft && l_pcRight);
  ExpectNear(At(l_pcLeft), {100, 100});
  ExpectNear(At(l_pcRight), {200, 100});
  SelectOnly({l_pcLeft, l_pcRight});
  ASSERT_TRUE(Enabled(KR_ID_TRANSFORM));
  // Empties the record of shown dialogs, so the count of one below belongs to this command alone.
  TakeShownDialogs();
  Transform("Rotate");
  std::vector<korvel_test::ShownDialog> l_vShown = TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Transform Graphics");
  ExpectNear(At(l_pcLeft), {150, 150});
  ExpectNear(At(l_pcRight), {150, 50});
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// The arc runs to a transition at (1000, 1000) that isn't selected. If its extent counted, the
// centre would move to about (550, 550); the two places must instead turn about (150, 100) as they
// do without the arc.
TEST_F(TransformTest, AnEdgeLeftOutForItsUnselectedEndDoesNotMoveTheCentre) {
  Open();
  KR_Graphic* l_pcLeft = ClickNode(wxT("Place"), 100, 100);
  KR_Graphic* l_pcRight = ClickNode(wxT("Place"), 200, 100);
  KR_Graphic* l_pcFar = ClickNode(wxT("Transition"), 1000, 1000);
  ASSERT_TRUE(l_pcLeft && l_pcRight && l_pcFar);
  KR_Graphic* l_pcArc = DragEdge(l_pcLeft, l_pcFar);
  ASSERT_NE(l_pcArc, nullptr);
  SelectOnly({l_pcLeft, l_pcRight, l_pcArc});
  Transform("Rotate");
  ExpectNear(At(l_pcLeft), {150, 150});
  ExpectNear(At(l_pcRight), {150, 50});
  ExpectNear(At(l_pcFar), {1000, 1000});
}

TEST_F(TransformTest, FlippingOrMirroringTwiceRestoresNodesEdgePointsAndInscriptions) {
  Open();
  KR_Graphic* l_pcPlace = nullptr;
  KR_Graphic* l_pcTransition = nullptr;
  KR_Graphic* l_pcArc = PlaceArcTransition(&l_pcPlace, &l_pcTransition);
  ASSERT_NE(l_pcArc, nullptr);
  // A place lower down, so that mirroring moves the nodes too.
  KR_Graphic* l_pcLow = ClickNode(wxT("Place"), 1100, 1160);
  ASSERT_NE(l_pcLow, nullptr);
  SelectOnly({l_pcPlace, l_pcTransition, l_pcArc, l_pcLow});
  // Positions are stored by value before the first action and serve as the reference for both
  // actions, since each round has to end where it began.
  const std::vector<wxRealPoint> l_vNodes{At(l_pcPlace), At(l_pcTransition), At(l_pcLow)};
  const std::vector<wxRealPoint> l_vLine = PointsOf(l_pcArc);
  ASSERT_GE(l_vLine.size(), 2u);
  // The arc's child graphics are its inscriptions. They are checked one by one, because they have
  // positions of their own that could drift from the edge.
  std::vector<KR_Graphic*> l_vInscriptions(l_pcArc->GetGraphicChildren()->begin(),
                                           l_pcArc->GetGraphicChildren()->end());
  std::vector<wxRealPoint> l_vLabels;
  for (KR_Graphic* l_pcLabel : l_vInscriptions) l_vLabels.push_back(At(l_pcLabel));

  // Each action is its own inverse when the centre stays the same, so running it twice must
  // restore everything. The checks after the first run prove that it moved something at all.
  for (const char* l_pchAction : {"Flip (vertical)", "Mirror (horizontal)"}) {
    SCOPED_TRACE(l_pchAction);
    Transform(l_pchAction);
    // Flip: x' = 2cx - x about the centre of the selection (the nodes span 1000 to 1200).
    if (std::string(l_pchAction)[0] == 'F') {
      // With the centre at x = 1100 the nodes at 1000 and 1200 change places. Their sum would be
      // 2200 without any flip too, so this line checks that the centre held and not that they
      // moved.
      EXPECT_NEAR(At(l_pcPlace).x + At(l_pcTransition).x, 2200, 1e-6);
      EXPECT_NEAR(At(l_pcPlace).y, l_vNodes[0].y, 1e-6);
    } else {
      EXPECT_NE(At(l_pcLow).y, l_vNodes[2].y);
      EXPECT_NEAR(At(l_pcLow).x, l_vNodes[2].x, 1e-6);
    }
    // The selection is set again before the second run, so both runs work on the same graphics and
    // hence about the same centre.
    SelectOnly({l_pcPlace, l_pcTransition, l_pcArc, l_pcLow});
    Transform(l_pchAction);
    SelectOnly({l_pcPlace, l_pcTransition, l_pcArc, l_pcLow});
    ExpectNear(At(l_pcPlace), l_vNodes[0]);
    ExpectNear(At(l_pcTransition), l_vNodes[1]);
    ExpectNear(At(l_pcLow), l_vNodes[2]);
    std::vector<wxRealPoint> l_vAfter = PointsOf(l_pcArc);
    // The number of points must match before they are compared by index.
    ASSERT_EQ(l_vAfter.size(), l_vLine.size());
    for (size_t l_n = 0; l_n < l_vLine.size(); ++l_n) ExpectNear(l_vAfter[l_n], l_vLine[l_n]);
    for (size_t l_n = 0; l_n < l_vInscriptions.size(); ++l_n) ExpectNear(At(l_vInscriptions[l_n]), l_vLabels[l_n]);
  }
}

// After the shift the centre is (20150, 20100). The first turn takes the left place to (20150,
// 20150), the second to (20200, 20100), which is half a turn: the two places have swapped sides.
TEST_F(TransformTest, ASelectionFarOutTurnsAboutItsOwnCentre) {
  Open();
  KR_Graphic* l_pcLeft = ClickNode(wxT("Place"), 100, 100);
  KR_Graphic* l_pcRight = ClickNode(wxT("Place"), 200, 100);
  ASSERT_TRUE(l_pcLeft && l_pcRight);
  l_pcLeft->Translate(20000, 20000);
  l_pcRight->Translate(20000, 20000);
  SelectOnly({l_pcLeft, l_pcRight});
  Transform("Rotate");
  ExpectNear(At(l_pcLeft), {20150, 20150});
  SelectOnly({l_pcLeft, l_pcRight});
  Transform("Rotate");
  ExpectNear(At(l_pcLeft), {20200, 20100});
  ExpectNear(At(l_pcRight), {20100, 20100});
}

TEST_F(TransformTest, CancelAndAnAngleThatIsNoNumberMoveNothing) {
  Open();
  KR_Graphic* l_pcLeft = ClickNode(wxT("Place"), 100, 100);
  KR_Graphic* l_pcRight = ClickNode(wxT("Place"), 200, 100);
  ASSERT_TRUE(l_pcLeft && l_pcRight);
  SelectOnly({l_pcLeft, l_pcRight});
  // Placing the nodes has already modified the document. The flag is cleared so that the check
  // after Cancel speaks for the dialog alone.
  m_pcDoc->Modify(false);
  PushDialogAnswer(wxID_CANCEL);
  Command(KR_ID_TRANSFORM);
  ExpectNear(At(l_pcLeft), {100, 100});
  EXPECT_FALSE(m_pcDoc->IsModified());

  std::list<KR_Graphic*> l_lGraphics{l_pcLeft, l_pcRight};
  // Built directly with the graphics, the centre and the size of the selection, so the angle field
  // can be filled before OK is sent. It is never shown.
  KR_DLG_TransformGraphic l_cDialog(nullptr, m_pcView, &l_lGraphics, wxRealPoint(150, 100),
                                    wxSize(100, 20), wxT("Transform Graphics"));
  EXPECT_EQ(l_cDialog.GetAngleField()->GetValue(), wxT("90"));
  // Text that is no number must leave the places alone and not be taken for some angle.
  l_cDialog.GetAngleField()->SetValue(wxT("ninety"));
  wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
  l_cOk.SetEventObject(&l_cDialog);
  l_cDialog.ProcessWindowEvent(l_cOk);
  ExpectNear(At(l_pcLeft), {100, 100});
  // An angle of 0 leaves every place where it is; 360 brings it back.
  for (const wxChar* l_pchAngle : {wxT("0"), wxT("360")}) {
    // The same dialog and event serve both angles. A full turn has to come back within the
    // tolerance of ExpectNear().
    l_cDialog.GetAngleField()->SetValue(l_pchAngle);
    l_cDialog.ProcessWindowEvent(l_cOk);
    ExpectNear(At(l_pcLeft), {100, 100});
    ExpectNear(At(l_pcRight), {200, 100});
  }
}

TEST_F(TransformTest, TheAngleFieldServesTheRotationOnly) {
  Open();
  // An empty list is enough here, because no action is carried out and just the controls are
  // looked at.
  std::list<KR_Graphic*> l_lGraphics;
  KR_DLG_TransformGraphic l_cDialog(nullptr, m_pcView, &l_lGraphics, wxRealPoint(0, 0), wxSize(0, 0),
                                    wxT("Transform Graphics"));
  wxRadioBox* l_pcBox = l_cDialog.GetActionBox();
  ASSERT_EQ(l_pcBox->GetId(), 12163);
  struct Case {
    int m_nChoice;
    bool m_bEnabled;
  };
  // Choice 0 is the rotation. It comes back between the other two, so both are seen switching the
  // field off from the enabled state.
  for (const Case& l_rCase : {Case{1, false}, Case{0, true}, Case{2, false}, Case{0, true}}) {
    SCOPED_TRACE(l_rCase.m_nChoice);
    l_pcBox->SetSelection(l_rCase.m_nChoice);
    // SetSelection() changes the radio box without sending an event, so the event a click would
    // cause is built and sent by hand.
    wxCommandEvent l_cEvent(wxEVT_RADIOBOX, l_pcBox->GetId());
    l_cEvent.SetInt(l_rCase.m_nChoice);
    l_cEvent.SetEventObject(l_pcBox);
    l_pcBox->ProcessWindowEvent(l_cEvent);
    EXPECT_EQ(l_cDialog.GetAngleField()->IsEnabled(), l_rCase.m_bEnabled);
  }
}

}  // namespace
