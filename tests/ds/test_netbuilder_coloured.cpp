// The builder of coloured nets: the library's net type of the coloured classes, declarations
// in their library forms, markings, guards and rate functions as the active value set gives
// them, arcs of every class, a missing declaration class, and the round trip of a built net
// through the CANDL writer and reader.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ColCheckNets.h"
#include "DeclarationNets.h"
#include "LogCapture.h"
#include "NetBuilderNets.h"
#include "NetDump.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "zelk/andl/Net.h"
#include "zelk/candl/CandlWriter.h"

namespace {

using ds_test::ColNet;
using zelk_test::DumpNet;
using ds_test::Lines;

// The stochastic class's elements are the hybrid class's, which hold all of its node and arc
// classes; only the class name decides the net type.
KR_DS_Netclass* ColouredStochastic() { return new KR_DS_ColHPN(wxT("Colored Stochastic Petri Net")); }

// Each row is a keyword and then cells split by bars. The rows depend on one another: S filters A
// through the variable x, f takes an A and an E, and the constant c has the enum colour a as its
// value. Changing a row changes the dumps expected below.
const char* const DECLARATIONS = R"(
    colorset: A | int | 1-5
    colorset: E | enum | a,b,c
    colorset: B | bool | true,false
    compound: P | product | A,E
    compound: U | union | A,E
    compound: S | A | x<>3
    variable: x | A
    variable: e | E
    constant: a | int | 5
    constant: b | double | 0.5
    constant: c | E | a
    function: A | f | A x,E c | x<>1
)";


// Builds and dumps in one step for the tests that need only the text. A failed build is recorded
// without stopping the caller, and a null net becomes "none", so the caller's comparison fails
// instead of a null pointer being dereferenced.
std::string Built(KR_DS_Graph* p_pcGraph) {
  KR_ColoredNetBuilder l_cBuilder;
  const bool l_bOk = l_cBuilder(p_pcGraph);
  EXPECT_TRUE(l_bOk);
  return l_cBuilder.m_pcNet ? DumpNet(*l_cBuilder.m_pcNet) : "none";
}

// The net class alone does not settle the number. In the stochastic class the one transition added
// moves it from 10 to 11 or 12, while the hybrid class gives 14 even with an immediate transition.
TEST(ColoredNetBuilder, NetTypeOfTheColouredClasses) {
  struct Case {
    const char* m_pchName;
    // A factory rather than a ready object, so a net class is created only when its own case runs.
    std::function<KR_DS_Netclass*()> m_fNetclass;
    const char* m_pchTransitionClass;
    int m_nType;
  };
  const Case l_aCases[] = {
      {"place/transition", [] { return new KR_DS_ColPT; }, "Transition", 8},
      {"extended", [] { return new KR_DS_ColExtPT; }, "Transition", 9},
      {"stochastic", ColouredStochastic, "Transition", 10},
      {"stochastic with immediate", ColouredStochastic, "Immediate Transition", 11},
      {"stochastic with scheduled", ColouredStochastic, "Scheduled Transition", 12},
      {"stochastic with deterministic", ColouredStochastic, "Deterministic Transition", 12},
      {"continuous", [] { return new KR_DS_ColCPN; }, "Transition, Continuous", 13},
      {"hybrid", [] { return new KR_DS_ColHPN; }, "Immediate Transition", 14},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ColNet l_cNet(l_rCase.m_fNetclass(), DECLARATIONS);
    l_cNet.Transition(wxT("t"), wxT(""), {}, l_rCase.m_pchTransitionClass);
    const std::string l_sDump = Built(l_cNet.Graph());
    // The dump's header starts like "net 12 [", so cutting at the first " [" leaves "net 12".
    // Without that mark find returns npos and the whole text is compared, so "none" shows up in
    // the failure message.
    EXPECT_EQ(l_sDump.substr(0, l_sDump.find(" [")), "net " + std::to_string(l_rCase.m_nType));
  }
  // A plain class is not for this builder: false, and nothing said.
  ds_test::ColNet l_cPlain(new KR_DS_EventSPN, wxString());
  // The capture starts after the plain net is set up, so only messages from the builder call
  // itself count.
  korvel_test::LogCapture l_cLog;
  KR_ColoredNetBuilder l_cBuilder;
  EXPECT_FALSE(l_cBuilder(l_cPlain.Graph()));
  EXPECT_EQ(l_cBuilder.m_pcNet, nullptr);
  EXPECT_TRUE(l_cLog.Lines().empty());
}

