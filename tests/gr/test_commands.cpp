// The edit command (delete, hide, unhide with undo), the move and the colorize command. Every
// undo is checked against a canonical dump of the net taken before the command.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include "DialogAnswers.h"
#include "GrFixtures.h"
#include "LogCapture.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gui/commands/KR_CMD_ColorizeGraphic.h"
#include "kr_gui/commands/KR_CMD_Edit.h"
#include "kr_gui/commands/KR_CMD_MoveGraphic.h"

using namespace gr_test;

namespace {

// The fixture for the edit command. LogicalPlace() builds nodes with several graphics, Submit()
// sends one command through the processor, and RoundTrip() takes it through do, undo, redo and
// undo with a comparison of dumps after both undos. A test's check thus runs twice, and afterwards
// the net is in the state before the command.
class EditCommand : public NetFixture {
 protected:
  // Two places of one name joined into one logical place with two graphics.
  KR_DS_Node* LogicalPlace(const wxString& p_sName, std::vector<wxRealPoint> p_vAt) {
    // One place is made for each position, and setting Logic to 1 joins it with those of the same
    // name, so its graphic ends up at the first node. That node is the one returned; an empty
    // position list gives null.
    KR_DS_Node* l_pcFirst = nullptr;
    for (const wxRealPoint& l_cAt : p_vAt) {
      KR_DS_Node* l_pcNode = Place(p_sName, l_cAt.x, l_cAt.y);
      l_pcNode->GetAttribute(wxT("Logic"))->SetValueString(wxT("1"), true);
      if (!l_pcFirst) l_pcFirst = l_pcNode;
    }
    return l_pcFirst;
  }
  KR_CMD_Edit* Submit(int p_nType, std::list<KR_Graphic*> p_lGraphics, bool p_bKept = true) {
    // The list is a by-value parameter and dies with this call, so the command must not hold on to
    // its address for a later undo.
    auto* l_pcCommand = new KR_CMD_Edit(p_nType, &p_lGraphics, wxT("Delete Element(s)"));
    // The processor deletes a command whose Do() returns false. p_bKept states which result is
    // expected, and for false the method answers null, as the pointer may no longer be used.
    EXPECT_EQ(Processor()->Submit(l_pcCommand, true), p_bKept);
    return p_bKept ? l_pcCommand : nullptr;
  }
  // Submits, lets the check look at the net, undoes and compares; then the same once more
  // through redo.
  template <class CHECK>
  void RoundTrip(int p_nType, std::list<KR_Graphic*> p_lGraphics, CHECK p_fCheck) {
    // The net is put on the canvas before the dump, so that checks of OnCanvas() have shapes to
    // look at.
    Show();
    const std::string l_sBefore = Dump();
    Submit(p_nType, p_lGraphics);
    {
      SCOPED_TRACE("after do");
      p_fCheck();
    }
    // If the undo fails, redo would start from a wrong state, hence ASSERT and not EXPECT.
    ASSERT_TRUE(Processor()->Undo());
    EXPECT_EQ(Dump(), l_sBefore);
    ASSERT_TRUE(Processor()->Redo());
    {
      SCOPED_TRACE("after redo");
      p_fCheck();
    }
    // The second undo shows that redo left the command able to restore the net again, not just
    // once.
    ASSERT_TRUE(Processor()->Undo());
    EXPECT_EQ(Dump(), l_sBefore);
  }
};

TEST_F(EditCommand, DeletingANodeTakesItsEdgesAndUndoRestoresThem) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 100, 100);
  KR_DS_Node* l_pcT1 = Transition(wxT("t1"), 200, 100);
  KR_DS_Node* l_pcT2 = Transition(wxT("t2"), 100, 200);
  KR_DS_Edge* l_pcOut = Connect(l_pcP, l_pcT1, 1, {{150, 60}});
  KR_DS_Edge* l_pcIn = Connect(l_pcT2, l_pcP);
  KR_Graphic* l_pcNode = G(l_pcP);
  KR_GR_Edge* l_pcLine = E(l_pcOut);
  // The check uses the pointers of deleted elements. This works because the command holds the
  // removed objects instead of freeing them, and undo puts the same objects back.
  RoundTrip(KR_CMD_Edit::KR_EDIT_DELETE, {l_pcNode}, [&] {
    EXPECT_EQ(Count(wxT("Place")), 0u);
    EXPECT_EQ(Count(wxT("Edge")), 0u);
    EXPECT_TRUE(l_pcT1->GetTargetEdges()->empty());
    EXPECT_TRUE(l_pcT2->GetSourceEdges()->empty());
    // The edges keep their ends while they are held.
    EXPECT_EQ(l_pcOut->GetSource(), l_pcP);
    EXPECT_EQ(l_pcIn->GetTarget(), l_pcP);
    EXPECT_FALSE(OnCanvas(l_pcNode));
    EXPECT_FALSE(OnCanvas(l_pcLine));
    // Nothing of the deleted net hangs on the remaining shapes.
    EXPECT_TRUE(G(l_pcT1)->GetPrimitive()->GetLines().empty());
  });
  // RoundTrip() ends with an undo, so these lines look at the restored net: the same line is back
  // and starts at the same node graphic, not at a copy.
  EXPECT_TRUE(OnCanvas(l_pcLine));
  EXPECT_EQ(E(l_pcOut)->GetSource(), l_pcNode);
}

