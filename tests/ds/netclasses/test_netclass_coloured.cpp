// The coloured place/transition, extended, continuous and hybrid net classes: what they are
// called and register, the declarations every new net holds, the tables their elements start
// with, the parameters of the simulated ones, and nets read back from their files.
#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/sstream.h>

#include <functional>
#include <memory>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_CoreNetclasses.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

namespace {

// Names of the metadata classes that each net class in Classes() has to provide, each holding a
// single element in a new net.
const char* const g_apchDeclarations[] = {
    "Basic Colorset Class", "Structured Colorset Class", "Alias Colorset Class",
    "Constant Class",       "Variable Class",            "Function Class"};

// What is expected of one net class. m_fMake returns a new object that the caller owns.
// m_bAuxiliary says whether the net has the auxiliary variables class, and m_bTokenGame whether
// its animation is a KR_DS_CPN_Animation.
struct ClassCase {
  const char* m_pchName;
  std::function<KR_DS_Netclass*()> m_fMake;
  const char* m_pchExtension;
  const char* m_pchFilter;
  std::vector<const char*> m_vPreferenceClasses;
  bool m_bAuxiliary;
  bool m_bTokenGame;
};

// The position in this list is the test parameter: SetUp and the name generator each call the
// function again and pick by index, so every call must return the same order.
std::vector<ClassCase> Classes() {
  return {
      {"Colored Petri Net", [] { return new KR_DS_ColPT; }, "colpn", "*.colpn",
       {"Place", "Transition"}, false, true},
      {"Colored Extended Petri Net", [] { return new KR_DS_ColExtPT; }, "colxpn",
       "*.colxpn;*.colextpn", {"Place", "Transition"}, false, true},
      {"Colored Continuous Petri Net", [] { return new KR_DS_ColCPN; }, "colcpn",
       "*.colcpn;*.colcontped", {"Continuous Place", "Continuous Transition", "Parameter"}, true,
       false},
      {"Colored Hybrid Petri Net", [] { return new KR_DS_ColHPN; }, "colhpn",
       "*.colhpn;*.colhybpn",
       {"Discrete Place", "Continuous Place", "Discrete Transition", "Continuous Transition",
        "Parameter"},
       true, false},
  };
}

wxString U(const char* p_pch) { return wxString::FromUTF8(p_pch); }

// Column labels and rows of a table, as "a|b; c|d".
std::string Cells(KR_DS_Attribute* p_pcAttr) {
  // An attribute that is no table gives its plain value, and null gives "missing", so a failed
  // lookup shows up as a text mismatch instead of a crash.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttr);
  if (!l_pcTable) return p_pcAttr ? std::string(p_pcAttr->GetValueString().utf8_str()) : "missing";
  std::string l_s;
  for (unsigned c = 0; c < l_pcTable->GetColCount(); ++c)
    l_s += (c ? "|" : "") + std::string(l_pcTable->GetColLabel(c).utf8_str());
  for (unsigned r = 0; r < l_pcTable->GetRowCount(); ++r) {
    l_s += "; ";
    for (unsigned c = 0; c < l_pcTable->GetColCount(); ++c)
      l_s += (c ? "|" : "") + std::string(l_pcTable->GetCell(r, c).utf8_str());
  }
  return l_s;
}

// Builds a new net class and graph for each test. The graph is declared after the net class it
// uses and is therefore destroyed first.
class ColouredNetClasses : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    // Dialogs left over from earlier tests are dropped, since TearDown counts every dialog still
    // waiting as a failure of this test.
    korvel_test::TakeShownDialogs();
    m_cCase = Classes().at(GetParam());
    m_pcNetclass.reset(m_cCase.m_fMake());
    m_pcGraph = std::make_unique<KR_DS_Graph>(m_pcNetclass.get());
  }
  void TearDown() override { EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()); }
  // Null when the graph has no such class, which some tests use as the answer itself.
  KR_DS_Metadataclass* Metadata(const char* p_pchClass) {
    return m_pcGraph->GetMetadataclass(U(p_pchClass));
  }

  ClassCase m_cCase;
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_P(ColouredNetClasses, NameFilesAndPreferenceClasses) {
  EXPECT_EQ(U(m_cCase.m_pchName), m_pcNetclass->GetName());
  EXPECT_EQ(U(m_cCase.m_pchExtension), m_pcNetclass->GetExtension());
  EXPECT_EQ(U(m_cCase.m_pchFilter), m_pcNetclass->GetFilter());
  EXPECT_TRUE(m_pcNetclass->GetFlags().m_bColored);
  for (const char* l_pchClass : m_cCase.m_vPreferenceClasses)
    EXPECT_TRUE(KR_GPR_Elements::Instance()->IsRegistered(m_pcNetclass->GetName(), U(l_pchClass)))
        << l_pchClass;
  // The graph is defined completely: nothing the coloured class changes was missing.
  EXPECT_EQ(wxString(), m_pcGraph->GetLastError());
}

