// The preferences dialog on the running program: the class it opens on, the range rules of the
// Canvas page on OK, values kept across class switches; and the Elements page with its
// transition-shape coupling, colours and logical-node fill.
#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/fileconf.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_GPR_Fonts.h"
#include "kr_gui/dialogs/preferences/KR_DLG_GlobalPreferences.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_toolkit/KR_WDG_Notebook.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {

// Returns null both when no window under p_pcIn has the id and when the one found is of another
// kind, because dynamic_cast of a null pointer gives null. Tests that check the result first
// therefore cover both cases at once.
template <class CONTROL>
CONTROL* Find(wxWindow* p_pcIn, int p_nId) {
  return dynamic_cast<CONTROL*>(p_pcIn->FindWindow(p_nId));
}

// The labels of the page's children of one kind, in the order they were made.
template <class CONTROL>
std::vector<std::string> Labels(wxWindow* p_pcPage) {
  std::vector<std::string> l_vLabels;
  // Looks at direct children only, so a control nested deeper would be missed. An unrelated kind
  // of child is skipped, and equal labels are kept as often as they occur, which lets a caller
  // compare the whole page text.
  for (wxWindow* l_pcChild : p_pcPage->GetChildren())
    if (dynamic_cast<CONTROL*>(l_pcChild)) l_vLabels.push_back(l_pcChild->GetLabel().utf8_string());
  return l_vLabels;
}

// Finds a radio box by its exact label where the test has no id to go by. The first match wins;
// null means there is none.
wxRadioBox* RadioLabelled(wxWindow* p_pcPage, const wxString& p_sLabel) {
  for (wxWindow* l_pcChild : p_pcPage->GetChildren())
    if (auto* l_pcBox = dynamic_cast<wxRadioBox*>(l_pcChild))
      if (l_pcBox->GetLabel() == p_sLabel) return l_pcBox;
  return nullptr;
}

// Drives the dialog by calling its handlers directly instead of showing it modally. A test must
// call Start before Open, since the dialog takes the main frame as its parent.
class PreferencesDialogTest : public DocumentTest {
 protected:
  // The caller owns the dialog, and it is destroyed with the pointer. Tests that go on to call
  // Stop let it go first, so that it does not outlive its parent frame.
  std::unique_ptr<KR_DLG_GlobalPreferences> Open() {
    return std::make_unique<KR_DLG_GlobalPreferences>(KR_GUI_Mainframe::GetMainframe());
  }
  // The page belongs to the notebook. Callers search for controls below the page rather than below
  // the dialog, because small ids repeat: 0 is the grid spacing on Canvas and the refresh on
  // Animation. After Choose the tests ask for the page again instead of using the old pointer.
  static wxWindow* Page(KR_DLG_GlobalPreferences& p_rDialog, const wxString& p_sTitle) {
    KR_WDG_Notebook* l_pcBook = p_rDialog.GetNotebook();
    for (size_t l_n = 0; l_n < l_pcBook->GetPageCount(); ++l_n)
      if (l_pcBook->GetPageText(l_n) == p_sTitle) return l_pcBook->GetPage(l_n);
    return nullptr;
  }
  static void Choose(KR_DLG_GlobalPreferences& p_rDialog, const wxString& p_sNetclass) {
    // Selecting an entry from code sends no event, so the handler is called by hand below. A
    // failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(p_rDialog.GetNetclassBox()->SetStringSelection(p_sNetclass));
    wxCommandEvent l_cEvent(wxEVT_RADIOBOX, 0);
    p_rDialog.OnUpdateNetClass(l_cEvent);
  }
  static void PressOk(KR_DLG_GlobalPreferences& p_rDialog) {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, wxID_OK);
    p_rDialog.OnDlgOk(l_cEvent);
  }
};

