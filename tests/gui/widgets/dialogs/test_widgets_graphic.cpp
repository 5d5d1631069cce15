// The graphic editors of the property dialog: which graphics take colours, sizes and
// thicknesses, what an untouched OK leaves alone, and the markers of a multiple selection.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GuiFixtures.h"
#include "ViewFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogExtendedGraphic.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogGraphic.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"

namespace {

// Holds at most one dialog at a time. Edit and EditExtended delete the one before, so a widget or
// control pointer from an earlier call is dead after the next.
class GraphicWidgetTest : public ViewTest {
 protected:
  void TearDown() override {
    // The extended editor goes before the dialog it was added to, and the dialog before the view
    // is torn down, since it works on graphics of that view.
    m_pcExtended.reset();
    delete m_pcDialog;
    m_pcDialog = nullptr;
    ViewTest::TearDown();
  }
  // The dialog over the graphics with its pages built; the one graphic editor on it.
  KR_WDG_DialogGraphic* Edit(const std::vector<KR_Graphic*>& p_vGraphics) {
    delete m_pcDialog;
    // More than one graphic asks for the tree form of the dialog, one for the plain tabs.
    m_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), p_vGraphics.size() > 1);
    KR_DialogAttributeMap l_mAttributes;
    for (KR_Graphic* l_pcGraphic : p_vGraphics) {
      // Every graphic adds to the same map before any page is built, so the pages are made from
      // the whole selection at once.
      l_pcGraphic->CollectDialogAttributes(&l_mAttributes);
      m_pcDialog->AddDialogGraphic(l_pcGraphic);
    }
    EXPECT_TRUE(m_pcDialog->ShowDialogAttributes(&l_mAttributes));
    KR_WDG_DialogGraphic* l_pcFound = nullptr;
    // Looks through the widgets the dialog built itself. The result is null when none of them is a
    // graphic editor, which the tests check before using it.
    for (KR_WDG_DialogBase* l_pcWidget : m_pcDialog->GetWidgets())
      if (auto* l_pcGraphic = dynamic_cast<KR_WDG_DialogGraphic*>(l_pcWidget)) {
        EXPECT_EQ(l_pcFound, nullptr) << "one graphic editor per element class";
        l_pcFound = l_pcGraphic;
      }
    return l_pcFound;
  }
  // The extended editor on a fresh dialog over the graphics; its events are not needed here.
  KR_WDG_DialogExtendedGraphic* EditExtended(const std::vector<KR_Graphic*>& p_vGraphics) {
    m_pcExtended.reset();
    delete m_pcDialog;
    m_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false);
    m_pcExtended = std::make_unique<KR_WDG_DialogExtendedGraphic>(wxT("Graphic"));
    KR_GraphicList l_lGraphics(p_vGraphics.begin(), p_vGraphics.end());
    EXPECT_TRUE(m_pcExtended->AddToDialog(&l_lGraphics, m_pcDialog));
    // Takes the handler that was pushed onto the dialog off again, as wxWidgets requires before a
    // window is destroyed. The argument false keeps it from being deleted here, because
    // m_pcExtended owns the editor.
    m_pcDialog->PopEventHandler(false);
    return m_pcExtended.get();
  }
  // A modifier arc drawn between the nodes; its graphic, null when refused.
  KR_Graphic* DragModifier(KR_Graphic* p_pcFrom, KR_Graphic* p_pcTo) {
    KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(wxT("Modifier Edge"));
    // The number of arcs tells whether the drag was accepted: if it has not grown by one, the net
    // refused the arc and null is returned.
    const size_t l_nBefore = l_pcClass->GetElements()->size();
    // The edit element makes the drag draw an arc of this class; it is reset after the drag so
    // that later mouse actions of the test do not draw more.
    m_pcCanvas->SetEditElement(l_pcClass);
    m_pcCanvas->OnBeginDragLeftShape(p_pcFrom->GetPrimitive(), p_pcFrom->GetPosX(), p_pcFrom->GetPosY(), 0, 0);
    m_pcCanvas->OnEndDragLeftShape(p_pcFrom->GetPrimitive(), p_pcTo->GetPosX(), p_pcTo->GetPosY(), 0, 0);
    m_pcCanvas->SetEditElement(nullptr);
    if (l_pcClass->GetElements()->size() != l_nBefore + 1) return nullptr;
    return l_pcClass->GetElements()->back()->GetGraphics()->front();
  }
  // The user picks a colour: the picker's event rises to the dialog.
  static void Pick(wxColourPickerCtrl* p_pcPicker, const wxColour& p_cColour) {
    // Setting the colour from code sends no event, so the one a user would cause is made by hand.
    // As a command event it climbs from the picker to its parents, where the editor can learn of
    // the change.
    p_pcPicker->SetColour(p_cColour);
    wxColourPickerEvent l_cEvent(p_pcPicker, p_pcPicker->GetId(), p_cColour);
    p_pcPicker->ProcessWindowEvent(l_cEvent);
  }
  // Returns nothing because ASSERT_NE can only be used in a void function.
  void Press(int p_nId) {
    wxWindow* l_pcButton = m_pcDialog->FindWindow(p_nId);
    ASSERT_NE(l_pcButton, nullptr);
    wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
    l_cEvent.SetEventObject(l_pcButton);
    l_pcButton->ProcessWindowEvent(l_cEvent);
  }
  // Gives the first graphic of up to that many places; with fewer places in the net the result is
  // shorter.
  std::vector<KR_Graphic*> Places(size_t p_nCount) {
    std::vector<KR_Graphic*> l_v;
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
      if (l_v.size() < p_nCount) l_v.push_back(l_pcNode->GetGraphics()->front());
    return l_v;
  }
  // A graphic's pen, brush and their flags, to see that nothing changed.
  struct Look {
    const wxPen* m_pcPen;
    const wxBrush* m_pcBrush;
    bool m_bPenSet, m_bBrushSet;
    double m_nWidth, m_nHeight;
    int m_nThickness;
    bool operator==(const Look& p_rOther) const {
      return m_pcPen == p_rOther.m_pcPen && m_pcBrush == p_rOther.m_pcBrush &&
             m_bPenSet == p_rOther.m_bPenSet && m_bBrushSet == p_rOther.m_bBrushSet &&
             m_nWidth == p_rOther.m_nWidth && m_nHeight == p_rOther.m_nHeight &&
             m_nThickness == p_rOther.m_nThickness;
    }
  };
  static Look LookOf(KR_Graphic* p_pcGraphic) {
    // Takes the graphic's own pen and brush as stored, not those it is drawn with, to notice an
    // own pen being set where there was a default.
    return {p_pcGraphic->GetOwnPen(), p_pcGraphic->GetOwnBrush(), p_pcGraphic->GetPenSet(),
            p_pcGraphic->GetBrushSet(), p_pcGraphic->GetWidth(), p_pcGraphic->GetHeight(),
            p_pcGraphic->GetThickness()};
  }

  KR_DLG_ShapeProperties* m_pcDialog = nullptr;
  std::unique_ptr<KR_WDG_DialogExtendedGraphic> m_pcExtended;
};

