// The rate-function parser over a stochastic net: the names it loads and the check of a
// transition's rate function with its warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "krsim/Parser.h"
#include "krsim/engine/ExprCompiler.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/RFDAGS.h"

namespace {

// Places A, B, C and M; T1 takes arcs from A and B and a modifier from M; T2 an arc from C.
class StParserNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    for (const wxChar* l_pchName : {wxT("A"), wxT("B"), wxT("C"), wxT("M")})
      m_pcPlaces[wxString(l_pchName)] = New(wxT("Place"), l_pchName);
    m_pcT1 = New(wxT("Transition"), wxT("T1"));
    m_pcT2 = New(wxT("Transition"), wxT("T2"));
    Connect(wxT("Edge"), m_pcPlaces[wxT("A")], m_pcT1);
    Connect(wxT("Edge"), m_pcPlaces[wxT("B")], m_pcT1);
    Connect(wxT("Modifier Edge"), m_pcPlaces[wxT("M")], m_pcT1);
    Connect(wxT("Edge"), m_pcPlaces[wxT("C")], m_pcT2);
  }
  KR_DS_Node* New(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  void Connect(const wxString& p_sClass, KR_DS_Node* p_pcSrc, KR_DS_Node* p_pcTrg) {
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
    ASSERT_NE(nullptr, l_pcEdge);
    ASSERT_NE(nullptr, l_pcEdge->SetNodes(p_pcSrc, p_pcTrg));
  }
  static wxString Joined(const wxArrayString& p_as) {
    wxString s;
    for (const wxString& e : p_as) s += wxT("[") + e + wxT("]");
    return s;
  }

  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::map<wxString, KR_DS_Node*> m_pcPlaces;
  KR_DS_Node* m_pcT1 = nullptr;
  KR_DS_Node* m_pcT2 = nullptr;
};

TEST_F(StParserNetTest, LoadsPlacesAndPrePlacesOfTheNet) {
  KR_DS_StParser p(m_pcGraph.get());
  EXPECT_EQ((std::map<wxString, long>{{wxT("A"), 0}, {wxT("B"), 1}, {wxT("C"), 2}, {wxT("M"), 3}}),
            p.m_mPlaces);
  EXPECT_EQ((std::map<wxString, long>{{wxT("A"), 0}, {wxT("B"), 1}, {wxT("M"), 3}}), p.m_mPrePlaces[0]);
  EXPECT_EQ((std::map<wxString, long>{{wxT("C"), 2}}), p.m_mPrePlaces[1]);
  p.LoadPlaces();  // a second load numbers afresh
  EXPECT_EQ(3, p.m_mPlaces[wxT("M")]);
  EXPECT_EQ(4u, p.m_mPlaces.size());
}

struct CheckCase {
  const char* text;
  int transition;  // 1 or 2
  bool result;
  const char* errors;
  const char* unusedPre;
  const char* unusedModifier;
  const char* warning;  // a line the log must hold, or empty
};

TEST_F(StParserNetTest, CheckReportsErrorsAndWarnsAboutPrePlaces) {
  const CheckCase cases[] = {
      {"A*B*M", 1, true, "", "", "", ""},
      {"A * B\n", 1, true, "", "", "[M]", "The rate function for T1 has unused modifier pre-places:  M"},
      {"A", 1, true, "", "[B]", "[M]", "The rate function for T1 has unused pre-places:  B"},
      {"xyz", 1, false, "[xyz]", "", "", ""},  // no warnings of the check before
      {"MassAction(A)", 1, true, "", "", "[M]",
       "The rate function for T1 has illegal preplaces as parameters of MassAction():  A"},
      {"2", 1, true, "", "", "[M]", ""},
      {"MassAction(0.00001)", 1, true, "", "", "[M]", ""},
      {"1234567*A*B", 1, true, "", "", "[M]", ""},
      {"C", 1, false, "[C]", "", "", ""},
      {"C", 2, true, "", "", "", ""},
      {"A", 2, false, "[A]", "", "", ""},
      {"", 1, false, "[]", "", "", ""},
      {"Multiplicity(2)", 1, false, "[2]", "", "", ""},
  };
  KR_DS_StParser p(m_pcGraph.get());  // one parser for all rows, as a table's check does
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " on T" << c.transition);
    korvel_test::LogCapture l_cLog;
    const bool l_bResult =
        p.CheckFormulaFunction(wxString::FromUTF8(c.text), c.transition == 1 ? m_pcT1 : m_pcT2, false);
    EXPECT_EQ(c.result, l_bResult);
    EXPECT_EQ(wxString::FromUTF8(c.errors), Joined(p.m_asErrors));
    EXPECT_EQ(wxString::FromUTF8(c.unusedPre), Joined(p.m_asUnusedPrePlaces));
    EXPECT_EQ(wxString::FromUTF8(c.unusedModifier), Joined(p.m_asUnusedModifierPlaces));
    if (*c.warning) { EXPECT_TRUE(l_cLog.Contains(c.warning)); }
  }
}

