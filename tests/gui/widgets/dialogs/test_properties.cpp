// The property dialog and its simple widgets: pages per element and class, the order in which
// widgets write, refusals, multiple selections with their markers, Show boxes, and the
// window-id blocks.
#include "test_properties.h"

using namespace properties_test;

// The selection's size picks the book: one graphic gives a notebook without a mode box, more than
// one a treebook with it. In the expected strings a comma parts the pages, and two leading spaces
// mark a page below its class node.
TEST_F(PropertiesTest, PagesFollowTheSelectionAndTheMode) {
  Open();
  struct Case {
    const char* m_pchName;
    size_t m_nPlaces, m_nTransitions;
    bool m_bOverview;
    const char* m_pchPages;
  };
  const Case l_aCases[] = {
      {"one place: notebook tabs", 1, 0, false, "General,Graphic"},
      {"a place and two transitions: a node per class", 1, 2, false,
       "Place,  General,  Graphic,Transition,  General,  Graphic"},
      {"the same in overview: a page per attribute", 1, 2, true,
       "Place,  Comment,  ID,  Logic,  Marking,  Name,  Graphic,Transition,  Comment,  ID,  Logic,  Name,  Graphic"},
  };
  // Places go in first, then transitions, so the third row selects 1 + 2 = 3 graphics.
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    std::vector<KR_Graphic*> l_vGraphics = GraphicsOf(wxT("Place"), l_rCase.m_nPlaces);
    for (KR_Graphic* l_pcGraphic : GraphicsOf(wxT("Transition"), l_rCase.m_nTransitions))
      l_vGraphics.push_back(l_pcGraphic);
    KR_DLG_ShapeProperties* l_pcDialog = Build(l_vGraphics);
    // An ASSERT, because the overview row goes on to use the mode box, which exists only in a
    // treebook.
    ASSERT_EQ(l_pcDialog->IsTreebook(), l_vGraphics.size() > 1);
    EXPECT_EQ(l_pcDialog->GetModeBox() != nullptr, l_pcDialog->IsTreebook());
    if (l_rCase.m_bOverview) {
      // SetSelection on a wxRadioBox sends no event, so the test builds the event a click would
      // send and hands it to the dialog itself.
      l_pcDialog->GetModeBox()->SetSelection(1);
      wxCommandEvent l_cEvent(wxEVT_RADIOBOX, KR_DLG_ShapeProperties::kModeBoxId);
      l_cEvent.SetInt(1);
      l_pcDialog->ProcessWindowEvent(l_cEvent);
      EXPECT_TRUE(l_pcDialog->IsOverview());
    }
    EXPECT_EQ(Tabs(l_pcDialog->GetBook()), l_rCase.m_pchPages);
    // Page 0 is the class node "Place"; the book opens on page 1, the first page below it.
    if (l_pcDialog->IsTreebook()) { EXPECT_EQ(l_pcDialog->GetBook()->GetSelection(), 1); }
    EXPECT_EQ(KR_Core::Instance()->GetDialogGraphics()->size(), l_vGraphics.size());
    // Destroy() on a top-level window only schedules its deletion. The list of dialog graphics is
    // therefore checked after Settle(), when the dialog is expected to have emptied it.
    l_pcDialog->Destroy();
    Settle();
    EXPECT_TRUE(KR_Core::Instance()->GetDialogGraphics()->empty());
  }
}

