// "Use de Morgan" in the running program: a negation over a gate becomes a new fault tree with
// negations over basic events only, the source net stays as it was (its file byte for byte),
// random trees keep their truth table, an event used twice is one logical node with two
// drawings, and a tree without such a negation is answered with a message.
#include "DialogAnswers.h"
#include "FaultTreeEditFixture.h"
#include "GuiFixtures.h"
#include "TestPaths.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

class DeMorgan : public FaultTreeEditTest {
 protected:
  // "Use de Morgan" from the net window's Extras menu; the new document, or null.
  KR_MDI_Doc* Transform() {
    // The count is taken before the command, because a refused command opens nothing and
    // Docs().back() would then hand out the source document, or fail on an empty list.
    const size_t l_nDocs = Docs().size();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_DE_MORGAN));
    Settle();
    return Docs().size() > l_nDocs ? Docs().back() : nullptr;
  }
};

TEST_F(DeMorgan, ANegatedOrBecomesAnAndOfNegatedEvents) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  // NOT (1 OR 2) equals (NOT 1) AND (NOT 2), so the result must hold one AND over two NEG gates
  // and no OR.
  KR_DS_Node* l_pcTop = Top(Gate(wxT("NEG"), {Gate(wxT("OR"), {Leaf(1), Leaf(2)})}));
  // The top event gets a value of its own, so the attribute comparison further down has something
  // to lose if values are not copied.
  l_pcTop->GetAttribute(wxT("Name"))->SetValueString(wxT("plant down"), false);
  const std::string l_sBefore = m_cDir.file("before.krft");
  const std::string l_sAfter = m_cDir.file("after.krft");
  // This save has to come before Transform(), as it is the reference for the second save at the
  // end of the test.
  ASSERT_TRUE(m_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sBefore)));
  KR_DS_Graph* l_pcSource = m_pcGraph;
  const ds_test::FaultTreeTable l_cTable = Table(l_pcSource);
  // Empties the record of shown dialogs, so that the loop below sees just those raised by the
  // transformation.
  korvel_test::TakeShownDialogs();

  KR_MDI_Doc* l_pcNew = Transform();
  ASSERT_NE(nullptr, l_pcNew);
  bool l_bLayout = false;
  for (const auto& l_rShown : korvel_test::TakeShownDialogs()) l_bLayout |= l_rShown.title == "Layout Properties";
  EXPECT_TRUE(l_bLayout) << "the new tree is offered to the layout dialog";
  KR_DS_Graph* l_pcGraph = l_pcNew->GetGraph();
  EXPECT_EQ(KR_DS_FAULTTREE_CLASS, l_pcNew->GetNetclassName());
  KR_DS_Node* l_pcNewTop = First(l_pcGraph, wxT("Top Event"));
  ASSERT_NE(nullptr, l_pcNewTop);
  EXPECT_EQ("Top Event(AND)", Inputs(l_pcNewTop));
  EXPECT_EQ("AND(NEG,NEG)", Inputs(First(l_pcGraph, wxT("AND"))));
  EXPECT_EQ(2u, Count(wxT("NEG"), l_pcGraph));
  EXPECT_EQ(0u, Count(wxT("OR"), l_pcGraph));
  EXPECT_EQ(2u, Count(wxT("Basic Event"), l_pcGraph));
  for (KR_DS_Node* l_pcNeg : *l_pcGraph->GetNodeclass(wxT("NEG"))->GetElements())
    EXPECT_EQ("NEG(Basic Event)", Inputs(l_pcNeg));
  // The new top event carries the old one's values.
  auto l_itNew = l_pcNewTop->GetAttributes()->begin();
  // Both attribute lists are walked in step, which relies on the same order in the two nodes. The
  // ASSERT stops the test before the iterator is read past the end of a shorter list.
  for (KR_DS_Attribute* l_pcAttr : *l_pcTop->GetAttributes()) {
    ASSERT_NE(l_pcNewTop->GetAttributes()->end(), l_itNew);
    EXPECT_EQ(l_pcAttr->GetValueString(), (*l_itNew++)->GetValueString()) << l_pcAttr->GetName();
  }
  // With two events there are four states, and the top event occurs in just one of them: neither
  // event has happened.
  EXPECT_EQ(l_cTable.m_vRows, Table(l_pcGraph).m_vRows);

  ASSERT_TRUE(m_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sAfter)));
  EXPECT_EQ(korvel_test::ReadFile(l_sBefore), korvel_test::ReadFile(l_sAfter)) << "the source net is unchanged";
}