TEST_F(StParserNetTest, ColoredNetWithClearFlagMayReadAnyPlace) {
  KR_DS_StParser p(m_pcGraph.get());
  p.m_bColoredNet = true;
  EXPECT_TRUE(p.CheckFormulaFunction(wxT("C"), m_pcT1, false));
  EXPECT_FALSE(p.CheckFormulaFunction(wxT("C"), m_pcT1, true));
}

// A check reads the checked transition's pre-places as the net holds them at that moment: an
// arc drawn or removed after the parser was made counts at the next check.
TEST_F(StParserNetTest, CheckSeesArcsChangedSinceTheParserWasMade) {
  KR_DS_StParser p(m_pcGraph.get());
  EXPECT_FALSE(p.CheckFormulaFunction(wxT("A*C"), m_pcT2, false));
  Connect(wxT("Edge"), m_pcPlaces[wxT("A")], m_pcT2);
  EXPECT_TRUE(p.CheckFormulaFunction(wxT("A*C"), m_pcT2, false)) << Joined(p.m_asErrors);
  KR_DS_Edge* l_pcArc = m_pcT2->GetTargetEdges()->front();
  ASSERT_EQ(m_pcPlaces[wxT("C")], l_pcArc->GetSource());
  ASSERT_TRUE(l_pcArc->Remove());
  std::unique_ptr<KR_DS_Edge> l_pcRemoved(l_pcArc);
  EXPECT_FALSE(p.CheckFormulaFunction(wxT("A*C"), m_pcT2, false));
  EXPECT_EQ(wxT("[C]"), Joined(p.m_asErrors));
}

// Each check reads its own transition's pre-places, whatever the transition's class; a node
// that is no transition of the net reads none, whatever transition was checked before. The
// pre-places by position, which a simulator reads, stay as the parser loaded them.
TEST_F(StParserNetTest, CheckReadsThePrePlacesOfItsOwnTransition) {
  KR_DS_Node* l_pcScheduled = New(wxT("Scheduled Transition"), wxT("S1"));
  KR_DS_Node* l_pcImmediate = New(wxT("Immediate Transition"), wxT("I1"));
  KR_DS_Node* l_pcDeterministic = New(wxT("Deterministic Transition"), wxT("D1"));
  Connect(wxT("Edge"), m_pcPlaces[wxT("M")], l_pcScheduled);
  Connect(wxT("Edge"), m_pcPlaces[wxT("B")], l_pcImmediate);
  Connect(wxT("Edge"), m_pcPlaces[wxT("C")], l_pcDeterministic);
  struct Case {
    KR_DS_Node* transition;
    const char* text;
    bool result;
  };
  const Case cases[] = {
      {l_pcScheduled, "M", true},      {l_pcImmediate, "B", true}, {l_pcImmediate, "C", false},
      {l_pcDeterministic, "C", true},  {m_pcT2, "C", true},        {nullptr, "C", false},
      {m_pcT2, "C", true},             {m_pcPlaces[wxT("C")], "C", false}, {m_pcT1, "A*B", true},
      {m_pcT1, "Summation(_PrePlaces)", true},
  };
  KR_DS_StParser p(m_pcGraph.get());
  p.m_nTransition = 1;  // a position left by an earlier reading
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " #" << (&c - cases));
    EXPECT_EQ(c.result, p.CheckFormulaFunction(wxString::FromUTF8(c.text), c.transition, false));
  }
  EXPECT_EQ((std::map<wxString, long>{{wxT("M"), 3}}), p.m_mPrePlaces[4]);
  EXPECT_EQ((std::map<wxString, long>{{wxT("C"), 2}}), p.m_mPrePlaces[3]);
  EXPECT_EQ((std::map<wxString, long>{{wxT("C"), 2}}), p.m_mPrePlaces[1]);
}

