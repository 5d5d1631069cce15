/*
 * Covers the simple Petri net class and its relatives: names, element limits, edge rules,
 * preferences, ids, document templates and animators. A net class builds the element classes of a
 * graph and is then asked for a verdict on nodes, metadata and edges, while the core singleton
 * holds the net classes and the prototypes from which an animation is made. Tests that change
 * stored preferences do so under a net class name of their own and before building the graph.
 * Recorded dialogs are emptied when taken, so the order of those calls matters.
 */
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>

#include <functional>
#include <memory>

#include "DialogAnswers.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_CoarseTransAnimator.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_CoarseView.h"

namespace {

class PetriNetClass : public ::testing::Test {
 protected:
  // Boxes left by an earlier test are dropped before the graph is built. Tests that expect no
  // dialogs therefore also cover the building of the graph.
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  KR_DS_Node* New(const wxString& p_sClass) {
    return m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  }
  KR_DS_Edgeclass* Arcs() { return m_pcGraph->GetEdgeclass(wxT("Edge")); }
  // An arc listed in the net and joined to its two ends.
  KR_DS_Edge* Connect(KR_DS_Node* p_pcSrc, KR_DS_Node* p_pcTrg) {
    // The arc is made without ends and joined afterwards. Null comes back if the class refuses the
    // element or SetNodes refuses the pair, so callers check the result before they use it.
    KR_DS_Edge* l_pcEdge = Arcs()->NewElement(1, nullptr, nullptr);
    return l_pcEdge ? l_pcEdge->SetNodes(p_pcSrc, p_pcTrg) : nullptr;
  }

