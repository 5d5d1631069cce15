// The property dialog as the view opens it, run in its real modal loop: the document marked
// after Apply, a refused OK, the class command; and screenshots of its page layouts.
#include <wx/choice.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "ScreenGrab.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogChoice.h"
#include "test_properties.h"

using namespace properties_test;

namespace {

// Whether the picture holds a dark pixel (text, outlines) inside the rectangle.
bool HasDark(const wxImage& p_cImage, const wxRect& p_cRect) {
  // The rectangle is clamped to the picture, so a probe that reaches past an edge never asks for a
  // pixel outside the image, and one that lies wholly outside it gives false. Darkness is the sum
  // of the three channels: a grey of 80, 80, 80 adds up to 240 and counts as dark, one of 90, 90,
  // 90 adds up to 270 and does not.
  for (int l_nY = std::max(0, p_cRect.y); l_nY < std::min(p_cImage.GetHeight(), p_cRect.GetBottom()); ++l_nY)
    for (int l_nX = std::max(0, p_cRect.x); l_nX < std::min(p_cImage.GetWidth(), p_cRect.GetRight()); ++l_nX)
      if (p_cImage.GetRed(l_nX, l_nY) + p_cImage.GetGreen(l_nX, l_nY) + p_cImage.GetBlue(l_nX, l_nY) < 250)
        return true;
  return false;
}

}  // namespace

// The cases run one after another on the same open document, so each one first clears the modified
// mark and reads the current name again instead of relying on a fixed starting state.
TEST_F(PropertiesTest, TheViewCommandMarksTheDocumentWheneverValuesWereWritten) {
  struct Case {
    const char* m_pchName;
    size_t m_nPlaces;
    // Pressed in this order inside one run of the dialog, so the last one has to be a button that
    // closes it.
    std::vector<int> m_vButtons;
    bool m_bModified;
    bool m_bRenamed;
    // A marking the net refuses, typed as well.
    bool m_bRefusedMarking = false;
  };
  const Case l_aCases[] = {
      {"one place, OK", 1, {wxID_OK}, true, true},
      {"one place, Cancel", 1, {wxID_CANCEL}, false, false},
      {"one place, Apply then Cancel", 1, {wxID_APPLY, wxID_CANCEL}, true, true},
      // What the refused OK took is put back.
      {"one place, a refused OK then Cancel", 1, {wxID_OK, wxID_CANCEL}, false, false, true},
      {"one place, a refused OK then OK", 1, {wxID_OK, wxID_OK}, true, true, true},
      {"three places, OK", 3, {wxID_OK}, true, true},
      {"three places, Apply then Cancel", 3, {wxID_APPLY, wxID_CANCEL}, true, true},
  };
  Open();
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // An earlier case may have left the document marked; without this a Cancel case would report a
    // change it did not make.
    m_pcDoc->Modify(false);
    std::vector<KR_Graphic*> l_vPlaces = GraphicsOf(wxT("Place"), l_rCase.m_nPlaces);
    // Read anew per case because renames pile up: a place renamed by the first case already ends
    // in "_x" when a later one starts.
    const wxString l_sOld = NameOf(l_vPlaces.front());
    SelectOnly(std::list<KR_Graphic*>(l_vPlaces.begin(), l_vPlaces.end()));
    bool l_bTreebook = false;
    // The hook has to exist before the command is sent, because the script runs while the modal
    // dialog is open. It captures by reference, so what it stores can be checked once the dialog
    // is gone.
    ScriptedDialogHook l_cHook([&](KR_DLG_ShapeProperties* p_pcDialog) {
      l_bTreebook = p_pcDialog->IsTreebook();
      auto* l_pcName = WidgetFor<KR_WDG_DialogText>(p_pcDialog, wxT("Name"));
      // A failed ASSERT in here leaves only the lambda; the checks after the command still run.
      ASSERT_NE(l_pcName, nullptr);
      // The wildcard stands for the name a place already has, so the typed text appends "_x" to
      // it. With several places selected, one text can thus serve them without giving them the
      // same name.
      l_pcName->GetTextControls().at(0)->SetValue(KR_WILDCARD + wxT("_x"));
      // The bad marking is typed once and one answer is queued, also for the case with two OKs.
      // The second OK works on pages that show the stored marking again, so it is expected to pass
      // without another box. The name must then end in a single "_x", not two.
      if (l_rCase.m_bRefusedMarking) {
        WidgetFor<KR_WDG_DialogText>(p_pcDialog, wxT("Marking"))->GetTextControls().at(0)->SetValue(
            wxT("no such constant"));
        // The box that tells why.
        korvel_test::PushDialogAnswer(wxID_OK);
      }
      for (int l_nButton : l_rCase.m_vButtons) Press(p_pcDialog, l_nButton);
    });
    Command(KR_ID_EDIT_PROPERTIES);
    // Without this check a command that opened no dialog would pass the Cancel case for one place,
    // whose expected values are all false.
    EXPECT_TRUE(l_cHook.Ran());
    EXPECT_EQ(l_bTreebook, l_rCase.m_nPlaces > 1);
    EXPECT_EQ(m_pcDoc->IsModified(), l_rCase.m_bModified);
    EXPECT_EQ(NameOf(l_vPlaces.front()), l_rCase.m_bRenamed ? l_sOld + wxT("_x") : l_sOld);
    // This list hangs on the one KR_Core instance and outlives the dialog, so graphics left in it
    // would still be there when the next case opens its own.
    EXPECT_TRUE(KR_Core::Instance()->GetDialogGraphics()->empty());
    Settle();
  }
}