TEST_F(EditCommand, DeletingOneGraphicOfALogicalNodeKeepsTheNode) {
  KR_DS_Node* l_pcA = LogicalPlace(wxT("a"), {{60, 60}, {60, 200}});
  ASSERT_EQ(l_pcA->GetGraphics()->size(), 2u);
  KR_Graphic* l_pcSecond = l_pcA->GetGraphics()->back();
  KR_DS_Node* l_pcT = Transition(wxT("t"), 200, 200);
  // Connect() takes nodes; here the edge has to start at one particular graphic, the second, so it
  // is made from the graphics directly.
  KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, l_pcSecond, G(l_pcT));
  ASSERT_NE(l_pcEdge, nullptr);
  KR_DS_Attribute* l_pcName = l_pcA->GetAttribute(wxT("Name"));
  RoundTrip(KR_CMD_Edit::KR_EDIT_DELETE, {l_pcSecond}, [&] {
    EXPECT_EQ(Count(wxT("Place")), 1u);
    EXPECT_EQ(l_pcA->GetGraphics()->size(), 1u);
    // The name has one label for each graphic of the node. Removing one of two graphics therefore
    // takes its label along, and undo brings the count back to two.
    EXPECT_EQ(l_pcName->GetGraphics()->size(), 1u);
    EXPECT_EQ(Count(wxT("Edge")), 0u);
    EXPECT_TRUE(l_pcA->GetSourceEdges()->empty());
    EXPECT_FALSE(OnCanvas(l_pcSecond));
  });
  EXPECT_EQ(l_pcSecond->GetParent(), l_pcA);
  EXPECT_EQ(l_pcName->GetGraphics()->size(), 2u);
}

TEST_F(EditCommand, DeletingACoarseNodeTakesItsSubnet) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Place"), wxT("k"), 200, 60);
  // Elements made with the coarse node's net number live in its subnet. Here these are x, y and
  // the edge between them.
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcX = Place(wxT("x"), 40, 40, l_nSub);
  KR_DS_Node* l_pcY = Transition(wxT("y"), 120, 40, l_nSub);
  Connect(l_pcX, l_pcY, l_nSub);
  KR_DS_Edge* l_pcBorder = Connect(l_pcP, l_pcK);
  ASSERT_NE(l_pcBorder, nullptr);
  RoundTrip(KR_CMD_Edit::KR_EDIT_DELETE, {G(l_pcK)}, [&] {
    EXPECT_EQ(Count(wxT("Coarse Place")), 0u);
    EXPECT_EQ(Count(wxT("Transition")), 0u);
    EXPECT_EQ(Count(wxT("Edge")), 0u);
    // Only the outside place stays, without its border copy.
    EXPECT_EQ(Count(wxT("Place")), 1u);
    // The border edge had given p a second graphic inside the subnet. It goes with the subnet, and
    // p keeps the one in net 1.
    EXPECT_EQ(l_pcP->GetGraphics()->size(), 1u);
    EXPECT_TRUE(l_pcP->GetSourceEdges()->empty());
  });
}