// Covers how values and spellings change on the way into the net: the range 1-5 becomes 1..5, x<>3
// becomes x!=3, and the space in "Set 2" becomes an underscore. The constant c of type E is not
// among the expected constants.
TEST(ColoredNetBuilder, DeclarationsAndParametersInTheirLibraryForms) {
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  for (const wxString& l_sName : {wxString(wxT("k1")), wxString(wxT("k2"))}) {
    KR_DS_Node* l_pcParameter = l_cNet.Graph()->GetNodeclass(KR_DS_PARAM)->NewElement(1);
    l_pcParameter->GetAttribute(wxT("Name"))->SetValueString(l_sName, true);
    // One row per value set, so k1 holds 1 and 2, and k2 holds 3 and 4. They come out as (1|2) and
    // (3|4) in the order of the value sets, while a and b keep a single value.
    ColNet::SetRows(ColNet::Table(l_pcParameter, wxT("ParameterList")),
                    {{wxT("Main"), l_sName == wxT("k1") ? wxT("1") : wxT("3")},
                     {wxT("Set 2"), l_sName == wxT("k1") ? wxT("2") : wxT("4")}});
  }
  const std::string l_sDump = Built(l_cNet.Graph());
  // Lines are picked by keyword and joined, so the order between kinds is the test's own; within a
  // kind the order of the dump counts.
  EXPECT_EQ(Lines(l_sDump, "valuesets") + Lines(l_sDump, "constant") + Lines(l_sDump, "colorset") +
                Lines(l_sDump, "variable") + Lines(l_sDump, "colorfunction"),
            "valuesets (Main|Set_2)\n"
            "constant 0 a group=all (5)\n"
            "constant 1 b group=all (0.5)\n"
            "constant 1 k1 group=param (1|2)\n"
            "constant 1 k2 group=param (3|4)\n"
            "colorset Dot = {dot} kind=0 cyclic=1\n"
            "colorset A = {1..5} kind=1 cyclic=1\n"
            "colorset E = {a,b,c} kind=2 cyclic=1\n"
            "colorset B = {true,false} kind=1 cyclic=1\n"
            "colorset P = PROD(A,E) kind=1 cyclic=1\n"
            "colorset U = A+E kind=1 cyclic=1\n"
            "colorset S = A[x!=3] kind=1 cyclic=1\n"
            "variable A x\n"
            "variable E e\n"
            "colorfunction A f(A x;E c;) x!=1\n");
}

