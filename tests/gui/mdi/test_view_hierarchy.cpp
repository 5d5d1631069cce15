// Folding a selection into a coarse node and flattening it again through the view's
// commands: where the coarse node lands, what moves into its subnet, the border checks with
// their boxes, and a refused fold leaving the net exactly as it was.
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "ViewFixture.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

using korvel_test::PushChoiceAnswer;
using korvel_test::PushDialogAnswer;
using korvel_test::ReadFile;
using korvel_test::TakeShownDialogs;

namespace {

// A place, a transition and a place in a row, joined by arcs.
class HierarchyTest : public ViewTest {
 protected:
  // Returns void because the ASSERT_ macros expand to a plain return. The arcs are dragged last,
  // as each needs the graphics of both its end nodes.
  void Build() {
    Open();
    m_pcFirst = ClickNode(wxT("Place"), 1000, 1000);
    m_pcMiddle = ClickNode(wxT("Transition"), 1200, 1000);
    m_pcLast = ClickNode(wxT("Place"), 1400, 1000);
    ASSERT_TRUE(m_pcFirst && m_pcMiddle && m_pcLast);
    m_pcInner = DragEdge(m_pcFirst, m_pcMiddle);
    ASSERT_NE(m_pcInner, nullptr);
    ASSERT_NE(DragEdge(m_pcMiddle, m_pcLast), nullptr);
    // Drops whatever dialogs the building recorded, so a later Messages() holds only those of the
    // commands under test.
    TakeShownDialogs();
  }

  // Folds the selection into a coarse node of the class chosen in the class dialog.
  void CoarseAs(const std::string& p_sClass) {
    // Both answers are queued before the command is sent, because the class dialog is answered
    // while Command is still running.
    PushDialogAnswer(wxID_OK);
    PushChoiceAnswer(p_sClass);
    Command(KR_ID_COARSE);
  }

  // The net as the text of its saved file, so two states can be compared in one go. Each call
  // overwrites the same written.pn; SetFullName swaps only the file name and keeps the folder, so
  // the opened copy is not written to.
  std::string Written() {
    KR_XmlWriter l_cWriter;
    // Beside the opened copy, in the test's own folder.
    wxFileName l_cPath(m_pcDoc->GetFilename());
    l_cPath.SetFullName(wxT("written.pn"));
    std::string l_sPath = l_cPath.GetFullPath().utf8_string();
    EXPECT_TRUE(l_cWriter.Write(m_pcGraph, wxString::FromUTF8(l_sPath)));
    return ReadFile(l_sPath);
  }

  // Searches by pointer, so it is true only for the very same graphic, not for an equal copy.
  // Nodes and edges are both asked for, which lets the arc m_pcInner be checked like a node.
  bool InNet(KR_Graphic* p_pcGraphic, unsigned p_nNet) {
    KR_GraphicList l_lGraphics;
    m_pcGraph->GetGraphicsInNet(&l_lGraphics, p_nNet, KR_ELEMENT_NODE | KR_ELEMENT_EDGE);
    return std::find(l_lGraphics.begin(), l_lGraphics.end(), p_pcGraphic) != l_lGraphics.end();
  }

  // Relies on a new element being appended at the end of its class's list, so call it right after
  // the fold. The class must exist in the net; an empty class gives null.
  KR_DS_Node* LastOf(const wxString& p_sClass) {
    auto* l_plNodes = m_pcGraph->GetNodeclass(p_sClass)->GetElements();
    return l_plNodes->empty() ? nullptr : l_plNodes->back();
  }

  // The diagram's shapes without selection handles.
  size_t Shapes() {
    size_t l_nCount = 0;
    // Handles are shapes in this same list. Counting them would make the result depend on what is
    // selected, not only on what the net shows.
    for (auto l_node = m_pcCanvas->GetDiagram()->GetShapeList()->GetFirst(); l_node;
         l_node = l_node->GetNext())
      if (!l_node->GetData()->IsKindOf(CLASSINFO(wxControlPoint))) ++l_nCount;
    return l_nCount;
  }

  // Ends each message with "|" and empties the record. The class dialog has no message text, so it
  // shows up as a bare "|", while "" means that no dialog appeared at all.
  std::string Messages() {
    std::string l_s;
    for (const auto& l_cShown : TakeShownDialogs()) l_s += l_cShown.message + "|";
    return l_s;
  }

  KR_Graphic* m_pcFirst = nullptr;
  KR_Graphic* m_pcMiddle = nullptr;
  KR_Graphic* m_pcLast = nullptr;
  // The arc from first to middle. When those two are folded it lies wholly inside the selection,
  // whereas the arc from middle to last crosses its border.
  KR_Graphic* m_pcInner = nullptr;
};

}  // namespace

