// The value-set widgets and small controls of the property dialog: the real-number spin
// control, the grid choice editor, the list widget and the choice widget.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/listbox.h>

#include <deque>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/KR_WDG_GridCellChoiceEditor.h"
#include "kr_gui/widgets/KR_WDG_SpinCtrlDouble.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogChoice.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColExtMarkingList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StDummyMarking.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ArcInscription.h"
#include "kr_gui/widgets/dialogs/KR_WDG_Guard.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StLookupTable.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StLookupTableName.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StParameterList.h"

using widgets_test::Strings;

namespace {

// A frame holding the control under test; destroyed with the test.
struct Frame {
  // The frame is never shown; it serves as the parent that owns the control and receives its
  // events.
  Frame() : m_pcFrame(new wxFrame(nullptr, wxID_ANY, wxT("test"))) {}
  // Destroy() takes the child controls along, so a test must not delete the control it made on the
  // frame.
  ~Frame() { m_pcFrame->Destroy(); }
  wxFrame* m_pcFrame;
};

// Stands in for a click on an arrow: the event carries the button's id and object and starts at
// the button, from where it travels up through the parents like a real one.
void Spin(KR_WDG_SpinCtrlDouble* p_pcCtrl, bool p_bUp) {
  wxSpinEvent l_cEvent(p_bUp ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, p_pcCtrl->GetSpinButton()->GetId());
  l_cEvent.SetEventObject(p_pcCtrl->GetSpinButton());
  p_pcCtrl->GetSpinButton()->ProcessWindowEvent(l_cEvent);
}

}  // namespace

TEST(SpinCtrlDoubleTest, StepsTypingAndRangesKeepTheValueInside) {
  struct Case {
    const char* m_pchName;
    std::function<void(KR_WDG_SpinCtrlDouble*)> m_fDo;
    double m_nValue;
    const char* m_pchText;
  };
  // SetValue() on a text control sends a text event, as typing does; ChangeValue() would not, and
  // the control would never hear of the new text. The captured pointer refers to a string literal,
  // so it stays valid after the helper returns.
  auto l_fType = [](const char* p_pch) {
    return [p_pch](KR_WDG_SpinCtrlDouble* p_pc) { p_pc->GetText()->SetValue(wxString::FromUTF8(p_pch)); };
  };
  // A new control holds 0 with a step of 0.1 and a lower limit of 0. Three steps add up to
  // 0.30000000000000004 in binary floating point, yet the text reads 0.3, as values set by code
  // are shown with six significant digits (1234567 becomes 1.23457e+06). Typed text is left as
  // entered, so 1e3 stays 1e3. SetRange() pulls the value to the nearer limit: 2 becomes 5 in
  // 5..10, and 3 becomes 1 in 0..1.
  const Case l_aCases[] = {
      {"three steps of 0.1 from 0", [](KR_WDG_SpinCtrlDouble* p_pc) { for (int l_n = 0; l_n < 3; ++l_n) Spin(p_pc, true); },
       0.30000000000000004, "0.3"},
      {"a step below the range", [](KR_WDG_SpinCtrlDouble* p_pc) { Spin(p_pc, false); }, 0, "0"},
      {"at the top of 0..1", [](KR_WDG_SpinCtrlDouble* p_pc) { p_pc->SetRange(0, 1); p_pc->SetValue(1, false); Spin(p_pc, true); },
       1, "1"},
      {"SetRange(5, 10) with 2", [](KR_WDG_SpinCtrlDouble* p_pc) { p_pc->SetValue(2, false); p_pc->SetRange(5, 10); },
       5, "5"},
      {"SetRange(0, 1) with 3", [](KR_WDG_SpinCtrlDouble* p_pc) { p_pc->SetValue(3, false); p_pc->SetRange(0, 1); },
       1, "1"},
      {"typed 2.5", l_fType("2.5"), 2.5, "2.5"},
      {"typed 1e3", l_fType("1e3"), 1000, "1e3"},
      // Text that is no number keeps the value in force.
      {"typed abc after 4", [](KR_WDG_SpinCtrlDouble* p_pc) { p_pc->SetValue(4, false); p_pc->GetText()->SetValue(wxT("abc")); },
       4, "abc"},
      {"typed 7x after 4", [](KR_WDG_SpinCtrlDouble* p_pc) { p_pc->SetValue(4, false); p_pc->GetText()->SetValue(wxT("7x")); },
       4, "7x"},
      {"typed nothing after 4", [](KR_WDG_SpinCtrlDouble* p_pc) { p_pc->SetValue(4, false); p_pc->GetText()->SetValue(wxT("")); },
       4, ""},
      // An out-of-range entry stays visible while the old value remains.
      {"typed -1", l_fType("-1"), 0, "-1"},
      {"SetValue(-1) refused", [](KR_WDG_SpinCtrlDouble* p_pc) { EXPECT_FALSE(p_pc->SetValue(-1, false)); }, 0, "0"},
      {"SetValue(-1) forced", [](KR_WDG_SpinCtrlDouble* p_pc) { EXPECT_TRUE(p_pc->SetValue(-1, true)); }, -1, "-1"},
      {"large value", [](KR_WDG_SpinCtrlDouble* p_pc) { p_pc->SetValue(1234567, false); }, 1234567, "1.23457e+06"},
  };
  // A fresh frame and control for every case, so that a range or value set by one case cannot
  // reach the next.
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    Frame l_cFrame;
    auto* l_pcCtrl = new KR_WDG_SpinCtrlDouble(l_cFrame.m_pcFrame, wxID_ANY, 0.1);
    EXPECT_EQ(l_pcCtrl->GetText()->GetValue(), wxT("0"));
    l_rCase.m_fDo(l_pcCtrl);
    // Value and text are checked apart because they may differ: after typing abc over 4 the value
    // is still 4 while the text says abc.
    EXPECT_DOUBLE_EQ(l_pcCtrl->GetValue(), l_rCase.m_nValue);
    EXPECT_EQ(l_pcCtrl->GetText()->GetValue(), wxString::FromUTF8(l_rCase.m_pchText));
  }
}