TEST_F(GraphicWidgetTest, ABrushReachesEveryGraphicOfTheElementAWidthOnlyTheSelectedOne) {
  Open();
  // Duplicating a place with two arcs draws it twice.
  KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), 1000, 1000);
  KR_Graphic* l_pcUp = ClickNode(wxT("Transition"), 1200, 900);
  KR_Graphic* l_pcDown = ClickNode(wxT("Transition"), 1200, 1100);
  ASSERT_TRUE(l_pcPlace && l_pcUp && l_pcDown);
  ASSERT_TRUE(DragEdge(l_pcPlace, l_pcUp) && DragEdge(l_pcPlace, l_pcDown));
  SelectOnly({l_pcPlace});
  // The place now has two graphics on one node, which is what the test needs to tell values of the
  // element from values of a single graphic.
  Command(KR_ID_DUPLICATE_LOGICAL);
  KR_Data* l_pcNode = l_pcPlace->GetParent();
  ASSERT_EQ(l_pcNode->GetGraphics()->size(), 2u);
  // Picks whichever graphic is not the original, so the order in the node's list does not matter.
  KR_Graphic* l_pcOther = l_pcNode->GetGraphics()->front() == l_pcPlace
                              ? l_pcNode->GetGraphics()->back()
                              : l_pcNode->GetGraphics()->front();
  const double l_nOtherWidth = l_pcOther->GetWidth();
  const Look l_cPlaceBefore = LookOf(l_pcPlace), l_cOtherBefore = LookOf(l_pcOther);

  // Only the original is given to the dialog; its twin can be reached only through the node they
  // share.
  KR_WDG_DialogGraphic* l_pcWidget = Edit({l_pcPlace});
  ASSERT_NE(l_pcWidget, nullptr);
  ASSERT_NE(l_pcWidget->GetWidthControl(), nullptr);
  EXPECT_EQ(l_pcWidget->GetThicknessControl(), nullptr);
  Pick(l_pcWidget->GetBrushPicker(), wxColour(200, 10, 20));
  EXPECT_TRUE(l_pcWidget->GetBrushChanged());
  EXPECT_FALSE(l_pcWidget->GetPenChanged());
  // Typed into the control without an event; the size is read from it when the dialog is applied.
  l_pcWidget->GetWidthControl()->SetValue(64);
  ASSERT_TRUE(m_pcDialog->DoDlgApply());

  for (KR_Graphic* l_pcGraphic : {l_pcPlace, l_pcOther}) {
    EXPECT_EQ(l_pcGraphic->GetBrush()->GetColour(), wxColour(200, 10, 20));
    EXPECT_TRUE(l_pcGraphic->GetBrushSet());
  }
  // The pen was not picked, so the own pen of both graphics has to be the very same object as
  // before.
  EXPECT_EQ(l_pcPlace->GetOwnPen(), l_cPlaceBefore.m_pcPen);
  EXPECT_EQ(l_pcOther->GetOwnPen(), l_cOtherBefore.m_pcPen);
  EXPECT_EQ(l_pcPlace->GetWidth(), 64);
  EXPECT_EQ(l_pcOther->GetWidth(), l_nOtherWidth);
}