TEST_F(PropertiesTest, AfterARefusedOkThePagesShowTheStoredValuesAndOkWorksAgain) {
  Open();
  m_pcDoc->Modify(false);
  KR_Graphic* l_pcPlace = GraphicsOf(wxT("Place"), 1).front();
  // Taken before the dialog opens, as the reference for both the rebuilt page and the final state.
  const wxString l_sMarking = MarkingOf(l_pcPlace);
  SelectOnly({l_pcPlace});
  ScriptedDialogHook l_cHook([&](KR_DLG_ShapeProperties* p_pcDialog) {
    WidgetFor<KR_WDG_DialogText>(p_pcDialog, wxT("Marking"))->GetTextControls().at(0)->SetValue(
        wxT("no such constant"));
    WidgetFor<KR_WDG_DialogText>(p_pcDialog, wxT("Name"))->GetTextControls().at(0)->SetValue(
        wxT("renamed"));
    // Queued before the press, because the box comes up while OK is still being handled.
    korvel_test::PushDialogAnswer(wxID_OK);
    Press(p_pcDialog, wxID_OK);
    // Still modal means that the refused OK did not end the dialog, so the script can go on using
    // it.
    EXPECT_TRUE(p_pcDialog->IsModal());
    // Fresh widgets on fresh pages: the refused value shows its stored text again.
    auto* l_pcMarking = WidgetFor<KR_WDG_DialogText>(p_pcDialog, wxT("Marking"));
    ASSERT_NE(l_pcMarking, nullptr);
    EXPECT_EQ(l_pcMarking->GetTextControls().at(0)->GetValue(), l_sMarking);
    // The name typed beside the bad marking was acceptable and is already in the net, although OK
    // as a whole was refused. A Cancel at this point would take it back; the OK below keeps it.
    EXPECT_EQ(NameOf(l_pcPlace), wxT("renamed"));
    Press(p_pcDialog, wxID_OK);
    EXPECT_FALSE(p_pcDialog->IsModal());
  });
  Command(KR_ID_EDIT_PROPERTIES);
  EXPECT_TRUE(l_cHook.Ran());
  EXPECT_EQ(MarkingOf(l_pcPlace), l_sMarking);
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// A marking the attribute refuses, for whatever reason, is told in a box that names the place,
// the text and why, in the net's words; the dialog stays open and the marking keeps its value.
TEST_F(PropertiesTest, ARefusedMarkingIsToldInABoxWhileTheDialogStaysOpen) {
  Open();
  KR_Graphic* l_pcPlace = GraphicsOf(wxT("Place"), 1).front();
  const wxString l_sMarking = MarkingOf(l_pcPlace);
  const std::string l_sPlace = NameOf(l_pcPlace).utf8_string();
  SelectOnly({l_pcPlace});
  struct Case {
    const char* m_pchTyped;
    const char* m_pchWhy;
  };
  // "-3" and "1-4" are both negative, but only the expression is told with its computed value, -3,
  // because the user never typed that number. "2*(3" fails earlier, since its open bracket leaves
  // nothing to evaluate.
  const Case l_aCases[] = {
      {"abc", "it uses names that are not known here: abc"},
      {"2.5", "a whole number is needed here"},
      {"2*(3", "it is neither a number nor an expression that can be evaluated"},
      {"-3", "a negative value is not allowed here"},
      {"1-4", "its value is -3, and a negative value is not allowed here"},
      {"oo", "an infinite or undefined value is not allowed here"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTyped);
    std::vector<korvel_test::ShownDialog> l_vShown;
    bool l_bOpen = false;
    ScriptedDialogHook l_cHook([&](KR_DLG_ShapeProperties* p_pcDialog) {
      // Throws away what was recorded before, so that the count of one further down covers this
      // press of OK alone.
      korvel_test::TakeShownDialogs();
      WidgetFor<KR_WDG_DialogText>(p_pcDialog, wxT("Marking"))->GetTextControls().at(0)->SetValue(
          wxString::FromUTF8(l_rCase.m_pchTyped));
      korvel_test::PushDialogAnswer(wxID_OK);
      Press(p_pcDialog, wxID_OK);
      // Both results are taken before Cancel is pressed, since Cancel ends the modal state that is
      // being asked for.
      l_bOpen = p_pcDialog->IsModal();
      l_vShown = korvel_test::TakeShownDialogs();
      Press(p_pcDialog, wxID_CANCEL);
    });
    Command(KR_ID_EDIT_PROPERTIES);
    EXPECT_TRUE(l_cHook.Ran());
    EXPECT_TRUE(l_bOpen);
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Edit Properties", l_vShown[0].title);
    // For a place named "p" and the typed text "1-4", the message has to contain: p, Marking
    // "1-4": its value is -3, and a negative value is not allowed here. Searching for a part
    // leaves the message free to say more around it.
    EXPECT_NE(std::string::npos, l_vShown[0].message.find(l_sPlace + ", Marking \"" + l_rCase.m_pchTyped + "\": " +
                                                          l_rCase.m_pchWhy))
        << l_vShown[0].message;
    // The box speaks to the user, so no source file name may slip into its text.
    EXPECT_EQ(std::string::npos, l_vShown[0].message.find(".cpp")) << l_vShown[0].message;
    EXPECT_EQ(MarkingOf(l_pcPlace), l_sMarking);
  }
}

TEST_F(PropertiesTest, TheClassCommandEditsTheSelectedElementsOfTheTreeClassOnly) {
  Open();
  std::vector<KR_Graphic*> l_vPlaces = GraphicsOf(wxT("Place"), 2);
  KR_Graphic* l_pcTransition = GraphicsOf(wxT("Transition"), 1).front();
  SelectOnly({l_vPlaces[0], l_vPlaces[1], l_pcTransition});
  // The class command takes its class from the canvas's edit element and not from the selection,
  // which here also holds a transition.
  m_pcCanvas->SetEditElement(m_pcGraph->GetNodeclass(wxT("Place")));
  std::string l_sPages;
  ScriptedDialogHook l_cHook([&](KR_DLG_ShapeProperties* p_pcDialog) {
    EXPECT_TRUE(p_pcDialog->IsTreebook());
    l_sPages = Tabs(p_pcDialog->GetBook());
    Press(p_pcDialog, wxID_CANCEL);
  });
  EXPECT_TRUE(Enabled(KR_ID_EDIT_CLASS));
  Command(KR_ID_EDIT_CLASS);
  EXPECT_TRUE(l_cHook.Ran());
  // The two places share one class entry with one set of pages below it; the indented titles are
  // the sub-pages. A "Transition" entry would mean that the whole selection had been taken.
  EXPECT_EQ(l_sPages, "Place,  General,  Graphic");
  EXPECT_TRUE(l_vPlaces[0]->GetPrimitive()->Selected());
  EXPECT_TRUE(l_vPlaces[1]->GetPrimitive()->Selected());
  // The command narrows the selection to the class it edits, and this stays so even though the
  // dialog was cancelled.
  EXPECT_FALSE(l_pcTransition->GetPrimitive()->Selected());
}

TEST_F(PropertiesTest, ScreenshotOfThePageLayoutOfOnePlaceAndOfAPlaceWithTwoTransitions) {
  Open();
  struct Case {
    const char* m_pchName;
    size_t m_nTransitions;
    const char* m_pchPages;
  };
  // The larger dialog first: shown second, under a bare X server it was not yet drawn when
  // captured (the smaller one's pixels were still there), five attempts notwithstanding.
  const Case l_aCases[] = {
      {"place-and-two-transitions", 2, "Place,  General,  Graphic,Transition,  General,  Graphic"},
      {"one-place", 0, "General,Graphic"}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // With no transitions asked for, the list holds one place and the dialog has plain tabs; with
    // two, it holds two classes and gets a tree with indented sub-pages.
    std::vector<KR_Graphic*> l_vGraphics = GraphicsOf(wxT("Place"), 1);
    for (KR_Graphic* l_pcGraphic : GraphicsOf(wxT("Transition"), l_rCase.m_nTransitions))
      l_vGraphics.push_back(l_pcGraphic);
    KR_DLG_ShapeProperties* l_pcDialog = Build(l_vGraphics);
    EXPECT_EQ(Tabs(l_pcDialog->GetBook()), l_rCase.m_pchPages);
    // Shown without a modal loop, so the test itself keeps control for the grabs and has to
    // destroy the dialog at the end.
    l_pcDialog->Show();
    auto* l_pcName = WidgetFor<KR_WDG_DialogText>(l_pcDialog, wxT("Name"));
    ASSERT_NE(l_pcName, nullptr);
    wxTextCtrl* l_pcField = l_pcName->GetTextControls().at(0);
    const wxPoint l_cOrigin = l_pcDialog->ClientToScreen(wxPoint(0, 0));
    // The grab starts at the dialog's client origin, so screen rectangles are shifted by it to
    // become positions in the picture.
    auto l_fLocal = [&](wxWindow* p_pcWindow) {
      wxRect l_cRect = p_pcWindow->GetScreenRect();
      l_cRect.Offset(-l_cOrigin);
      return l_cRect;
    };
    // Probes: the name's text at the field's left, blank at its right; with several classes
    // the tree's labels at its top and blank below its four rows.
    struct Probe {
      const char* m_pchWhat;
      wxRect m_cRect;
      bool m_bDark;
    };
    std::vector<Probe> l_vProbes;
    std::string l_sPng = m_cDir.file(std::string("properties-") + l_rCase.m_pchName + ".png");
    wxImage l_cImage;
    std::vector<std::string> l_vWrong;
    // Other test programs may share the display for a moment: a few attempts.
    for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
      // Refresh only marks the window as outdated; Update paints it at once, before the screen is
      // read.
      l_pcDialog->Raise();
      l_pcDialog->Refresh();
      l_pcDialog->Update();
      Settle();
      const wxRect l_cField = l_fLocal(l_pcField);
      // The insets keep the field's border out of the probes. In a field 150 wide, the text probe
      // covers 50 pixels from the 4th on, and the blank probe covers 44 from the 100th on, ending
      // 6 short of the right edge.
      l_vProbes = {{"name text", wxRect(l_cField.x + 4, l_cField.y + 5, l_cField.width / 3, l_cField.height - 10), true},
                   {"blank field", wxRect(l_cField.x + l_cField.width * 2 / 3, l_cField.y + 5,
                                          l_cField.width / 3 - 6, l_cField.height - 10), false}};
      if (auto* l_pcTree = dynamic_cast<wxTreebook*>(l_pcDialog->GetBook())) {
        const wxRect l_cTree = l_fLocal(l_pcTree->GetTreeCtrl());
        l_vProbes.push_back({"tree labels", wxRect(l_cTree.x + 2, l_cTree.y + 2, l_cTree.width - 4, 60), true});
        l_vProbes.push_back({"tree below its rows", wxRect(l_cTree.x + 4, l_cTree.y + 200, l_cTree.width - 8,
                                                            l_cTree.height - 210), false});
      }
      const wxSize l_cSize = l_pcDialog->GetClientSize();
      wxImage l_cShot = korvel_test::GrabScreen(wxRect(l_cOrigin, l_cSize));
      ASSERT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
      // The picture is judged as read back from the file, so the probes also cover what was saved.
      // Each attempt overwrites the same file, which leaves the last grab on disk.
      ASSERT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
      // Misses of an earlier attempt must not count, or the loop could never end early.
      l_vWrong.clear();
      for (const Probe& l_rProbe : l_vProbes)
        if (HasDark(l_cImage, l_rProbe.m_cRect) != l_rProbe.m_bDark) l_vWrong.push_back(l_rProbe.m_pchWhat);
      if (l_vWrong.empty()) break;
    }
    EXPECT_EQ(l_vWrong, std::vector<std::string>());
    // Destroy only schedules a top-level window for deletion by the event loop, so the pointer is
    // not used after this.
    l_pcDialog->Destroy();
    Settle();
  }
}