TEST_F(HierarchyTest, CoarseFoldsTheSelectionIntoANodeAtItsCentreAndFlattenBringsItBack) {
  Build();
  // The union of both bounding boxes, taken before the fold while the two nodes still lie in the
  // main net.
  KR_MDI_SelectionBox l_cBox;
  for (KR_Graphic* l_pcGraphic : {m_pcFirst, m_pcMiddle}) {
    double l_nX1, l_nY1, l_nX2, l_nY2;
    l_pcGraphic->GetBoundingBox(&l_nX1, &l_nY1, &l_nX2, &l_nY2);
    l_cBox.Add(l_nX1, l_nY1, l_nX2, l_nY2);
  }
  size_t l_nCoarse = Count(wxT("Coarse Transition"));
  size_t l_nHistory = History();
  // Cleared after the building steps, so that the modified flag checked below can only come from
  // the fold.
  m_pcDoc->Modify(false);
  SelectOnly({m_pcFirst, m_pcMiddle});
  CoarseAs("Coarse Transition");

  ASSERT_EQ(Count(wxT("Coarse Transition")), l_nCoarse + 1);
  KR_DS_Node* l_pcCoarse = LastOf(wxT("Coarse Transition"));
  KR_Graphic* l_pcCoarseGraphic = l_pcCoarse->GetGraphics()->front();
  // One grid spacing of tolerance leaves room for the node to sit on a grid point near the exact
  // centre.
  EXPECT_NEAR(l_pcCoarseGraphic->GetPosX(), l_cBox.GetCenterX(), m_pcCanvas->GetDiagram()->GetGridSpacing());
  EXPECT_NEAR(l_pcCoarseGraphic->GetPosY(), l_cBox.GetCenterY(), m_pcCanvas->GetDiagram()->GetGridSpacing());
  unsigned l_nSubnet = l_pcCoarse->GetCoarse()->GetNetnumber();
  EXPECT_TRUE(InNet(m_pcFirst, l_nSubnet));
  EXPECT_TRUE(InNet(m_pcMiddle, l_nSubnet));
  EXPECT_TRUE(InNet(m_pcInner, l_nSubnet));
  EXPECT_TRUE(InNet(m_pcLast, 1));
  EXPECT_FALSE(InNet(m_pcFirst, 1));
  EXPECT_TRUE(m_pcDoc->IsModified());
  // Not an undoable step.
  EXPECT_EQ(History(), l_nHistory);
  // The class dialog alone.
  EXPECT_EQ(Messages(), "|");

  // Shift+double click opens the new subnet in its window, titled after the net.
  EXPECT_TRUE(l_pcCoarse->OnDoubleClick(l_pcCoarseGraphic, 1));
  Settle();
  KR_MDI_CoarseDoc* l_pcSub = KR_MDI_CoarseDoc::FindSubnet(l_pcCoarse->GetCoarse());
  ASSERT_NE(l_pcSub, nullptr);
  EXPECT_EQ(l_pcSub->GetTitle(), wxString::Format(wxT("producer_consumer.pn: Coarse (%u)"), l_nSubnet));
  auto* l_pcSubView = dynamic_cast<KR_MDI_View*>(l_pcSub->GetFirstView());
  ASSERT_NE(l_pcSubView, nullptr);
  EXPECT_EQ(l_pcSubView->GetNetnumber(), l_nSubnet);
  // Brings the main net's window back to the front before its commands are used again.
  m_pcView->GetChildframe()->Activate();
  Settle();

  // Flatten answered No changes nothing and keeps the coarse node selected.
  SelectOnly({l_pcCoarseGraphic});
  PushDialogAnswer(wxID_NO);
  Command(KR_ID_FLATTEN);
  EXPECT_EQ(Messages(), "Do you really want to flatten the selected nodes?|");
  EXPECT_EQ(Count(wxT("Coarse Transition")), l_nCoarse + 1);
  EXPECT_TRUE(l_pcCoarseGraphic->GetPrimitive()->Selected());

  // No new selection is made here: the coarse node is still selected after the No.
  PushDialogAnswer(wxID_YES);
  Command(KR_ID_FLATTEN);
  EXPECT_EQ(Count(wxT("Coarse Transition")), l_nCoarse);
  EXPECT_TRUE(InNet(m_pcFirst, 1));
  EXPECT_TRUE(InNet(m_pcMiddle, 1));
  EXPECT_TRUE(InNet(m_pcInner, 1));
  // The primitive is tested first, so a graphic without a shape fails the check instead of being
  // dereferenced.
  EXPECT_TRUE(m_pcFirst->GetPrimitive() && m_pcFirst->GetPrimitive()->Selected());
  EXPECT_TRUE(m_pcMiddle->GetPrimitive() && m_pcMiddle->GetPrimitive()->Selected());
}

// The border node is m_pcLast, the place outside the selection that the transition leads to. A
// Coarse Place would stand next to another place, hence the question; the Coarse Transition of the
// test above raises none.
TEST_F(HierarchyTest, ABorderNodeOfTheCoarseClassAsksAndNoLeavesTheNetAsItWas) {
  Build();
  std::string l_sBefore = Written();
  size_t l_nShapes = Shapes();
  SelectOnly({m_pcFirst, m_pcMiddle});
  // CoarseAs is not used because the No for the second dialog must also be queued before the
  // command runs.
  PushDialogAnswer(wxID_OK);
  PushChoiceAnswer("Coarse Place");
  PushDialogAnswer(wxID_NO);
  Command(KR_ID_COARSE);
  EXPECT_EQ(Messages(),
            "|Attention: Border node and coarse node are from the same type!!\n"
            "Do you really want to continue?|");
  // The text covers the net's data and the shape count covers the diagram, which could keep a
  // stray shape that the file does not show.
  EXPECT_EQ(Written(), l_sBefore);
  EXPECT_EQ(Shapes(), l_nShapes);
  EXPECT_TRUE(InNet(m_pcFirst, 1));
}