TEST_F(GraphicWidgetTest, AnUntouchedOkLeavesPensBrushesFlagsAndTheSizesOfSeveralNodes) {
  Open();
  std::vector<KR_Graphic*> l_vPlaces = Places(3);
  ASSERT_EQ(l_vPlaces.size(), 3u);
  // One with an own brush and different sizes, the others following their defaults.
  l_vPlaces[0]->SetBrush(wxTheBrushList->FindOrCreateBrush(*wxGREEN));
  l_vPlaces[0]->SetWidth(31);
  l_vPlaces[1]->SetHeight(47);
  std::vector<Look> l_vBefore;
  for (KR_Graphic* l_pcGraphic : l_vPlaces) l_vBefore.push_back(LookOf(l_pcGraphic));

  KR_WDG_DialogGraphic* l_pcWidget = Edit(l_vPlaces);
  ASSERT_NE(l_pcWidget, nullptr);
  // -1 is the marker for sizes that differ. Applied untouched it must be skipped; written as a
  // size it would spoil each of the places.
  EXPECT_EQ(l_pcWidget->GetWidthControl()->GetValue(), -1);
  EXPECT_EQ(l_pcWidget->GetHeightControl()->GetValue(), -1);
  ASSERT_TRUE(m_pcDialog->DoDlgApply());
  for (size_t l_n = 0; l_n < l_vPlaces.size(); ++l_n) {
    SCOPED_TRACE(l_n);
    EXPECT_TRUE(LookOf(l_vPlaces[l_n]) == l_vBefore[l_n]);
  }

  // A size typed for several nodes reaches all of them; 0 counts as a size.
  l_pcWidget = Edit(l_vPlaces);
  // Only the marker -1 means "leave alone", so a test for a positive value would wrongly drop this
  // 0.
  l_pcWidget->GetWidthControl()->SetValue(0);
  l_pcWidget->GetHeightControl()->SetValue(120);
  ASSERT_TRUE(m_pcDialog->DoDlgApply());
  for (KR_Graphic* l_pcGraphic : l_vPlaces) {
    EXPECT_EQ(l_pcGraphic->GetWidth(), 0);
    EXPECT_EQ(l_pcGraphic->GetHeight(), 120);
  }
}