// Writing the boolean first would show up as "flag=1" at the head of the log. The spies record
// each write in one shared list, so the order across widgets can be compared as a whole.
TEST_F(PropertiesTest, TextIsWrittenBeforeBooleanWhateverTheOrderOfTheirPages) {
  Open();
  // The boolean widget's key sorts first, so it is made and put on its page first.
  Register(wxT("a|flag"), new KR_WDG_DialogBool(wxT("General"), 0));
  Register(wxT("b|text"), new KR_WDG_DialogText(wxT("General"), 1));
  // Locals are destroyed in reverse order, so the groups, declared before the dialog, are still
  // there when it goes.
  Group l_cFlag, l_cText;
  l_cFlag.Add(new SpyAttribute(wxT("flag"), wxT("0")));
  l_cText.Add(new SpyAttribute(wxT("text"), wxT("old")));
  KR_DialogAttributeMap l_mAttributes{{wxT("a|flag"), l_cFlag.m_lList},
                                      {wxT("b|text"), l_cText.m_lList}};
  KR_DLG_ShapeProperties l_cDialog(nullptr, wxT("Edit Properties"), false);
  ASSERT_TRUE(l_cDialog.ShowDialogAttributes(&l_mAttributes));
  auto* l_pcBool = WidgetFor<KR_WDG_DialogBool>(&l_cDialog, wxT("flag"));
  auto* l_pcText = WidgetFor<KR_WDG_DialogText>(&l_cDialog, wxT("text"));
  ASSERT_TRUE(l_pcBool && l_pcText);
  // Pins the starting point: the boolean widget really is first in the dialog. Without this the
  // write order below could simply follow the order of creation and prove nothing.
  EXPECT_EQ(l_cDialog.GetWidgets().front(), l_pcBool);
  l_pcBool->GetBoolControls().at(0)->SetValue(true);
  l_pcText->GetTextControls().at(0)->SetValue(wxT("new"));
  EXPECT_TRUE(l_cDialog.DoDlgApply());
  // The text group writes its value and then its Show flag, which is 0 because the spy has no
  // graphic and so gets an unticked box. The boolean writes no Show flag.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"text=new", "show text=0", "flag=1"}));
}

// One refusal must neither stop the remaining writes nor let OK close the dialog. Three widgets
// are used so that the refusal comes first and two others still have to follow it.
TEST_F(PropertiesTest, ARefusedValueKeepsTheDialogOpenAndTheOthersWritten) {
  Open();
  Register(wxT("a|bad"), new KR_WDG_DialogText(wxT("General"), 1));
  Register(wxT("b|good"), new KR_WDG_DialogText(wxT("General"), 1));
  Register(wxT("c|flag"), new KR_WDG_DialogBool(wxT("General"), 1));
  Group l_cBad, l_cGood, l_cFlag;
  // The third argument is the value this attribute turns down. "bad2" has none, but it shares the
  // group's single text control and so receives the same text.
  l_cBad.Add(new SpyAttribute(wxT("bad"), wxT("x"), wxT("refused")));
  l_cBad.Add(new SpyAttribute(wxT("bad2"), wxT("y")));
  l_cGood.Add(new SpyAttribute(wxT("good"), wxT("g")));
  l_cFlag.Add(new SpyAttribute(wxT("flag"), wxT("1")));
  KR_DialogAttributeMap l_mAttributes{{wxT("a|bad"), l_cBad.m_lList},
                                      {wxT("b|good"), l_cGood.m_lList},
                                      {wxT("c|flag"), l_cFlag.m_lList}};
  auto* l_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false);
  ASSERT_TRUE(l_pcDialog->ShowDialogAttributes(&l_mAttributes));
  WidgetFor<KR_WDG_DialogText>(l_pcDialog, wxT("bad"))->GetTextControls().at(0)->SetValue(wxT("refused"));
  WidgetFor<KR_WDG_DialogText>(l_pcDialog, wxT("good"))->GetTextControls().at(0)->SetValue(wxT("G"));
  WidgetFor<KR_WDG_DialogBool>(l_pcDialog, wxT("flag"))->GetBoolControls().at(0)->SetValue(false);
  // Sets a known return code, so that the later comparison with wxID_OK tells what pressing OK
  // did.
  l_pcDialog->SetReturnCode(0);
  Press(l_pcDialog, wxID_OK);
  // Every attribute was tried; the refusing group's "Show" box was not written.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"bad=refused", "bad2=refused", "good=G",
                                                "show good=0", "flag=0"}));
  EXPECT_NE(l_pcDialog->GetReturnCode(), wxID_OK);
  // Nothing stays before the dialog is left with OK.
  EXPECT_FALSE(l_pcDialog->HasApplied());
  // Before the attributes go.
  delete l_pcDialog;
}