TEST_F(HierarchyTest, BorderCoarseNodesAndAWrongSingleCoarseNodeAreRefused) {
  Build();
  SelectOnly({m_pcFirst, m_pcMiddle});
  CoarseAs("Coarse Transition");
  KR_Graphic* l_pcCoarse = LastOf(wxT("Coarse Transition"))->GetGraphics()->front();
  TakeShownDialogs();
  // Taken after the first fold and shared by both cases, since neither may change anything.
  std::string l_sBefore = Written();
  size_t l_nShapes = Shapes();

  struct Case {
    const char* m_sName;
    std::list<KR_Graphic*> m_lSelection;
    const char* m_sClass;
    const char* m_sMessage;
  };
  // In "border" the selected place is now joined to the coarse transition, so its neighbour
  // outside the selection is itself coarse. In "single" a lone Coarse Transition is selected but
  // Coarse Place is chosen.
  for (const Case& l_cCase :
       {Case{"border", {m_pcLast}, "Coarse Place",
             "|Error: Border node is coarse node!!\nCoarse will be aborted!|"},
        Case{"single", {l_pcCoarse}, "Coarse Place",
             "|Error: You selected the wrong coarse type!!\nCoarse will be aborted!|"}}) {
    SCOPED_TRACE(l_cCase.m_sName);
    SelectOnly(l_cCase.m_lSelection);
    CoarseAs(l_cCase.m_sClass);
    EXPECT_EQ(Messages(), l_cCase.m_sMessage);
    EXPECT_EQ(Written(), l_sBefore);
    EXPECT_EQ(Shapes(), l_nShapes);
  }
}

TEST_F(HierarchyTest, NothingToFoldOrFlattenAsksNothing) {
  Build();
  std::string l_sBefore = Written();
  m_pcView->SelectAll(false);
  Command(KR_ID_COARSE);
  SelectOnly({m_pcFirst});
  Command(KR_ID_FLATTEN);
  EXPECT_EQ(Messages(), "");
  // Flattening with no coarse node selected still clears the selection, unlike a flatten answered
  // No.
  EXPECT_FALSE(m_pcFirst->GetPrimitive()->Selected());
  EXPECT_EQ(Written(), l_sBefore);
}

TEST_F(HierarchyTest, EditsInASubnetWindowAreStepsOfTheNetsHistory) {
  Build();
  SelectOnly({m_pcFirst, m_pcMiddle});
  CoarseAs("Coarse Transition");
  KR_DS_Node* l_pcCoarse = LastOf(wxT("Coarse Transition"));
  unsigned l_nSubnet = l_pcCoarse->GetCoarse()->GetNetnumber();
  ASSERT_TRUE(l_pcCoarse->OnDoubleClick(l_pcCoarse->GetGraphics()->front(), 1));
  Settle();
  KR_MDI_CoarseDoc* l_pcSub = KR_MDI_CoarseDoc::FindSubnet(l_pcCoarse->GetCoarse());
  ASSERT_NE(l_pcSub, nullptr);
  auto* l_pcSubView = dynamic_cast<KR_MDI_View*>(l_pcSub->GetFirstView());
  ASSERT_TRUE(l_pcSubView && l_pcSubView->GetCanvas());
  ASSERT_NE(m_pcFirst->GetPrimitive(), nullptr);
  // Opening the subnet's window has given the place a shape on that window's canvas, which the
  // selection below depends on.
  ASSERT_EQ(m_pcFirst->GetPrimitive()->GetCanvas(), l_pcSubView->GetCanvas());

  size_t l_nPlaces = Count(wxT("Place"));
  size_t l_nHistory = History();
  m_pcDoc->Modify(false);
  l_pcSubView->SelectAll(false);
  m_pcFirst->GetPrimitive()->Select(true, nullptr);
  // Sent to the subnet's own view, while the history, the modified flag and the undo are those of
  // the main document.
  wxCommandEvent l_cDelete(wxEVT_MENU, KR_ID_DELETE);
  l_pcSubView->ProcessEvent(l_cDelete);
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces - 1);
  EXPECT_EQ(History(), l_nHistory + 1);
  EXPECT_TRUE(m_pcDoc->IsModified());
  m_pcDoc->GetCommandProcessor()->Undo();
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces);
  // The undo must bring back the same graphic, and into the subnet rather than the main net.
  EXPECT_TRUE(InNet(m_pcFirst, l_nSubnet));
  m_pcView->GetChildframe()->Activate();
  Settle();
}