TEST_F(GraphicWidgetTest, OneNodeShowsItsWidthAsAWholeNumberAndOkWritesIt) {
  Open();
  KR_Graphic* l_pcPlace = Places(1).at(0);
  l_pcPlace->SetWidth(25.5);
  KR_WDG_DialogGraphic* l_pcWidget = Edit({l_pcPlace});
  ASSERT_NE(l_pcWidget, nullptr);
  // 25.5 is cut to 25 and not rounded to 26. For a single node the shown number is written back,
  // so even an untouched OK turns 25.5 into 25, unlike with several nodes.
  EXPECT_EQ(l_pcWidget->GetWidthControl()->GetValue(), 25);
  ASSERT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(l_pcPlace->GetWidth(), 25);
}

TEST_F(GraphicWidgetTest, DefaultPenGivesEveryGraphicAnOwnPenInTheDefaultColourKeepingItsWidth) {
  Open();
  std::vector<KR_Graphic*> l_vPlaces = Places(2);
  // The second place gets a pen that differs from the default in colour, width and style, to see
  // which of these the button replaces.
  l_vPlaces[1]->SetPen(wxThePenList->FindOrCreatePen(*wxBLUE, 3, wxPENSTYLE_DOT));
  const wxColour l_cDefault = l_vPlaces[0]->GetDefaultPen()->GetColour();
  const bool l_bBrushSet = l_vPlaces[0]->GetBrushSet();
  const wxBrush* l_pcBrush = l_vPlaces[0]->GetOwnBrush();
  KR_WDG_DialogGraphic* l_pcWidget = Edit(l_vPlaces);
  ASSERT_NE(l_pcWidget, nullptr);
  // Another colour is picked first, so the picker has something to be put back from when the
  // button is pressed.
  Pick(l_pcWidget->GetPenPicker(), wxColour(1, 2, 3));
  Press(l_pcWidget->GetWindowId(2));
  EXPECT_EQ(l_pcWidget->GetPenPicker()->GetColour(), l_cDefault);
  ASSERT_TRUE(m_pcDialog->DoDlgApply());
  for (KR_Graphic* l_pcGraphic : l_vPlaces) {
    // The flag is expected although the colour equals the default: the places now have pens of
    // their own and no longer follow the default.
    EXPECT_TRUE(l_pcGraphic->GetPenSet());
    EXPECT_EQ(l_pcGraphic->GetPen()->GetColour(), l_cDefault);
  }
  // Only the colour is replaced. Width 3 and the dotted style come from the place's former pen, so
  // a new pen has to be made per graphic and not once for all.
  EXPECT_EQ(l_vPlaces[1]->GetPen()->GetWidth(), 3);
  EXPECT_EQ(l_vPlaces[1]->GetPen()->GetStyle(), wxPENSTYLE_DOT);
  EXPECT_EQ(l_vPlaces[0]->GetBrushSet(), l_bBrushSet);
  EXPECT_EQ(l_vPlaces[0]->GetOwnBrush(), l_pcBrush);
}

TEST_F(GraphicWidgetTest, SeveralEdgesKeepTheirThicknessUntilOneIsTyped) {
  Open();
  KR_Graphic* l_pcPlace = nullptr;
  KR_Graphic* l_pcTransition = nullptr;
  KR_Graphic* l_pcFirst = PlaceArcTransition(&l_pcPlace, &l_pcTransition);
  // The second arc runs the other way, from the transition to the place, so the pair is joined by
  // two separate edges.
  KR_Graphic* l_pcSecond = DragEdge(l_pcTransition, l_pcPlace);
  ASSERT_TRUE(l_pcFirst && l_pcSecond);
  l_pcFirst->SetThickness(4);
  l_pcSecond->SetThickness(2);

  KR_WDG_DialogGraphic* l_pcWidget = Edit({l_pcFirst, l_pcSecond});
  ASSERT_NE(l_pcWidget, nullptr);
  ASSERT_NE(l_pcWidget->GetThicknessControl(), nullptr);
  // Edges take a thickness in place of a width; for nodes it is the other way round.
  EXPECT_EQ(l_pcWidget->GetWidthControl(), nullptr);
  // 4 and 2 differ, so the marker is shown, and applying it leaves both as they are.
  EXPECT_EQ(l_pcWidget->GetThicknessControl()->GetValue(), -1);
  ASSERT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(l_pcFirst->GetThickness(), 4);
  EXPECT_EQ(l_pcSecond->GetThickness(), 2);

  // A new dialog for the second round, as the earlier one has already been applied.
  l_pcWidget = Edit({l_pcFirst, l_pcSecond});
  l_pcWidget->GetThicknessControl()->SetValue(6);
  ASSERT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(l_pcFirst->GetThickness(), 6);
  EXPECT_EQ(l_pcSecond->GetThickness(), 6);
}