TEST(SpinCtrlDoubleTest, ParentSeesTheArrowEventsAndCanLockTheControl) {
  Frame l_cFrame;
  auto* l_pcCtrl = new KR_WDG_SpinCtrlDouble(l_cFrame.m_pcFrame, 4711, 0.5);
  std::vector<double> l_vSeen;
  // The handler sits on the parent and reads the control during the event. Seeing 0.5 and then 1.0
  // proves two things: the control passes the event on, and it has already taken the step when the
  // parent is called.
  l_cFrame.m_pcFrame->Bind(wxEVT_SPIN_UP, [&](wxSpinEvent&) { l_vSeen.push_back(l_pcCtrl->GetValue()); });
  Spin(l_pcCtrl, true);
  Spin(l_pcCtrl, true);
  EXPECT_EQ(l_vSeen, (std::vector<double>{0.5, 1.0}));
  EXPECT_EQ(l_pcCtrl->GetStringValue(), wxT("1"));
  // Locking has to cover both ways of input, the text field and the arrows.
  l_pcCtrl->SetEditable(false);
  EXPECT_FALSE(l_pcCtrl->GetText()->IsEditable());
  EXPECT_FALSE(l_pcCtrl->GetSpinButton()->IsEnabled());
  // The toolkit can make the control by name, without children.
  std::unique_ptr<wxObject> l_pcMade(wxCreateDynamicObject(wxT("KR_WDG_SpinCtrlDouble")));
  // An object made by name has gone through the default constructor alone, so it has no text field
  // or arrows; setting and reading the value must work without them.
  auto* l_pcBare = dynamic_cast<KR_WDG_SpinCtrlDouble*>(l_pcMade.get());
  ASSERT_NE(l_pcBare, nullptr);
  EXPECT_TRUE(l_pcBare->SetValue(3, false));
  EXPECT_EQ(l_pcBare->GetValue(), 3);
}