TEST_F(PreferencesDialogTest, OpensOnTheFirstClassWithoutADocumentAndOnTheDocumentsClass) {
  ASSERT_TRUE(Start({}));
  {
    // The inner block ends the dialog's life before Stop and the second start.
    auto l_pcDialog = Open();
    EXPECT_EQ(l_pcDialog->GetTitle(), wxT("Global Preferences"));
    // The classes are listed in name order; of those built, "Colored Continuous Petri Net"
    // comes first.
    EXPECT_EQ(l_pcDialog->GetCurrentNetclass(), wxT("Colored Continuous Petri Net"));
    EXPECT_EQ(l_pcDialog->GetNetclassBox()->GetSelection(), 0);
    KR_WDG_Notebook* l_pcBook = l_pcDialog->GetNotebook();
    ASSERT_EQ(l_pcBook->GetPageCount(), 4u);
    const char* const l_aTitles[] = {"Canvas", "Animation", "Elements", "Fonts"};
    for (size_t l_n = 0; l_n < 4; ++l_n) EXPECT_EQ(l_pcBook->GetPageText(l_n), l_aTitles[l_n]);
  }
  Stop();
  // The second start opens a stochastic net, so the dialog must begin with that class instead of
  // the first entry in the list.
  ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn")}));
  Settle();
  auto l_pcDialog = Open();
  EXPECT_EQ(l_pcDialog->GetCurrentNetclass(), wxT("Stochastic Petri Net"));
  EXPECT_EQ(l_pcDialog->GetNetclassBox()->GetStringSelection(), wxT("Stochastic Petri Net"));
}

// A coloured class's Elements page: a box per node class it registered, colour pickers for the
// labels of places and transitions; the parameter's width chosen there sizes the parameters of
// a new net (30 stays 30, where the default 20 is drawn 40 wide).
TEST_F(PreferencesDialogTest, ElementsPageOfAColouredClassSizesItsParameters) {
  ASSERT_TRUE(Start({}));
  auto l_pcDialog = Open();
  Choose(*l_pcDialog, wxT("Colored Hybrid Petri Net"));
  wxWindow* l_pcPage = Page(*l_pcDialog, wxT("Elements"));
  ASSERT_NE(l_pcPage, nullptr);
  const std::vector<std::string> l_vBoxes = Labels<wxStaticBox>(l_pcPage);
  // Asks only that these boxes are present, in whatever order, so further node classes on the page
  // do not fail the test.
  for (const char* l_pchClass : {"Discrete Place", "Continuous Place", "Discrete Transition",
                                 "Continuous Transition", "Parameter"})
    EXPECT_NE(std::find(l_vBoxes.begin(), l_vBoxes.end(), l_pchClass), l_vBoxes.end()) << l_pchClass;
  const std::vector<std::string> l_vTexts = Labels<wxStaticText>(l_pcPage);
  for (const char* l_pchText : {"Color Set:", "Marking:", "Guard:", "Expression:"})
    EXPECT_NE(std::find(l_vTexts.begin(), l_vTexts.end(), l_pchText), l_vTexts.end()) << l_pchText;
  // The parameter's box is followed by its width.
  wxSpinCtrl* l_pcWidth = nullptr;
  // Boxes and their controls are siblings on the page, so only the order of creation tells which
  // box a control goes with. The flag turns on at the "Parameter" box and off at the next box.
  bool l_bInParameter = false;
  for (wxWindow* l_pcChild : l_pcPage->GetChildren()) {
    if (auto* l_pcBox = dynamic_cast<wxStaticBox*>(l_pcChild))
      l_bInParameter = l_pcBox->GetLabel() == wxT("Parameter");
    // Keeps the first spin control after the box; a later one, such as a height, does not replace
    // it.
    if (l_bInParameter && !l_pcWidth) l_pcWidth = dynamic_cast<wxSpinCtrl*>(l_pcChild);
  }
  ASSERT_NE(l_pcWidth, nullptr);
  EXPECT_EQ(l_pcWidth->GetValue(), 20);
  // 30 differs from the 20 just checked, so reading 30 after OK shows that the control's value was
  // stored.
  l_pcWidth->SetValue(30);
  PressOk(*l_pcDialog);
  EXPECT_EQ(m_pcApp->GetElementPrefs()->GetNodeWidth(wxT("Colored Hybrid Petri Net"), wxT("Parameter")), 30);
}