TEST_F(GraphicWidgetTest, AMetadataPageHasTheColourRowsOnly) {
  Open();
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(wxT("Comment"));
  ASSERT_NE(l_pcClass, nullptr);
  // With the class as edit element, a click on the canvas creates a comment there. The element is
  // cleared afterwards, and the count below confirms that exactly one was made.
  m_pcCanvas->SetEditElement(l_pcClass);
  m_pcCanvas->OnLeftClick(800, 800, 0);
  m_pcCanvas->SetEditElement(nullptr);
  ASSERT_EQ(l_pcClass->GetElements()->size(), 1u);
  KR_Graphic* l_pcComment = l_pcClass->GetElements()->front()->GetGraphics()->front();
  KR_WDG_DialogGraphic* l_pcWidget = Edit({l_pcComment});
  ASSERT_NE(l_pcWidget, nullptr);
  EXPECT_NE(l_pcWidget->GetPenPicker(), nullptr);
  EXPECT_NE(l_pcWidget->GetBrushPicker(), nullptr);
  EXPECT_EQ(l_pcWidget->GetWidthControl(), nullptr);
  EXPECT_EQ(l_pcWidget->GetHeightControl(), nullptr);
  EXPECT_EQ(l_pcWidget->GetThicknessControl(), nullptr);
}

TEST_F(GraphicWidgetTest, AnEmptyOrMissingListAndAGraphicOnNoCanvas) {
  Open();
  KR_DLG_ShapeProperties l_cDialog(nullptr, wxT("Edit Properties"), false);
  KR_WDG_DialogGraphic l_cWidget(wxT("Graphic"));
  KR_GraphicList l_lEmpty;
  // An empty list is no error: it succeeds and adds no page. A missing list or a missing dialog is
  // refused.
  EXPECT_TRUE(l_cWidget.AddToDialog(&l_lEmpty, &l_cDialog));
  EXPECT_EQ(l_cDialog.GetBook()->GetPageCount(), 0u);
  EXPECT_FALSE(l_cWidget.AddToDialog(nullptr, &l_cDialog));
  KR_GraphicList l_lOne{Places(1).at(0)};
  EXPECT_FALSE(l_cWidget.AddToDialog(&l_lOne, nullptr));

  // The prototype's graphic lies on no canvas: OK writes nothing and still succeeds.
  KR_Graphic* l_pcPrototype =
      m_pcGraph->GetNodeclass(wxT("Place"))->GetPrototype()->GetGraphics()->front();
  const Look l_cBefore = LookOf(l_pcPrototype);
  KR_GraphicList l_lPrototype{l_pcPrototype};
  KR_WDG_DialogGraphic l_cOther(wxT("Graphic"));
  ASSERT_TRUE(l_cOther.AddToDialog(&l_lPrototype, &l_cDialog));
  l_cOther.GetWidthControl()->SetValue(77);
  // Has to come before the handler is taken off below, because the pick reaches the editor by way
  // of the dialog.
  Pick(l_cOther.GetBrushPicker(), *wxRED);
  // The editor lives on the stack and is destroyed before the dialog, so it must leave the
  // dialog's handlers first, and false keeps it from being deleted.
  l_cDialog.PopEventHandler(false);
  EXPECT_TRUE(l_cOther.GetBrushChanged());
  EXPECT_TRUE(l_cOther.OnDlgOk());
  // A width was typed and the brush counts as changed, so there was something to write; the
  // prototype still keeps its look.
  EXPECT_TRUE(LookOf(l_pcPrototype) == l_cBefore);
}

// --- the extended editor -------------------------------------------------------------------