TEST_F(EditCommand, DeletingTheUpperPartOfABorderEdgeTakesTheInnerPartAndTheCopy) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcK = NewNode(wxT("Coarse Place"), wxT("k"), 200, 60);
  unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
  KR_DS_Edge* l_pcBorder = Connect(l_pcP, l_pcK);
  ASSERT_NE(l_pcBorder, nullptr);
  // Joining an outside place to a coarse node adds a copy of the place in the subnet, so p has two
  // graphics here: one in net 1 and one in the subnet.
  ASSERT_EQ(l_pcP->GetGraphics()->size(), 2u);
  // Just the part of the edge in net 1 is listed. The command has to find the part in the subnet
  // and the copy of p by itself.
  RoundTrip(KR_CMD_Edit::KR_EDIT_DELETE, {E(l_pcBorder, 1)}, [&] {
    EXPECT_EQ(Count(wxT("Edge")), 0u);
    EXPECT_EQ(l_pcP->GetGraphics()->size(), 1u);
    EXPECT_EQ(G(l_pcP, l_nSub), nullptr);
    EXPECT_TRUE(l_pcP->GetSourceEdges()->empty());
  });
  // After undo the inner part must start at the restored copy of p in the subnet, not at the
  // graphic in net 1.
  EXPECT_EQ(E(l_pcBorder, l_nSub)->GetSource(), G(l_pcP, l_nSub));
}

TEST_F(EditCommand, DeletingAllGraphicsTakesTheWholeElement) {
  KR_DS_Node* l_pcA = LogicalPlace(wxT("a"), {{60, 60}, {60, 160}, {60, 260}});
  ASSERT_EQ(l_pcA->GetGraphics()->size(), 3u);
  // The middle one of three graphics is chosen so that the command has to reach the graphics
  // before and after it as well.
  KR_Graphic* l_pcMiddle = *std::next(l_pcA->GetGraphics()->begin());
  RoundTrip(KR_CMD_Edit::KR_EDIT_DELETE_ALL, {l_pcMiddle}, [&] {
    EXPECT_EQ(Count(wxT("Place")), 0u);
    // The held node still lists its three graphics, which is why the loop can check that they have
    // left the canvas.
    for (KR_Graphic* l_pcGraphic : *l_pcA->GetGraphics()) EXPECT_FALSE(OnCanvas(l_pcGraphic));
  });
}

TEST_F(EditCommand, MetadataAndGraphicsListedTwice) {
  KR_DS_Metadata* l_pcComment = m_pcGraph->GetMetadataclass(wxT("Comment"))->NewElement(1);
  ASSERT_NE(l_pcComment, nullptr);
  KR_DS_Node* l_pcP = Place(wxT("p"), 100, 100);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 200, 100);
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcT);
  // The edge and the place are listed twice and the edge stands first, which is the order the
  // command must not keep. From edge, place, place, comment, edge it makes comment, place, edge.
  std::list<KR_Graphic*> l_lGiven{E(l_pcEdge), G(l_pcP), G(l_pcP), G(l_pcComment), E(l_pcEdge)};
  // This command is built to look at its list and is not carried out; RoundTrip() below builds its
  // own from the same graphics.
  KR_CMD_Edit l_cCommand(KR_CMD_Edit::KR_EDIT_DELETE, &l_lGiven, wxT("Delete Element(s)"));
  // Nodes and metadata first, edges last, each once.
  EXPECT_EQ(l_cCommand.GetGraphics(),
            (std::list<KR_Graphic*>{G(l_pcComment), G(l_pcP), E(l_pcEdge)}));
  RoundTrip(KR_CMD_Edit::KR_EDIT_DELETE, l_lGiven, [&] {
    EXPECT_EQ(Count(wxT("Comment")), 0u);
    EXPECT_EQ(Count(wxT("Place")), 0u);
    EXPECT_EQ(Count(wxT("Edge")), 0u);
    // The transition was not listed, so it stays while its edge goes.
    EXPECT_EQ(Count(wxT("Transition")), 1u);
  });
}