// A coloured place as the view opens it: its plain marking is shown on "Markings" beside the
// colour set, chosen among the net's declared colour sets, and above the markings per colour.
// A changed colour set is written.
TEST_F(PropertiesTest, AColouredPlaceChoosesItsColourSetAmongTheDeclaredOnes) {
  Open("shared_printers.colpn");
  m_pcDoc->Modify(false);
  KR_Graphic* l_pcQueue = nullptr;
  for (KR_Graphic* l_pcPlace : GraphicsOf(wxT("Place"), 3))
    if (NameOf(l_pcPlace) == wxT("queue")) l_pcQueue = l_pcPlace;
  // The loop above finds the place by name among the first three; a model without it there stops
  // the test here.
  ASSERT_NE(l_pcQueue, nullptr);
  SelectOnly({l_pcQueue});
  std::string l_sPages;
  wxArrayString l_asChoices;
  ScriptedDialogHook l_cHook([&](KR_DLG_ShapeProperties* p_pcDialog) {
    l_sPages = Tabs(p_pcDialog->GetBook());
    auto* l_pcColorset = WidgetFor<KR_WDG_DialogChoice>(p_pcDialog, wxT("Colorset"));
    ASSERT_NE(l_pcColorset, nullptr);
    l_asChoices = l_pcColorset->GetChoices();
    ASSERT_EQ(l_pcColorset->GetChoiceControls().size(), 1u);
    EXPECT_EQ(l_pcColorset->GetChoiceControls().front()->GetStringSelection(), wxT("Job"));
    // SetStringSelection sends no event, so the new set can reach the net only by being read from
    // the control when OK is pressed.
    l_pcColorset->GetChoiceControls().front()->SetStringSelection(wxT("Task"));
    EXPECT_EQ(WidgetFor<KR_WDG_DialogText>(p_pcDialog, wxT("Marking")), nullptr);
    Press(p_pcDialog, wxID_OK);
  });
  Command(KR_ID_EDIT_PROPERTIES);
  ASSERT_TRUE(l_cHook.Ran());
  EXPECT_EQ(l_sPages, "General,Markings,Graphic");
  EXPECT_EQ(wxJoin(l_asChoices, wxT(',')), wxT("Dot,Job,Printer,Printing,Task"));
  // The colour set belongs to the node, so the check goes from the graphic to its parent.
  EXPECT_EQ(l_pcQueue->GetParent()->GetAttribute(wxT("Colorset"))->GetValueString(), wxT("Task"));
  EXPECT_TRUE(m_pcDoc->IsModified());
}