TEST(GridCellChoiceEditorTest, AddedChoicesReachTheDropDownNowOrWhenItIsMade) {
  Frame l_cFrame;
  auto* l_pcGrid = new wxGrid(l_cFrame.m_pcFrame, wxID_ANY);
  l_pcGrid->CreateGrid(1, 1);
  wxArrayString l_asChoices;
  l_asChoices.Add(wxT("int"));
  auto* l_pcEditor = new KR_WDG_GridCellChoiceEditor(l_asChoices, false);
  // Editors are reference counted and the grid takes over the initial reference. The extra one
  // keeps the pointer valid for the test whatever the grid does, and is given back by DecRef() at
  // the end.
  l_pcEditor->IncRef();
  l_pcGrid->SetCellEditor(0, 0, l_pcEditor);
  // No drop-down exists yet, so the choice can only be remembered in the editor's own list, from
  // which the control is filled later.
  l_pcEditor->AddItem(wxT("double"));
  EXPECT_EQ(l_pcEditor->GetChoices().size(), 2u);
  EXPECT_EQ(l_pcEditor->GetControl(), nullptr);
  // Editing starts in the cell under the cursor, so the cursor must be placed first. Enabling the
  // edit control is what makes the combo box.
  l_pcGrid->SetGridCursor(0, 0);
  l_pcGrid->EnableCellEditControl();
  auto* l_pcCombo = dynamic_cast<wxComboBox*>(l_pcEditor->GetControl());
  ASSERT_NE(l_pcCombo, nullptr);
  EXPECT_EQ(l_pcCombo->GetCount(), 2u);
  // With the combo box in existence the new choice must reach it directly, since it is not filled
  // again from the list: two entries become three and the new one is last.
  l_pcEditor->AddItem(wxT("bool"));
  ASSERT_EQ(l_pcCombo->GetCount(), 3u);
  EXPECT_EQ(l_pcCombo->GetString(2), wxT("bool"));
  l_pcGrid->DisableCellEditControl();
  l_pcEditor->DecRef();
}

namespace {


// A property dialog over one group of attributes with a prototype widget of the test's.
class ValueWidgetTest : public ::testing::Test {
 protected:
  // The core is one object shared by the whole test program. The dialog goes first, then null is
  // registered under the key, so that no later test meets this test's prototype.
  void TearDown() override {
    Close();
    KR_Core::Instance()->RegisterDialogWidget(kKey, nullptr);
  }
  // Order matters. Handlers pushed on the dialog are unlinked first, without deleting them,
  // because a window must not be destroyed with foreign handlers on its chain, nor may a handler
  // die while still linked. Then the test's own widget goes, then the dialog. Plain delete is used
  // instead of Destroy(), so the dialog is gone on return and the attributes may follow. A second
  // call finds null and does nothing.
  void Close() {
    if (m_pcDialog)
      while (m_pcDialog->GetEventHandler() != m_pcDialog) m_pcDialog->PopEventHandler(false);
    m_pcOverviewWidget.reset();
    delete m_pcDialog;
    m_pcDialog = nullptr;
  }
  // Applies the page: the dialog's widgets, or the overview widget.
  bool Apply() {
    // The dialog does not know the overview clone, so applying through the dialog would miss it
    // and the clone is asked directly. By then the handlers are off the chain: after an overview
    // apply the page no longer answers to its buttons, and Close() has none left to unlink.
    if (!m_pcOverviewWidget) return m_pcDialog->DoDlgApply();
    while (m_pcDialog->GetEventHandler() != m_pcDialog) m_pcDialog->PopEventHandler(false);
    return m_pcOverviewWidget->OnDlgOk();
  }
  // Registers the prototype, opens a dialog over one group and returns the live widget of type T,
  // or null if there is none. The result belongs to the dialog or to the fixture, and is dead
  // after the next Close() or Show(). Failures are reported with EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  template <class T>
  T* Show(KR_WDG_DialogBase* p_pcPrototype, const KR_AttributeList& p_tlGroup, bool p_bOverview = false) {
    // The old dialog must be gone before the map it reads is replaced below.
    Close();
    // Registration comes before the dialog is filled, because the widget for a group is found
    // through its key.
    KR_Core::Instance()->RegisterDialogWidget(kKey, p_pcPrototype);
    m_mAttributes = KR_DialogAttributeMap{{kKey, p_tlGroup}};
    m_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), p_tlGroup.size() > 1);
    EXPECT_TRUE(m_pcDialog->ShowDialogAttributes(&m_mAttributes));
    if (p_bOverview) {
      // The dialog rebuilds its pages from the graphics; these elements have none, so the
      // overview page is built on the dialog by a clone of the test's own.
      m_pcOverviewWidget.reset(p_pcPrototype->Clone());
      EXPECT_TRUE(m_pcOverviewWidget->AddToDialog(&m_mAttributes[kKey], m_pcDialog, true));
      return dynamic_cast<T*>(m_pcOverviewWidget.get());
    }
    // These widgets belong to the dialog and are not the registered prototype, so tests must work
    // with the returned pointer.
    for (KR_WDG_DialogBase* l_pcWidget : m_pcDialog->GetWidgets())
      if (auto* l_pcTyped = dynamic_cast<T*>(l_pcWidget)) return l_pcTyped;
    return nullptr;
  }
  // A failed ASSERT leaves just this helper; the calling test carries on and its later checks
  // still run.
  void Press(int p_nId) { ASSERT_TRUE(widgets_test::Press(m_pcDialog, p_nId)); }
  static std::vector<std::string> Entries(wxListBox* p_pcList) {
    return Strings(p_pcList->GetStrings());
  }

  // The same key names the registered prototype and the attribute group; if the two differed, the
  // dialog would not find the widget under test.
  const wxString kKey = wxT("test|values");
  // The dialog reads the groups again when it rebuilds its pages.
  KR_DialogAttributeMap m_mAttributes;
  // Owned by the fixture and deleted in Close(); null means that no dialog is open.
  KR_DLG_ShapeProperties* m_pcDialog = nullptr;
  std::unique_ptr<KR_WDG_DialogBase> m_pcOverviewWidget;
};

}  // namespace

