// The builder of class tables: what an entry adds to or changes in a graph, what it refuses,
// and that the model registers widgets only through the editor factory installed above it.
#include <gtest/gtest.h>

#include "../DsFixtures.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

using namespace ds_test;

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
// The maker of a text attribute, given as the second argument of Attr. Where a table passes
// nullptr instead, the entry changes an attribute that already exists.
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;

// A graph of a net class without classes, which each test fills from its own table.
class ClassTable : public CoreTest {
 protected:
  // The net class is registered with the core before a graph is built on it. It is not deleted by
  // this fixture.
  void SetUp() override {
    CoreTest::SetUp();
    m_pcNetclass = new korvel_test::TableNetclass(wxT("Table Net"));
    KR_Core::Instance()->AddNetclass(m_pcNetclass);
    m_pcGraph = std::make_unique<KR_DS_Graph>(m_pcNetclass);
  }
  // The graph was built after the base set-up and is destroyed before the base tear-down, the
  // reverse order.
  void TearDown() override {
    m_pcGraph.reset();
    CoreTest::TearDown();
  }
  // Lists the names in stored order, each followed by a space and with a star if the attribute is
  // global. "Name* Marks " is thus a global Name and a plain Marks.
  std::string Attributes(KR_DS_Node* p_pcPrototype) {
    std::string l_sNames;
    for (KR_DS_Attribute* l_pcAttr : *p_pcPrototype->GetAttributes())
      l_sNames += l_pcAttr->GetName().utf8_string() + (l_pcAttr->GetGlobalShow() ? "* " : " ");
    return l_sNames;
  }

  korvel_test::TableNetclass* m_pcNetclass = nullptr;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

TEST_F(ClassTable, LaterEntriesRenameAndExtendWhatEarlierOnesBuilt) {
  KR_DS_ClassTable l_cBase{{
      Class::Node(wxT("Node")).Shape(&korvel_test::CircleShape).Attributes({
          Attr(wxT("Name"), Text).Editor(KR_DS_EditorKind::Text, wxT("General"), 1),
          Attr(wxT("Note"), Text),
      }),
  }};
  // Entries are applied in order: Twin can share Place's counter since the entry before it has
  // turned Node into Place. The attribute without a maker only marks the existing Name as global,
  // while Marks is new and starts with 0.
  KR_DS_ClassTable l_cDerived{{
      Class::Node(wxT("Place")).From(wxT("Node")).Shortcut(wxT("P")).Lists("011")
          .Removes({wxT("Note")})
          .Attributes({Attr(wxT("Name"), nullptr).Global(), Attr(wxT("Marks"), Text, wxT("0"))}),
      Class::Node(wxT("Twin")).SharesCounterOf(wxT("Place")).Shape(&korvel_test::SquareShape),
  }};
  ASSERT_TRUE(KR_DS_BuildClasses(m_pcGraph.get(), l_cBase));
  ASSERT_TRUE(KR_DS_BuildClasses(m_pcGraph.get(), l_cDerived));

  // The rename leaves nothing behind under the old name.
  EXPECT_EQ(m_pcGraph->GetNodeclass(wxT("Node")), nullptr);
  KR_DS_Nodeclass* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"));
  ASSERT_NE(l_pcPlace, nullptr);
  EXPECT_EQ(l_pcPlace->GetDisplayName(), wxT("Place"));
  EXPECT_EQ(l_pcPlace->GetShortcut(), wxT("P"));
  EXPECT_FALSE(l_pcPlace->GetShowInElementTree());
  EXPECT_TRUE(l_pcPlace->GetShowInDeclarationTree());
  EXPECT_TRUE(l_pcPlace->GetShowInColorsetTree());
  // Note is gone, Name kept its place and became global, and Marks was appended.
  EXPECT_EQ(Attributes(l_pcPlace->GetPrototype()), "Name* Marks ");
  EXPECT_EQ(l_pcPlace->GetPrototype()->GetAttribute(wxT("Marks"))->GetValueString(), wxT("0"));
  // The base's shape stays when the entry names none; its widget moved with the rename.
  EXPECT_EQ(l_pcPlace->GetPrototype()->GetGraphics()->size(), 1u);
  std::unique_ptr<KR_WDG_DialogBase> l_pcWidget(
      KR_Core::Instance()->GetDialogWidget(l_pcPlace->GetPrototype()->GetAttribute(wxT("Name"))));
  ASSERT_NE(l_pcWidget, nullptr);
  EXPECT_EQ(l_pcWidget->GetName(), wxT("General"));
  EXPECT_EQ(l_pcWidget->GetOrdering(), 1u);

  KR_DS_Nodeclass* l_pcTwin = m_pcGraph->GetNodeclass(wxT("Twin"));
  ASSERT_NE(l_pcTwin, nullptr);
  // Comparing the pointers shows that both classes draw on one counter object; Twin reports that
  // it does not own it.
  EXPECT_EQ(l_pcTwin->GetIdCountPtr(), l_pcPlace->GetIdCountPtr());
  EXPECT_FALSE(l_pcTwin->GetOwnsIdCount());
}

// Each table pairs one bad entry with a sound one behind it. The build must report failure and yet
// go on to the second entry, leaving the message of the first in place.
TEST_F(ClassTable, EntriesThatCannotApplyAreErrorsAndTheRestIsBuilt) {
  struct Case {
    const char* m_pchWhat;
    KR_DS_ClassDesc m_cEntry;
    const char* m_pchError;
  } l_aCases[] = {
      {"rename of a missing class", Class::Node(wxT("Place")).From(wxT("Circle")),
       "element class Circle could not be made"},
      {"change of a missing attribute",
       Class::Node(wxT("Place")).Attributes({Attr(wxT("Weight"), nullptr).Global()}),
       "element class Place has no attribute Weight"},
      {"subnets of edges", Class::Edge(wxT("Arc")).Coarse(wxT("Place")),
       "edge class Arc cannot hold subnets"},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchWhat);
    // All rows use the same graph, so the message of the row before is cleared.
    m_pcGraph->ResetError();
    KR_DS_ClassTable l_cTable{{l_cCase.m_cEntry, Class::Metadata(wxT("After"))}};
    EXPECT_FALSE(KR_DS_BuildClasses(m_pcGraph.get(), l_cTable));
    EXPECT_EQ(m_pcGraph->GetLastError(), wxString::FromUTF8(l_cCase.m_pchError));
    EXPECT_NE(m_pcGraph->GetMetadataclass(wxT("After")), nullptr);
  }
  // A null graph is refused with false.
  EXPECT_FALSE(KR_DS_BuildClasses(nullptr, KR_DS_ClassTable()));
}