TEST_F(EditCommand, CommandWorksOnTheNetOfItsGraphics) {
  // A second net of the same class, not current anywhere: its graphics lead to it.
  KR_DS_Graph l_cOther(m_pcNetclass);
  l_cOther.GetNextNetnumber();
  KR_DS_Node* l_pcForeign = l_cOther.GetNodeclass(wxT("Place"))->NewElement(1);
  KR_DS_Node* l_pcHere = Place(wxT("p"), 10, 10);
  // The foreign graphic stands first and decides the net. The place of the fixture's net belongs
  // to another one and is dropped from the list.
  std::list<KR_Graphic*> l_lMixed{G(l_pcForeign), G(l_pcHere)};
  KR_CMD_Edit l_cCommand(KR_CMD_Edit::KR_EDIT_DELETE, &l_lMixed, wxT("Delete Element(s)"));
  EXPECT_EQ(l_cCommand.GetGraph(), &l_cOther);
  EXPECT_EQ(l_cCommand.GetGraphics(), std::list<KR_Graphic*>{G(l_pcForeign)});
  // Do() and Undo() are called directly, without the processor. Count() looks at the fixture's
  // net, so the 1 below shows that its place was left alone.
  EXPECT_TRUE(l_cCommand.Do());
  EXPECT_TRUE(l_cOther.GetNodeclass(wxT("Place"))->GetElements()->empty());
  EXPECT_EQ(Count(wxT("Place")), 1u);
  EXPECT_TRUE(l_cCommand.Undo());
  EXPECT_EQ(l_cOther.GetNodeclass(wxT("Place"))->GetElements()->size(), 1u);
  // Neither labels nor empty lists make a command with a net.
  KR_Graphic* l_pcLabel = l_pcHere->GetAttribute(wxT("Name"))->GetGraphics()->front();
  KR_CMD_Edit l_cLabel(KR_CMD_Edit::KR_EDIT_DELETE, l_pcLabel, wxT("Delete Element(s)"));
  // A label is the graphic of an attribute, not of an element, so the command ends up without a
  // net and Do() has to fail.
  EXPECT_EQ(l_cLabel.GetGraph(), nullptr);
  EXPECT_FALSE(l_cLabel.Do());
}

TEST_F(EditCommand, CopyCutAndPasteOnlyLog) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 10, 10);
  korvel_test::LogCapture l_cLog;
  // The messages are looked for with verbose logging switched on. It is switched off again
  // afterwards, because the setting is global and would stay on for later tests.
  wxLog::SetVerbose(true);
  // The last argument expects Do() to return false. The processor then stores nothing, so there is
  // nothing to undo and the place stays in the net.
  Submit(KR_CMD_Edit::KR_EDIT_COPY, {G(l_pcP)}, false);
  Submit(KR_CMD_Edit::KR_EDIT_CUT, {G(l_pcP)}, false);
  Submit(KR_CMD_Edit::KR_EDIT_PASTE, {G(l_pcP)}, false);
  wxLog::SetVerbose(false);
  EXPECT_TRUE(l_cLog.Contains("Doing COPY..."));
  EXPECT_TRUE(l_cLog.Contains("Doing CUT..."));
  EXPECT_TRUE(l_cLog.Contains("Doing PASTE..."));
  EXPECT_FALSE(Processor()->CanUndo());
  EXPECT_EQ(Count(wxT("Place")), 1u);
}

TEST_F(EditCommand, UndoRefusedByTheNetClassKeepsTheRestHeld) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 10, 10);
  Show();
  Submit(KR_CMD_Edit::KR_EDIT_DELETE, {G(l_pcP)});
  // The net class now refuses the node by its name.
  l_pcP->GetAttribute(wxT("Name"))->SetValueString(wxT("nope"), false);
  // Earlier dialogs are cleared, so that the single one counted below comes from the undo.
  korvel_test::TakeShownDialogs();
  // When Undo() fails, the processor does not step back in its history. The same command stays
  // current, and the second try below reaches it again.
  EXPECT_FALSE(Processor()->Undo());
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Error");
  EXPECT_EQ(l_vShown[0].message, " Undo not possible due to noderequirement in netclass");
  EXPECT_EQ(Count(wxT("Place")), 0u);
  // With the old name back the net class accepts the node, and the retry restores the place the
  // command was still holding.
  l_pcP->GetAttribute(wxT("Name"))->SetValueString(wxT("p"), false);
  EXPECT_TRUE(Processor()->Undo());
  EXPECT_EQ(Count(wxT("Place")), 1u);
}