TEST_F(PreferencesDialogTest, CanvasPageStoresThroughTheRangeRulesOnOk) {
  {
    // The options must be on disk before Start, as the program reads them from there. The block
    // closes the stream, which flushes the text.
    std::ofstream l_cOut(OptionsPath());
    l_cOut << "[Petri Net]\nGridSpacing=300\nGridSize=50\n";
  }
  ASSERT_TRUE(Start({}));
  KR_GPR_Canvas* l_pcCanvas = m_pcApp->GetCanvasPrefs();
  // The preference still holds 300 as read from the file; the range rule has not touched it at
  // this point.
  EXPECT_EQ(l_pcCanvas->GetGridSpacing(wxT("Petri Net")), 300);
  auto l_pcDialog = Open();
  Choose(*l_pcDialog, wxT("Petri Net"));
  wxWindow* l_pcPage = Page(*l_pcDialog, wxT("Canvas"));
  ASSERT_NE(l_pcPage, nullptr);
  auto* l_pcSpacing = Find<wxSpinCtrl>(l_pcPage, 0);
  auto* l_pcWindowX = Find<wxSpinCtrl>(l_pcPage, 3);
  auto* l_pcGridSize = Find<wxSpinCtrl>(l_pcPage, 2);
  auto* l_pcCompress = Find<wxCheckBox>(l_pcPage, 6);
  ASSERT_TRUE(l_pcSpacing && l_pcGridSize && l_pcWindowX && l_pcCompress);
  // The value read from the file is shown as the spin control takes it, and OK stores what
  // it shows through the range rule.
  const int l_nShown = l_pcSpacing->GetValue();
  EXPECT_GE(l_nShown, 5);
  EXPECT_LE(l_nShown, 100);
  l_pcWindowX->SetValue(5000);
  l_pcCompress->SetValue(true);
  PressOk(*l_pcDialog);
  EXPECT_EQ(l_pcDialog->GetReturnCode(), wxID_OK);
  EXPECT_EQ(l_pcCanvas->GetGridSpacing(wxT("Petri Net")), l_nShown);
  EXPECT_EQ(l_pcCanvas->GetWindowSizeX(wxT("Petri Net")), 5000);
  // The hidden grid size writes back its control, so the unusable stored value goes.
  EXPECT_FALSE(l_pcGridSize->IsShown());
  // The file gave 50, so a result of at least 1000 proves that the stored value was replaced, even
  // though the user never sees this control.
  EXPECT_EQ(l_pcCanvas->GetGridSize(wxT("Petri Net")), l_pcGridSize->GetValue());
  EXPECT_GE(l_pcCanvas->GetGridSize(wxT("Petri Net")), 1000);
  // Takes no net class, unlike the getters above: the setting is a single one for all classes.
  EXPECT_TRUE(l_pcCanvas->GetCompressFile());
}

TEST_F(PreferencesDialogTest, SwitchingTheClassKeepsItsValuesAndThePage) {
  ASSERT_TRUE(Start({}));
  KR_GPR_Animation* l_pcAnimation = m_pcApp->GetAnimationPrefs();
  auto l_pcDialog = Open();
  Choose(*l_pcDialog, wxT("Petri Net"));
  // Page 1 is Animation. It is selected so that the check after the switch can tell a kept page
  // from a return to page 0.
  l_pcDialog->GetNotebook()->SetSelection(1);
  wxWindow* l_pcPage = Page(*l_pcDialog, wxT("Animation"));
  ASSERT_NE(l_pcPage, nullptr);
  Find<wxSpinCtrl>(l_pcPage, 0)->SetValue(100);
  Find<wxSpinCtrl>(l_pcPage, 1)->SetValue(300);
  Find<wxRadioBox>(l_pcPage, 2)->SetSelection(2);
  // OK is never pressed in this test: leaving "Petri Net" is what stores its three values.
  Choose(*l_pcDialog, wxT("Time Petri Net"));
  EXPECT_EQ(l_pcDialog->GetCurrentNetclass(), wxT("Time Petri Net"));
  EXPECT_EQ(l_pcDialog->GetNotebook()->GetSelection(), 1);
  // A step lasts at least four refresh intervals.
  EXPECT_EQ(l_pcAnimation->GetRefresh(wxT("Petri Net")), 100);
  // 300 was entered, but with a refresh of 100 the minimum is 4 * 100 = 400, so the duration is
  // raised.
  EXPECT_EQ(l_pcAnimation->GetDuration(wxT("Petri Net")), 400);
  // The radio box counts from 0 and the stored stepping from 1, so selection 2 becomes 3.
  EXPECT_EQ(l_pcAnimation->GetStepping(wxT("Petri Net")), 3);
  // The time net keeps no token-game timing of its own.
  l_pcPage = Page(*l_pcDialog, wxT("Animation"));
  EXPECT_EQ(Labels<wxStaticText>(l_pcPage),
            std::vector<std::string>{"No editable animation preferences for this class."});
}