// Every form the registry prints after its expansion reads back with the same value:
// exponent numbers, bracketed negative literals, "oo" for an overflow, pow for "^".
TEST_F(StParserNetTest, ReadsWhatTheRegistryPrints) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"0.00001*A", 2e-05},  {"1234567*B", 3703701}, {"2*(-3)", -6},      {"A*-2", -4},
      {"-2.5*A", -5},        {"A-(-2)", 4},          {"A^B^2", 512},      {"max(A,B)", 3},
      {"1e308*10", HUGE_VAL}, {"-(1e308*10)", -HUGE_VAL}, {"1/0", HUGE_VAL}, {"exp(2)*C", 0},
  };
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry();
  KR_DS_StParser p(m_pcGraph.get());
  std::vector<long> l_vnMarking = {2, 3, 0, 1};
  p.m_pcMarking = &l_vnMarking;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    KR_FunctionPtr l_pcFunction = l_pcRegistry->parseFunctionString(wxString::FromUTF8(c.text));
    ASSERT_NE(nullptr, l_pcFunction);
    const wxString l_sPrinted(l_pcRegistry->substituteFunctions(l_pcFunction)->toString().c_str(), wxConvLibc);
    SCOPED_TRACE(l_sPrinted);
    p.m_asErrors.Clear();
    _KR_DS_StParserNode* l_pcTree = p.CreateTree(l_sPrinted);
    ASSERT_NE(nullptr, l_pcTree);
    EXPECT_TRUE(p.m_asErrors.IsEmpty());
    EXPECT_DOUBLE_EQ(c.value, p.Eval(l_pcTree));
    KR_DS_StParser::FreeTree(l_pcTree);
  }
}

// The registry's expansion folds constant differences into negative numbers that it prints
// without brackets, "(A * -2)", and prints an unnamed variable as "p_" and its id; both read
// back.
TEST_F(StParserNetTest, ChecksFoldedNegativeNumbersAndReadsUnnamedVariables) {
  KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  ASSERT_NE(nullptr, l_pcConstant);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(wxT("kneg"), false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(wxT("double"), true);
  static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")))->SetCell(0, 1, wxT("-2"));
  m_pcGraph->GetFunctionRegistry()->invalidate();
  KR_DS_StParser p(m_pcGraph.get());
  for (const wxChar* l_pchText :
       {wxT("A*(1-3)"), wxT("A-(0-2.5)"), wxT("B^(1-2)"), wxT("A/(3-5)+B"), wxT("A*kneg*(3-kneg)")}) {
    SCOPED_TRACE(l_pchText);
    EXPECT_TRUE(p.CheckFormulaFunction(l_pchText, m_pcT1, false)) << Joined(p.m_asErrors);
  }

  namespace zf = zelkmc::functions;
  const zf::RFDAGS l_cPrinted(zf::Symbol::MUL, zf::RFDAGS(zf::Symbol::VARIABLE, 0, std::string(), 1),
                              zf::RFDAGS(zf::Symbol::VALUE, -2.5));
  ASSERT_EQ("(p_1 * -2.5)", l_cPrinted.toString());
  std::vector<long> l_vnMarking = {2, 3, 0, 1};
  p.m_bCheckMode = false;
  p.m_bNoValues = false;
  p.m_pcMarking = &l_vnMarking;
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxString::FromUTF8(l_cPrinted.toString().c_str()));
  ASSERT_NE(nullptr, l_pcTree);
  EXPECT_EQ(-7.5, p.Eval(l_pcTree));  // B, position 1
  KR_DS_StParser::FreeTree(l_pcTree);
}

TEST_F(StParserNetTest, LoadsLookupTablesAtSixDecimals) {
  KR_DS_Node* l_pcTable = New(wxT("LookupTable"), wxT("tab"));
  auto* l_pcMap = static_cast<KR_DS_ColListAttribute*>(l_pcTable->GetAttribute(wxT("MapList")));
  for (const auto& l_rRow : {std::make_pair("0.5", "7"), std::make_pair("0.1234564", "8"),
                             std::make_pair("0.1234561", "9")}) {
    const unsigned r = l_pcMap->AppendEmptyRow();
    l_pcMap->SetCell(r, 0, l_rRow.first);
    l_pcMap->SetCell(r, 1, l_rRow.second);
  }
  l_pcTable->GetAttribute(wxT("DefaultValue"))->SetValueString(wxT("-1"), false);
  KR_DS_StParser p(m_pcGraph.get());
  ASSERT_EQ(1u, p.m_mLookupTables.count(wxT("tab(")));
  // the two rows that agree to six decimals: the later one holds
  EXPECT_EQ((std::map<wxString, double>{{wxT("0.500000"), 7}, {wxT("0.123456"), 9}}),
            p.m_mLookupTables[wxT("tab(")]);
  _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxT("tab(1/2)+tab(0.25)"));
  EXPECT_EQ(6, p.Eval(l_pcTree));
  p.LoadLookupTables();  // a tree keeps its key across a reload
  EXPECT_EQ(6, p.Eval(l_pcTree));
  KR_DS_StParser::FreeTree(l_pcTree);
}

