// "Import CANDL" through File/Import: the coloured class of the net type, the declaration
// tables, markings and function rows cut into terms, the rewrite of colour expressions, and
// constants that become parameters or declaration rows.
#include <memory>

#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "LogCapture.h"
#include "import/andl/KR_ImportCANDL.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "zelk/andl/Net.h"
#include "zelk/candl/CandlWriter.h"

using namespace zelkmc::andl;

namespace {

// Most tests here build a net in memory and send it through the CANDL writer and the import, so a
// row they compare has passed through both. Tests that need an exact text, such as one with an
// error on a known line, write the file themselves.
class ImportCandl : public ImportTest {
 protected:
  // The net written by the CANDL writer and imported through the menu.
  KR_DS_Graph* ImportNet(const std::shared_ptr<Net>& p_pcNet) {
    const std::string l_sPath = m_cDir.file("net.candl");
    // EXPECT rather than ASSERT, because googletest's ASSERT macros need a function that returns
    // void. After a failed write the import is still tried.
    EXPECT_TRUE(zelkmc::candl::writer(p_pcNet)(l_sPath));
    m_pcDoc = Import("Import CANDL", l_sPath);
    // The boxes shown by the import are dropped here, so a test that goes through ImportNet has to
    // look at the net or the log, not at the boxes.
    korvel_test::TakeShownDialogs();
    // A refused import gives null, which is why the callers assert on the graph before they read
    // from it.
    return m_pcDoc ? m_pcDoc->GetGraph() : nullptr;
  }
  // The common start of the built nets: an enum set C with the colours a and b, and two variables
  // x and y over it. The type passed in decides the class the import picks, for instance COLXPN
  // gives "Colored Extended Petri Net" and COLHPN gives "Colored Hybrid Petri Net".
  static std::shared_ptr<Net> NetOf(NetType p_eType) {
    auto l_pcNet = std::make_shared<Net>();
    l_pcNet->type_ = p_eType;
    l_pcNet->name_ = "n";
    l_pcNet->colorsets_->push_back(std::make_shared<Colorset>("C", "{a,b}", CS_ENUM));
    l_pcNet->variables_->push_back(std::make_shared<Variable>("x", "C"));
    l_pcNet->variables_->push_back(std::make_shared<Variable>("y", "C"));
    return l_pcNet;
  }
  KR_MDI_Doc* m_pcDoc = nullptr;
};

}  // namespace

// Pairs of input and expected text. The words all and auto get brackets when they stand alone and
// have none yet, also with a blank before the bracket; inside a longer word such as small or all_x
// they stay. "!=" turns into "<>" and "==" into "=", while "<=" and "||" are kept, and quoted text
// is not touched. So in s = "all" & z != all the quoted word stays and the last one becomes all().
TEST(CandlExpressions, AdaptColorExpressionRewritesWholeWordsAndOperatorsOnly) {
  const std::pair<const char*, const char*> l_aCases[] = {
      {"all", "all()"},
      {"2`all", "2`all()"},
      {"all()", "all()"},
      {"all ()", "all ()"},
      {"small", "small"},
      {"ball++all_x", "ball++all_x"},
      {"auto", "auto()"},
      {"automaton", "automaton"},
      {"x != y", "x <> y"},
      {"x!=y&&all", "x<>y&&all()"},
      {"(b)==(true)", "(b)=(true)"},
      {"x==y || x<=y", "x=y || x<=y"},
      {"\"a==b\"", "\"a==b\""},
      {"\"all != auto\"", "\"all != auto\""},
      {"s = \"all\" & z != all", "s = \"all\" & z <> all()"},
      {"", ""},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    wxString l_sText = wxString::FromUTF8(l_rCase.first);
    // The text is rewritten in place, so each case starts from a fresh wxString.
    KR_ImportCANDL::AdaptColorExpression(l_sText);
    EXPECT_EQ(l_rCase.second, l_sText.utf8_string());
  }
}