TEST(ColoredNetBuilder, MarkingsGuardsAndRatesOfTheActiveSet) {
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  // Cells go in pairs of colour and count, one pair per value set. The first set reads (1,3),
  // (2,empty), (empty,5) and gives 3`1++0`2++5`all: an empty count becomes 0 and an empty colour
  // becomes all.
  KR_DS_Node* l_pcPlace = l_cNet.Place(wxT("p"), wxT("A"),
                                       {{wxT("1"), wxT("3"), wxT("2"), wxT("7")},
                                        {wxT("2"), wxT(""), wxT("all()"), wxT("1")},
                                        {wxT(""), wxT("5"), wxT("4"), wxT("")}});
  // A guard of blanks and a guard of "true" in any case or padding both end up as no guard, and a
  // transition without rate rows gets MassAction(1).
  l_cNet.Transition(wxT("t1"), wxT("   "));
  l_cNet.Transition(wxT("t2"), wxT(" TRUE "));
  // A row holds a predicate and then one function per value set. The predicate "true" is dropped
  // from the output, and a row whose function is empty for the active set is left out, so the
  // first set keeps f1 and f2 but has no term for x=2.
  KR_DS_Node* l_pcRated = l_cNet.Transition(wxT("t3"), wxT("x<>y"),
                                            {{wxT("true"), wxT("f1"), wxT("g1")},
                                             {wxT("x=1"), wxT("f2"), wxT("")},
                                             {wxT("x=2"), wxT(""), wxT("g3 <> all()")}});
  EXPECT_EQ(Lines(Built(l_cNet.Graph()), "place") + Lines(Built(l_cNet.Graph()), "transition"),
            "place 1 p = 3`1++0`2++5`all cs=A\n"
            "transition 1 t1 guard= : : : MassAction(1)\n"
            "transition 1 t2 guard= : : : MassAction(1)\n"
            "transition 1 t3 guard=[x!=y] : : : f1 ++ [x=1] f2\n");

  // The second set: its own colour and count columns and its own function column.
  ColNet::Table(l_pcPlace, KR_DS_CPN_MARKINGLIST)->SetActiveColumn(1);
  // Each table has its own active column, so the marking and the rates must be switched
  // separately. The second set then skips the x=1 row, whose function is empty there, and the
  // guard stays the same.
  ColNet::Table(l_pcRated, KR_DS_CPN_RATEFUNCTIONLIST)->SetActiveColumn(1);
  const std::string l_sSecond = Built(l_cNet.Graph());
  EXPECT_EQ(Lines(l_sSecond, "place"), "place 1 p = 7`2++1`all++0`4 cs=A\n");
  EXPECT_NE(l_sSecond.find("transition 1 t3 guard=[x!=y] : : : g1 ++ [x=2] g3 != all\n"), std::string::npos) << l_sSecond;
}

TEST(ColoredNetBuilder, ArcsOfEveryClassCarryTheirExpressions) {
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("p"), wxT("A"), {});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("q"), wxT("A"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""));
  l_cNet.Arc(l_pcT, l_pcP, wxT("x"));
  l_cNet.Arc(l_pcP, l_pcT, wxT("e"), wxT("Reset Edge"));
  l_cNet.Arc(l_pcQ, l_pcT, wxT("x+1"), wxT("Edge"));
  l_cNet.Arc(l_pcQ, l_pcT, wxT("2`x"), wxT("Read Edge"));
  l_cNet.Arc(l_pcQ, l_pcT, wxT("3`all()"), wxT("Inhibitor Edge"));
  l_cNet.Arc(l_pcQ, l_pcT, wxT("1`x"), wxT("Equal Edge"));
  l_cNet.Arc(l_pcP, l_pcT, wxT("x"), wxT("Modifier Edge"));
  l_cNet.Arc(l_pcQ, l_pcT, wxT(""), wxT("Modifier Edge"));
  // Read, inhibitor, equal and modifier arcs land in the section before the token changes, with
  // the codes 4, 2, 1 and 0. The output, reset and plain input arcs follow as 1+, 0= and 2-. Both
  // sections keep the order in which the arcs were added, and the modifier without an expression
  // is still listed.
  EXPECT_EQ(Lines(Built(l_cNet.Graph()), "transition"),
            "transition 1 t guard= : [q 4 2`x] [q 2 3`all] [q 1 1`x] [p 0 x] [q 0 ] : [p 1+ x] [p 0= e] [q 2- x+1] : MassAction(1)\n");
}