TEST_F(StParserNetTest, LoadsConstantsWithTheirActiveValue) {
  KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  ASSERT_NE(nullptr, l_pcConstant);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(wxT("kA"), false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(wxT("double"), true);
  auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  ASSERT_GE(l_pcValues->GetRowCount(), 1u);
  l_pcValues->SetCell(0, 1, wxT("2.5"));
  KR_DS_StParser p(m_pcGraph.get());
  EXPECT_EQ((std::map<wxString, double>{{wxT("kA"), 2.5}}), p.m_mParameters);
  EXPECT_TRUE(p.CheckFormulaFunction(wxT("kA*A*B"), m_pcT1, false));
}

// A random text of the language the three readers share: numbers (exponents included), the
// four arithmetic operators, "^", brackets and the common functions. Divisors are at least 1,
// so that no text has a domain error. With comparisons, also the comparison and logic
// operators unbracketed and a leading minus before "^", which only the program and the
// simulator library read.
std::string RandomText(std::mt19937& p_rGen, int p_nDepth, bool p_bComparisons) {
  std::uniform_int_distribution<int> l_cPick(0, p_nDepth > 0 ? (p_bComparisons ? 11 : 9) : 1);
  static const char* const l_apchNumbers[] = {"2", "0.5", "3.25", "1e-3", "1.5e+2", "7"};
  auto sub = [&]() { return RandomText(p_rGen, p_nDepth - 1, p_bComparisons); };
  switch (l_cPick(p_rGen)) {
    case 0:
    case 1:
      return l_apchNumbers[std::uniform_int_distribution<int>(0, 5)(p_rGen)];
    case 2: return sub() + "+" + sub();
    case 3: return sub() + "-" + sub();
    case 4: return sub() + "*" + sub();
    case 5: return sub() + "/(abs(" + sub() + ")+1)";
    case 6: return "(" + sub() + ")^2";
    case 7: return "(" + sub() + ")";
    case 8: {
      static const char* const l_apchFunctions[] = {"sin(", "cos(", "exp(-", "abs(", "floor(", "ceil("};
      return l_apchFunctions[std::uniform_int_distribution<int>(0, 5)(p_rGen)] + std::string("(") + sub() + "))";
    }
    case 9: {
      static const char* const l_apchBinary[] = {"pow(", "min(", "max("};
      return l_apchBinary[std::uniform_int_distribution<int>(0, 2)(p_rGen)] + sub() + "," + sub() + ")";
    }
    case 10: {
      static const char* const l_apchCompare[] = {">", "<", "=", "&", "|"};
      return sub() + l_apchCompare[std::uniform_int_distribution<int>(0, 4)(p_rGen)] + sub();
    }
    default: return "(-(" + sub() + ")^2)";
  }
}

// The simulator library's value of a text without names; NaN when it does not compile.
double SimulatorValue(const std::string& p_sText) {
  krsim::engine::CompileScope l_cScope;
  krsim::engine::Program l_cProgram;
  std::string l_sError;
  if (!krsim::engine::CompileExpression(p_sText, l_cScope, l_cProgram, l_sError)) {
    ADD_FAILURE() << l_sError;
    return std::nan("");
  }
  return l_cProgram.Eval(krsim::engine::EvalContext{});
}

TEST_F(StParserNetTest, RandomTextsHaveOneValueInEveryReader) {
  std::mt19937 l_cGen(40);
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry();
  KR_DS_StParser p;
  krsim::Parser l_cSimParser;
  const double l_dFailed = -987654.321;
  int l_nCompared = 0;
  for (int i = 0; i < 800; ++i) {
    const bool l_bComparisons = i >= 400;
    const std::string l_sText = RandomText(l_cGen, 4, l_bComparisons);
    SCOPED_TRACE(l_sText);
    const wxString l_sWide = wxString::FromUTF8(l_sText);
    p.m_asErrors.Clear();
    _KR_DS_StParserNode* l_pcTree = p.CreateTree(l_sWide);
    ASSERT_NE(nullptr, l_pcTree);
    ASSERT_TRUE(p.m_asErrors.IsEmpty());
    const double l_dOurs = p.Eval(l_pcTree);
    KR_DS_StParser::FreeTree(l_pcTree);
    EXPECT_TRUE(l_cSimParser.Parse(l_sWide)) << (l_cSimParser.GetErrors().empty() ? wxString() : l_cSimParser.GetErrors()[0]);
    if (!std::isfinite(l_dOurs)) continue;  // exp of a large number
    ++l_nCompared;
    const double l_dTolerance = 1e-9 * std::max(1.0, std::fabs(l_dOurs));
    EXPECT_NEAR(SimulatorValue(l_sText), l_dOurs, l_dTolerance);
    if (l_bComparisons) continue;
    KR_FunctionPtr l_pcFunction = l_pcRegistry->parseFunctionString(l_sWide);
    ASSERT_NE(nullptr, l_pcFunction);
    const double l_dLibrary = KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcFunction, l_dFailed)();
    ASSERT_NE(l_dFailed, l_dLibrary);
    EXPECT_NEAR(l_dLibrary, l_dOurs, l_dTolerance);
  }
  EXPECT_GT(l_nCompared, 700);
}