TEST_F(EditCommand, RedoAndUndoSkipWhatLeftTheNetOutsideTheHistory) {
  // Redo after a listed graphic was freed behind the command's back.
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcQ = Place(wxT("q"), 160, 60);
  Show();
  Submit(KR_CMD_Edit::KR_EDIT_DELETE, {G(l_pcP), G(l_pcQ)});
  ASSERT_TRUE(Processor()->Undo());
  // Queueing and then flushing frees p without the command knowing. Its list still mentions p, so
  // redo must pass over p and delete q alone.
  G(l_pcP)->AddToDeleteQueue(255);
  KR_Core::Instance()->RemoveQueuedElements(false);
  ASSERT_EQ(Count(wxT("Place")), 1u);
  EXPECT_TRUE(Processor()->Redo());
  EXPECT_EQ(Count(wxT("Place")), 0u);
  // Undo brings back q but not p, hence a count of one and not two.
  EXPECT_TRUE(Processor()->Undo());
  EXPECT_EQ(Count(wxT("Place")), 1u);
  // Clearing the history drops the commands of this part, so that the next part undoes its own.
  Processor()->ClearCommands();

  // Undo of a graphic removed from a node that has gone since: the graphic is freed.
  KR_DS_Node* l_pcA = LogicalPlace(wxT("a"), {{60, 200}, {160, 200}});
  Show();
  KR_Graphic* l_pcSecond = l_pcA->GetGraphics()->back();
  Submit(KR_CMD_Edit::KR_EDIT_DELETE, {l_pcSecond});
  ASSERT_EQ(l_pcA->GetGraphics()->size(), 1u);
  // Freeing the last graphic left on the node takes the node out as well, so the held second
  // graphic has nothing to return to. The one place still counted is q.
  l_pcA->GetGraphics()->front()->AddToDeleteQueue(255);
  KR_Core::Instance()->RemoveQueuedElements(false);
  ASSERT_EQ(Count(wxT("Place")), 1u);
  // Undo reports success although nothing comes back, and the count stays at one.
  EXPECT_TRUE(Processor()->Undo());
  EXPECT_EQ(Count(wxT("Place")), 1u);
  Processor()->ClearCommands();

  // Undo of an edge whose end has gone since is refused like a net-class refusal.
  KR_DS_Node* l_pcR = Place(wxT("r"), 60, 300);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 160, 300);
  KR_DS_Edge* l_pcEdge = Connect(l_pcR, l_pcT);
  Show();
  Submit(KR_CMD_Edit::KR_EDIT_DELETE, {E(l_pcEdge)});
  // The transition goes while the command holds its edge, so the edge has lost its target when
  // undo tries to put it back.
  G(l_pcT)->AddToDeleteQueue(255);
  KR_Core::Instance()->RemoveQueuedElements(false);
  korvel_test::TakeShownDialogs();
  EXPECT_FALSE(Processor()->Undo());
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message, " Undo not possible due to edgerequirement in netclass");
  EXPECT_EQ(Count(wxT("Edge")), 0u);
  // A refused undo must not attach the edge halfway: r may not list an edge that the net does not
  // contain.
  EXPECT_TRUE(l_pcR->GetSourceEdges()->empty());
}

// --- hide and unhide -------------------------------------------------------------------------

TEST_F(EditCommand, HidingOneGraphicIsUndoneForThatGraphic) {
  KR_DS_Node* l_pcA = LogicalPlace(wxT("a"), {{60, 60}, {60, 200}});
  KR_Graphic* l_pcSecond = l_pcA->GetGraphics()->back();
  // Hiding one of two graphics leaves the node in the net. The flag is set on that graphic and not
  // on the node.
  RoundTrip(KR_CMD_Edit::KR_EDIT_HIDE, {l_pcSecond}, [&] {
    EXPECT_TRUE(l_pcSecond->GetHide());
    EXPECT_FALSE(l_pcA->GetHide());
    EXPECT_EQ(Count(wxT("Place")), 1u);
    // Still on the canvas, drawn faintly.
    EXPECT_TRUE(OnCanvas(l_pcSecond));
    EXPECT_EQ(l_pcSecond->GetPrimitive()->GetBrush()->GetColour().Alpha(), 50);
  });
  EXPECT_FALSE(l_pcSecond->GetHide());
  // Undo has to restore the drawing too: the brush goes from alpha 50 back to the opaque 255.
  EXPECT_EQ(l_pcSecond->GetPrimitive()->GetBrush()->GetColour().Alpha(), 255);
}