// With several attributes behind one control, the control starts at a marker that means "leave
// alone". What the marker looks like depends on the kind: a text, an undetermined tick, -1 or an
// empty field. Each row touches the control or not and compares the complete write log.
TEST_F(PropertiesTest, MultipleSelectionMarkersLeaveValuesAloneUntilChanged) {
  Open();
  struct Case {
    const char* m_pchName;
    Kind m_eKind;
    // Applied to the one control; null leaves it untouched.
    std::function<void(KR_WDG_DialogBase*)> m_fTouch;
    std::vector<std::string> m_vWrites;
  };
  // Returns a function that runs later, inside the loop, so the text is captured by copy; a
  // reference to the parameter would be dangling by then. The static_cast is unchecked: a row must
  // pair this helper with the Text kind.
  auto l_fText = [](const wxString& p_s) {
    return [p_s](KR_WDG_DialogBase* p_pc) {
      static_cast<KR_WDG_DialogText*>(p_pc)->GetTextControls().at(0)->SetValue(p_s);
    };
  };
  auto l_fSpin = [](int p_n) {
    return [p_n](KR_WDG_DialogBase* p_pc) {
      static_cast<KR_WDG_DialogSpinBase*>(p_pc)->GetSpinControls().at(0)->SetValue(p_n);
    };
  };
  auto l_fBox = [](wxCheckBoxState p_e) {
    return [p_e](KR_WDG_DialogBase* p_pc) {
      static_cast<KR_WDG_DialogBool*>(p_pc)->GetBoolControls().at(0)->Set3StateValue(p_e);
    };
  };
  // An untouched marker holds back the values but not the Show flags, which are still written for
  // each attribute. Boolean rows expect no Show entries, hence their empty list.
  const std::vector<std::string> l_vShowOnly{"show a=0", "show b=0", "show c=0"};
  // Only the bare marker holds a value back: "<*>_2" is handed on whole, and putting the old value
  // in its place is not the widget's work. For unsigned, -1 is the marker, so 0 counts as a change
  // and arrives raised to 1. Numbers may be negative, as -4 shows, so their marker is an empty
  // field instead.
  const Case l_aCases[] = {
      {"text untouched", Text, nullptr, l_vShowOnly},
      {"text typed", Text, l_fText(wxT("P")), {"a=P", "b=P", "c=P", "show a=0", "show b=0", "show c=0"}},
      {"text holding the marker among other characters", Text, l_fText(wxT("<*>_2")),
       {"a=<*>_2", "b=<*>_2", "c=<*>_2", "show a=0", "show b=0", "show c=0"}},
      {"boolean undetermined", Bool, nullptr, {}},
      {"boolean ticked", Bool, l_fBox(wxCHK_CHECKED), {"a=1", "b=1", "c=1"}},
      {"boolean cleared", Bool, l_fBox(wxCHK_UNCHECKED), {"a=0", "b=0", "c=0"}},
      {"unsigned at -1", Unsigned, nullptr, l_vShowOnly},
      {"unsigned set", Unsigned, l_fSpin(7), {"a=7", "b=7", "c=7", "show a=0", "show b=0", "show c=0"}},
      {"unsigned below its minimum", Unsigned, l_fSpin(0),
       {"a=1", "b=1", "c=1", "show a=0", "show b=0", "show c=0"}},
      {"number with its empty field", Number, nullptr, l_vShowOnly},
      {"number set", Number, l_fSpin(-4), {"a=-4", "b=-4", "c=-4", "show a=0", "show b=0", "show c=0"}},
      {"file name untouched", Filename, nullptr, l_vShowOnly},
      {"file name chosen", Filename,
       [](KR_WDG_DialogBase* p_pc) {
         static_cast<KR_WDG_DialogFilename*>(p_pc)->GetPickers().at(0)->SetPath(wxT("/tmp/p.png"));
       },
       {"a=/tmp/p.png", "b=/tmp/p.png", "c=/tmp/p.png", "show a=0", "show b=0", "show c=0"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // The log is shared by the rows; entries left from the previous one would break the exact
    // comparison.
    Writes().clear();
    // The widget lists the attributes without owning them: it goes first.
    Group l_cGroup;
    // All three store the same "5", and an untouched control still writes none of them back. The
    // order of adding is the order of the expected writes.
    for (const char* l_pch : {"a", "b", "c"}) l_cGroup.Add(new SpyAttribute(l_pch, wxT("5")));
    std::unique_ptr<KR_WDG_DialogBase> l_pcWidget(NewWidget(l_rCase.m_eKind));
    KR_DLG_ShapeProperties l_cDialog(nullptr, wxT("Edit Properties"), true);
    // The last argument chooses the mode: false gives one control for the whole group, true one
    // control per attribute.
    ASSERT_TRUE(l_pcWidget->AddToDialog(&l_cGroup.m_lList, &l_cDialog, false));
    if (l_rCase.m_fTouch) l_rCase.m_fTouch(l_pcWidget.get());
    EXPECT_TRUE(l_pcWidget->OnDlgOk());
    EXPECT_EQ(Writes(), l_rCase.m_vWrites);
  }
}

// The text typed once is expanded for each element: a place named X ends up as X_2, so three names
// stay different although they share one field.
TEST_F(PropertiesTest, NamesTypedWithTheMarkerKeepTheirOldNames) {
  Open();
  std::vector<KR_Graphic*> l_vPlaces = GraphicsOf(wxT("Place"), 3);
  // The old names are read before the dialog writes, since the expected results are built from
  // them.
  std::vector<wxString> l_vOld;
  for (KR_Graphic* l_pcPlace : l_vPlaces)
    l_vOld.push_back(l_pcPlace->GetParent()->GetAttribute(wxT("Name"))->GetValueString());
  KR_DLG_ShapeProperties* l_pcDialog = Build(l_vPlaces);
  auto* l_pcName = WidgetFor<KR_WDG_DialogText>(l_pcDialog, wxT("Name"));
  ASSERT_NE(l_pcName, nullptr);
  ASSERT_EQ(l_pcName->GetTextControls().size(), 1u);
  EXPECT_EQ(l_pcName->GetTextControls()[0]->GetValue(), KR_WILDCARD);
  l_pcName->GetTextControls()[0]->SetValue(KR_WILDCARD + wxT("_2"));
  Press(l_pcDialog, wxID_APPLY);
  for (size_t l_n = 0; l_n < l_vPlaces.size(); ++l_n)
    EXPECT_EQ(l_vPlaces[l_n]->GetParent()->GetAttribute(wxT("Name"))->GetValueString(),
              l_vOld[l_n] + wxT("_2"));
  // Apply rebuilt the pages with fresh widgets that show the marker again.
  l_pcName = WidgetFor<KR_WDG_DialogText>(l_pcDialog, wxT("Name"));
  ASSERT_NE(l_pcName, nullptr);
  EXPECT_EQ(l_pcName->GetTextControls().at(0)->GetValue(), KR_WILDCARD);
  l_pcDialog->Destroy();
  Settle();
}

TEST_F(PropertiesTest, WidgetsTakeFreshBlocksOfTenWindowIdsBelowTheFixedIds) {
  // The counter is a global shared by the widgets in the program, so it is put back at the end.
  // The checks in this test are EXPECTs, which carry on after a failure, so the restoring line is
  // still reached.
  const int l_nSaved = g_nDialogID;
  g_nDialogID = 0;
  KR_WDG_DialogText l_cFirst(wxT("General"));
  EXPECT_EQ(l_cFirst.GetWindowId(0), 6009);
  EXPECT_EQ(l_cFirst.GetWindowId(9), 6018);
  // A clone takes a block of its own instead of sharing its source's ids. Blocks follow each other
  // without gaps: 6009 to 6018 for the first widget, then 6019 and 6029 as the starts of the two
  // clones.
  std::unique_ptr<KR_WDG_DialogBase> l_pcClone(l_cFirst.Clone());
  std::unique_ptr<KR_WDG_DialogBase> l_pcSecond(l_cFirst.Clone());
  EXPECT_EQ(l_pcClone->GetWindowId(0), 6019);
  EXPECT_EQ(l_pcSecond->GetWindowId(0), 6029);
  // The last block ends below the program's fixed ids; the next wraps round.
  g_nDialogID = KR_WDG_DialogBase::kLastDialogID - 10;
  // With ten ids left before the limit, this widget still gets a whole block, and its highest id
  // stays below 12005. The next widget starts again at 6009.
  KR_WDG_DialogText l_cLast(wxT("General"));
  EXPECT_LT(l_cLast.GetWindowId(9), 12005);
  KR_WDG_DialogText l_cWrapped(wxT("General"));
  EXPECT_EQ(l_cWrapped.GetWindowId(0), 6009);
  g_nDialogID = l_nSaved;
}

// The two blocks build on each other: the first leaves all three names hidden, and the second then
// ticks a single box, so exactly one name may turn visible.
TEST_F(PropertiesTest, ShowBoxesGovernTheGroupInStandardModeAndEachAttributeInOverview) {
  Open();
  std::vector<KR_Graphic*> l_vPlaces = GraphicsOf(wxT("Place"), 3);
  // Reads the flag from the attribute in the net, not from the box, so it changes only once the
  // dialog has written.
  auto l_fNameShown = [&](size_t p_n) {
    return l_vPlaces[p_n]->GetParent()->GetAttribute(wxT("Name"))->GetShow();
  };
  // The names must start out shown; otherwise finding them hidden after Apply would not prove a
  // write.
  for (size_t l_n = 0; l_n < 3; ++l_n) ASSERT_TRUE(l_fNameShown(l_n));
  {
    // Standard: one box for the three names.
    KR_DLG_ShapeProperties* l_pcDialog = Build(l_vPlaces);
    auto* l_pcName = WidgetFor<KR_WDG_DialogText>(l_pcDialog, wxT("Name"));
    ASSERT_EQ(l_pcName->GetShowControls().size(), 1u);
    EXPECT_TRUE(l_pcName->GetShowControls()[0]->GetValue());
    l_pcName->GetShowControls()[0]->SetValue(false);
    EXPECT_TRUE(l_pcDialog->DoDlgApply());
    for (size_t l_n = 0; l_n < 3; ++l_n) EXPECT_FALSE(l_fNameShown(l_n)) << l_n;
    l_pcDialog->Destroy();
    Settle();
  }
  {
    // Overview: a box per name, each written to its own attribute; the fields likewise.
    KR_DLG_ShapeProperties* l_pcDialog = Build(l_vPlaces);
    l_pcDialog->GetModeBox()->SetSelection(1);
    wxCommandEvent l_cEvent(wxEVT_RADIOBOX, KR_DLG_ShapeProperties::kModeBoxId);
    // This event carries no SetInt, yet three controls are expected next, so the dialog does not
    // take the mode from the event's number.
    l_pcDialog->ProcessWindowEvent(l_cEvent);
    auto* l_pcName = WidgetFor<KR_WDG_DialogText>(l_pcDialog, wxT("Name"));
    ASSERT_EQ(l_pcName->GetShowControls().size(), 3u);
    ASSERT_EQ(l_pcName->GetTextControls().size(), 3u);
    l_pcName->GetShowControls()[1]->SetValue(true);
    // Each field gets its own text, P0 to P2, so a value written to the wrong attribute would be
    // noticed.
    for (size_t l_n = 0; l_n < 3; ++l_n)
      l_pcName->GetTextControls()[l_n]->SetValue(wxString::Format(wxT("P%d"), int(l_n)));
    EXPECT_TRUE(l_pcDialog->DoDlgApply());
    EXPECT_FALSE(l_fNameShown(0));
    EXPECT_TRUE(l_fNameShown(1));
    EXPECT_FALSE(l_fNameShown(2));
    for (size_t l_n = 0; l_n < 3; ++l_n) EXPECT_EQ(NameOf(l_vPlaces[l_n]), wxString::Format(wxT("P%d"), int(l_n)));
    l_pcDialog->Destroy();
    Settle();
  }
  // An attribute without a graphic gets a disabled, unticked box.
  Group l_cBare;
  l_cBare.Add(new SpyAttribute(wxT("bare"), wxT("v")));
  KR_WDG_DialogText l_cWidget(wxT("General"));
  KR_DLG_ShapeProperties l_cDialog(nullptr, wxT("Edit Properties"), false);
  ASSERT_TRUE(l_cWidget.AddToDialog(&l_cBare.m_lList, &l_cDialog, false));
  ASSERT_EQ(l_cWidget.GetShowControls().size(), 1u);
  EXPECT_FALSE(l_cWidget.GetShowControls()[0]->IsEnabled());
  EXPECT_FALSE(l_cWidget.GetShowControls()[0]->GetValue());
  // Null for the first two arguments is answered with false, even though the attribute itself is
  // valid.
  EXPECT_FALSE(l_cWidget.AddShowFlag(nullptr, nullptr, l_cBare.m_lList.front()));
}

TEST_F(PropertiesTest, ModeSwitchDiscardsTypedTextAndApplyKeepsThePage) {
  Open();
  // One place and one transition make two graphics, enough for a treebook and therefore for a mode
  // box.
  std::vector<KR_Graphic*> l_vNodes = GraphicsOf(wxT("Place"), 1);
  l_vNodes.push_back(GraphicsOf(wxT("Transition"), 1).front());
  const wxString l_sOld = NameOf(l_vNodes[0]);
  KR_DLG_ShapeProperties* l_pcDialog = Build(l_vNodes);
  WidgetFor<KR_WDG_DialogText>(l_pcDialog, wxT("Name"))->GetTextControls().at(0)->SetValue(wxT("lost"));
  l_pcDialog->GetModeBox()->SetSelection(1);
  wxCommandEvent l_cEvent(wxEVT_RADIOBOX, KR_DLG_ShapeProperties::kModeBoxId);
  l_pcDialog->ProcessWindowEvent(l_cEvent);
  // Switching rebuilds the pages without writing, so the net keeps the old name and the dialog
  // does not count as applied.
  EXPECT_EQ(NameOf(l_vNodes[0]), l_sOld);
  EXPECT_FALSE(l_pcDialog->HasApplied());
  // The selected page is the same index after Apply.
  l_pcDialog->GetBook()->SetSelection(3);
  // In overview, page 3 is "Logic" under "Place", while a newly filled book opens on page 1.
  // Finding 3 again after Apply shows that the index was restored and not merely left at its
  // default.
  Press(l_pcDialog, wxID_APPLY);
  EXPECT_EQ(l_pcDialog->GetBook()->GetSelection(), 3);
  EXPECT_TRUE(l_pcDialog->IsOverview());
  l_pcDialog->Destroy();
  Settle();
}

TEST_F(PropertiesTest, NothingToEditShowsNothingAndLeavesNoGraphicBehind) {
  Open();
  KR_Graphic* l_pcPlace = GraphicsOf(wxT("Place"), 1).front();
  {
    // The inner scope ends the dialog's life before the last check, which expects its destruction
    // to have emptied the list of dialog graphics.
    KR_DLG_ShapeProperties l_cDialog(nullptr, wxT("Edit Properties"), false);
    // An attribute's label graphic is not an element graphic.
    KR_DS_Attribute* l_pcName = l_pcPlace->GetParent()->GetAttribute(wxT("Name"));
    // Guards the front() call that follows, which needs a non-empty list.
    ASSERT_FALSE(l_pcName->GetGraphics()->empty());
    EXPECT_FALSE(l_cDialog.AddDialogGraphic(l_pcName->GetGraphics()->front()));
    EXPECT_FALSE(l_cDialog.AddDialogGraphic(nullptr));
    // Listed for the dialog, without its class's graphic group (whose widget would show).
    KR_Core::Instance()->AddDialogGraphic(l_pcPlace);
    // Keys no widget is registered for.
    KR_DialogAttributeMap l_mAttributes{{wxT("no|such|key|1"), {l_pcName}}};
    EXPECT_FALSE(l_cDialog.ShowDialogAttributes(&l_mAttributes));
    // Only the place added directly is listed: the two refused graphics left no entry, and the
    // failed attempt to show attributes did not remove the place.
    EXPECT_EQ(KR_Core::Instance()->GetDialogGraphics()->size(), 1u);
  }
  EXPECT_TRUE(KR_Core::Instance()->GetDialogGraphics()->empty());
}

// Where a control stands for one attribute there is no marker: it loads the stored value and
// writes it back even if nobody touched it. This is the counterpart of the multiple-selection
// rows.
TEST_F(PropertiesTest, OneControlPerAttributeWritesEachItsOwnValue) {
  Open();
  struct Case {
    const char* m_pchName;
    Kind m_eKind;
    bool m_bOverview;
    std::vector<const char*> m_vStored;
    // Sets control i.
    std::function<void(KR_WDG_DialogBase*, size_t)> m_fSet;
    std::vector<std::string> m_vWrites;
  };
  // A single attribute whose real value is "<*>" gets that text written back, since the marker has
  // a meaning only for several attributes. Likewise -3 is an ordinary number here.
  const Case l_aCases[] = {
      {"one text holding the marker writes it back", Text, false, {"<*>"}, nullptr, {"a=<*>", "show a=0"}},
      {"overview texts", Text, true, {"x", "y"},
       [](KR_WDG_DialogBase* p_pc, size_t p_n) {
         static_cast<KR_WDG_DialogText*>(p_pc)->GetTextControls().at(p_n)->SetValue(p_n ? "B" : "A");
       },
       {"a=A", "b=B", "show a=0", "show b=0"}},
      {"one boolean shows its value", Bool, false, {"1"}, nullptr, {"a=1"}},
      {"overview booleans", Bool, true, {"1", "0"},
       [](KR_WDG_DialogBase* p_pc, size_t p_n) {
         auto* l_pcBox = static_cast<KR_WDG_DialogBool*>(p_pc)->GetBoolControls().at(p_n);
         // With one attribute per box there is nothing to leave undetermined, so the box has two
         // states only.
         EXPECT_FALSE(l_pcBox->Is3State());
         // Turns the stored 1 and 0 into 0 and 1, so both values change and a mix-up of the two
         // boxes would show.
         l_pcBox->SetValue(p_n == 1);
       },
       {"a=0", "b=1"}},
      {"overview unsigned raised to the minimum", Unsigned, true, {"3", "4"},
       [](KR_WDG_DialogBase* p_pc, size_t p_n) {
         // Only the first control is set: 0 comes out as 1, the minimum, while the untouched
         // second one writes its stored 4.
         if (p_n == 0) static_cast<KR_WDG_DialogSpinBase*>(p_pc)->GetSpinControls().at(0)->SetValue(0);
       },
       {"a=1", "b=4", "show a=0", "show b=0"}},
      {"overview numbers keep values below zero", Number, true, {"-3", "4"}, nullptr,
       {"a=-3", "b=4", "show a=0", "show b=0"}},
      {"overview file names", Filename, true, {"/a.png", "/b.png"}, nullptr,
       {"a=/a.png", "b=/b.png", "show a=0", "show b=0"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    Writes().clear();
    Group l_cGroup;
    // Two names are enough for these rows; a row storing three values would read past the end of
    // this array.
    const char* l_apchNames[] = {"a", "b"};
    for (size_t l_n = 0; l_n < l_rCase.m_vStored.size(); ++l_n)
      l_cGroup.Add(new SpyAttribute(l_apchNames[l_n], l_rCase.m_vStored[l_n]));
    std::unique_ptr<KR_WDG_DialogBase> l_pcWidget(NewWidget(l_rCase.m_eKind));
    KR_DLG_ShapeProperties l_cDialog(nullptr, wxT("Edit Properties"), true);
    ASSERT_TRUE(l_pcWidget->AddToDialog(&l_cGroup.m_lList, &l_cDialog, l_rCase.m_bOverview));
    if (l_rCase.m_fSet)
      for (size_t l_n = 0; l_n < l_rCase.m_vStored.size(); ++l_n) l_rCase.m_fSet(l_pcWidget.get(), l_n);
    EXPECT_TRUE(l_pcWidget->OnDlgOk());
    EXPECT_EQ(Writes(), l_rCase.m_vWrites);
  }
}

// Collecting the same element again succeeds but adds nothing, so an attribute is not edited or
// written twice.
TEST_F(PropertiesTest, AnElementCollectedTwiceIsListedOnce) {
  Open();
  KR_Graphic* l_pcPlace = GraphicsOf(wxT("Place"), 1).front();
  KR_DialogAttributeMap l_mAttributes;
  ASSERT_TRUE(l_pcPlace->CollectDialogAttributes(&l_mAttributes));
  ASSERT_TRUE(l_pcPlace->CollectDialogAttributes(&l_mAttributes));
  // Without this an empty map would let the loop below pass without checking anything.
  ASSERT_FALSE(l_mAttributes.empty());
  for (auto& l_rGroup : l_mAttributes) EXPECT_EQ(l_rGroup.second.size(), 1u) << l_rGroup.first;
  // A group filled as a plain list still refuses what it holds.
  KR_DialogAttributeGroup l_cGroup{l_mAttributes.begin()->second.front()};
  // The group was filled without AddOnce, so the refusal has to come from looking at its contents,
  // not from a record of earlier AddOnce calls.
  EXPECT_FALSE(l_cGroup.AddOnce(l_mAttributes.begin()->second.front()));
  EXPECT_EQ(l_cGroup.size(), 1u);
}

TEST_F(PropertiesTest, ATypedFileNameIsWrittenAsTyped) {
  Open();
  // A path the picker's browse button could not give (no such file) is not dropped either.
  for (const char* l_pchTyped : {"/no/such/picture.png", ""}) {
    SCOPED_TRACE(l_pchTyped);
    Writes().clear();
    Group l_cGroup;
    l_cGroup.Add(new SpyAttribute(wxT("a"), wxT("/old/a.png")));
    l_cGroup.Add(new SpyAttribute(wxT("b"), wxT("/old/b.png")));
    KR_WDG_DialogFilename l_cWidget(wxT("General"));
    KR_DLG_ShapeProperties l_cDialog(nullptr, wxT("Edit Properties"), true);
    ASSERT_TRUE(l_cWidget.AddToDialog(&l_cGroup.m_lList, &l_cDialog, false));
    // The next line writes through the picker's text field, which wxWidgets creates only when the
    // picker's style asks for one.
    ASSERT_TRUE(l_cWidget.GetPickers().at(0)->HasTextCtrl());
    // The text goes straight into the field, as if typed, instead of through SetPath as in the
    // multiple-selection rows.
    l_cWidget.GetPickers()[0]->GetTextCtrl()->SetValue(l_pchTyped);
    EXPECT_TRUE(l_cWidget.OnDlgOk());
    const std::string l_sTyped(l_pchTyped);
    // One picker serves both attributes, so the typed text replaces both stored paths.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"a=" + l_sTyped, "b=" + l_sTyped, "show a=0", "show b=0"}));
  }
}