// Every function of the parser's tables is read by the simulator library with the same number
// of arguments, which it checks; it does not simulate the two grid functions.
TEST(StParserFunctionTables, SimulatorLibraryReadsEveryFunctionWithItsArity) {
  KR_DS_StParser p;
  krsim::Parser l_cSimParser;
  l_cSimParser.SetPlaceNames(std::vector<wxString>{wxT("P")});
  auto l_fCall = [](const wxString& p_sName, size_t p_nArgs) {
    wxString l_sText = p_sName + wxT("(P");
    for (size_t i = 1; i < p_nArgs; ++i) l_sText += wxT(",P");
    return l_sText + wxT(")");
  };
  struct Table {
    const std::vector<KR_StParserFunction>* entries;
    size_t arity;
  };
  for (const Table& t : {Table{&p.m_aPrefixFunctions, 1}, Table{&p.m_aFunctions2, 2},
                         Table{&p.m_aBinaryFunctions, 2}, Table{&p.m_aFunctions3, 3}}) {
    for (const KR_StParserFunction& f : *t.entries) {
      if (f.p_sName == wxT("-")) continue;  // the unary minus, an operator there
      SCOPED_TRACE(f.p_sName);
      size_t l_nArgs = t.arity;
      if (f.p_sName == wxT("Move2DGrid")) l_nArgs = 5;
      if (f.p_sName == wxT("CountXY")) l_nArgs = 6;
      const bool l_bGrid = l_nArgs > 3;
      EXPECT_EQ(!l_bGrid, l_cSimParser.Parse(l_fCall(f.p_sName, l_nArgs)));
      if (l_bGrid) continue;
      if (f.p_sName != wxT("min") && f.p_sName != wxT("max")) { // these take any count there
        EXPECT_FALSE(l_cSimParser.Parse(l_fCall(f.p_sName, l_nArgs + 1)));
      }
    }
  }
}

// Where the readings part. A leading minus negates before "^" in the program and the simulator
// library, after it in the utility library; each reading is the one its grammar fixes, so a
// text meant for both brackets the power: -(2^2).
TEST_F(StParserNetTest, LeadingMinusBeforePowerIsReadAsEachGrammarFixes) {
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry();
  KR_DS_StParser p;
  for (const char* l_pchText : {"-2^2", "-(2^2)"}) {
    SCOPED_TRACE(l_pchText);
    const bool l_bBracketed = l_pchText[1] == '(';
    _KR_DS_StParserNode* l_pcTree = p.CreateTree(wxString::FromUTF8(l_pchText));
    EXPECT_EQ(l_bBracketed ? -4 : 4, p.Eval(l_pcTree));
    KR_DS_StParser::FreeTree(l_pcTree);
    EXPECT_EQ(l_bBracketed ? -4 : 4, SimulatorValue(l_pchText));
    EXPECT_EQ(-4, KR_DS_FunctionEvaluator<double>(
                      l_pcRegistry, l_pcRegistry->parseFunctionString(wxString::FromUTF8(l_pchText)), 0)());
  }
}

}  // namespace