// Switching the class takes the shown values into the preferences; Cancel puts every class's
// values back as the dialog found them, the sound folder left at its default as well.
TEST_F(PreferencesDialogTest, CancelPutsBackWhatSwitchingTheClassTook) {
  ASSERT_TRUE(Start({}));
  KR_GPR_Animation* l_pcAnimation = m_pcApp->GetAnimationPrefs();
  // The starting values are read before the dialog exists and serve as the reference after Cancel.
  const int l_nRefresh = l_pcAnimation->GetRefresh(wxT("Petri Net"));
  const int l_nDuration = l_pcAnimation->GetDuration(wxT("Petri Net"));
  auto l_pcDialog = Open();
  Choose(*l_pcDialog, wxT("Petri Net"));
  wxWindow* l_pcPage = Page(*l_pcDialog, wxT("Animation"));
  Find<wxSpinCtrl>(l_pcPage, 0)->SetValue(l_nRefresh + 7);
  // Stays 100 above the minimum of four refresh intervals, so the rule has no reason to alter it.
  // With a refresh of 10, for example, 17 is entered, the minimum is 68 and the duration becomes
  // 168.
  Find<wxSpinCtrl>(l_pcPage, 1)->SetValue(4 * (l_nRefresh + 7) + 100);
  Choose(*l_pcDialog, wxT("Music Petri Net"));
  Find<wxTextCtrl>(Page(*l_pcDialog, wxT("Animation")), 8)->SetValue(wxT("/sounds"));
  // Leaving the music class stores its sound folder, just as the switch before stored the Petri
  // net's timing.
  Choose(*l_pcDialog, wxT("Petri Net"));
  // Confirms that the switches really changed the preferences; without this, the checks after
  // Cancel would also pass if nothing had ever been stored.
  ASSERT_EQ(l_nRefresh + 7, l_pcAnimation->GetRefresh(wxT("Petri Net")));
  ASSERT_EQ(wxT("/sounds"), l_pcAnimation->GetSoundPath(wxT("Music Petri Net")));
  wxCommandEvent l_cCancel(wxEVT_BUTTON, wxID_CANCEL);
  l_pcDialog->OnDlgCancel(l_cCancel);
  EXPECT_EQ(l_pcDialog->GetReturnCode(), wxID_CANCEL);
  EXPECT_EQ(l_nRefresh, l_pcAnimation->GetRefresh(wxT("Petri Net")));
  EXPECT_EQ(l_nDuration, l_pcAnimation->GetDuration(wxT("Petri Net")));
  EXPECT_EQ(wxGetCwd(), l_pcAnimation->GetSoundPath(wxT("Music Petri Net")));
}