  // The net class has to outlive the graph built on it, which the order of these two members
  // ensures: the later one is destroyed first.
  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_F(PetriNetClass, ClassNamesExtensionAndFilter) {
  EXPECT_EQ(wxT("Petri Net"), m_cNetclass.GetName());
  EXPECT_EQ(wxT("Petri Net"), m_cNetclass.GetDisplayName());
  EXPECT_EQ(wxT("pn"), m_cNetclass.GetExtension());
  EXPECT_EQ(wxT("*.pn;*.krped"), m_cNetclass.GetFilter());
  // Another name given to the constructor changes the name alone; the extension remains "pn".
  KR_DS_SimplePed l_cDerived(wxT("Extended Petri Net"));
  EXPECT_EQ(wxT("Extended Petri Net"), l_cDerived.GetName());
  EXPECT_EQ(wxT("pn"), l_cDerived.GetExtension());
  KR_DS_SimpleGraph l_cSimple;
  EXPECT_EQ(wxT("krgraph"), l_cSimple.GetExtension());
  EXPECT_EQ(wxT("*.krgraph"), l_cSimple.GetFilter());
  KR_DS_BipartGraph l_cBipart;
  EXPECT_EQ(wxT("Bipart Graph"), l_cBipart.GetName());
  EXPECT_EQ(wxT("krbipart"), l_cBipart.GetExtension());
  // The empty filter is intended here. Once the class is added to the GUI, its template makes a
  // pattern from the extension, as the template test checks.
  EXPECT_EQ(wxT(""), l_cBipart.GetFilter());
}

TEST_F(PetriNetClass, ExactlyOneGeneralObject) {
  KR_DS_Metadataclass* l_pcGeneral = m_pcGraph->GetMetadataclass(wxT("General"));
  // No test code has made this object: it comes with the new graph.
  ASSERT_EQ(1u, l_pcGeneral->GetElements()->size());
  // It stands at 20, 20 and its labels keep their distances from it.
  KR_DS_Metadata* l_pcObject = l_pcGeneral->GetElements()->front();
  EXPECT_EQ(20, l_pcObject->GetGraphics()->front()->GetPosX());
  EXPECT_EQ(20, l_pcObject->GetGraphics()->front()->GetPosY());
  KR_Graphic* l_pcAuthors = l_pcObject->GetAttribute(wxT("Authors"))->GetGraphics()->front();
  // With the object at 20, 20 the label stands 25 to the right and 40 below it, hence 45, 60.
  EXPECT_EQ(45, l_pcAuthors->GetPosX());
  EXPECT_EQ(60, l_pcAuthors->GetPosY());
  // A second one is refused by a null result without any box, as the dialog check below confirms.
  EXPECT_EQ(nullptr, l_pcGeneral->NewElement(1));
  EXPECT_EQ(1u, l_pcGeneral->GetElements()->size());
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // Only the class named exactly "General" is limited.
  KR_DS_Metadataclass* l_pcComment = m_pcGraph->GetMetadataclass(wxT("Comment"));
  EXPECT_NE(nullptr, l_pcComment->NewElement(1));
  EXPECT_NE(nullptr, l_pcComment->NewElement(1));
  EXPECT_EQ(2u, l_pcComment->GetElements()->size());
  // No declarations in a new net.
  EXPECT_TRUE(m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->empty());
  EXPECT_TRUE(m_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION)->GetElements()->empty());
}

TEST_F(PetriNetClass, EdgeRulesTable) {
  KR_DS_Node* l_pcP = New(wxT("Place"));
  KR_DS_Node* l_pcP2 = New(wxT("Place"));
  KR_DS_Node* l_pcT = New(wxT("Transition"));
  KR_DS_Node* l_pcT2 = New(wxT("Transition"));
  KR_DS_Node* l_pcCP = New(wxT("Coarse Place"));
  KR_DS_Node* l_pcCT = New(wxT("Coarse Transition"));
  KR_DS_Metadata* l_pcGeneral = m_pcGraph->GetMetadataclass(wxT("General"))->GetElements()->front();
  ASSERT_TRUE(l_pcP && l_pcP2 && l_pcT && l_pcT2 && l_pcCP && l_pcCT);
  // Without its link to a subnet the coarse place would not be a complete end for the rows below.
  ASSERT_NE(nullptr, l_pcCP->GetCoarse());

  struct Case {
    const char* name;
    KR_Data* src;
    KR_Data* trg;
    bool expected;
  } l_aCases[] = {
      {"P->T", l_pcP, l_pcT, true},          {"T->P", l_pcT, l_pcP, true},
      {"P->CT", l_pcP, l_pcCT, true},        {"CT->P", l_pcCT, l_pcP, true},
      {"T->CP", l_pcT, l_pcCP, true},        {"P->P", l_pcP, l_pcP2, false},
      {"T->T", l_pcT, l_pcT2, false},        {"P->CP", l_pcP, l_pcCP, false},
      {"T->CT", l_pcT, l_pcCT, false},       {"CP->CT", l_pcCP, l_pcCT, false},
      {"CT->CP", l_pcCT, l_pcCP, false},     {"T->General", l_pcT, l_pcGeneral, false},
      {"General->P", l_pcGeneral, l_pcP, false}, {"P->null", l_pcP, nullptr, false},
  };
  // A coarse node counts as the kind it stands for: T->CP is allowed like T->P, and P->CP is
  // refused like P->P. Two coarse nodes are refused even when their kinds differ, as CP->CT shows.
  // The rows only ask for a verdict and make no arc, so P->T does not turn a later row into a
  // duplicate.
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    EXPECT_EQ(l_case.expected, m_cNetclass.EdgeRequirement(Arcs(), l_case.src, l_case.trg));
  }
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()) << "refusals other than duplicates are silent";
  // A missing edge class is refused as well, even though both ends would fit.
  EXPECT_FALSE(m_cNetclass.EdgeRequirement(nullptr, l_pcP, l_pcT));
}

