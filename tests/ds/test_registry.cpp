/*
 * Checks KR_Core as the store of net classes, shapes, dialog widgets, animators and animations,
 * above all who owns an object after a call and who frees it. Four small subclasses raise one
 * shared counter in their destructors, and the Registry fixture sets it back to zero after the
 * base set-up, so a test reads how many objects its own calls have deleted. The tests register
 * objects through KR_Core or through a node class or graph, then look at return values, error
 * texts and that counter. One test stands outside the fixture, as its outcome shows when the
 * process ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DsFixtures.h"
#include "LogCapture.h"
#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gr/shapes/KR_GR_Circle.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

using namespace ds_test;

namespace {
int g_nDeleted = 0;

class CountedNetclass : public KR_DS_Netclass {
 public:
  explicit CountedNetclass(const wxString& p_sName) : KR_DS_Netclass(p_sName) {}
  ~CountedNetclass() override { ++g_nDeleted; }
};

class CountedWidget : public KR_WDG_DialogBase {
 public:
  explicit CountedWidget(const wxString& p_sName) : KR_WDG_DialogBase(p_sName) {}
  ~CountedWidget() override { ++g_nDeleted; }
  KR_WDG_DialogBase* Clone() override { return new CountedWidget(GetName()); }
};

class TestAnimator : public KR_DS_Animator {
 public:
  TestAnimator(int p_nType, KR_Data* p_pcParent = nullptr, KR_DS_Animation* p_pcAnimation = nullptr)
      : KR_DS_Animator(p_pcParent, p_pcAnimation) {
    m_nAnimatorType = p_nType;
  }
  ~TestAnimator() override { ++g_nDeleted; }
  bool PreStep(unsigned, KR_DIRECTION_T) override { return true; }
  bool Step(unsigned) override { return true; }
  bool PostStep() override { return true; }
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override {
    // The type must go along, since GetAnimator() finds a clone by element and type.
    return new TestAnimator(m_nAnimatorType, p_pcParent, p_pcAnimation);
  }
};

class TestAnimation : public KR_DS_Animation {
 public:
  explicit TestAnimation(bool p_bInitialises) : KR_DS_Animation(50, 2000), m_bOk(p_bInitialises) {}
  ~TestAnimation() override { ++g_nDeleted; }
  // Hands on m_bOk, because GetAnimation() initialises a clone and not the registered object; a
  // failure asked for here has to show up there.
  KR_DS_Animation* Clone() override { return new TestAnimation(m_bOk); }
  bool Initialise(KR_DS_Graph* p_pcGraph) override {
    // With m_bOk false the && stops before the base class is called, so the failing case does no
    // set-up on the graph.
    return m_bOk && KR_DS_Animation::Initialise(p_pcGraph);
  }

 private:
  bool m_bOk;
};

class Registry : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    g_nDeleted = 0;
  }
};

// A class with a graph but no net class, for animator keys.
struct ClassOnGraph {
  KR_DS_Graph m_cGraph{nullptr};
  KR_DS_Nodeclass* m_pcClass;
  ClassOnGraph() {
    m_cGraph.SetName(wxT("Some Net"));
    m_pcClass = m_cGraph.AddNodeclass(new KR_DS_Nodeclass(&m_cGraph, wxT("Place")));
  }
};
}  // namespace

// AddNetclass() takes the object over even when it refuses it: the second one is deleted inside
// the call and the first comes back. Callers have to go on with the returned pointer, as the one
// they passed may be gone.
TEST_F(Registry, DuplicateNetclassKeepsTheFirstAndFreesTheSecond) {
  KR_Core* l_pcCore = KR_Core::Instance();
  auto* l_pcFirst = new CountedNetclass(wxT("Petri Net"));
  EXPECT_EQ(l_pcCore->AddNetclass(l_pcFirst), l_pcFirst);
  EXPECT_FALSE(l_pcCore->IsError());
  EXPECT_EQ(l_pcCore->AddNetclass(new CountedNetclass(wxT("Petri Net"))), l_pcFirst);
  EXPECT_EQ(g_nDeleted, 1);
  EXPECT_TRUE(l_pcCore->IsError());
  EXPECT_EQ(l_pcCore->GetLastError(),
            wxT("Netclass with name 'Petri Net' already in the database! Returning the old one."));
  EXPECT_EQ(l_pcCore->GetNetclassCount(), 1u);
  EXPECT_EQ(l_pcCore->GetNetclass(wxT("Petri Net")), l_pcFirst);
  // The middle of this message is left out of the comparison; just its start and end are fixed
  // here.
  EXPECT_EQ(l_pcCore->AddNetclass(nullptr), nullptr);
  EXPECT_TRUE(l_pcCore->GetLastError().StartsWith(wxT("pointer error in ")));
  EXPECT_TRUE(l_pcCore->GetLastError().EndsWith(wxT(": p_pcNetclass is NULL, we return NULL")));
}

TEST_F(Registry, NetclassNamesInCharacterCodeOrder) {
  KR_Core* l_pcCore = KR_Core::Instance();
  // Codes decide, so capitals come before small letters: A 65, Z 90, a 97, b 98. An order that
  // ignored case would put Z last.
  for (const wxChar* l_pchName : {wxT("b"), wxT("A"), wxT("a"), wxT("Z")})
    l_pcCore->AddNetclass(new KR_DS_Netclass(l_pchName));
  std::vector<wxString> l_vNames;
  for (int l_n = 0; l_n < 4; ++l_n) l_vNames.push_back(l_pcCore->GetNetclassName(l_n));
  EXPECT_EQ(l_vNames, (std::vector<wxString>{wxT("A"), wxT("Z"), wxT("a"), wxT("b")}));
  EXPECT_EQ(l_pcCore->GetNetclassName(4), wxT(""));
  EXPECT_EQ(l_pcCore->GetNetclassName(-1), wxT(""));
  EXPECT_EQ(l_pcCore->GetNetclass(wxT("B")), nullptr);
  EXPECT_EQ(l_pcCore->GetLastError(), wxT("No netclass found"));
}

TEST_F(Registry, ShapeMap) {
  KR_Core* l_pcCore = KR_Core::Instance();
  KR_DS_Graph l_cGraph(nullptr);
  KR_DS_Nodeclass* l_pcClass = l_cGraph.AddNodeclass(new KR_DS_Nodeclass(&l_cGraph, wxT("P")));
  wxCircleShape l_cLoose;  // never associated
  auto* l_pcA = new KR_GR_Circle(l_pcClass->GetPrototype(), 20);
  auto* l_pcB = new KR_GR_Circle(l_pcClass->GetPrototype(), 20);
  // Neither call below names the map, yet both shapes resolve afterwards: they are entered on the
  // way from construction to here.
  l_pcClass->SetGraphic(l_pcA);
  l_pcClass->GetPrototype()->AddGraphic(l_pcB);

  EXPECT_EQ(l_pcCore->ResolveExtern(l_pcA->GetPrimitive()), l_pcA);
  EXPECT_EQ(l_pcCore->ResolveExtern(l_pcB->GetPrimitive()), l_pcB);
  l_pcCore->ResetError();
  {
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(l_pcCore->AssociateExtern(l_pcA->GetPrimitive(), l_pcB));
    // The text between the two fragments is not compared, so a different line number in
    // KR_Core.cpp does not break the test.
    EXPECT_TRUE(l_cLog.Contains("KR_Core.cpp("));
    EXPECT_TRUE(l_cLog.Contains("):  Error while associate extern wxShape with KR_Graphic!"));
  }
  EXPECT_EQ(l_pcCore->GetLastError(), wxT("Error while associate extern wxShape with KR_Graphic!"));
  EXPECT_EQ(l_pcCore->ResolveExtern(l_pcA->GetPrimitive()), l_pcA);  // the old entry stays
  EXPECT_FALSE(l_pcCore->AssociateExtern(nullptr, l_pcA));
  EXPECT_TRUE(l_pcCore->GetLastError().EndsWith(wxT("p_pcKey is NULL, we return FALSE")));
  EXPECT_FALSE(l_pcCore->AssociateExtern(&l_cLoose, nullptr));
  EXPECT_TRUE(l_pcCore->GetLastError().EndsWith(wxT("p_pcVal is NULL, we return FALSE")));

  l_pcCore->ResetError();
  EXPECT_EQ(l_pcCore->ResolveExtern(&l_cLoose), nullptr);
  EXPECT_EQ(l_pcCore->GetLastError(), wxT("unknown canvas object given in ResolveExternal"));

  // The result tells whether the map is empty now, not whether an entry was removed: taking out
  // l_pcA still gives false because l_pcB is left, and taking out l_pcB gives true.
  EXPECT_FALSE(l_pcCore->RemoveExtern(&l_cLoose));  // not mapped: ignored, map not empty
  EXPECT_FALSE(l_pcCore->RemoveExtern(l_pcA->GetPrimitive()));
  EXPECT_TRUE(l_pcCore->RemoveExtern(l_pcB->GetPrimitive()));
  EXPECT_EQ(l_pcCore->ResolveExtern(l_pcB->GetPrimitive()), nullptr);
}

namespace {
// Made before anything else of the process and so destroyed after every function-local static,
// as a benchmark's table of nets is.
std::unique_ptr<ClassOnGraph> g_pcHeldToExit;
}  // namespace

// A graph that a static object holds goes at exit, after the registry's shape map would have
// gone: its shapes still leave the map, and the process ends without a fault (the process runs
// this test alone, and the registry keeps its map to the end as the program does). Enough shapes
// that the map's array is a block of its own, which a destroyed map would have given back.
TEST(ShapeMapAtExit, AGraphHeldToTheExitLeavesTheMapCleanly) {
  g_pcHeldToExit = std::make_unique<ClassOnGraph>();
  KR_DS_Node* l_pcPrototype = g_pcHeldToExit->m_pcClass->GetPrototype();
  auto* l_pcShape = new KR_GR_Circle(l_pcPrototype, 20);
  g_pcHeldToExit->m_pcClass->SetGraphic(l_pcShape);
  for (int l_n = 0; l_n < 20000; ++l_n) l_pcPrototype->AddGraphic(new KR_GR_Circle(l_pcPrototype, 20));
  // The one check in the body; the clean ending is seen in the exit status of the process, after
  // the test itself has finished.
  EXPECT_EQ(KR_Core::Instance()->ResolveExtern(l_pcShape->GetPrimitive()), l_pcShape);
}

TEST_F(Registry, DialogWidgetsAreReplacedAndHandedOutAsCopies) {
  KR_Core* l_pcCore = KR_Core::Instance();
  auto* l_pcFirst = new CountedWidget(wxT("General"));
  EXPECT_EQ(l_pcCore->RegisterDialogWidget(wxT("k"), l_pcFirst), l_pcFirst);
  auto* l_pcSecond = new CountedWidget(wxT("Marking"));
  // A widget under a used key replaces the old one, the reverse of net classes, where the first
  // stays. The single deletion is l_pcFirst.
  EXPECT_EQ(l_pcCore->RegisterDialogWidget(wxT("k"), l_pcSecond), l_pcSecond);
  EXPECT_EQ(g_nDeleted, 1);

  // GetDialogWidget() gives a clone that the caller has to free, hence the unique_ptr; l_pcSecond
  // stays with the registry.
  std::unique_ptr<KR_WDG_DialogBase> l_pcCopy1(l_pcCore->GetDialogWidget(wxT("k")));
  std::unique_ptr<KR_WDG_DialogBase> l_pcCopy2(l_pcCore->GetDialogWidget(wxT("k")));
  ASSERT_TRUE(l_pcCopy1 && l_pcCopy2);
  EXPECT_NE(l_pcCopy1.get(), l_pcCopy2.get());
  EXPECT_NE(l_pcCopy1.get(), l_pcSecond);
  EXPECT_EQ(l_pcCopy1->GetName(), wxT("Marking"));
  EXPECT_NE(l_pcCopy1->GetDialogID(), l_pcCopy2->GetDialogID());
  EXPECT_EQ(l_pcCore->GetDialogWidget(wxT("other")), nullptr);

  KR_DS_TextAttribute l_cLoose(wxT("Name"), wxEmptyString);
  KR_WDG_DialogBase l_cKept(wxT("x"));
  // l_cKept lives on the stack, so a refused widget must stay with the caller; deleting it here,
  // as AddNetclass() does with a duplicate, would be an error.
  EXPECT_EQ(l_pcCore->RegisterDialogWidget(&l_cLoose, &l_cKept), nullptr);

  KR_Graphic* l_pcNull = nullptr;
  // Two calls with the same pointer, here null, both report true but leave a single entry.
  EXPECT_TRUE(l_pcCore->AddDialogGraphic(l_pcNull));
  EXPECT_TRUE(l_pcCore->AddDialogGraphic(l_pcNull));
  EXPECT_EQ(l_pcCore->GetDialogGraphics()->size(), 1u);
}

TEST_F(Registry, AnimatorOfTheSameTypeReplacesTheOldOne) {
  KR_Core* l_pcCore = KR_Core::Instance();
  ClassOnGraph l_cOn;
  auto* l_pcPlace1 = new TestAnimator(1);
  auto* l_pcTrans = new TestAnimator(2);
  auto* l_pcPlace2 = new TestAnimator(1);
  EXPECT_TRUE(l_pcCore->RegisterAnimator(l_cOn.m_pcClass, l_pcPlace1));
  EXPECT_TRUE(l_pcCore->RegisterAnimator(l_cOn.m_pcClass, l_pcTrans));
  EXPECT_TRUE(l_pcCore->RegisterAnimator(l_cOn.m_pcClass, l_pcPlace2));
  EXPECT_EQ(g_nDeleted, 1);
  KR_AnimatorList* l_plAnimators = l_pcCore->GetAnimators(l_cOn.m_pcClass);
  ASSERT_NE(l_plAnimators, nullptr);
  // Types 1, 2, 1 were registered: the third call drops l_pcPlace1 and puts its successor at the
  // end, so the list reads 2, 1.
  EXPECT_EQ(*l_plAnimators, (KR_AnimatorList{l_pcTrans, l_pcPlace2}));
  EXPECT_FALSE(l_pcCore->RegisterAnimator(l_cOn.m_pcClass, nullptr));

  // A class on no graph has no key: nothing is registered, and the element class frees
  // the refused animator.
  KR_DS_Nodeclass l_cLoose(nullptr, wxT("Place"));
  EXPECT_EQ(l_pcCore->GetAnimators(&l_cLoose), nullptr);
  EXPECT_FALSE(l_cLoose.AddAnimator(new TestAnimator(1)));
  EXPECT_EQ(g_nDeleted, 2);
  // The same call on a class with a graph succeeds, turns on the graph's animation flag and adds
  // type 5 to types 2 and 1, making three.
  EXPECT_TRUE(l_cOn.m_pcClass->AddAnimator(new TestAnimator(5)));
  EXPECT_TRUE(l_cOn.m_cGraph.GetAnimationFlag());
  EXPECT_EQ(l_pcCore->GetAnimators(l_cOn.m_pcClass)->size(), 3u);
}

TEST_F(Registry, AnimationsAreClonedAndInitialisedPerGraph) {
  KR_Core* l_pcCore = KR_Core::Instance();
  auto* l_pcNetclass = static_cast<TestNetclass*>(l_pcCore->AddNetclass(new TestNetclass));
  KR_DS_Graph l_cGraph(l_pcNetclass);
  EXPECT_EQ(l_pcCore->GetAnimation(&l_cGraph), nullptr);  // none registered

  EXPECT_TRUE(l_cGraph.SetAnimation(new TestAnimation(false)));
  EXPECT_TRUE(l_cGraph.SetAnimation(new TestAnimation(true)));  // replaces and frees
  EXPECT_EQ(g_nDeleted, 1);
  KR_DS_Nodeclass* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"));
  l_pcPlace->NewElement(1);
  l_pcPlace->NewElement(1);
  l_pcPlace->AddAnimator(new TestAnimator(1));
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(l_pcCore->GetAnimation(&l_cGraph));
  ASSERT_NE(l_pcAnimation, nullptr);
  EXPECT_EQ(l_pcAnimation->GetGraph(), &l_cGraph);
  // Two elements and one registered animator give 2 x 1 = 2 animators in the clone, one for each
  // element.
  EXPECT_EQ(l_pcAnimation->GetAllAnimators()->size(), 2u);
  KR_DS_Node* l_pcFirst = l_pcPlace->GetElements()->front();
  ASSERT_NE(l_pcAnimation->GetAnimator(l_pcFirst, 1), nullptr);
  EXPECT_EQ(l_pcAnimation->GetAnimator(l_pcFirst, 2), nullptr);

  // A clone that fails to initialise is freed, and nothing comes back.
  EXPECT_TRUE(l_cGraph.SetAnimation(new TestAnimation(false)));
  // Read after SetAnimation(), which has just freed the earlier animation, and while l_pcAnimation
  // is still alive, so the difference of 1 is the failed clone alone.
  int l_nBefore = g_nDeleted;
  EXPECT_EQ(l_pcCore->GetAnimation(&l_cGraph), nullptr);
  EXPECT_EQ(g_nDeleted, l_nBefore + 1);
  EXPECT_FALSE(l_pcCore->GetAnimRunning());
}

TEST_F(Registry, DestructionFreesWhatTheRegistryOwns) {
  KR_Core* l_pcCore = KR_Core::Instance();
  ClassOnGraph l_cOn;
  l_pcCore->AddNetclass(new CountedNetclass(wxT("A")));
  l_pcCore->RegisterDialogWidget(wxT("w"), new CountedWidget(wxT("w")));
  l_pcCore->RegisterAnimator(l_cOn.m_pcClass, new TestAnimator(1));
  l_pcCore->RegisterAnimation(wxT("A"), new TestAnimation(true));
  // Deleting the core frees its four counted objects. l_pcCore must not be used after this; the
  // next Instance() builds a fresh core without net classes.
  delete l_pcCore;
  EXPECT_EQ(g_nDeleted, 4);
  EXPECT_NE(KR_Core::Instance(), nullptr);
  EXPECT_EQ(KR_Core::Instance()->GetNetclassCount(), 0u);
}