// One element of each declaration class (and of the auxiliary variables where the class has
// them); the simple colour sets declare "Dot"; a second element is refused, also when the
// initial elements are asked for again, as after reading a file.
TEST_P(ColouredNetClasses, NewNetHoldsOneElementOfEachDeclarationClass) {
  // A copy of the common names, so that the auxiliary class can be added where it exists.
  std::vector<const char*> l_vClasses(std::begin(g_apchDeclarations), std::end(g_apchDeclarations));
  if (m_cCase.m_bAuxiliary) l_vClasses.push_back("Auxiliary Variables Class");
  // Holds in both directions: a net class not marked for it must lack the class.
  EXPECT_EQ(m_cCase.m_bAuxiliary, Metadata("Auxiliary Variables Class") != nullptr);
  for (const char* l_pchClass : l_vClasses) {
    SCOPED_TRACE(l_pchClass);
    KR_DS_Metadataclass* l_pcClass = Metadata(l_pchClass);
    ASSERT_NE(nullptr, l_pcClass);
    EXPECT_EQ(1u, l_pcClass->GetElements()->size());
    EXPECT_FALSE(l_pcClass->GetShowInElementTree());
    // The class already has its one element, so the request returns null. It must do so quietly,
    // because TearDown fails on any dialog.
    EXPECT_EQ(nullptr, l_pcClass->NewElement(1));
  }
  // Asking again reports success although nothing may be added; the loop below confirms that the
  // counts are still 1.
  EXPECT_TRUE(m_pcNetclass->CreateInitialElements(m_pcGraph.get()));
  for (const char* l_pchClass : l_vClasses)
    EXPECT_EQ(1u, Metadata(l_pchClass)->GetElements()->size()) << l_pchClass;
  // Five columns with empty labels, then one row of five cells of which the last two are empty.
  EXPECT_EQ("||||; Dot|dot|dot||",
            Cells(Metadata("Basic Colorset Class")->GetElements()->front()->GetAttribute(wxT("ColorsetList"))));
  // The holder of each table is found by the attribute on the prototype, not by class name. The
  // unchecked cast needs these attributes to be column lists, and front() needs the one element
  // shown above.
  for (const char* l_pchTable : {"StructuredColorsetList", "AliasColorsetList", "VariableList"})
    for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses())
      if (l_pcClass->GetPrototype()->GetAttribute(U(l_pchTable))) {
        EXPECT_EQ(0u, static_cast<KR_DS_ColListAttribute*>(
                          l_pcClass->GetElements()->front()->GetAttribute(U(l_pchTable)))
                          ->GetRowCount())
            << l_pchTable;
      }
  // A name differing in case only is not capped; the parent's "General" rule still holds.
  auto* l_pcOther = new KR_DS_Metadataclass(m_pcGraph.get(), wxT("constant class"), KR_IdCountPtr());
  // Null here would mean the class was not added. Two elements in a row then show that the limit
  // of one is tied to the exact spelling "Constant Class".
  ASSERT_NE(nullptr, m_pcGraph->AddMetadataclass(l_pcOther));
  EXPECT_NE(nullptr, l_pcOther->NewElement(1));
  EXPECT_NE(nullptr, l_pcOther->NewElement(1));
  EXPECT_EQ(nullptr, Metadata("General")->NewElement(1));
}