TEST_F(PreferencesDialogTest, MusicNetsKeepTheSoundFolderShownOnThePage) {
  ASSERT_TRUE(Start({}));
  KR_GPR_Animation* l_pcAnimation = m_pcApp->GetAnimationPrefs();
  auto l_pcDialog = Open();
  Choose(*l_pcDialog, wxT("Music Petri Net"));
  wxWindow* l_pcPage = Page(*l_pcDialog, wxT("Animation"));
  auto* l_pcPath = Find<wxTextCtrl>(l_pcPage, 8);
  ASSERT_NE(l_pcPath, nullptr);
  EXPECT_EQ(l_pcPath->GetValue(), wxGetCwd());
  ASSERT_NE(l_pcPage->FindWindow(12257), nullptr);
  // Confirming stores the shown folder, and refresh 10 with duration 2000 stays as given.
  Find<wxSpinCtrl>(l_pcPage, 0)->SetValue(10);
  // The minimum for a refresh of 10 is 40, so 2000 is well above it and is not raised.
  Find<wxSpinCtrl>(l_pcPage, 1)->SetValue(2000);
  l_pcPath->SetValue(wxT("/sounds"));
  PressOk(*l_pcDialog);
  EXPECT_EQ(l_pcAnimation->GetSoundPath(wxT("Music Petri Net")), wxT("/sounds"));
  EXPECT_EQ(l_pcAnimation->GetRefresh(wxT("Music Petri Net")), 10);
  EXPECT_EQ(l_pcAnimation->GetDuration(wxT("Music Petri Net")), 2000);
}

TEST_F(PreferencesDialogTest, ElementsPageCouplesTheTransitionShapeAndSetsTheLogicalFill) {
  ASSERT_TRUE(Start({}));
  auto l_pcDialog = Open();
  Choose(*l_pcDialog, wxT("Time Petri Net"));
  wxWindow* l_pcPage = Page(*l_pcDialog, wxT("Elements"));
  EXPECT_EQ(Labels<wxStaticBox>(l_pcPage), (std::vector<std::string>{"Place", "Transition"}));
  // The shape control is missing for this class, while the same id is found for "Petri Net" below;
  // both pages show the same two boxes.
  EXPECT_EQ(l_pcPage->FindWindow(12243), nullptr);

  Choose(*l_pcDialog, wxT("Petri Net"));
  l_pcPage = Page(*l_pcDialog, wxT("Elements"));
  EXPECT_EQ(Labels<wxStaticBox>(l_pcPage), (std::vector<std::string>{"Place", "Transition"}));
  auto* l_pcShape = Find<wxRadioBox>(l_pcPage, 12243);
  auto* l_pcWidth = Find<wxSpinCtrl>(l_pcPage, 12244);
  auto* l_pcHeight = Find<wxSpinCtrl>(l_pcPage, 12245);
  ASSERT_TRUE(l_pcShape && l_pcWidth && l_pcHeight);
  // One edit: the selected shape, which of the two sizes the user changed, the sizes before the
  // handler runs and those expected after it.
  struct Case {
    int shape;
    bool widthChanged;
    int width, height;  // before
    int expectedWidth, expectedHeight;
  };
  // Shape 0 leaves both sizes alone and shape 1 copies the changed size to the other. Shape 2
  // keeps the width at four times the height: width 42 gives 42 / 4 = 10 in whole numbers, height
  // 12 gives width 48. Shape 3 is the reverse: width 12 gives height 48, height 80 gives width 20.
  const Case l_aCases[] = {
      {2, true, 42, 20, 42, 10},   {3, false, 20, 80, 20, 80},  {1, true, 33, 20, 33, 33},
      {1, false, 20, 44, 44, 44},  {2, false, 20, 12, 48, 12},  {3, true, 12, 20, 12, 48},
      {0, true, 70, 20, 70, 20},
  };
  for (const Case& l_rCase : l_aCases) {
    // Gives each case its own number in a failure message: the shape in the tens, and 1 in the
    // units if the width changed. 21 is shape 2 with a new width.
    SCOPED_TRACE(l_rCase.shape * 10 + l_rCase.widthChanged);
    // Setting shape and sizes from code sends no events, so the coupling runs just once, in the
    // handler called below, on exactly these values.
    l_pcShape->SetSelection(l_rCase.shape);
    l_pcWidth->SetValue(l_rCase.width);
    l_pcHeight->SetValue(l_rCase.height);
    wxSpinEvent l_cEvent(wxEVT_SPINCTRL, l_rCase.widthChanged ? 12244 : 12245);
    if (l_rCase.widthChanged)
      l_pcDialog->OnUpdateTransWidth(l_cEvent);
    else
      l_pcDialog->OnUpdateTransHeight(l_cEvent);
    EXPECT_EQ(l_pcWidth->GetValue(), l_rCase.expectedWidth);
    EXPECT_EQ(l_pcHeight->GetValue(), l_rCase.expectedHeight);
  }
  // Choosing "H.Bar" sets the height from the width at once.
  l_pcWidth->SetValue(80);
  l_pcShape->SetSelection(2);
  wxCommandEvent l_cShape(wxEVT_RADIOBOX, 12243);
  l_pcDialog->OnUpdateTransShape(l_cShape);
  EXPECT_EQ(l_pcHeight->GetValue(), 20);

  wxRadioBox* l_pcLogic = RadioLabelled(l_pcPage, wxT("Logical Nodes (affecting all net classes)"));
  ASSERT_NE(l_pcLogic, nullptr);
  EXPECT_EQ(l_pcLogic->GetSelection(), 0);
  l_pcLogic->SetSelection(1);
  PressOk(*l_pcDialog);
  KR_GPR_Elements* l_pcElements = m_pcApp->GetElementPrefs();
  EXPECT_EQ(l_pcElements->GetNodeWidth(wxT("Petri Net"), wxT("Transition")), 80);
  EXPECT_EQ(l_pcElements->GetNodeHeight(wxT("Petri Net"), wxT("Transition")), 20);
  // The brush is asked from the application without a net class, in line with the label saying
  // that the choice affects all of them.
  EXPECT_EQ(m_pcApp->GetCanvasLogicBrush()->GetStyle(), wxBRUSHSTYLE_CROSSDIAG_HATCH);
  // Destroys the dialog and its controls, so the pointers into its page must not be used from here
  // on. The new dialog can then only show what the preferences hold.
  l_pcDialog.reset();
  // Reopened for another class, the page shows the hatched fill.
  l_pcDialog = Open();
  Choose(*l_pcDialog, wxT("Stochastic Petri Net"));
  EXPECT_EQ(RadioLabelled(Page(*l_pcDialog, wxT("Elements")),
                          wxT("Logical Nodes (affecting all net classes)"))
                ->GetSelection(),
            1);
  l_pcDialog.reset();
  // The options are examined only after the program has stopped, with the dialog already gone.
  Stop();
  EXPECT_NE(OptionsText().find("LogicBrush=112"), std::string::npos);
}