TEST_F(PetriNetClass, DuplicateArcIsRefusedWithAMessage) {
  KR_DS_Node* l_pcP = New(wxT("Place"));
  KR_DS_Node* l_pcT = New(wxT("Transition"));
  ASSERT_NE(nullptr, Connect(l_pcP, l_pcT));
  // Empties the record after the first arc, so that the count of one below belongs to the
  // duplicate alone.
  korvel_test::TakeShownDialogs();
  // The answer is queued before the call that shows the box, so the box finds it waiting.
  korvel_test::PushDialogAnswer(wxID_OK);
  EXPECT_FALSE(m_cNetclass.EdgeRequirement(Arcs(), l_pcP, l_pcT));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Error", l_vShown[0].title);
  EXPECT_EQ("Only one edge of the type \"Edge\" is allowed between these nodes", l_vShown[0].message);
  // The opposite direction is another edge.
  EXPECT_TRUE(m_cNetclass.EdgeRequirement(Arcs(), l_pcT, l_pcP));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

TEST(BipartGraphClass, EdgesOnlyBetweenDifferentClasses) {
  KR_DS_BipartGraph l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  EXPECT_EQ(wxT("Bipart Graph"), l_cGraph.GetName());
  KR_DS_Node* l_pcC = l_cGraph.GetNodeclass(wxT("Circle"))->NewElement(1);
  KR_DS_Node* l_pcR = l_cGraph.GetNodeclass(wxT("Rectangle"))->NewElement(1);
  KR_DS_Node* l_pcR2 = l_cGraph.GetNodeclass(wxT("Rectangle"))->NewElement(1);
  KR_DS_Edgeclass* l_pcEdge = l_cGraph.GetEdgeclass(wxT("Edge"));
  ASSERT_TRUE(l_pcC && l_pcR && l_pcR2 && l_pcEdge);
  EXPECT_NE(nullptr, l_pcEdge->GetPrototype()->GetAttribute(wxT("Name")));
  // The edge has a name, but its label is switched off for the whole class.
  EXPECT_FALSE(l_pcEdge->GetPrototype()->GetAttribute(wxT("Name"))->GetGlobalShow());
  EXPECT_TRUE(l_cNetclass.EdgeRequirement(l_pcEdge, l_pcR, l_pcC));
  EXPECT_TRUE(l_cNetclass.EdgeRequirement(l_pcEdge, l_pcC, l_pcR));
  // Both ends are rectangles, and two nodes of one class are never joined, even when they are
  // different nodes.
  EXPECT_FALSE(l_cNetclass.EdgeRequirement(l_pcEdge, l_pcR, l_pcR2));
  EXPECT_FALSE(l_cNetclass.EdgeRequirement(l_pcEdge, l_pcR, nullptr));
  // The last error names the parameter that was null. Here the edge class and the source are
  // valid, so it must be the target.
  EXPECT_TRUE(l_cNetclass.GetLastError().Contains(wxT("p_pcTrg")));
  // With both ends null only the source is named: it is checked first and the check stops there.
  // The missing "p_pcTrg" also shows that the text of the call before has been replaced.
  EXPECT_FALSE(l_cNetclass.EdgeRequirement(l_pcEdge, nullptr, nullptr));
  EXPECT_TRUE(l_cNetclass.GetLastError().Contains(wxT("p_pcSrc")));
  EXPECT_FALSE(l_cNetclass.GetLastError().Contains(wxT("p_pcTrg")));
  EXPECT_EQ(nullptr, l_cNetclass.CreateGraph(nullptr));
}

TEST_F(PetriNetClass, ConstantsShareTheActiveValueSetWithinAGroup) {
  KR_DS_Metadataclass* l_pcConstants = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  KR_DS_Metadata* l_pcA = l_pcConstants->NewElement(1);
  KR_DS_Metadata* l_pcB = l_pcConstants->NewElement(1);
  ASSERT_TRUE(l_pcA && l_pcB);
  auto* l_pcListA = static_cast<KR_DS_ColListAttribute*>(l_pcA->GetAttribute(wxT("ValueList")));
  auto* l_pcListB = static_cast<KR_DS_ColListAttribute*>(l_pcB->GetAttribute(wxT("ValueList")));
  // Both constants get a further value set, so that index 1 can be chosen in either list. Their
  // group is left as it was made, which puts the two in the same one.
  l_pcListA->SetCell(l_pcListA->AppendEmptyRow(), 0u, wxT("V2"));
  l_pcListB->SetCell(l_pcListB->AppendEmptyRow(), 0u, wxT("V2"));
  // Only the first constant is switched; the second has to follow by itself.
  l_pcListA->SetActiveList(1);
  EXPECT_EQ(1u, l_pcListB->GetActiveList());
  // The type allows only "int" in this class.
  EXPECT_FALSE(l_pcA->GetAttribute(wxT("Type"))->SetValueString(wxT("double"), true));
  EXPECT_EQ(wxT("int"), l_pcA->GetAttribute(wxT("Type"))->GetValueString());
}

TEST(PetriNetPreferences, ShapeSizesComeFromTheElementPreferences) {
  // The element preferences are one shared object keyed by net class and node class. A name used
  // by no other test here keeps these sizes away from them.
  KR_DS_SimplePed l_cNetclass(wxT("Sized Petri Net"));
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  // No graph exists yet, so it is the making of the net class that registers its node classes with
  // the preferences.
  ASSERT_TRUE(l_pcPrefs->IsRegistered(wxT("Sized Petri Net"), wxT("Place")));
  ASSERT_TRUE(l_pcPrefs->IsRegistered(wxT("Sized Petri Net"), wxT("Transition")));
  l_pcPrefs->SetNodeWidth(wxT("Sized Petri Net"), wxT("Place"), 30);
  l_pcPrefs->SetNodeHeight(wxT("Sized Petri Net"), wxT("Place"), 40);
  l_pcPrefs->SetNodeFixed(wxT("Sized Petri Net"), wxT("Place"), true);
  // A width of 3 is not taken over: the transition's shape further down is still 20 wide. No
  // height is stored for it, so that stays at 20 too.
  l_pcPrefs->SetNodeWidth(wxT("Sized Petri Net"), wxT("Transition"), 3);
  // Unregistered pairs keep nothing.
  l_pcPrefs->SetNodeWidth(wxT("Sized Petri Net"), wxT("Circle"), 30);
  // The pair was never registered, so the 30 just given is dropped and the answer is the default
  // of 20.
  EXPECT_EQ(20, l_pcPrefs->GetNodeWidth(wxT("Sized Petri Net"), wxT("Circle")));

  // The graph comes after the stored sizes because its node classes are built here together with
  // the shapes that new nodes get.
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  KR_DS_Node* l_pcTrans = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
  ASSERT_TRUE(l_pcPlace && l_pcTrans);
  auto* l_pcPlaceShape = static_cast<KR_GR_Node*>(l_pcPlace->GetGraphics()->front());
  EXPECT_EQ(30, l_pcPlaceShape->GetWidth());
  EXPECT_EQ(40, l_pcPlaceShape->GetHeight());
  EXPECT_TRUE(l_pcPlaceShape->GetFixedSize());
  auto* l_pcTransShape = static_cast<KR_GR_Node*>(l_pcTrans->GetGraphics()->front());
  EXPECT_EQ(20, l_pcTransShape->GetWidth());
  EXPECT_EQ(20, l_pcTransShape->GetHeight());
  EXPECT_FALSE(l_pcTransShape->GetFixedSize());
  // A new place's values.
  EXPECT_EQ(wxT("0"), l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString());

  // Coarse nodes take the sizes and fixed flags of their inner node classes.
  KR_DS_Node* l_pcCoarsePlace = l_cGraph.GetNodeclass(wxT("Coarse Place"))->NewElement(1);
  KR_DS_Node* l_pcCoarseTrans = l_cGraph.GetNodeclass(wxT("Coarse Transition"))->NewElement(1);
  ASSERT_TRUE(l_pcCoarsePlace && l_pcCoarseTrans);
  auto* l_pcCircle = static_cast<KR_GR_Node*>(l_pcCoarsePlace->GetGraphics()->front());
  // The coarse place is 30 x 30 although the place is 30 x 40: the width serves for both sides.
  EXPECT_EQ(30, l_pcCircle->GetWidth());
  EXPECT_EQ(30, l_pcCircle->GetHeight());
  EXPECT_TRUE(l_pcCircle->GetFixedSize());
  auto* l_pcBox = static_cast<KR_GR_Node*>(l_pcCoarseTrans->GetGraphics()->front());
  EXPECT_EQ(20, l_pcBox->GetWidth());
  // The transition was never marked as fixed, so its coarse node is not fixed either.
  EXPECT_FALSE(l_pcBox->GetFixedSize());
}

// The id label made for the class's template node draws the class's first number (-1), so the
// nodes of a new net are numbered from 0, as after renumbering.
TEST_F(PetriNetClass, IdentifierLabelsAreHiddenAndNameTheirKind) {
  struct Case {
    const char* m_pchClass;
    const char* m_pchFirst;
    const char* m_pchSecond;
  };
  for (const Case& l_rCase : {Case{"Place", "_p0_", "_p1_"}, Case{"Transition", "_t0_", "_t1_"}}) {
    SCOPED_TRACE(l_rCase.m_pchClass);
    // Each pass makes another node, so the texts must stand in the order of creation. Places and
    // transitions count separately: after two places the first transition is still "_t0_".
    for (const char* l_pchText : {l_rCase.m_pchFirst, l_rCase.m_pchSecond}) {
      KR_DS_Node* l_pcNode = New(wxString::FromUTF8(l_rCase.m_pchClass));
      ASSERT_NE(nullptr, l_pcNode);
      KR_DS_Attribute* l_pcId = l_pcNode->GetAttribute(wxT("ID"));
      ASSERT_EQ(1u, l_pcId->GetGraphics()->size());
      auto* l_pcLabel = static_cast<KR_GR_LabelAttribute*>(l_pcId->GetGraphics()->front());
      // The label is hidden, yet it still formats its text, so the number can be checked without
      // showing it.
      EXPECT_FALSE(l_pcLabel->GetShow());
      EXPECT_EQ(wxString::FromUTF8(l_pchText), l_pcLabel->FormatText());
    }
  }
  // Constants have no id label: the first one takes the class's first number.
  KR_DS_Metadata* l_pcConst = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  ASSERT_NE(nullptr, l_pcConst);
  EXPECT_EQ(wxT("-1"), l_pcConst->GetAttribute(wxT("ID"))->GetValueString());
}

TEST_F(PetriNetClass, GraphSqueezesNodeIdsButLeavesDeclarationIds) {
  KR_DS_Node* l_pcPlace = New(wxT("Place"));
  ASSERT_NE(nullptr, l_pcPlace);
  // A gap is made by hand: the single place gets 7, which squeezing has to bring down to 0.
  ASSERT_TRUE(l_pcPlace->GetAttribute(wxT("ID"))->SetValueString(wxT("7"), true));
  KR_DS_Metadata* l_pcConst = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  ASSERT_NE(nullptr, l_pcConst);
  ASSERT_TRUE(l_pcConst->GetAttribute(wxT("ID"))->SetValueString(wxT("5"), true));
  // The result is left unchecked on purpose, since it is false even when the node ids were
  // squeezed. The two values below are what counts: the place goes from 7 to 0 and the constant
  // keeps its 5.
  m_pcGraph->SqueezeIdAttributes();  // false: arcs have no id to squeeze
  EXPECT_EQ(wxT("0"), l_pcPlace->GetAttribute(wxT("ID"))->GetValueString());
  EXPECT_EQ(wxT("5"), l_pcConst->GetAttribute(wxT("ID"))->GetValueString());
}

TEST(NetclassTemplates, DocumentAndCoarseTemplatesAreRegisteredOnce) {
  // Declared before the net classes, so it is destroyed after them and is there for as long as
  // they are registered with it.
  KR_GM_Docmanager l_cManager;
  KR_DS_SimplePed l_cNetclass;
  // The coarse template builds on the document template, which AddToGui makes. Before that call it
  // is refused, and the error names the missing member.
  EXPECT_FALSE(l_cNetclass.CreateCoarse());
  EXPECT_TRUE(l_cNetclass.GetLastError().Contains(wxT("m_pcDocTemplate")));
  EXPECT_FALSE(l_cNetclass.AddToGui(nullptr));
  EXPECT_TRUE(l_cNetclass.GetLastError().Contains(wxT("p_pcDocmanager")));

  ASSERT_TRUE(l_cNetclass.AddToGui(&l_cManager));
  // A second registration is refused and must not add another template, so the count stays at one.
  EXPECT_FALSE(l_cNetclass.AddToGui(&l_cManager));
  EXPECT_EQ(1u, l_cManager.GetTemplates().GetCount());
  // The name is given in lower case on purpose: the lookup ignores case.
  KR_GM_DocTemplate* l_pcTemplate = l_cManager.GetTemplate(wxT("petri net"));
  ASSERT_NE(nullptr, l_pcTemplate);
  EXPECT_EQ(l_pcTemplate, l_cNetclass.GetDocTemplate());
  EXPECT_EQ(&l_cNetclass, l_pcTemplate->GetNetclass());
  EXPECT_EQ(wxT("*.pn;*.krped"), l_pcTemplate->GetFileFilter());
  EXPECT_EQ(wxT("pn"), l_pcTemplate->GetDefaultExtension());
  EXPECT_EQ(wxT("Petri Net Document"), l_pcTemplate->GetDocumentName());
  EXPECT_EQ(wxT("Petri Net View"), l_pcTemplate->GetViewName());
  EXPECT_TRUE(l_pcTemplate->IsVisible());

  // Coarse links in two graphs make one coarse template.
  {
    // Two graphs on one net class both ask for the coarse template. It belongs to the net class
    // and not to a graph, so it is still there after both graphs are gone at the end of this
    // block.
    KR_DS_Graph l_cFirst(&l_cNetclass);
    KR_DS_Graph l_cSecond(&l_cNetclass);
    EXPECT_NE(nullptr, l_cFirst.GetNodeclass(wxT("Coarse Place"))->NewElement(1));
  }
  // Asking again succeeds although the template exists. The count of two is the document template
  // plus one coarse template.
  EXPECT_TRUE(l_cNetclass.CreateCoarse());
  EXPECT_EQ(2u, l_cManager.GetTemplates().GetCount());
  KR_GM_DocTemplate* l_pcCoarse = l_cManager.GetTemplate(wxT("Petri Net Coarse"));
  ASSERT_NE(nullptr, l_pcCoarse);
  EXPECT_TRUE(l_cManager.HasTemplate(wxT("PETRI NET COARSE")));
  EXPECT_FALSE(l_cManager.HasTemplate(wxEmptyString));
  EXPECT_EQ(wxT("*.pncoarse"), l_pcCoarse->GetFileFilter());
  EXPECT_EQ(wxT("pncoarse"), l_pcCoarse->GetDefaultExtension());
  EXPECT_EQ(wxT("Petri Net Coarse Document"), l_pcCoarse->GetDocumentName());
  EXPECT_EQ(wxT("Petri NetCoarse View"), l_pcCoarse->GetViewName());
  // The coarse template is hidden, unlike the document template above.
  EXPECT_FALSE(l_pcCoarse->IsVisible());
  EXPECT_EQ(CLASSINFO(KR_MDI_Doc), l_pcTemplate->GetDocClassInfo());
  EXPECT_EQ(CLASSINFO(KR_MDI_View), l_pcTemplate->GetViewClassInfo());
  EXPECT_EQ(CLASSINFO(KR_MDI_CoarseDoc), l_pcCoarse->GetDocClassInfo());
  EXPECT_EQ(CLASSINFO(KR_MDI_CoarseView), l_pcCoarse->GetViewClassInfo());
  // A subnet document made from the template shows a graph it does not own.
  {
    KR_DS_Graph l_cShown(&l_cNetclass);
    // The object is made from the class information alone, as wxWidgets does when it opens a
    // document. It comes back as a wxObject owned by the caller, hence the smart pointer and the
    // cast.
    std::unique_ptr<wxObject> l_pcDoc(l_pcCoarse->GetDocClassInfo()->CreateObject());
    auto* l_pcCoarseDoc = dynamic_cast<KR_MDI_CoarseDoc*>(l_pcDoc.get());
    ASSERT_NE(nullptr, l_pcCoarseDoc);
    EXPECT_TRUE(l_pcCoarseDoc->IsKindOf(CLASSINFO(KR_MDI_Doc)));
    l_pcCoarseDoc->SetGraph(&l_cShown);
    // The document is destroyed while the graph still lives on the stack. Had it deleted the
    // graph, the name read below would come from a dead object and the graph would be destroyed a
    // second time at the end of the block.
    l_pcDoc.reset();
    EXPECT_EQ(wxT("Petri Net"), l_cShown.GetName());
    std::unique_ptr<wxObject> l_pcView(l_pcCoarse->GetViewClassInfo()->CreateObject());
    EXPECT_NE(nullptr, dynamic_cast<KR_MDI_CoarseView*>(l_pcView.get()));
  }

  // A class with an empty filter offers its extension.
  KR_DS_BipartGraph l_cBipart;
  ASSERT_TRUE(l_cBipart.AddToGui(&l_cManager));
  EXPECT_EQ(wxT("*.krbipart"), l_cBipart.GetDocTemplate()->GetFileFilter());
}

TEST(NetclassBase, NullArgumentsAreRefusedAndNamed) {
  KR_DS_SimplePed l_cNetclass;
  struct Case {
    const char* name;
    // Wrapping the calls gives them one signature, so that methods returning a graph and methods
    // returning a verdict fit in the same table.
    std::function<bool()> call;
    const wchar_t* checked;
  } l_aCases[] = {
      {"graph", [&] { return l_cNetclass.CreateGraph(nullptr) != nullptr; }, L"p_pcGraph"},
      {"node", [&] { return l_cNetclass.NodeRequirement(nullptr); }, L"p_pcNode"},
      {"metadata", [&] { return l_cNetclass.MetadataRequirement(nullptr); }, L"p_pcMetadata"},
      {"edge class", [&] { return l_cNetclass.EdgeRequirement(nullptr, nullptr, nullptr); },
       L"p_pcClass"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    // The call has to come before the error is read. All rows share one net class, so every call
    // must also replace the text left by the row before.
    EXPECT_FALSE(l_case.call());
    EXPECT_TRUE(l_cNetclass.GetLastError().Contains(l_case.checked)) << l_cNetclass.GetLastError();
  }
}

TEST(PetriNetAnimation, TimingAndSteppingComeFromTheAnimationPreferences) {
  struct Case {
    const char* m_pchNetclass;
    int m_nRefresh, m_nDuration, m_nStepping;
    unsigned m_nWantRefresh, m_nWantDuration, m_nWantStepping;
  } l_aCases[] = {
      {"Timed Petri Net", 100, 500, 3, 100, 500, 3},
      // Nothing positive stored: the defaults; a stepping beyond the three modes gives 2.
      {"Untimed Petri Net", 0, -5, 7, 50, 2000, 2},
  };
  // The preferences in use keep settings for the registered net classes they have read.
  KR_GPR_Animation l_cPrefs;
  // Both net classes must be known to the core before UpdateFromConfig runs, or the preferences
  // would hold no entries for the setters to change.
  for (const Case& l_rCase : l_aCases)
    KR_Core::Instance()->AddNetclass(new KR_DS_SimplePed(wxString::FromUTF8(l_rCase.m_pchNetclass)));
  wxStringInputStream l_cEmpty(wxEmptyString);
  // An empty stream stands in for a configuration file, so no stored user settings can enter the
  // test.
  wxFileConfig l_cConfig(l_cEmpty);
  l_cPrefs.UpdateFromConfig(l_cConfig);
  ASSERT_EQ(&l_cPrefs, KR_GPR_Animation::Instance());
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchNetclass);
    wxString l_sName = wxString::FromUTF8(l_rCase.m_pchNetclass);
    l_cPrefs.SetRefresh(l_sName, l_rCase.m_nRefresh);
    l_cPrefs.SetDuration(l_sName, l_rCase.m_nDuration);
    l_cPrefs.SetStepping(l_sName, l_rCase.m_nStepping);
    // The graph uses the net class held by the core, the same one whose name the preferences were
    // registered under.
    KR_DS_Graph l_cGraph(KR_Core::Instance()->GetNetclass(l_sName));
    std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(&l_cGraph));
    auto* l_pcPed = dynamic_cast<KR_DS_PedAnimation*>(l_pcAnimation.get());
    ASSERT_NE(nullptr, l_pcPed);
    // The second row stores 0, -5 and 7. Neither of the first two is positive, so refresh falls
    // back to 50 and duration to 2000, and 7 is no known mode, so stepping becomes 2. The first
    // row comes through unchanged.
    EXPECT_EQ(l_rCase.m_nWantRefresh, l_pcPed->GetRefresh());
    EXPECT_EQ(l_rCase.m_nWantDuration, l_pcPed->GetDuration());
    EXPECT_EQ(l_rCase.m_nWantStepping, unsigned(l_pcPed->GetStepping()));
  }
}