// The declaration classes' trees, names and attributes; constants and functions lose their
// uncoloured parts and their figure.
TEST_P(ColouredNetClasses, DeclarationClassesAreListedInTheDeclarationTreeOnly) {
  struct Case {
    const char* m_pchClass;
    const char* m_pchDisplay;
    bool m_bDeclaration, m_bColourSet;
    std::vector<const char*> m_vAttributes;
  } const l_aCases[] = {
      {"Basic Colorset Class", "Simple Color Sets", false, true, {"Name", "ID", "Comment", "ColorsetList"}},
      {"Structured Colorset Class", "Compound Color Sets", false, true,
       {"Name", "ID", "Comment", "StructuredColorsetList"}},
      {"Alias Colorset Class", "Alias Color Sets", false, true, {"Name", "ID", "Comment", "AliasColorsetList"}},
      {"Constant Class", "Constants", true, false, {"ID", "Name", "Comment", "ConstantList"}},
      {"Variable Class", "Variables", true, false, {"Name", "ID", "Comment", "VariableList"}},
      {"Function Class", "Functions", true, false, {"Name", "ID", "Comment", "FunctionList"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchClass);
    KR_DS_Metadataclass* l_pcClass = Metadata(l_rCase.m_pchClass);
    ASSERT_NE(nullptr, l_pcClass);
    EXPECT_EQ(U(l_rCase.m_pchDisplay), l_pcClass->GetDisplayName());
    EXPECT_FALSE(l_pcClass->GetShowInElementTree());
    // In the table each class is listed in just one of these two trees: three under declarations,
    // three under colour sets.
    EXPECT_EQ(l_rCase.m_bDeclaration, l_pcClass->GetShowInDeclarationTree());
    EXPECT_EQ(l_rCase.m_bColourSet, l_pcClass->GetShowInColorsetTree());
    std::vector<std::string> l_vNames;
    for (KR_DS_Attribute* l_pcAttr : *l_pcClass->GetPrototype()->GetAttributes())
      l_vNames.push_back(std::string(l_pcAttr->GetName().utf8_str()));
    // The whole list is compared, so an extra attribute or a different order fails as well; ID
    // comes before Name in the constants only.
    EXPECT_EQ(std::vector<std::string>(l_rCase.m_vAttributes.begin(), l_rCase.m_vAttributes.end()),
              l_vNames);
    EXPECT_TRUE(l_pcClass->GetPrototype()->GetGraphics()->empty());
  }
  // The continuous and hybrid classes have this class; the other two skip the block.
  if (KR_DS_Metadataclass* l_pcAuxiliary = Metadata("Auxiliary Variables Class")) {
    EXPECT_FALSE(l_pcAuxiliary->GetShowInElementTree());
    EXPECT_FALSE(l_pcAuxiliary->GetShowInDeclarationTree());
    EXPECT_FALSE(l_pcAuxiliary->GetShowInColorsetTree());
    EXPECT_EQ(wxT("Auxiliary variables"), l_pcAuxiliary->GetDisplayName());
  }
}

// What new elements start with, element class by element class, and what is hidden.
TEST_P(ColouredNetClasses, NewElementsStartWithTheirColouredTables) {
  // A row with a net class name must apply to that net class in full. A row with null is tried on
  // each net class and passed over where the node class or the attribute is absent.
  struct Case {
    const char* m_pchNetclass;  // null: every class that has the element class
    const char* m_pchClass;
    const char* m_pchAttribute;
    const char* m_pchCells;
  } const l_aCases[] = {
      {"Colored Petri Net", "Place", "MarkingList", "Color/Predicate/Function|Marking; all()|0"},
      {"Colored Extended Petri Net", "Place", "MarkingList", "Color/Predicate/Function|Marking; all()|0"},
      {"Colored Continuous Petri Net", "Place, Continuous", "MarkingList",
       "Main: Color(s)|Main: Marking; all()|0"},
      {"Colored Hybrid Petri Net", "Place", "MarkingList", "Main: Color(s)|Main: Marking; all()|0"},
      {"Colored Hybrid Petri Net", "Place, Continuous", "MarkingList",
       "Main: Color(s)|Main: Marking; all()|0"},
      {nullptr, "Place", "Colorset", "Dot"},
      {nullptr, "Place, Continuous", "Colorset", "Dot"},
      {nullptr, "Transition", "GuardList", "Guard set|Guard; Main|"},
      {nullptr, "Transition, Continuous", "GuardList", "Guard set|Guard; Main|"},
      {nullptr, "Scheduled Transition", "GuardList", "Guard set|Guard; Main|"},
      {"Colored Petri Net", "Edge", "ExpressionList", "Expression set|Expression; Main|dot "},
      {"Colored Extended Petri Net", "Edge", "ExpressionList", "Expression set|Expression; Main|dot "},
      {"Colored Extended Petri Net", "Read Edge", "ExpressionList", "Inscription set|Inscription; Main|dot "},
      {"Colored Extended Petri Net", "Reset Edge", "ExpressionList", "Inscription set|Inscription; Main|dot"},
      {"Colored Extended Petri Net", "Equal Edge", "ExpressionList", "Inscription set|Inscription; Main|dot"},
      {"Colored Extended Petri Net", "Inhibitor Edge", "ExpressionList",
       "Inscription set|Inscription; Main|dot"},
      {"Colored Continuous Petri Net", "Edge", "ExpressionList", "Expression set|Expression; Main|dot"},
      {"Colored Continuous Petri Net", "Modifier Edge", "ExpressionList", "Expression set|Expression; Main|dot"},
      {"Colored Hybrid Petri Net", "Reset Edge", "ExpressionList", "Expression set|Expression; Main|dot"},
      {"Colored Hybrid Petri Net", "Inhibitor Edge", "ExpressionList", "Expression set|Expression; Main|dot"},
      {"Colored Continuous Petri Net", "Transition, Continuous", "FunctionList",
       "Predicate|Main: Function; true|MassAction(1)"},
      {"Colored Hybrid Petri Net", "Transition", "FunctionList", "Predicate|Main: Function; true|MassAction(1)"},
      {"Colored Hybrid Petri Net", "Immediate Transition", "FunctionList", "Predicate|Main: Weight; true|1"},
      {"Colored Hybrid Petri Net", "Deterministic Transition", "DelayList", "Predicate|Main: Delay; true|0"},
      {"Colored Hybrid Petri Net", "Scheduled Transition", "PeriodicList",
       "Predicate|Main: Begin|Main: Repetition|Main: End; true|_SimStart|1|_SimEnd"},
      {nullptr, "Parameter", "ParameterList", "Parameter set|Parameter; Main|1"},
  };
  unsigned l_nChecked = 0;
  for (const Case& l_rCase : l_aCases) {
    if (l_rCase.m_pchNetclass && U(l_rCase.m_pchNetclass) != m_pcNetclass->GetName()) continue;
    // The name is looked up among nodes and edges alike, and the one that is found supplies the
    // attribute below.
    KR_DS_Nodeclass* l_pcNodes = m_pcGraph->GetNodeclass(U(l_rCase.m_pchClass));
    KR_DS_Edgeclass* l_pcEdges = m_pcGraph->GetEdgeclass(U(l_rCase.m_pchClass));
    // Rows with null name node classes only, so a missing node class is enough to skip them.
    if (!l_rCase.m_pchNetclass && !l_pcNodes) continue;
    SCOPED_TRACE(std::string(l_rCase.m_pchClass) + " " + l_rCase.m_pchAttribute);
    // Reached with neither only by a row that names its net class, where the absence is an error.
    ASSERT_TRUE(l_pcNodes || l_pcEdges);
    KR_DS_Attribute* l_pcAttr = l_pcNodes ? l_pcNodes->GetPrototype()->GetAttribute(U(l_rCase.m_pchAttribute))
                                          : l_pcEdges->GetPrototype()->GetAttribute(U(l_rCase.m_pchAttribute));
    // A row that names its net class goes on with null, which Cells turns into "missing".
    if (!l_rCase.m_pchNetclass && !l_pcAttr) continue;
    ++l_nChecked;
    EXPECT_EQ(l_rCase.m_pchCells, Cells(l_pcAttr));
  }
  // Keeps the test from passing because every row was skipped. "Colored Petri Net" has two rows of
  // its own, for Place and Edge, and reaches four with the shared rows for Colorset and GuardList.
  EXPECT_GE(l_nChecked, 4u);
  // Every weight the inscriptions replace stays in the net, neither drawn nor edited.
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses()) {
    SCOPED_TRACE(std::string(l_pcClass->GetName().utf8_str()));
    // Every edge class needs the inscription table, while a weight is optional.
    ASSERT_NE(nullptr, l_pcClass->GetPrototype()->GetAttribute(wxT("ExpressionList")));
    KR_DS_Attribute* l_pcWeight = l_pcClass->GetPrototype()->GetAttribute(wxT("Multiplicity"));
    if (!l_pcWeight) continue;
    ASSERT_EQ(1u, l_pcWeight->GetGraphics()->size());
    EXPECT_FALSE(l_pcWeight->GetGraphics()->front()->GetShow());
    // The widget returned by the lookup belongs to the caller.
    std::unique_ptr<KR_WDG_DialogBase> l_pcEditor(KR_Core::Instance()->GetDialogWidget(l_pcWeight));
    ASSERT_NE(nullptr, l_pcEditor);
    EXPECT_EQ(wxT("Multiplicities"), l_pcEditor->GetName());
  }
  // The plain marking is shown, not edited, on the markings' page; the colour set is drawn
  // on a blue ground.
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    // Node classes without a Colorset attribute are passed over; those with one must also have a
    // Marking with a widget.
    KR_DS_Attribute* l_pcColorset = l_pcClass->GetPrototype()->GetAttribute(wxT("Colorset"));
    if (!l_pcColorset) continue;
    ASSERT_EQ(1u, l_pcColorset->GetGraphics()->size());
    KR_Graphic* l_pcLabel = l_pcColorset->GetGraphics()->front();
    EXPECT_TRUE(l_pcLabel->GetBrushSet());
    EXPECT_EQ(*wxBLUE, l_pcLabel->GetBrush()->GetColour());
    std::unique_ptr<KR_WDG_DialogBase> l_pcEditor(
        KR_Core::Instance()->GetDialogWidget(l_pcClass->GetPrototype()->GetAttribute(wxT("Marking"))));
    ASSERT_NE(nullptr, l_pcEditor);
    EXPECT_EQ(wxT("Markings"), l_pcEditor->GetName());
  }
}