TEST_F(ImportCandl, DeclarationsMarkingsGuardsAndArcsFillTheirTables) {
  // The extended type is needed because the transition below asks for a read, an equal and a reset
  // arc.
  auto l_pcNet = NetOf(COLXPN);
  l_pcNet->colorsets_->push_back(std::make_shared<Colorset>("N", "{1..5}", CS_INT));
  // The kind given is CS_INT, yet the row expected below says product: it is the PROD form of the
  // definition that counts.
  l_pcNet->colorsets_->push_back(std::make_shared<Colorset>("P", "PROD(C,N)", CS_INT));
  l_pcNet->colorsets_->push_back(std::make_shared<Colorset>("Dot", "{dot}", CS_DOT));
  // The function's row is expected as result set, name, parameters and body, with "!=" in the body
  // rewritten just as in guards.
  l_pcNet->colorfunctions_->push_back(
      std::make_shared<ColorFunction>("f", "C", ColorFunction::Params{{"C", "c"}, {"N", "n"}}, "c!=a"));
  // Cut at "++" into one row per term, colour first and count second: 2`a++3`b gives a|2;b|3.
  l_pcNet->places_->push_back(std::make_shared<Place>(PL_DISCRETE, "p", "2`a++3`b", "C"));
  l_pcNet->places_->push_back(std::make_shared<Place>(PL_DISCRETE, "q", "all", "C"));
  // A bare 3 in the integer set N is the colour 3 with the count 1, not three tokens, so the row
  // is 3|1.
  l_pcNet->places_->push_back(std::make_shared<Place>(PL_DISCRETE, "r", "3", "N"));
  // A count given to a bracketed sum goes to each of its terms.
  l_pcNet->places_->push_back(std::make_shared<Place>(PL_DISCRETE, "s", "2`((a)++(b))++1`a", "C"));
  auto l_pcT = std::make_shared<Transition>(TR_NONE, "t");
  l_pcT->guard_ = "x!=y";
  l_pcT->addCondition("q", "1`x", COND_GREATER_EQUAL);
  l_pcT->addCondition("r", "1`1", COND_EQUAL);
  l_pcT->updates_->push_back(std::make_shared<Update>("p", '-', "x++y"));
  l_pcT->updates_->push_back(std::make_shared<Update>("q", '+', "all"));
  // Setting a place to 0 becomes a reset arc that keeps the 0 as its expression. Together with the
  // condition on r, that place gets two arcs to t, an equal and a reset one.
  l_pcT->updates_->push_back(std::make_shared<Update>("r", '=', "0"));
  l_pcNet->transitions_->push_back(l_pcT);
  KR_DS_Graph* l_pcGraph = ImportNet(l_pcNet);
  ASSERT_NE(nullptr, l_pcGraph);
  EXPECT_EQ("Colored Extended Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  // A Dot row may occur once or not at all: find and rfind agree in both cases and differ only if
  // the set is declared a second time.
  const std::string l_sBasic = DeclarationRows(l_pcGraph, "Basic Colorset Class", "ColorsetList");
  EXPECT_NE(std::string::npos, l_sBasic.find("C|enum|a,b")) << l_sBasic;
  // The range 1..5 of the file is written 1-5 in the table.
  EXPECT_NE(std::string::npos, l_sBasic.find("N|int|1-5")) << l_sBasic;
  // "Dot" is the class's own and not declared again.
  EXPECT_EQ(l_sBasic.find("Dot|"), l_sBasic.rfind("Dot|")) << l_sBasic;
  const std::string l_sStructured = DeclarationRows(l_pcGraph, "Structured Colorset Class", "StructuredColorsetList");
  EXPECT_NE(std::string::npos, l_sStructured.find("P|product|C,N")) << l_sStructured;
  const std::string l_sVariables = DeclarationRows(l_pcGraph, "Variable Class", "VariableList");
  EXPECT_NE(std::string::npos, l_sVariables.find("x|C")) << l_sVariables;
  EXPECT_NE(std::string::npos, l_sVariables.find("y|C")) << l_sVariables;
  const std::string l_sFunctions = DeclarationRows(l_pcGraph, "Function Class", "FunctionList");
  EXPECT_NE(std::string::npos, l_sFunctions.find("C|f|C c,N n|c<>a")) << l_sFunctions;

  KR_DS_Node* l_pcP = NodeOf(l_pcGraph, "Place", "p");
  EXPECT_EQ("C", Text(l_pcP, "Colorset"));
  // Just the first seven characters are compared, the length of "a|2;b|3"; what follows in the
  // list is left open. The checks of q and r cut their rows in the same way.
  EXPECT_EQ("a|2;b|3", Rows(l_pcP, "MarkingList").substr(0, 7));
  EXPECT_EQ("all()|1", Rows(NodeOf(l_pcGraph, "Place", "q"), "MarkingList").substr(0, 7));
  EXPECT_EQ("3|1", Rows(NodeOf(l_pcGraph, "Place", "r"), "MarkingList").substr(0, 3));
  const std::string l_sSum = Rows(NodeOf(l_pcGraph, "Place", "s"), "MarkingList");
  // Brackets around a single colour go: the program's marking check reads it only without.
  EXPECT_EQ(0u, l_sSum.find("a|2")) << l_sSum;
  // 2`((a)++(b))++1`a gives a twice, b twice and then a once more. The two rows of a stay apart in
  // the file's order and are not added up to a|3.
  EXPECT_NE(std::string::npos, l_sSum.find(";b|2;a|1")) << l_sSum;
  const std::string l_sGuard = Rows(NodeOf(l_pcGraph, "Transition", "t"), "GuardList");
  EXPECT_NE(std::string::npos, l_sGuard.find("|x<>y")) << l_sGuard;
  // Two conditions and three updates make five arcs. Place q has a read arc to t and an ordinary
  // arc from t, and neither replaces the other.
  EXPECT_EQ("Edge p->t x++y\nEdge t->q all()\nEqual Edge r->t 1`1\nRead Edge q->t 1`x\nReset Edge r->t 0\n",
            EdgesOf(l_pcGraph));
}

TEST_F(ImportCandl, FunctionTextsBecomeOneRowPerPredicate) {
  auto l_pcNet = NetOf(COLHPN);
  l_pcNet->places_->push_back(std::make_shared<Place>(PL_DISCRETE, "p", "all", "C"));
  auto l_pcT = std::make_shared<Transition>(TR_STOCHASTIC, "t");
  l_pcT->updates_->push_back(std::make_shared<Update>("p", '-', "x"));
  // The "++" between the bracketed predicates separates the rows; each predicate loses its
  // brackets and goes in front of its function.
  l_pcT->function_ = "[x=a]MassAction(1)++[x=b]MassAction(2)";
  l_pcNet->transitions_->push_back(l_pcT);
  auto l_pcU = std::make_shared<Transition>(TR_STOCHASTIC, "u");
  // Without a predicate the function holds for any colour, so its row starts with true.
  l_pcU->function_ = "MassAction(1)";
  l_pcNet->transitions_->push_back(l_pcU);
  // No function is set here at all, and the import is expected to fill in the row true|1.
  l_pcNet->transitions_->push_back(std::make_shared<Transition>(TR_STOCHASTIC, "v"));
  KR_DS_Graph* l_pcGraph = ImportNet(l_pcNet);
  ASSERT_NE(nullptr, l_pcGraph);
  EXPECT_EQ("Colored Hybrid Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  EXPECT_EQ("x=a|MassAction(1);x=b|MassAction(2)", Rows(NodeOf(l_pcGraph, "Transition", "t"), "FunctionList"));
  EXPECT_EQ("true|MassAction(1)", Rows(NodeOf(l_pcGraph, "Transition", "u"), "FunctionList"));
  EXPECT_EQ("true|1", Rows(NodeOf(l_pcGraph, "Transition", "v"), "FunctionList"));
}

TEST_F(ImportCandl, DoubleConstantsAreDeclaredDoubleOrBecomeParametersWithEveryValueSet) {
  // A hybrid net's doubles become parameters; an extended net has none and declares them.
  for (NetType l_eType : {COLHPN, COLXPN}) {
    SCOPED_TRACE(netTypeKeyword(l_eType));
    auto l_pcNet = NetOf(l_eType);
    *l_pcNet->valuesets_ = {"Main", "High", "Low"};
    // Values follow the order of the value sets: 3 for Main, 4 for High, 5 for Low. An integer
    // constant is declared in both net types, with the first value, so N|int|3 is expected each
    // time.
    l_pcNet->constants_->push_back(std::make_shared<Constant>(CT_INT, "N", "all", std::vector<std::string>{"3", "4", "5"}));
    l_pcNet->constants_->push_back(
        std::make_shared<Constant>(CT_DOUBLE, "k", "all", std::vector<std::string>{"0.5", "1.5", "2.5"}));
    // Written with one value, as a constant of a group with one set is: it holds in every set.
    l_pcNet->constants_->push_back(std::make_shared<Constant>(CT_DOUBLE, "r", "all", std::vector<std::string>{"0.25"}));
    KR_DS_Graph* l_pcGraph = ImportNet(l_pcNet);
    ASSERT_NE(nullptr, l_pcGraph);
    const std::string l_sConstants = DeclarationRows(l_pcGraph, "Constant Class", "ConstantList");
    EXPECT_NE(std::string::npos, l_sConstants.find("N|int|3")) << l_sConstants;
    // A hybrid net must hold k as a Parameter node and not as a declared constant too, or the name
    // would exist twice. The extended net has the row k|double|0.5 with the first value and no
    // Parameter node.
    if (l_eType == COLHPN) {
      EXPECT_EQ(std::string::npos, l_sConstants.find("k|")) << l_sConstants;
      EXPECT_EQ("Main|0.5;High|1.5;Low|2.5", Rows(NodeOf(l_pcGraph, "Parameter", "k"), "ParameterList"));
      // The single value 0.25 is repeated for High and Low, so no value set is left without a row.
      EXPECT_EQ("Main|0.25;High|0.25;Low|0.25", Rows(NodeOf(l_pcGraph, "Parameter", "r"), "ParameterList"));
    } else {
      EXPECT_NE(std::string::npos, l_sConstants.find("k|double|0.5")) << l_sConstants;
      EXPECT_EQ(0u, NodeCount(l_pcGraph, "Parameter"));
    }
  }
}

// A coloured net keeps one value and no group of a declared constant, and no group of a
// parameter: the import names what of the file it leaves out, and only that.
TEST_F(ImportCandl, GroupsAndFurtherValuesThatANetCannotHoldAreNamed) {
  auto l_pcNet = NetOf(COLSPN);
  *l_pcNet->valuesets_ = {"Main", "High", "Low"};
  using Values = std::vector<std::string>;
  // The constants differ in one point each. N has a group of its own and further values, M has the
  // group all and one value, L has a gap at High, k is a double in a group of its own, and r is a
  // double in the group param.
  l_pcNet->constants_->push_back(std::make_shared<Constant>(CT_INT, "N", "sizes", Values{"3", "4", "5"}));
  l_pcNet->constants_->push_back(std::make_shared<Constant>(CT_INT, "M", "all", Values{"7"}));
  l_pcNet->constants_->push_back(std::make_shared<Constant>(CT_INT, "L", "all", Values{"1", "", "2"}));
  l_pcNet->constants_->push_back(std::make_shared<Constant>(CT_DOUBLE, "k", "rates", Values{"0.5", "1.5", "2.5"}));
  l_pcNet->constants_->push_back(std::make_shared<Constant>(CT_DOUBLE, "r", "param", Values{"0.1", "0.2", "0.3"}));
  // Has to exist before the import runs, since the messages checked below are written during it.
  korvel_test::LogCapture l_cLog;
  KR_DS_Graph* l_pcGraph = ImportNet(l_pcNet);
  ASSERT_NE(nullptr, l_pcGraph);
  // The whole table is compared: k and r must not appear here, as doubles of this net type become
  // parameters.
  EXPECT_EQ("N|int|3|;M|int|7|;L|int|1|", DeclarationRows(l_pcGraph, "Constant Class", "ConstantList"));
  EXPECT_EQ("Main|0.5;High|1.5;Low|2.5", Rows(NodeOf(l_pcGraph, "Parameter", "k"), "ParameterList"));
  EXPECT_TRUE(l_cLog.Contains("the constant 'N': its group 'sizes' and its values 4 (High), 5 (Low) are left out; "
                              "a coloured net keeps one value and no group of a constant"));
  // The empty value for High is passed over, so the message names the 2 of Low alone.
  EXPECT_TRUE(l_cLog.Contains("the constant 'L': its value 2 (Low) is left out"));
  EXPECT_TRUE(l_cLog.Contains("the constant 'k': its group 'rates' is left out; a coloured net keeps no group of a "
                              "parameter"));
  EXPECT_FALSE(l_cLog.Contains("the constant 'M'"));
  // The group param is not reported as lost, and the three values of r all fit into a parameter,
  // so there is nothing to name.
  EXPECT_FALSE(l_cLog.Contains("the constant 'r'"));
}

TEST_F(ImportCandl, PlainNetsAndTimeNetsAreRefusedWithoutADocument) {
  for (const char* l_pchText : {"pn [n] { places: p = 1; }", "coltpn [n] { places: A p = 1; }"}) {
    SCOPED_TRACE(l_pchText);
    // The text's first two letters pick the file ending: "pn" gives plain.andl, while "coltpn"
    // starts with "co" and gives time.candl.
    const std::string l_sFile = Write(std::string(l_pchText).substr(0, 2) == "pn" ? "plain.andl" : "time.candl", l_pchText);
    korvel_test::LogCapture l_cLog;
    // Both answers have to wait before DoImport starts, because the dialogs it opens take them:
    // first the choice of the import, then the file.
    korvel_test::PushMultiChoiceAnswer({"Import CANDL"});
    korvel_test::PushFileAnswer(l_sFile);
    EXPECT_FALSE(m_pcApp->GetImportManager()->DoImport());
    EXPECT_TRUE(Docs().empty());
    EXPECT_TRUE(l_cLog.Contains("is not imported by Import CANDL"));
    // Clears the boxes of this pass, so the second text starts with none left over.
    korvel_test::TakeShownDialogs();
  }
}

// The net's check knows a set of the one colour dot only as the class's own "Dot": a file that
// names it otherwise gets every use of the name turned into "Dot", and the net passes the check.
TEST_F(ImportCandl, ADotSetOfAnotherNameBecomesTheClassesDot) {
  // The name signal is used in three places besides its own declaration: in the product SC, as the
  // set of variable s and as the set of place p. Each is checked below, as a use left behind would
  // point to a set that is no longer declared.
  auto l_pcNet = NetOf(COLPN);
  l_pcNet->colorsets_->push_back(std::make_shared<Colorset>("signal", "{dot}", CS_DOT));
  l_pcNet->colorsets_->push_back(std::make_shared<Colorset>("SC", "PROD(signal,C)", CS_INT));
  l_pcNet->variables_->push_back(std::make_shared<Variable>("s", "signal"));
  l_pcNet->places_->push_back(std::make_shared<Place>(PL_DISCRETE, "p", "1`dot", "signal"));
  l_pcNet->places_->push_back(std::make_shared<Place>(PL_DISCRETE, "q", "1`a", "C"));
  auto l_pcT = std::make_shared<Transition>(TR_NONE, "t");
  l_pcT->updates_->push_back(std::make_shared<Update>("p", '-', "s"));
  l_pcT->updates_->push_back(std::make_shared<Update>("q", '-', "x"));
  l_pcT->updates_->push_back(std::make_shared<Update>("q", '+', "x"));
  l_pcNet->transitions_->push_back(l_pcT);
  KR_DS_Graph* l_pcGraph = ImportNet(l_pcNet);
  ASSERT_NE(nullptr, l_pcGraph);
  const std::string l_sBasic = DeclarationRows(l_pcGraph, "Basic Colorset Class", "ColorsetList");
  EXPECT_EQ(std::string::npos, l_sBasic.find("signal")) << l_sBasic;
  EXPECT_NE(std::string::npos, DeclarationRows(l_pcGraph, "Structured Colorset Class", "StructuredColorsetList").find("SC|product|Dot,C"));
  EXPECT_NE(std::string::npos, DeclarationRows(l_pcGraph, "Variable Class", "VariableList").find("s|Dot"));
  KR_DS_Node* l_pcP = NodeOf(l_pcGraph, "Place", "p");
  ASSERT_NE(nullptr, l_pcP);
  EXPECT_EQ("Dot", Text(l_pcP, "Colorset"));
  // Runs the program's own check on the imported graph, which covers the markings and arc
  // expressions that the row comparisons above do not look at.
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(l_pcGraph);
  EXPECT_TRUE(l_cChecker.SyntaxChecking());
}

// A colour set declared without a kind is a set of integers: one whose definition names colours
// ("E = {r,g,b};") is refused as the file is read, naming its line and how a set of named colours
// is declared, with no document made; the kinds' own forms, integer constants, the truth values
// and dot, products and a set of another set's name are read as before.
TEST_F(ImportCandl, AnIntegerSetOfNamedColoursIsRefusedOnItsLine) {
  const std::pair<const char*, const char*> l_aRefused[] = {
      {"colpn [n] {\ncolorsets:\n  E = {r,g,b};\n}\n",
       "on the line 3 column 14 near \";\": the colour set E is of integers, as its declaration gives no kind, but r is "
       "no integer constant; a set of named colours is declared as \"enum E = {r,g,b};\""},
      {"colpn [n] {\nconstants:\n  int N = 3;\ncolorsets:\n  int E = {1,N,x};\n}\n",
       "on the line 5 column 18 near \";\": the colour set E is declared int, but x is no integer constant"},
      {"colpn [n] {\ncolorsets:\n  E = r;\n}\n", "on the line 3"},
  };
  for (const auto& l_rCase : l_aRefused) {
    SCOPED_TRACE(l_rCase.first);
    korvel_test::TakeShownDialogs();
    EXPECT_EQ(nullptr, Import("Import CANDL", Write("sets.candl", l_rCase.first)));
    EXPECT_TRUE(Docs().empty());
    // The messages are joined, so the test does not depend on which box carries the text or on how
    // many are shown.
    std::string l_sShown;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs()) l_sShown += l_rShown.message + "\n";
    EXPECT_NE(std::string::npos, l_sShown.find(l_rCase.second)) << l_sShown;
  }
  // The counterpart that must still be read. M, K and B give no kind: the first two stay integer
  // sets, with the constant's name N kept instead of its value 3, and B becomes bool from its
  // truth values. D and A are not looked up in the tables; for them it counts that the file is
  // accepted.
  KR_MDI_Doc* l_pcDoc = Import("Import CANDL", Write("sets.candl",
                                                    "colpn [n] {\nconstants:\n  int N = 3;\ncolorsets:\n"
                                                    "  enum E = {r,g,b};\n  M = {1..N};\n  K = {N};\n"
                                                    "  B = {false,true};\n  D = {dot};\n  P = PROD(E,M);\n  A = E;\n}\n"));
  ASSERT_NE(nullptr, l_pcDoc);
  korvel_test::TakeShownDialogs();
  const std::string l_sBasic = DeclarationRows(l_pcDoc->GetGraph(), "Basic Colorset Class", "ColorsetList");
  for (const char* l_pchRow : {"E|enum|r,g,b", "M|int|1-N", "K|int|N", "B|bool|false,true"})
    EXPECT_NE(std::string::npos, l_sBasic.find(l_pchRow)) << l_pchRow << " in " << l_sBasic;
  EXPECT_NE(std::string::npos,
            DeclarationRows(l_pcDoc->GetGraph(), "Structured Colorset Class", "StructuredColorsetList").find("P|product|E,M"));
}