// Pages built without the dialog, for net classes this program does not register.
class PreferencePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("pages"));
    m_pcBook = new KR_WDG_Notebook(m_pcFrame, wxT("Properties"));
  }
  // The notebook is a child of the frame and goes with it, so it is not deleted separately.
  void TearDown() override { m_pcFrame->Destroy(); }
  // Emptying the notebook first yields a new page although the title is the same each time;
  // controls from the previous call would otherwise mix with the new ones. Any page returned
  // earlier is invalid afterwards.
  KR_WDG_NotebookPage* NewPage() {
    m_pcBook->DeleteAllPages();
    return m_pcBook->AddOrGetPage(wxT("Page"), 0);
  }

  wxFrame* m_pcFrame = nullptr;
  KR_WDG_Notebook* m_pcBook = nullptr;
};

TEST_F(PreferencePageTest, ClassesWithoutPreferencesShowOnlyTheirMessage) {
  KR_GPR_Canvas l_cCanvas;
  KR_GPR_Animation l_cAnimation;
  KR_GPR_Elements l_cElements;
  KR_GPR_Fonts l_cFonts;
  // Goes through the common base class, so the four kinds of preferences run through the same
  // calls.
  struct Case {
    KR_GPR_Base* prefs;
    const char* message;
  };
  const Case l_aCases[] = {
      {&l_cCanvas, "No editable canvas preferences for this class."},
      {&l_cAnimation, "No editable animation preferences for this class."},
      {&l_cElements, "No editable nodes for this class."},
      {&l_cFonts, "No editable font preferences."},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.message);
    KR_WDG_NotebookPage* l_pcPage = NewPage();
    EXPECT_TRUE(l_rCase.prefs->AddToDialogPage(wxT("Simple Graph"), l_pcPage));
    EXPECT_EQ(Labels<wxStaticText>(l_pcPage), std::vector<std::string>{l_rCase.message});
    // The call stands on the left of the or, so it is made for every case. Element preferences are
    // exempt from returning true here; their result is checked after the loop.
    EXPECT_TRUE(l_rCase.prefs->OnDialogOk(wxT("Simple Graph")) || l_rCase.prefs == &l_cElements);
  }
  // The element page for an unregistered class stores nothing.
  EXPECT_FALSE(l_cElements.OnDialogOk(wxT("Simple Graph")));
  EXPECT_FALSE(l_cElements.OnDialogOk(wxEmptyString));
}