// The token-game classes play in single steps whatever the preferences say. The simulated
// classes keep their parent's animation.
TEST_P(ColouredNetClasses, TokenGameStepsSinglyAndStarts) {
  // The preferences are one shared object, so the old value is saved here and put back as soon as
  // the graph is built.
  KR_GPR_Animation* l_pcPrefs = KR_GPR_Animation::Instance();
  const int l_nStepping = l_pcPrefs->GetStepping(m_pcNetclass->GetName());
  // The setting is in force only while a second graph is built. The fixture's own graph was made
  // before the change and could not show whether the net class follows it.
  l_pcPrefs->SetStepping(m_pcNetclass->GetName(), 1);
  KR_DS_Graph l_cGraph(m_pcNetclass.get());
  l_pcPrefs->SetStepping(m_pcNetclass->GetName(), l_nStepping);
  KR_DS_Animation* l_pcPrototype = KR_Core::Instance()->GetAnimationPrototype(&l_cGraph);
  ASSERT_NE(nullptr, l_pcPrototype);
  // The cast tells the two groups apart: it succeeds for the token-game classes and gives null for
  // the simulated ones, which end at the return below.
  auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(l_pcPrototype);
  EXPECT_EQ(m_cCase.m_bTokenGame, l_pcGame != nullptr);
  // Asked of both groups: the simulated classes must be playable too.
  EXPECT_TRUE(KR_Core::Instance()->IsAnimationPlayable(&l_cGraph));
  if (!l_pcGame) return;
  EXPECT_EQ(KR_ANIM_STEP_SINGLE, l_pcGame->GetStepping());
  // An empty net passes the coloured check: the game starts, in the prototype's mode.
  std::unique_ptr<KR_DS_Animation> l_pcStarted(KR_Core::Instance()->GetAnimation(&l_cGraph));
  // l_pcStarted keeps the ownership; this is only a typed view of it, null if the game did not
  // start.
  auto* l_pcStartedGame = dynamic_cast<KR_DS_CPN_Animation*>(l_pcStarted.get());
  ASSERT_NE(nullptr, l_pcStartedGame);
  EXPECT_EQ(KR_ANIM_STEP_SINGLE, l_pcStartedGame->GetStepping());
}