TEST(ColoredNetBuilder, MissingDeclarationClassFailsYetKeepsTheNet) {
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  l_cNet.Place(wxT("p"), wxT("A"), {{wxT("1"), wxT("1")}});
  KR_DS_Metadataclass* l_pcVariables = l_cNet.Graph()->GetMetadataclass(KR_DS_CPN_VARIABLECLASS);
  ASSERT_NE(l_pcVariables, nullptr);
  // Takes the front element until the list is empty, since removal changes the list being walked.
  // The element leaves the list before it is deleted, so the class never holds a dangling pointer.
  while (!l_pcVariables->GetElements()->empty()) {
    KR_DS_Metadata* l_pcElement = l_pcVariables->GetElements()->front();
    l_pcVariables->RemoveElement(l_pcElement);
    delete l_pcElement;
  }
  KR_ColoredNetBuilder l_cBuilder;
  EXPECT_FALSE(l_cBuilder(l_cNet.Graph()));
  // A false result does not imply a null net here, unlike for a plain class. The place keeps its
  // marking and colour set although the variables are gone.
  ASSERT_NE(l_cBuilder.m_pcNet, nullptr);
  EXPECT_EQ(Lines(DumpNet(*l_cBuilder.m_pcNet), "place"), "place 1 p = 1`1 cs=A\n");
  EXPECT_EQ(Lines(DumpNet(*l_cBuilder.m_pcNet), "variable"), "");
}

TEST(ColoredNetBuilder, BuiltNetsReadBackEqualThroughCandl) {
  ds_test::DocumentName l_cDocument(wxT("round trip.colhpn"));
  ColNet l_cNet(new KR_DS_ColHPN, DECLARATIONS);
  // The CANDL text has no kind of its own for a dot set: the class's "Dot" stays out.
  KR_DS_ColListAttribute* l_pcSets = korvel_test::DeclarationTable(l_cNet.Graph(), wxT("ColorsetList"));
  // Checks that row 0 really is the dot set before it is removed; otherwise another colour set
  // would vanish and the later comparison would test a different net.
  ASSERT_EQ(l_pcSets->GetCell(0, 0u), "Dot");
  l_pcSets->RemoveRow(0);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("p"), wxT("A"), {{wxT("all()"), wxT("2")}});
  KR_DS_Node* l_pcQ = l_cNet.Place(wxT("q"), wxT("E"), {{wxT("a"), wxT("1")}}, KR_DS_CONTINUOUS_PLACE);
  // The rate names the constant b, so the text has to carry the declarations as well as the
  // transition for the net to read back equal.
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT("x<>3"), {{wxT("true"), wxT("MassAction(b)")}});
  KR_DS_Node* l_pcU = l_cNet.Transition(wxT("u"), wxT(""), {}, KR_DS_IMMEDIATE_TRANS);
  l_cNet.Arc(l_pcP, l_pcT, wxT("x"));
  l_cNet.Arc(l_pcT, l_pcQ, wxT("e"));
  l_cNet.Arc(l_pcQ, l_pcT, wxT("e"), wxT("Read Edge"));
  // A modifier row without an expression: an empty condition.
  l_cNet.Arc(l_pcP, l_pcU, wxT(""), wxT("Modifier Edge"));
  l_cNet.Arc(l_pcQ, l_pcU, wxT("a"), wxT("Reset Edge"));
  KR_ColoredNetBuilder l_cBuilder;
  ASSERT_TRUE(l_cBuilder(l_cNet.Graph()));
  std::ostringstream l_cText;
  ASSERT_TRUE(zelkmc::candl::writer(l_cBuilder.m_pcNet)(l_cText));
  const zelk_test::ReadResult l_cRead = zelk_test::ReadNetText(l_cText.str(), "built.candl");
  ASSERT_TRUE(l_cRead.ok) << l_cRead.error << "\n" << l_cText.str();
  // Dumps are compared rather than texts, so the layout of the written file does not matter, only
  // the net it reads back to.
  EXPECT_EQ(l_cRead.dump, DumpNet(*l_cBuilder.m_pcNet)) << l_cText.str();
  // Equal dumps would not show how the empty modifier is spelled, so the text is searched for its
  // braces directly.
  EXPECT_NE(l_cText.str().find("[p {}]"), std::string::npos) << l_cText.str();
}

}  // namespace