// The build returns false, yet the class exists with the first Name and its value, so the result
// of GetNodeclass can be dereferenced.
TEST_F(ClassTable, ASecondAttributeOfOneNameIsRefused) {
  KR_DS_ClassTable l_cTable{{
      Class::Node(wxT("Place")).Attributes({
          Attr(wxT("Name"), Text, wxT("first")),
          Attr(wxT("Name"), Text, wxT("second")).Editor(KR_DS_EditorKind::Multiline, wxT("Other")),
      }),
  }};
  EXPECT_FALSE(KR_DS_BuildClasses(m_pcGraph.get(), l_cTable));
  KR_DS_Node* l_pcProto = m_pcGraph->GetNodeclass(wxT("Place"))->GetPrototype();
  EXPECT_EQ(Attributes(l_pcProto), "Name ");
  EXPECT_EQ(l_pcProto->GetAttribute(wxT("Name"))->GetValueString(), wxT("first"));
  // The refused entry's widget was never registered for the attribute that stayed.
  EXPECT_EQ(KR_Core::Instance()->GetDialogWidget(l_pcProto->GetAttribute(wxT("Name"))), nullptr);
}

// Without the window floor's factory the model builds the same classes and registers no widget.
TEST_F(ClassTable, WithoutAnEditorFactoryNoWidgetsAreRegistered) {
  // The factory is a global setting, so the installed one is kept for putting back.
  KR_DS_EditorFactory l_fInstalled = KR_DS_GetEditorFactory();
  ASSERT_NE(l_fInstalled, nullptr);
  KR_DS_SetEditorFactory(nullptr);
  KR_DS_ClassTable l_cTable{{
      Class::Node(wxT("Place")).GraphicEditor().Attributes({
          Attr(wxT("Name"), Text).Editor(KR_DS_EditorKind::Text, wxT("General")),
      }),
  }};
  bool l_bBuilt = KR_DS_BuildClasses(m_pcGraph.get(), l_cTable);
  // Put back before any check, so that later tests have their factory whatever happens below.
  KR_DS_SetEditorFactory(l_fInstalled);
  EXPECT_TRUE(l_bBuilt);
  KR_DS_Node* l_pcProto = m_pcGraph->GetNodeclass(wxT("Place"))->GetPrototype();
  EXPECT_EQ(KR_Core::Instance()->GetDialogWidget(l_pcProto->GetAttribute(wxT("Name"))), nullptr);
  // GraphicEditor() asks for a widget of the class itself, kept under the net class and class
  // names; that one must be missing too.
  EXPECT_EQ(KR_Core::Instance()->GetDialogWidget(wxT("Table Net|Place")), nullptr);
}

// The capability row a built class takes by its name agrees with what its table builds.
TEST_F(ClassTable, BuiltNetclassesPlayTheTokenGameExactlyWhenTheirFlagsSaySo) {
  std::unique_ptr<KR_DS_Netclass> l_apcClasses[] = {
      std::make_unique<KR_DS_SimpleGraph>(), std::make_unique<KR_DS_BipartGraph>(),
      std::make_unique<KR_DS_SimplePed>()};
  for (const auto& l_pcNetclass : l_apcClasses) {
    SCOPED_TRACE(l_pcNetclass->GetName().utf8_string());
    KR_DS_Graph l_cGraph(l_pcNetclass.get());
    std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(&l_cGraph));
    // GetAnimation hands out an animation the caller owns, or null; the flag has to agree in both
    // directions.
    EXPECT_EQ(l_pcNetclass->GetFlags().m_bAnimation, l_pcAnimation != nullptr);
  }
  // Rows are found by the exact name only.
  EXPECT_TRUE(KR_DS_NetclassFlags::ForName(wxT("Colored Petri Net")).m_bColored);
  // A name with no row still gives a set of flags, one in which m_bColored is false.
  EXPECT_FALSE(KR_DS_NetclassFlags::ForName(wxT("colored petri net")).m_bColored);
}

}  // namespace