TEST_F(DeMorgan, AnEventUsedTwiceIsOneLogicalNodeWithTwoDrawings) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  KR_DS_Node* l_pcShared = Leaf(1, true);
  // NOT ((1 OR 2) AND (1 OR 3)) becomes (NOT 1 AND NOT 2) OR (NOT 1 AND NOT 3). Event 1 therefore
  // feeds two negations, yet the count below must be three events, not four.
  Top(Gate(wxT("NEG"), {Gate(wxT("AND"), {Gate(wxT("OR"), {l_pcShared, Leaf(2)}),
                                          Gate(wxT("OR"), {l_pcShared, Leaf(3)})})}));
  const ds_test::FaultTreeTable l_cTable = Table(m_pcGraph);
  KR_MDI_Doc* l_pcNew = Transform();
  ASSERT_NE(nullptr, l_pcNew);
  KR_DS_Graph* l_pcGraph = l_pcNew->GetGraph();
  EXPECT_EQ(3u, Count(wxT("Basic Event"), l_pcGraph));
  for (KR_DS_Node* l_pcEvent : *l_pcGraph->GetNodeclass(wxT("Basic Event"))->GetElements()) {
    const wxString l_sId = l_pcEvent->GetAttribute(wxT("ID"))->GetValueString();
    SCOPED_TRACE(l_sId.utf8_string());
    const bool l_bShared = l_sId == wxT("1");
    EXPECT_EQ(l_bShared ? 2u : 1u, l_pcEvent->GetGraphics()->size());
    EXPECT_EQ(l_bShared, l_pcEvent->GetLogical());
    // The "Logic" attribute repeats the node's logical flag as text, and the two must agree.
    EXPECT_EQ(l_bShared ? "1" : "0", l_pcEvent->GetAttribute(wxT("Logic"))->GetValueString().utf8_string());
    // Source edges are those that start at the event: two for event 1, one per negation it feeds,
    // and one for the others.
    EXPECT_EQ(l_bShared ? 2u : 1u, l_pcEvent->GetSourceEdges()->size());
  }
  EXPECT_EQ(l_cTable.m_vRows, Table(l_pcGraph).m_vRows);
}

TEST_F(DeMorgan, ATreeWithoutNegatedGatesIsAnsweredWithAMessage) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  // The negations here stand over a basic event or over another negation. Neither is a negated AND
  // or OR, so even the double negation gives the command nothing to do.
  Top(Gate(wxT("AND"), {Gate(wxT("NEG"), {Leaf(1)}), Gate(wxT("NEG"), {Gate(wxT("NEG"), {Leaf(2)})})}));
  korvel_test::TakeShownDialogs();
  EXPECT_EQ(nullptr, Transform());
  const auto l_vShown = korvel_test::TakeShownDialogs();
  // An ASSERT, because the lines below read element 0 and must not run on an empty list.
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("There are no elements in the fault tree with which one can apply the de Morgan-rules. ",
            l_vShown[0].message);
  EXPECT_EQ("Application of de Morgan", l_vShown[0].title);
}

TEST_F(DeMorgan, RandomTreesKeepTheirTruthTable) {
  SetUpTree(KR_DS_FAULTTREE_CLASS);
  for (unsigned l_nSeed = 1; l_nSeed <= 8; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    // Seed 1 uses the net that SetUpTree made; the later seeds need a fresh one so that trees do
    // not pile up in one graph.
    if (l_nSeed > 1) NewTree(KR_DS_FAULTTREE_CLASS);
    RandomTree(l_nSeed, 5);
    Settle();
    const ds_test::FaultTreeTable l_cTable = Table(m_pcGraph);
    KR_MDI_Doc* l_pcNew = Transform();
    // A new document is demanded for all eight seeds, so a change to the random generator, the
    // seeds or the depth must still give trees with a negated gate.
    ASSERT_NE(nullptr, l_pcNew);
    const ds_test::FaultTreeTable l_cNew = Table(l_pcNew->GetGraph());
    // A row number encodes a state of the leaves in list order, so the rows can be compared only
    // if both leaf lists are equal.
    EXPECT_EQ(l_cTable.m_vLeaves, l_cNew.m_vLeaves);
    EXPECT_EQ(l_cTable.m_vRows, l_cNew.m_vRows);
    for (KR_DS_Node* l_pcNeg : *l_pcNew->GetGraph()->GetNodeclass(wxT("NEG"))->GetElements())
      EXPECT_EQ("NEG(Basic Event)", Inputs(l_pcNeg));
    // Intermediate events are not carried over into the new tree; gates are joined directly.
    EXPECT_EQ(0u, Count(wxT("Intermediate Event"), l_pcNew->GetGraph()));
  }
}

}  // namespace