TEST_F(PreferencePageTest, ColouredElementsPageStoresPickedColoursByName) {
  KR_GPR_Elements l_cElements;
  // The order of registration shows in the page: the place's controls come before the
  // transition's.
  l_cElements.RegisterNodeclass(wxT("Colored Petri Net"), wxT("Place"));
  l_cElements.RegisterNodeclass(wxT("Colored Petri Net"), wxT("Transition"));
  KR_WDG_NotebookPage* l_pcPage = NewPage();
  ASSERT_TRUE(l_cElements.AddToDialogPage(wxT("Colored Petri Net"), l_pcPage));
  // The full list in order, so the repeated size labels count too: the first three with "Color
  // Set:" and "Marking:" belong to the place, the next three with "Guard:" to the transition, and
  // the rest follow "Edge".
  EXPECT_EQ(Labels<wxStaticText>(l_pcPage),
            (std::vector<std::string>{"Width (pt):", "Height (pt):", "Fixed Size:", "Color Set:",
                                      "Marking:", "Width (pt):", "Height (pt):", "Fixed Size:",
                                      "Guard:", "Edge", "Expression:", "Dot Expression Show:",
                                      "Most instances of an unfolding:"}));
  std::vector<wxColourPickerCtrl*> l_vPickers;
  // The pickers are collected in order of creation, which makes their index follow the order of
  // the labels checked above.
  for (wxWindow* l_pcChild : l_pcPage->GetChildren())
    if (auto* l_pcPicker = dynamic_cast<wxColourPickerCtrl*>(l_pcChild))
      l_vPickers.push_back(l_pcPicker);
  ASSERT_EQ(l_vPickers.size(), 4u);  // colour set, marking, guard, expression
  EXPECT_EQ(l_vPickers[0]->GetColour(), wxColour(wxT("BROWN")));
  l_vPickers[0]->SetColour(wxColour(1, 2, 3));
  l_vPickers[3]->SetColour(wxColour(wxT("RED")));
  EXPECT_TRUE(l_cElements.OnDialogOk(wxT("Colored Petri Net")));
  // A colour without a name is kept as its CSS text, which stays usable as a name.
  const wxString l_sStored = l_cElements.GetColorSetColor(wxT("Colored Petri Net"), wxT("Place"));
  EXPECT_EQ(l_sStored, wxT("rgb(1, 2, 3)"));
  EXPECT_EQ(wxColour(l_sStored), wxColour(1, 2, 3));
  // Lower case on both sides, so the check does not depend on how the colour name is capitalised
  // when stored.
  EXPECT_EQ(l_cElements.GetExpressionColor(wxT("Colored Petri Net")).Lower(), wxT("red"));
  // The marking's picker was not touched, so this is the colour it was shown with, carried through
  // OK.
  EXPECT_EQ(l_cElements.GetMarkingColor(wxT("Colored Petri Net"), wxT("Place")).Lower(), wxT("red"));
}