TEST_F(PetriNetClass, EveryPlaceAndTransitionGetsItsAnimator) {
  KR_DS_Node* l_pcP = New(wxT("Place"));
  KR_DS_Node* l_pcT = New(wxT("Transition"));
  KR_DS_Node* l_pcCP = New(wxT("Coarse Place"));
  KR_DS_Node* l_pcCT = New(wxT("Coarse Transition"));
  ASSERT_TRUE(l_pcP && l_pcT && l_pcCP && l_pcCT);
  // The marking is set before the animation is made, because the place animator takes its default
  // marking from it; the 4 is read back below.
  ASSERT_TRUE(l_pcP->GetAttribute(wxT("Marking"))->SetValueString(wxT("4"), true));
  KR_DS_Edge* l_pcArc = Connect(l_pcP, l_pcT);
  ASSERT_NE(nullptr, l_pcArc);

  std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(m_pcGraph.get()));
  ASSERT_NE(nullptr, l_pcAnimation);
  // Three animators for four nodes and an arc: place, transition and coarse transition have one
  // each, while the coarse place and the arc have none and give a null list.
  EXPECT_EQ(3u, l_pcAnimation->GetAllAnimators()->size());
  auto* l_pcPlace =
      dynamic_cast<KR_DS_PlaceAnimator*>(l_pcAnimation->GetAnimator(l_pcP, KR_DS_ANIMATOR_PLACE));
  ASSERT_NE(nullptr, l_pcPlace);
  EXPECT_EQ(l_pcP, l_pcPlace->GetNode());
  EXPECT_EQ(l_pcAnimation.get(), l_pcPlace->GetAnimation());
  // The pointers are compared, not the values: the animator has to work on the node's own marking
  // attribute and not on a copy.
  EXPECT_EQ(l_pcP->GetAttribute(wxT("Marking")), static_cast<KR_DS_Attribute*>(l_pcPlace->GetAttribute()));
  EXPECT_EQ(4, l_pcPlace->GetDefaultMarking());
  EXPECT_NE(nullptr, l_pcPlace->GetMarkPrototype());
  auto* l_pcTrans = dynamic_cast<KR_DS_TransAnimator*>(
      l_pcAnimation->GetAnimator(l_pcT, KR_DS_ANIMATOR_TRANSITION));
  ASSERT_NE(nullptr, l_pcTrans);
  EXPECT_EQ(l_pcT, l_pcTrans->GetNode());
  EXPECT_EQ(1, l_pcTrans->GetMultiplicity());
  EXPECT_NE(nullptr, dynamic_cast<KR_DS_CoarseTransAnimator*>(l_pcAnimation->GetAnimator(
                         l_pcCT, KR_DS_ANIMATOR_COARSE_TRANSITION)));
  EXPECT_EQ(nullptr, l_pcAnimation->GetAnimators(l_pcCP));
  EXPECT_EQ(nullptr, l_pcAnimation->GetAnimators(l_pcArc));
  // Only nodes are animated by them.
  EXPECT_EQ(nullptr, l_pcPlace->Clone(l_pcArc, l_pcAnimation.get()));
  EXPECT_EQ(nullptr, l_pcTrans->Clone(nullptr, l_pcAnimation.get()));
  // No firing yet: neither takes part in a step.
  EXPECT_FALSE(l_pcPlace->PreStep(20, 0));
  EXPECT_FALSE(l_pcTrans->PreStep(20, 0));
}