TEST_F(EditCommand, HidingAWholeNodeHoldsItWithItsEdges) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 200, 60);
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcT);
  // Hiding the whole node takes it and its edge out of the net's element lists and sets the hide
  // flag on node, edge and graphic. Unlike after a delete, the graphic stays on the canvas.
  RoundTrip(KR_CMD_Edit::KR_EDIT_HIDE_ALL, {G(l_pcP)}, [&] {
    EXPECT_EQ(Count(wxT("Place")), 0u);
    EXPECT_EQ(Count(wxT("Edge")), 0u);
    EXPECT_TRUE(l_pcP->GetHide());
    EXPECT_TRUE(l_pcEdge->GetHide());
    EXPECT_TRUE(G(l_pcP)->GetHide());
    EXPECT_TRUE(OnCanvas(G(l_pcP)));
  });
}

TEST_F(EditCommand, UnhideIsCarriedOutButNeverKept) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 200, 60);
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcT);
  Show();
  KR_Graphic* l_pcNode = G(l_pcP);
  KR_GR_Edge* l_pcLine = E(l_pcEdge);
  // The node has a single graphic, so hiding that one hides the whole node, and its edge with it.
  Submit(KR_CMD_Edit::KR_EDIT_HIDE, {l_pcNode});
  ASSERT_EQ(Count(wxT("Place")), 0u);

  // The edge alone may not come back while its source is hidden.
  korvel_test::LogCapture l_cLog;
  // The value false expects Submit() to return false, so the processor drops the command. That
  // holds both for this refusal and for the successful unhide below, which is why the tests judge
  // success by the net and not by the result.
  Submit(KR_CMD_Edit::KR_EDIT_UNHIDE, {l_pcLine}, false);
  EXPECT_TRUE(l_cLog.Contains("Unhide not possible due to edge requirement in netclass"));
  EXPECT_EQ(Count(wxT("Edge")), 0u);

  // Unhiding the node brings its hidden edges along.
  Submit(KR_CMD_Edit::KR_EDIT_UNHIDE, {l_pcNode}, false);
  EXPECT_EQ(Count(wxT("Place")), 1u);
  EXPECT_EQ(Count(wxT("Edge")), 1u);
  EXPECT_FALSE(l_pcNode->GetHide());
  EXPECT_FALSE(l_pcLine->GetHide());
  // The list is compared as a whole: the edge must be entered once at the transition, not twice.
  EXPECT_EQ(*l_pcT->GetTargetEdges(), KR_EdgeList{l_pcEdge});
  // The history still has one command, the hide; the two unhides have left no entry.
  EXPECT_EQ(Processor()->GetCommands().GetCount(), 1u);
  // Unhiding what is not hidden does nothing.
  const std::string l_sNow = Dump();
  Submit(KR_CMD_Edit::KR_EDIT_UNHIDE, {l_pcNode}, false);
  EXPECT_EQ(Dump(), l_sNow);
}

// --- move and colorize ---------------------------------------------------------------------

class MoveCommand : public NetFixture {
 protected:
  // The old selection is cleared first, so that exactly the given graphics are selected. The null
  // device context selects without drawing.
  void Select(std::initializer_list<KR_Graphic*> p_lGraphics) {
    m_pcCanvas->SelectAll(false);
    for (KR_Graphic* l_pcGraphic : p_lGraphics) l_pcGraphic->GetPrimitive()->Select(true, nullptr);
  }
  // Positions are cut to whole numbers, which gives short texts such as "90,100" to compare.
  static std::string At(KR_Graphic* p_pcGraphic) {
    return std::to_string(int(p_pcGraphic->GetPosX())) + "," +
           std::to_string(int(p_pcGraphic->GetPosY()));
  }
};