TEST_F(GraphicWidgetTest, ExtendedDesignsAndHeadsRoundTripAndLargerValuesAreRefused) {
  Open("epidemic_vaccination.spn");
  KR_DS_Edgeclass* l_pcModifiers = m_pcGraph->GetEdgeclass(wxT("Modifier Edge"));
  ASSERT_EQ(l_pcModifiers->GetElements()->size(), 1u);
  KR_Graphic* l_pcEdge = l_pcModifiers->GetElements()->front()->GetGraphics()->front();
  KR_Graphic* l_pcPlace = Places(1).at(0);
  // Each case names a getter, a setter and a list control by member pointers, so one loop can
  // serve four properties. Nodes and edges share the design getter and setter but have separate
  // lists, with 5 and 4 entries.
  struct Case {
    const char* m_pchWhat;
    KR_Graphic* m_pcGraphic;
    long (KR_Graphic::*m_fGet)();
    long (KR_Graphic::*m_fSet)(long);
    wxListBox* (KR_WDG_DialogExtendedGraphic::*m_fList)() const;
    long m_nEntries;
  };
  const Case l_aCases[] = {
      {"node design", l_pcPlace, &KR_Graphic::GetDesignType, &KR_Graphic::SetDesignType,
       &KR_WDG_DialogExtendedGraphic::GetNodeDesignControl, 5},
      {"edge design", l_pcEdge, &KR_Graphic::GetDesignType, &KR_Graphic::SetDesignType,
       &KR_WDG_DialogExtendedGraphic::GetEdgeDesignControl, 4},
      {"from head", l_pcEdge, &KR_Graphic::GetDesignArrowTypeLeft, &KR_Graphic::SetDesignArrowTypeLeft,
       &KR_WDG_DialogExtendedGraphic::GetArrowLeftControl, 7},
      {"to head", l_pcEdge, &KR_Graphic::GetDesignArrowTypeRight, &KR_Graphic::SetDesignArrowTypeRight,
       &KR_WDG_DialogExtendedGraphic::GetArrowRightControl, 7},
  };
  for (const Case& l_rCase : l_aCases) {
    // Runs past the end on purpose. With 5 entries the values 0 to 7 are tried, and 5, 6 and 7
    // must be refused.
    for (long l_nStored = 0; l_nStored <= l_rCase.m_nEntries + 2; ++l_nStored) {
      SCOPED_TRACE(std::string(l_rCase.m_pchWhat) + " stored " + std::to_string(l_nStored));
      // A value beyond the entries is refused and the graphic keeps the one it had.
      const long l_nBefore = (l_rCase.m_pcGraphic->*l_rCase.m_fGet)();
      (l_rCase.m_pcGraphic->*l_rCase.m_fSet)(l_nStored);
      // A refused value leaves what the round before had stored. For the node design, storing 4
      // leads to entry 0 being chosen, so when 5 is refused the graphic still holds 0.
      const long l_nHeld = l_nStored < l_rCase.m_nEntries ? l_nStored : l_nBefore;
      EXPECT_EQ((l_rCase.m_pcGraphic->*l_rCase.m_fGet)(), l_nHeld);
      // A fresh editor per value, since the list takes its selection from the graphic when it is
      // built.
      wxListBox* l_pcList = (EditExtended({l_rCase.m_pcGraphic})->*l_rCase.m_fList)();
      ASSERT_NE(l_pcList, nullptr);
      ASSERT_EQ(static_cast<long>(l_pcList->GetCount()), l_rCase.m_nEntries);
      const long l_nShown = std::min(l_nHeld, l_rCase.m_nEntries - 1);
      EXPECT_EQ(l_pcList->GetSelection(), l_nShown);
      // Choosing another entry stores its position.
      const int l_nNext = static_cast<int>((l_nShown + 1) % l_rCase.m_nEntries);
      l_pcList->SetSelection(l_nNext);
      ASSERT_TRUE(m_pcExtended->OnDlgOk());
      EXPECT_EQ((l_rCase.m_pcGraphic->*l_rCase.m_fGet)(), l_nNext);
    }
  }
}