TEST(DialogListTest, FillValuesCountsRepeatsUnlessTheListKeepsThemLiterally) {
  struct Case {
    const char* m_pchName;
    std::function<KR_DS_ListAttribute*()> m_fMake;
    std::vector<std::string> m_vEntries;
  };
  // Repeats are gathered under their first occurrence, with the count in front: b; a; a; b; b; c
  // gives three b, then two a, then c. A single value carries no count, and X and x are different
  // values. The double list is not gathered, so its entries match its values one to one.
  const Case l_aCases[] = {
      {"counting x, y, x", [] { return new KR_DS_ListAttribute(wxT("L"), wxT("x; y; x"), false); },
       {"(2) x", "y"}},
      {"counting, first occurrence order", [] { return new KR_DS_ListAttribute(wxT("L"), wxT("b; a; a; b; b; c"), false); },
       {"(3) b", "(2) a", "c"}},
      {"case counts", [] { return new KR_DS_ListAttribute(wxT("L"), wxT("X; x"), false); }, {"X", "x"}},
      {"empty", [] { return new KR_DS_ListAttribute(wxT("L"), wxT(""), false); }, {}},
      {"double list keeps both 0.5", [] { return new KR_DS_DoubleListAttribute(wxT("L"), wxT("0.5; 0.5")); },
       {"0.5", "0.5"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // FillValues() needs neither dialog nor widget, so a bare attribute is enough; the factory
    // function makes a new one and the test owns it.
    std::unique_ptr<KR_DS_ListAttribute> l_pcList(l_rCase.m_fMake());
    EXPECT_EQ(Strings(KR_WDG_DialogList::FillValues(l_pcList.get())), l_rCase.m_vEntries);
  }
}

TEST_F(ValueWidgetTest, ListEntriesAreAddedRemovedAndEditedThenWrittenWithTheChoice) {
  widgets_test::PromptAnswers l_cAnswers;
  // A local of the test dies before TearDown() runs, which is why the tests with local attributes
  // close the dialog themselves as their last step.
  KR_DS_ListAttribute l_cList(wxT("Failure Rate"), wxT("x; y; x"), false);
  auto* l_pcWidget = Show<KR_WDG_DialogList>(new KR_WDG_DialogList(wxT("Rates")), {&l_cList});
  ASSERT_NE(l_pcWidget, nullptr);
  wxListBox* l_pcBox = l_pcWidget->GetListBox();
  EXPECT_EQ(Entries(l_pcBox), (std::vector<std::string>{"(2) x", "y"}));
  EXPECT_EQ(l_pcBox->GetSelection(), 0);

  // Two answers for three presses: the third prompt finds the queue empty and counts as cancelled,
  // so it adds nothing.
  l_cAnswers.m_dAnswers = {"x", "z"};
  Press(l_pcWidget->AddId());
  Press(l_pcWidget->AddId());
  Press(l_pcWidget->AddId());  // cancelled
  // An added value is appended as an entry of its own, even though x is already there with a
  // count, and the selection stays where it was.
  EXPECT_EQ(Entries(l_pcBox), (std::vector<std::string>{"(2) x", "y", "x", "z"}));
  EXPECT_EQ(l_pcBox->GetSelection(), 0);
  l_pcBox->SetSelection(1);
  l_cAnswers.m_dAnswers = {"w"};
  Press(l_pcWidget->EditId());
  // The last part of each record is the text the prompt starts with: empty for a new value, the
  // selected entry y for an edit. The cancelled prompt is recorded as well.
  EXPECT_EQ(l_cAnswers.m_vAsked, (std::vector<std::string>{"Add a value / Add a value: / ",
                                                           "Add a value / Add a value: / ",
                                                           "Add a value / Add a value: / ",
                                                           "Edit a value / Edit a value: / y"}));
  // The new last entry is chosen: the values are written before the index, so it can be.
  l_pcBox->SetSelection(3);
  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  // The box held (2) x, w, x, z. The counted entry is unfolded on writing, so the attribute
  // receives three x in all and again counts them together under the first.
  EXPECT_EQ(l_cList.GetValueString(), wxT("(3) x; w; z"));
  // The chosen entry is the one selected, though repeated values sit before it.
  EXPECT_EQ(l_cList.GetValue(l_cList.GetChoosenValueIndex()), wxT("z"));
  // Shown again, the box selects it.
  l_pcWidget = Show<KR_WDG_DialogList>(new KR_WDG_DialogList(wxT("Rates")), {&l_cList});
  ASSERT_NE(l_pcWidget, nullptr);
  // The box now has three entries where it had four, so z has moved from position 3 to 2; the
  // selection is therefore checked by its text.
  EXPECT_EQ(Entries(l_pcWidget->GetListBox()), (std::vector<std::string>{"(3) x", "w", "z"}));
  EXPECT_EQ(l_pcWidget->GetListBox()->GetStringSelection(), wxT("z"));
  Close();  // before the attribute goes
}

TEST_F(ValueWidgetTest, RemovingEntriesMovesTheSelectionAndAnEmptyListIsWritten) {
  KR_DS_DoubleListAttribute l_cList(wxT("Rates"), wxT("0.5; 0.5; 2"));
  // In a double list a box position equals a value index, so index 2 must select the third entry.
  l_cList.SetChoosenValueIndex(2);
  auto* l_pcWidget = Show<KR_WDG_DialogList>(new KR_WDG_DialogList(wxT("Rates")), {&l_cList});
  ASSERT_NE(l_pcWidget, nullptr);
  wxListBox* l_pcBox = l_pcWidget->GetListBox();
  EXPECT_EQ(Entries(l_pcBox), (std::vector<std::string>{"0.5", "0.5", "2"}));
  EXPECT_EQ(l_pcBox->GetSelection(), 2);
  Press(l_pcWidget->RemoveId());  // the last: the new last is selected
  EXPECT_EQ(Entries(l_pcBox), (std::vector<std::string>{"0.5", "0.5"}));
  EXPECT_EQ(l_pcBox->GetSelection(), 1);
  l_pcBox->SetSelection(0);
  Press(l_pcWidget->RemoveId());  // the next entry moves up into the place
  EXPECT_EQ(l_pcBox->GetSelection(), 0);
  // Removing the only entry leaves no neighbour to select, so the selection becomes wxNOT_FOUND.
  Press(l_pcWidget->RemoveId());
  EXPECT_TRUE(Entries(l_pcBox).empty());
  EXPECT_EQ(l_pcBox->GetSelection(), wxNOT_FOUND);
  Press(l_pcWidget->RemoveId());  // nothing left: nothing happens
  Press(l_pcWidget->EditId());    // cancelled with nothing selected: nothing changes
  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  // An empty box is a valid result: applying it clears the attribute and does not keep the old
  // values.
  EXPECT_EQ(l_cList.GetCount(), 0);
  Close();
}

TEST_F(ValueWidgetTest, SeveralListsShowTheMarkerAndKeepTheirValues) {
  KR_DS_ListAttribute l_cFirst(wxT("Places"), wxT("a; b"), false);
  KR_DS_ListAttribute l_cSecond(wxT("Places"), wxT("c"), false);
  auto* l_pcWidget = Show<KR_WDG_DialogList>(new KR_WDG_DialogList(wxT("Places")), {&l_cFirst, &l_cSecond});
  ASSERT_NE(l_pcWidget, nullptr);
  // With more than one attribute the box cannot show a common list, so the marker is its single
  // entry. Applying while the marker stands must not write, or both lists would end up with the
  // same content.
  EXPECT_EQ(Entries(l_pcWidget->GetListBox()), std::vector<std::string>{"<*>"});
  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(l_cFirst.GetValueString(), wxT("a; b"));
  EXPECT_EQ(l_cSecond.GetValueString(), wxT("c"));
  Close();
}

namespace {

// Places of a coloured net with a "Colorset" text; the net declares the basic sets, the
// structured sets and the alias sets the test gives (none: no declaration classes at all).
class ColorsetNet {
 public:
  ColorsetNet(const std::vector<const char*>& p_vBasic, const std::vector<const char*>& p_vStructured,
              const std::vector<const char*>& p_vAlias, bool p_bDeclared = true)
      : m_cGraph(wxT("Colored Petri Net")) {
    // Empty name lists and no declarations are different cases: with the flag set the three
    // classes exist, perhaps with empty tables; without it a lookup of the classes finds nothing.
    if (p_bDeclared) {
      Declare(KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"), p_vBasic);
      Declare(KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"), p_vStructured);
      Declare(KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList"), p_vAlias);
    }
    m_pcPlaces = m_cGraph.AddNodes(wxT("Place"));
    // The attribute is added to the node class before any place is made, since new places get
    // their attributes from the class; Dot is the value they start with.
    m_pcPlaces->AddAttribute(new KR_DS_TextAttribute(wxT("Colorset"), wxT("Dot")));
  }
  // The returned attribute belongs to a place inside the graph, so the net must outlive any dialog
  // that shows it.
  KR_DS_Attribute* NewPlace(const wxString& p_sColorset) {
    KR_DS_Attribute* l_pcAttr = m_pcPlaces->NewElement(1)->GetAttribute(wxT("Colorset"));
    l_pcAttr->SetValueString(p_sColorset, false);
    return l_pcAttr;
  }

 private:
  // Adds a declaration class with one element and writes the names into that element's table, not
  // into the class's own attribute. Every name gets a new row, in column 0, so the table order is
  // the order given.
  void Declare(const wxString& p_sClass, const wxString& p_sAttribute, const std::vector<const char*>& p_vNames) {
    KR_DS_Metadataclass* l_pcClass = m_cGraph.AddMetadata(p_sClass);
    l_pcClass->AddAttribute(new KR_DS_ColListAttribute(p_sAttribute, 0, 2));
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcClass->NewElement(1)->GetAttribute(p_sAttribute));
    for (const char* l_pchName : p_vNames)
      l_pcTable->SetCell(l_pcTable->AppendEmptyRow(), 0u, wxString::FromUTF8(l_pchName));
  }

  gui_test::NamedGraph m_cGraph;
  // Points into the graph above, which owns the node class.
  KR_DS_Nodeclass* m_pcPlaces = nullptr;
};

}  // namespace

TEST_F(ValueWidgetTest, ChoiceOffersTheDeclaredColorsetsAndWritesTheChosenOne) {
  // The shown values are counted per control and the values afterwards per place: three places
  // edited together give one shown entry but three results.
  struct Case {
    const char* m_pchName;
    bool m_bDeclared;
    std::vector<const char*> m_vPlaces;
    bool m_bOverview;
    int m_nPick;  // entry chosen in every control; -1 leaves them
    std::vector<std::string> m_vEntries;
    std::vector<std::string> m_vShown;
    std::vector<std::string> m_vAfter;
  };
  // Entries come as basic, structured, alias, hence A, B, D, C. Several places share one control
  // with the marker in front, which shifts the positions: pick 4 is C there, while in the
  // overview, with no marker and a control per place, pick 2 is D. A value that matches no entry
  // leaves the control without a selection, and applying then keeps the value: Dot remains Dot.
  const Case l_aCases[] = {
      {"basic, structured, alias", true, {"B"}, false, -1, {"A", "B", "D", "C"}, {"B"}, {"B"}},
      {"letter case follows the declaration", true, {"c"}, false, -1, {"A", "B", "D", "C"}, {"C"}, {"C"}},
      {"three places left at the marker", true, {"A", "B", "C"}, false, -1,
       {"<*>", "A", "B", "D", "C"}, {"<*>"}, {"A", "B", "C"}},
      {"three places, one chosen", true, {"A", "B", "C"}, false, 4,
       {"<*>", "A", "B", "D", "C"}, {"C"}, {"C", "C", "C"}},
      {"overview: each place its own", true, {"A", "B"}, true, 2, {"A", "B", "D", "C"}, {"D", "D"}, {"D", "D"}},
      {"an undeclared value stays", true, {"Dot"}, false, -1, {"A", "B", "D", "C"}, {""}, {"Dot"}},
      {"no declarations: no entries", false, {"Dot"}, false, -1, {}, {""}, {"Dot"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // A net per case, declared inside the loop, because applying changes its places. It dies at
    // the end of the round, so the dialog has to be closed before that.
    ColorsetNet l_cNet({"A", "B"}, {"D"}, {"C"}, l_rCase.m_bDeclared);
    KR_AttributeList l_tlGroup;
    for (const char* l_pchValue : l_rCase.m_vPlaces) l_tlGroup.push_back(l_cNet.NewPlace(l_pchValue));
    auto* l_pcWidget =
        Show<KR_WDG_DialogChoice>(new KR_WDG_DialogChoice(wxT("Colorset")), l_tlGroup, l_rCase.m_bOverview);
    ASSERT_NE(l_pcWidget, nullptr);
    std::vector<std::string> l_vShown;
    for (wxChoice* l_pcChoice : l_pcWidget->GetChoiceControls()) {
      EXPECT_EQ(Strings(l_pcChoice->GetStrings()), l_rCase.m_vEntries);
      // SetSelection() sends no event, so the pick reaches the attribute only because the widget
      // reads its controls when applied.
      if (l_rCase.m_nPick >= 0) l_pcChoice->SetSelection(l_rCase.m_nPick);
      l_vShown.push_back(l_pcChoice->GetStringSelection().utf8_string());
    }
    EXPECT_EQ(l_vShown, l_rCase.m_vShown);
    EXPECT_TRUE(Apply());
    std::vector<std::string> l_vAfter;
    // Read from the attributes themselves, so the check covers what was written and not what the
    // controls display.
    for (KR_DS_Attribute* l_pcAttr : l_tlGroup) l_vAfter.push_back(l_pcAttr->GetValueString().utf8_string());
    EXPECT_EQ(l_vAfter, l_rCase.m_vAfter);
    Close();
  }
}

TEST_F(ValueWidgetTest, ChoiceWithFixedValuesNeverReadsTheDeclarations) {
  // The declared set A is there as a decoy: it would appear among the entries if the widget read
  // the declarations in spite of its fixed values.
  ColorsetNet l_cNet({"A"}, {}, {});
  wxArrayString l_asFixed;
  l_asFixed.Add(wxT("low"));
  l_asFixed.Add(wxT("high"));
  auto* l_pcWidget = Show<KR_WDG_DialogChoice>(new KR_WDG_DialogChoice(wxT("Level"), l_asFixed),
                                               {l_cNet.NewPlace(wxT("HIGH"))});
  ASSERT_NE(l_pcWidget, nullptr);
  EXPECT_EQ(Strings(l_pcWidget->GetChoiceControls().at(0)->GetStrings()), (std::vector<std::string>{"low", "high"}));
  // The place holds HIGH; the match ignores letter case and selects the entry in the spelling of
  // the fixed list.
  EXPECT_EQ(l_pcWidget->GetChoiceControls().at(0)->GetStringSelection(), wxT("high"));
  Close();
}

TEST_F(ValueWidgetTest, TheEmptyWidgetAddsNoPageAndWritesNothing) {
  KR_DS_TextAttribute l_cMultiplicity(wxT("Multiplicity"), wxT("1"));
  auto* l_pcWidget = Show<KR_WDG_StDummyMarking>(new KR_WDG_StDummyMarking(wxT("Multiplicities")),
                                                  {&l_cMultiplicity});
  // The dialog keeps a clone that has no page to show.
  ASSERT_NE(l_pcWidget, nullptr);
  // The widget keeps no attribute of the group it was given, and so has nothing to write when the
  // dialog is applied; the multiplicity remains 1.
  EXPECT_TRUE(l_pcWidget->GetAttributes().empty());
  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(l_cMultiplicity.GetValueString(), wxT("1"));
  Close();
}

TEST(TableEditorKindsTest, NetClassTablesNameTheTableAndValueSetWidgets) {
  KR_DS_EditorFactory l_fFactory = KR_DS_GetEditorFactory();
  ASSERT_NE(l_fFactory, nullptr);
  struct Case {
    KR_DS_EditorKind m_eKind;
    std::function<bool(KR_WDG_DialogBase*)> m_fIsRight;
  };
  // The null pointer passed in carries nothing but its type, which decltype turns into the target
  // of the cast. The check also accepts a class derived from the named one.
  auto l_fOf = [](auto* p_pcNull) {
    return [](KR_WDG_DialogBase* p_pc) { return dynamic_cast<decltype(p_pcNull)>(p_pc) != nullptr; };
  };
  const Case l_aCases[] = {
      {KR_DS_EditorKind::ColList, l_fOf(static_cast<KR_WDG_DialogColList*>(nullptr))},
      {KR_DS_EditorKind::FunctionList, l_fOf(static_cast<KR_WDG_StFunctionList*>(nullptr))},
      {KR_DS_EditorKind::ParameterList, l_fOf(static_cast<KR_WDG_StParameterList*>(nullptr))},
      {KR_DS_EditorKind::LookupTable, l_fOf(static_cast<KR_WDG_StLookupTable*>(nullptr))},
      {KR_DS_EditorKind::LookupTableName, l_fOf(static_cast<KR_WDG_StLookupTableName*>(nullptr))},
      {KR_DS_EditorKind::List, l_fOf(static_cast<KR_WDG_DialogList*>(nullptr))},
      {KR_DS_EditorKind::Colorset, l_fOf(static_cast<KR_WDG_DialogChoice*>(nullptr))},
      {KR_DS_EditorKind::NoEditor, l_fOf(static_cast<KR_WDG_StDummyMarking*>(nullptr))},
      {KR_DS_EditorKind::Guard, l_fOf(static_cast<KR_WDG_Guard*>(nullptr))},
      {KR_DS_EditorKind::ArcInscription, l_fOf(static_cast<KR_WDG_ArcInscription*>(nullptr))},
      {KR_DS_EditorKind::ColMarkingList, l_fOf(static_cast<KR_WDG_ColExtMarkingList*>(nullptr))},
      {KR_DS_EditorKind::ColStMarkingList, l_fOf(static_cast<KR_WDG_ColStMarkingList*>(nullptr))},
      {KR_DS_EditorKind::ColStFunctionList, l_fOf(static_cast<KR_WDG_ColStFunctionList*>(nullptr))},
  };
  // The kind is traced as a number because an enum class does not convert to a printable value by
  // itself.
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(static_cast<int>(l_rCase.m_eKind));
    // The caller owns what the factory returns. Page and 7 come back below as the clone's name and
    // ordering, which shows that they pass through both the factory and Clone().
    std::unique_ptr<KR_WDG_DialogBase> l_pcWidget(l_fFactory(l_rCase.m_eKind, wxT("Page"), 7, 0, 1));
    ASSERT_NE(l_pcWidget, nullptr);
    EXPECT_TRUE(l_rCase.m_fIsRight(l_pcWidget.get()));
    // The dialog works on clones: the same class, page and ordering.
    std::unique_ptr<KR_WDG_DialogBase> l_pcClone(l_pcWidget->Clone());
    EXPECT_TRUE(l_rCase.m_fIsRight(l_pcClone.get()));
    EXPECT_EQ(l_pcClone->GetName(), wxT("Page"));
    EXPECT_EQ(l_pcClone->GetOrdering(), 7u);
    // A clone must not share the dialog id of its source, otherwise the two could not be told
    // apart by it.
    EXPECT_NE(l_pcClone->GetDialogID(), l_pcWidget->GetDialogID());
  }
}