TEST_F(MoveCommand, MovingTwoNodesTakesTheBendsBetweenThem) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 260, 60);
  KR_DS_Node* l_pcU = Transition(wxT("u"), 60, 260);
  // Both ends of this edge are moved, so its bends move along. The other edge has one end that
  // stays, so its bend stays too.
  KR_DS_Edge* l_pcBent = Connect(l_pcP, l_pcT, 1, {{120, 20}, {200, 20}});
  KR_DS_Edge* l_pcOther = Connect(l_pcP, l_pcU, 1, {{20, 160}});
  Show();
  const std::string l_sBefore = Dump();
  Select({G(l_pcP), G(l_pcT)});
  EXPECT_TRUE(m_pcCanvas->MoveShapes(30, 40));
  EXPECT_EQ(At(G(l_pcP)), "90,100");
  EXPECT_EQ(At(G(l_pcT)), "290,100");
  EXPECT_EQ(At(G(l_pcU)), "60,260");
  std::string l_sBends = PointsOf(E(l_pcBent)->GetPrimitive());
  // The offset (30, 40) takes the bend (120, 20) to (150, 60) and the bend (200, 20) to (230, 60).
  EXPECT_NE(l_sBends.find("(150.00,60.00) (230.00,60.00)"), std::string::npos) << l_sBends;
  // The bend of the edge to the node that stayed stays.
  EXPECT_NE(PointsOf(E(l_pcOther)->GetPrimitive()).find("(20.00,160.00)"), std::string::npos);
  ASSERT_TRUE(Processor()->CanUndo());
  EXPECT_TRUE(Processor()->Undo());
  EXPECT_EQ(Dump(), l_sBefore);
  // Undo also brings the selection back, so that the user sees what was moved.
  EXPECT_TRUE(G(l_pcP)->GetPrimitive()->Selected());
  EXPECT_TRUE(G(l_pcT)->GetPrimitive()->Selected());
}

TEST_F(MoveCommand, UndoingAMoveOfOneNodeLeavesItSelectedAlone) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 160, 60);
  Show();
  Select({G(l_pcP)});
  m_pcCanvas->MoveShapes(10, 0);
  // Another node is selected between move and undo. Undo must replace this selection by the moved
  // node, not add to it.
  Select({G(l_pcT)});
  EXPECT_TRUE(Processor()->Undo());
  EXPECT_EQ(At(G(l_pcP)), "60,60");
  EXPECT_TRUE(G(l_pcP)->GetPrimitive()->Selected());
  EXPECT_FALSE(G(l_pcT)->GetPrimitive()->Selected());
  // A zero move is carried out but not kept.
  m_pcCanvas->MoveShapes(0, 0);
  // The first move has been undone, so a stored zero move would be the one thing left to undo.
  EXPECT_FALSE(Processor()->CanUndo());
}

TEST_F(MoveCommand, NothingSelectedIsNotKept) {
  Place(wxT("p"), 60, 60);
  Show();
  m_pcCanvas->SelectAll(false);
  // Moving nothing counts as success for the canvas, yet no command enters the history.
  EXPECT_TRUE(m_pcCanvas->MoveShapes(10, 10));
  EXPECT_FALSE(Processor()->CanUndo());
  // A command without a canvas can be built, but its Do() has to fail instead of using the null
  // pointer.
  KR_CMD_MoveGraphic l_cNoCanvas(nullptr, 5, 5);
  EXPECT_FALSE(l_cNoCanvas.Do());
}