// One run per index from 0 up to the number of classes. The file extension serves as the suffix of
// the test name, since GoogleTest accepts only letters, digits and underscores there and the class
// names contain spaces; it also has to differ between classes.
INSTANTIATE_TEST_SUITE_P(Coloured, ColouredNetClasses, ::testing::Range<size_t>(0, Classes().size()),
                         [](const auto& p_info) {
                           std::string l_s = Classes().at(p_info.param).m_pchExtension;
                           return l_s;
                         });

// Every registered class's row of capabilities agrees with what its table builds: an
// animation exactly when the row says so, colour-set declarations exactly for coloured classes,
// the simulation's settings exactly for simulated ones.
TEST(NetclassRows, EveryRegisteredClassBuildsWhatItsRowSays) {
  // Each maker returns a new net class, which is owned here and outlives the graph built on it
  // within the same pass.
  for (KR_NetclassMaker l_pfMake : KR_NetclassMakers()) {
    std::unique_ptr<KR_DS_Netclass> l_pcNetclass(l_pfMake());
    SCOPED_TRACE(l_pcNetclass->GetName().utf8_string());
    KR_DS_Graph l_cGraph(l_pcNetclass.get());
    const KR_DS_NetclassFlags& l_cFlags = l_pcNetclass->GetFlags();
    // Each comparison sets a flag against a lookup result, so both a flag without its content and
    // content without its flag fail.
    EXPECT_EQ(l_cFlags.m_bAnimation, KR_Core::Instance()->GetAnimationPrototype(&l_cGraph) != nullptr);
    EXPECT_EQ(l_cFlags.m_bColored, l_cGraph.GetMetadataclass(wxT("Basic Colorset Class")) != nullptr);
    EXPECT_EQ(l_cFlags.Simulates(), l_cGraph.GetMetadataclass(wxT("Simulation Properties")) != nullptr);
  }
  // No fixture guards this test, so dialogs raised by building are dropped here rather than left
  // for the next one.
  korvel_test::TakeShownDialogs();
}