TEST_F(PetriNetClass, ACoarseTransitionClickedInAGameThatTakesNoClicksStartsNothing) {
  KR_DS_Node* l_pcCT = New(wxT("Coarse Transition"));
  ASSERT_NE(nullptr, l_pcCT);
  // The plain animation has no single steps of its own.
  KR_DS_Animation l_cGame(20, 100);
  KR_DS_CoarseTransAnimator l_cAnimator(&l_cGame, l_pcCT);
  EXPECT_FALSE(l_cAnimator.OnLeftClick());
  EXPECT_FALSE(l_cAnimator.OnRightClick());
  EXPECT_FALSE(l_cGame.IsTimerRunning());
  EXPECT_FALSE(l_cGame.GetSingleStep());
  // The registered prototype has neither node nor game.
  KR_DS_CoarseTransAnimator l_cPrototype(nullptr, nullptr);
  EXPECT_FALSE(l_cPrototype.OnLeftClick());
}

TEST(PetriNetAnimation, AnotherGraphReplacesTheRegisteredPrototypes) {
  KR_DS_SimplePed l_cNetclass(wxT("Replaced Petri Net"));
  KR_DS_Graph l_cFirst(&l_cNetclass);
  KR_AnimatorList* l_plFirst = KR_Core::Instance()->GetAnimators(l_cFirst.GetNodeclass(wxT("Place")));
  ASSERT_NE(nullptr, l_plFirst);
  ASSERT_EQ(1u, l_plFirst->size());
  // The address is kept for comparison only. Building the second graph replaces the registered
  // prototypes, so this pointer must not be followed after that.
  const KR_DS_Animator* l_pcOld = l_plFirst->front();
  KR_DS_Graph l_cSecond(&l_cNetclass);
  KR_AnimatorList* l_plSecond = KR_Core::Instance()->GetAnimators(l_cSecond.GetNodeclass(wxT("Place")));
  ASSERT_NE(nullptr, l_plSecond);
  // Still one entry: the new prototype takes the place of the old one instead of being added
  // beside it, which would give each place two animators.
  ASSERT_EQ(1u, l_plSecond->size());
  EXPECT_NE(l_pcOld, l_plSecond->front());
  EXPECT_TRUE(l_cSecond.GetAnimationFlag());
}