TEST_F(MoveCommand, GraphicsFreedOutsideTheHistoryAreLeftAlone) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcQ = Place(wxT("q"), 160, 60);
  Show();
  Select({G(l_pcP)});
  m_pcCanvas->MoveShapes(10, 10);
  // The place now has two commands in the history, a move and a colouring, and both still refer to
  // it when it is freed below.
  auto* l_pcColorize = new KR_CMD_ColorizeGraphic(G(l_pcP), *wxRED, wxNullColour);
  EXPECT_TRUE(Processor()->Submit(l_pcColorize, true));
  // The place goes through the delete queue, as a merge or coarsening would do it.
  G(l_pcP)->AddToDeleteQueue(255);
  KR_Core::Instance()->RemoveQueuedElements(false);
  ASSERT_EQ(Count(wxT("Place")), 1u);
  // A new place may well take the freed memory; it must not be touched either.
  KR_DS_Node* l_pcNew = Place(wxT("n"), 300, 300);
  Show();
  EXPECT_FALSE(Processor()->Undo());  // the colouring
  EXPECT_EQ(G(l_pcNew)->GetBrushColour(), *wxWHITE);
  // The move command is still in the history, and its shape is gone too.
  Processor()->ClearCommands();
  Select({G(l_pcQ)});
  // The command is built while q is selected and is not carried out. After q is freed, its Undo()
  // must notice that the shape is gone and return false.
  KR_CMD_MoveGraphic l_cMove(m_pcCanvas, 5, 0);
  G(l_pcQ)->AddToDeleteQueue(255);
  KR_Core::Instance()->RemoveQueuedElements(false);
  EXPECT_FALSE(l_cMove.Undo());
  EXPECT_EQ(At(G(l_pcNew)), "300,300");
}

TEST_F(MoveCommand, MoveOnAClosedCanvasFails) {
  Place(wxT("p"), 60, 60);
  wxFrame* l_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("other"));
  KR_MDI_View l_cView;
  // A frame and canvas of its own are used, because this test destroys them and the fixture still
  // needs the others.
  l_cView.SetNetnumber(1);
  auto* l_pcCanvas = new KR_GUI_Canvas(&l_cView, l_pcFrame);
  wxDiagram l_cDiagram;
  l_pcCanvas->SetDiagram(&l_cDiagram);
  l_cDiagram.SetCanvas(l_pcCanvas);
  m_pcGraph->ShowOnCanvas(l_pcCanvas, true);
  l_pcCanvas->SelectAll(true);
  // The command is made while the canvas lives and has shapes selected, so it has a target that is
  // lost afterwards.
  KR_CMD_MoveGraphic l_cMove(l_pcCanvas, 5, 5);
  // The shapes leave the diagram before the frame goes. Deleting the frame deletes the canvas as
  // its child window, and the diagram, a local, outlives both.
  l_cDiagram.RemoveAllShapes();
  delete l_pcFrame;
  // The command was given a pointer to a canvas that no longer exists. Do() has to find this out
  // without using the pointer.
  EXPECT_FALSE(l_cMove.Do());
}

TEST_F(MoveCommand, ColorizeChangesAndRestoresTheColours) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  Show();
  KR_Graphic* l_pcGraphic = G(l_pcP);
  // The same colours change nothing and are not kept.
  EXPECT_FALSE(Processor()->Submit(new KR_CMD_ColorizeGraphic(l_pcGraphic, *wxWHITE, *wxBLACK), true));
  EXPECT_FALSE(Processor()->CanUndo());
  // The null colour keeps the pen.
  EXPECT_TRUE(Processor()->Submit(new KR_CMD_ColorizeGraphic(l_pcGraphic, *wxGREEN, wxNullColour), true));
  EXPECT_EQ(l_pcGraphic->GetBrushColour(), *wxGREEN);
  EXPECT_EQ(l_pcGraphic->GetPenColour(), *wxBLACK);
  EXPECT_TRUE(l_pcGraphic->GetBrushSet());
  // The colour must reach the brush of the shape itself, not just the value stored in the graphic.
  EXPECT_EQ(l_pcGraphic->GetPrimitive()->GetBrush()->GetColour(), *wxGREEN);
  EXPECT_TRUE(Processor()->Undo());
  // The brush goes back to white. The pen was not changed by the command and stays black through
  // do, undo and redo.
  EXPECT_EQ(l_pcGraphic->GetBrushColour(), *wxWHITE);
  EXPECT_EQ(l_pcGraphic->GetPenColour(), *wxBLACK);
  EXPECT_TRUE(Processor()->Redo());
  EXPECT_EQ(l_pcGraphic->GetBrushColour(), *wxGREEN);
  // Off every canvas there is nothing to colour.
  l_pcGraphic->RemoveFromCanvas();
  // Blue differs from both current colours, so the failure comes from the missing canvas and not
  // from an unchanged colour.
  KR_CMD_ColorizeGraphic l_cOff(l_pcGraphic, *wxBLUE, *wxBLUE);
  EXPECT_FALSE(l_cOff.Do());
}

}  // namespace