TEST_F(GraphicWidgetTest, ExtendedUntouchedOkOnSeveralEdgesChangesNothing) {
  Open("epidemic_vaccination.spn");
  KR_Graphic* l_pcFirst =
      m_pcGraph->GetEdgeclass(wxT("Modifier Edge"))->GetElements()->front()->GetGraphics()->front();
  // A second modifier arc from a place to a transition that has none yet.
  KR_Graphic* l_pcSecond = nullptr;
  // Tries place and transition pairs until one drag is accepted; a refused drag gives null and the
  // search goes on. Once an arc is found, the remaining rounds do nothing, so just one is added.
  for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
    for (KR_DS_Node* l_pcTransition : *m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements())
      if (!l_pcSecond)
        l_pcSecond = DragModifier(l_pcPlace->GetGraphics()->front(), l_pcTransition->GetGraphics()->front());
  ASSERT_NE(l_pcSecond, nullptr);
  // The edges differ in design, left head and thickness but share the left head's thickness of 12,
  // which gives the editor both mixed and common values to show.
  l_pcFirst->SetDesignType(1);
  l_pcFirst->SetDesignArrowTypeLeft(2);
  l_pcFirst->SetThickness(3);
  l_pcFirst->SetArrowLeftThickness(12);
  l_pcSecond->SetDesignType(3);
  l_pcSecond->SetDesignArrowTypeLeft(5);
  l_pcSecond->SetThickness(1);
  l_pcSecond->SetArrowLeftThickness(12);
  // The order matters further down, where index 2 is the type of the right head.
  auto l_fState = [](KR_Graphic* p_pcEdge) {
    return std::vector<long>{p_pcEdge->GetDesignType(), p_pcEdge->GetDesignArrowTypeLeft(),
                             p_pcEdge->GetDesignArrowTypeRight(), p_pcEdge->GetThickness(),
                             static_cast<long>(p_pcEdge->GetArrowLeftThickness()),
                             static_cast<long>(p_pcEdge->GetArrowRightThickness())};
  };
  const std::vector<long> l_vFirst = l_fState(l_pcFirst), l_vSecond = l_fState(l_pcSecond);

  KR_WDG_DialogExtendedGraphic* l_pcWidget = EditExtended({l_pcFirst, l_pcSecond});
  // Lists show differing values by having no selection, spin controls by -1; both must be skipped
  // when OK writes.
  EXPECT_EQ(l_pcWidget->GetEdgeDesignControl()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(l_pcWidget->GetArrowLeftControl()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(l_pcWidget->GetThicknessControl()->GetValue(), -1);
  // Values the edges share are shown.
  EXPECT_EQ(l_pcWidget->GetArrowLeftThicknessControl()->GetValue(), 12);
  ASSERT_TRUE(l_pcWidget->OnDlgOk());
  EXPECT_EQ(l_fState(l_pcFirst), l_vFirst);
  EXPECT_EQ(l_fState(l_pcSecond), l_vSecond);

  // One control changed: only its value reaches both edges.
  l_pcWidget = EditExtended({l_pcFirst, l_pcSecond});
  l_pcWidget->GetArrowRightControl()->SetSelection(6);
  ASSERT_TRUE(l_pcWidget->OnDlgOk());
  // Starts from the state before and changes one entry, so the comparison also proves that the
  // edges' differing values survived.
  std::vector<long> l_vExpected = l_vFirst;
  l_vExpected[2] = 6;
  EXPECT_EQ(l_fState(l_pcFirst), l_vExpected);
  l_vExpected = l_vSecond;
  l_vExpected[2] = 6;
  EXPECT_EQ(l_fState(l_pcSecond), l_vExpected);
}

TEST_F(GraphicWidgetTest, ExtendedNodesAndMetadataShowMarkersOrNothingAndKeepWhatWasNotTouched) {
  Open("epidemic_vaccination.spn");
  std::vector<KR_Graphic*> l_vPlaces = Places(2);
  // The widths differ and the designs agree, so the same page has to show one marker and one real
  // value.
  l_vPlaces[0]->SetWidth(30);
  l_vPlaces[1]->SetWidth(50);
  l_vPlaces[0]->SetDesignType(2);
  l_vPlaces[1]->SetDesignType(2);
  KR_WDG_DialogExtendedGraphic* l_pcWidget = EditExtended(l_vPlaces);
  EXPECT_EQ(l_pcWidget->GetWidthControl()->GetValue(), -1);
  EXPECT_EQ(l_pcWidget->GetNodeDesignControl()->GetSelection(), 2);
  EXPECT_EQ(l_pcWidget->GetEdgeDesignControl(), nullptr);
  ASSERT_TRUE(l_pcWidget->OnDlgOk());
  EXPECT_EQ(l_vPlaces[0]->GetWidth(), 30);
  EXPECT_EQ(l_vPlaces[1]->GetWidth(), 50);
  l_pcWidget = EditExtended(l_vPlaces);
  // Both places take the typed width, while the design that was shown but not touched stays at 2.
  l_pcWidget->GetWidthControl()->SetValue(44);
  ASSERT_TRUE(l_pcWidget->OnDlgOk());
  for (KR_Graphic* l_pcPlace : l_vPlaces) {
    EXPECT_EQ(l_pcPlace->GetWidth(), 44);
    EXPECT_EQ(l_pcPlace->GetDesignType(), 2);
  }

  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(wxT("Comment"));
  m_pcCanvas->SetEditElement(l_pcClass);
  m_pcCanvas->OnLeftClick(800, 800, 0);
  m_pcCanvas->SetEditElement(nullptr);
  ASSERT_EQ(l_pcClass->GetElements()->size(), 1u);
  KR_Graphic* l_pcComment = l_pcClass->GetElements()->front()->GetGraphics()->front();
  const Look l_cBefore = LookOf(l_pcComment);
  l_pcWidget = EditExtended({l_pcComment});
  // A comment has no thickness to edit, and the control says so by being disabled at 0, which is
  // not the marker -1 for differing values.
  EXPECT_EQ(l_pcWidget->GetThicknessControl()->GetValue(), 0);
  EXPECT_FALSE(l_pcWidget->GetThicknessControl()->IsEnabled());
  EXPECT_EQ(l_pcWidget->GetWidthControl(), nullptr);
  EXPECT_EQ(l_pcWidget->GetNodeDesignControl(), nullptr);
  ASSERT_TRUE(l_pcWidget->OnDlgOk());
  EXPECT_TRUE(LookOf(l_pcComment) == l_cBefore);
}

TEST_F(GraphicWidgetTest, ScreenshotOfTheGraphicPageOfOnePlace) {
  Open();
  KR_WDG_DialogGraphic* l_pcWidget = Edit(Places(1));
  ASSERT_NE(l_pcWidget, nullptr);
  wxBookCtrlBase* l_pcBook = m_pcDialog->GetBook();
  // The page is looked up by its title, since it has to be in front for its controls to be drawn
  // and its position is not fixed here.
  for (size_t l_n = 0; l_n < l_pcBook->GetPageCount(); ++l_n)
    if (l_pcBook->GetPageText(l_n) == wxT("Graphic")) l_pcBook->SetSelection(l_n);
  m_pcDialog->Show();
  wxWindow* l_pcPen = l_pcWidget->GetPenPicker();
  wxWindow* l_pcHeight = l_pcWidget->GetHeightControl();
  // The probes are given as a function, so the rectangles are worked out when the grab asks for
  // them and not before the dialog has been laid out.
  const std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(
      m_pcDialog, m_cDir.file("graphic-page.png"), [&]() -> std::vector<gui_test::ScreenProbe> {
        // The label probe starts 90 pixels left of the picker and is 80 wide, so it ends 10 short
        // of it. The last probe starts 25 pixels under the height field to stay clear of the
        // separator.
        const wxRect l_cPen = gui_test::RectIn(m_pcDialog, l_pcPen);
        const wxRect l_cHeight = gui_test::RectIn(m_pcDialog, l_pcHeight);
        // The labels stand left of the controls; nothing lies below the height's row but the
        // separator, and nothing right of the spin controls.
        return {{"pen label", wxRect(l_cPen.x - 90, l_cPen.y + 4, 80, l_cPen.height - 8), true},
                {"height digits", wxRect(l_cHeight.x + 3, l_cHeight.y + 5, l_cHeight.width / 3, l_cHeight.height - 10), true},
                {"blank right of the height", wxRect(l_cHeight.GetRight() + 60, l_cHeight.y, 80, l_cHeight.height), false},
                {"blank below the separator",
                 wxRect(l_cHeight.x - 90, l_cHeight.GetBottom() + 25, 200, 40), false}};
      });
  // Comparing the list of names makes a failure say which probes were wrong.
  EXPECT_EQ(l_vWrong, std::vector<std::string>());
  // Only hidden here; the fixture's TearDown deletes the dialog.
  m_pcDialog->Hide();
}

}  // namespace