TEST_F(PreferencePageTest, FaultTreeTypeEnablesTheSystemChoice) {
  KR_GPR_Animation l_cAnimation;
  KR_WDG_NotebookPage* l_pcPage = NewPage();
  ASSERT_TRUE(l_cAnimation.AddToDialogPage(wxT("Fault Tree"), l_pcPage));
  auto* l_pcType = Find<wxRadioBox>(l_pcPage, 12236);
  wxRadioBox* l_pcSystem = RadioLabelled(l_pcPage, wxT("System"));
  ASSERT_TRUE(l_pcType && l_pcSystem);
  EXPECT_FALSE(l_pcSystem->IsEnabled());
  // Changing the selection from code sends no event; the "System" box follows only once OnKlick
  // has read the new type. Type 1 enables it, type 0 disables it again.
  l_pcType->SetSelection(1);
  EXPECT_TRUE(l_cAnimation.OnKlick(wxT("Fault Tree")));
  EXPECT_TRUE(l_pcSystem->IsEnabled());
  l_pcType->SetSelection(0);
  l_cAnimation.OnKlick(wxT("Fault Tree"));
  EXPECT_FALSE(l_pcSystem->IsEnabled());
}

}  // namespace

namespace {

TEST_F(PreferencesDialogTest, MainFrameOffersPreferencesAndTheUpdateCheck) {
  ASSERT_TRUE(Start({}));
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  wxMenuBar* l_pcBar = l_pcFrame->GetMenuBar();
  wxMenuItem* l_pcPreferences = l_pcBar->FindItem(5022);
  wxMenuItem* l_pcUpdate = l_pcBar->FindItem(12007);
  ASSERT_TRUE(l_pcPreferences && l_pcUpdate);
  EXPECT_TRUE(l_pcPreferences->IsEnabled());
  EXPECT_EQ(l_pcUpdate->GetItemLabel(), wxT("&Check Update"));
  // The start-up check had no address to ask, so it showed nothing.
  korvel_test::TakeShownDialogs();
  for (int l_nId : {5022, 12007}) {
    SCOPED_TRACE(l_nId);
    // The answer has to be queued before the event, because the dialog opens and is answered while
    // ProcessWindowEvent is still running.
    korvel_test::PushDialogAnswer(wxID_CANCEL);
    wxCommandEvent l_cEvent(wxEVT_MENU, l_nId);
    l_pcFrame->ProcessWindowEvent(l_cEvent);
    // Taking the record also clears it, so each of the two commands must show exactly one dialog
    // of its own.
    std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, l_nId == 5022 ? "Global Preferences" : "Check for Update");
  }
}

TEST_F(PreferencesDialogTest, FontsPageHasABoxAndAChooserPerFontKind) {
  ASSERT_TRUE(Start({}));
  auto l_pcDialog = Open();
  Choose(*l_pcDialog, wxT("Petri Net"));
  wxWindow* l_pcPage = Page(*l_pcDialog, wxT("Fonts"));
  EXPECT_EQ(Labels<wxStaticBox>(l_pcPage), (std::vector<std::string>{"Comments", "Default"}));
  auto* l_pcSecond = Find<wxButton>(l_pcPage, 12247);
  ASSERT_NE(l_pcSecond, nullptr);
  EXPECT_EQ(l_pcSecond->GetLabel(), wxT("Select Font"));
  // The id after the second button's is unused, which matches the two boxes: there is no chooser
  // beyond "Default".
  EXPECT_EQ(l_pcPage->FindWindow(12248), nullptr);
  // An index past the font kinds, or an unknown class, opens no chooser.
  korvel_test::TakeShownDialogs();
  // The two font kinds have the indexes 0 and 1, so 2 is the first one past the end. The second
  // call uses a valid index with a class that has no fonts.
  m_pcApp->GetFontPrefs()->ChooseFont(l_pcDialog.get(), wxT("Petri Net"), 2);
  m_pcApp->GetFontPrefs()->ChooseFont(l_pcDialog.get(), wxT("Simple Graph"), 0);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

}  // namespace
