// Coloured expressions checked against declarations and evaluated under bindings: the
// multisets they give, the faults the check reports (exact texts and positions) and the
// arithmetic that has no int result.
#include <gtest/gtest.h>

#include "../CpnFixtures.h"
#include "DialogAnswers.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

namespace {

struct ExpressionCase {
  const char* m_pchText;
  const char* m_pchColorSet;  // the colour set the expression must produce; "" for a guard
  int m_nX;                   // the binding of the int variable x
  bool m_bContinuous;
  const char* m_pchExpected;  // the values "colour:count" joined by ",", or a report text
};

class CpnExpression : public ::testing::Test {
 protected:
  void TearDown() override { korvel_test::TakeShownDialogs(); }
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_cDecl.Basic("C", CPN_INTEGER, {"1", "2", "3", "4", "5"});
    m_cDecl.Basic("E", CPN_ENUM, {"red", "green", "blue"});
    m_cDecl.Basic("S", CPN_STRING, {"\"ab\"", "\"abcd\""});
    m_cDecl.Basic("B", CPN_BOOLEAN, {"true", "false"});
    m_cDecl.Basic("Dot", CPN_DOT, {"dot"});
    m_cDecl.Compound("P", CPN_PRODUCT, {"C", "E"})->GenerateProduct();
    m_cDecl.Basic("I", CPN_INDEX, {"Idx[1]", "Idx[2]", "Idx[3]"})->m_sIndexName = "Idx";
    m_cDecl.Variable("t", "P", CPN_PRODUCT);
    m_cDecl.Variable("x", "C", CPN_INTEGER);
    m_cDecl.Variable("e", "E", CPN_ENUM);
    m_cDecl.Variable("b", "B", CPN_BOOLEAN);
    m_cDecl.IntConstant("N", 5);
    Function("f", CPN_INTEGER, "C", "a+1");
    Function("g", CPN_ENUM, "E", "a`red ++ blue");
    Function("h", CPN_INTEGER, "C", "red");
  }

  // A user function with one int parameter a, its body parsed and checked as the loader does.
  void Function(const wxString& p_sName, KR_CPN_DATATYPE p_Type, const wxString& p_sReturnSet,
                const wxString& p_sBody) {
    KR_CPN_Function& l_rFunction = m_cDecl.Functions()[p_sName];
    l_rFunction.m_sFunctionName = p_sName;
    l_rFunction.m_DataType = p_Type;
    l_rFunction.m_sReturnColorSet = p_sReturnSet;
    l_rFunction.m_sFunctionBody = p_sBody;
    KR_CPN_Parameter& l_rParameter = l_rFunction.m_mParameter["a"];
    l_rParameter.m_sColorSet = "C";
    l_rParameter.m_DataType = CPN_INTEGER;
    l_rFunction.m_pcParseContext = make_CPN_Parse_Context();
    l_rFunction.m_pcDriver = make_CPN_Driver(*l_rFunction.m_pcParseContext);
    l_rFunction.m_pcParseContext->SetColorSetClass(&m_cDecl.Registry());
    l_rFunction.m_pcParseContext->SetFunctionFlag(true);
    l_rFunction.m_pcParseContext->SetFunctionName(p_sName);
    ASSERT_TRUE(l_rFunction.m_pcDriver->parse_string(p_sBody));
    ASSERT_TRUE(l_rFunction.m_pcParseContext->CheckExpression());
  }

  // The settings of a context for the case.
  void Prepare(KR_CPN_Parse_Context& p_rContext, const ExpressionCase& p_rCase) {
    p_rContext.SetColorSetClass(&m_cDecl.Registry());
    p_rContext.SetColorSetName(p_rCase.m_pchColorSet);
    p_rContext.SetErrorPosition("T1");
    p_rContext.SetPlaceType(p_rCase.m_bContinuous ? KR_DS_CONTINUOUS_PLACE : wxString("Place"));
    p_rContext.SetPlaceNames(&m_mPlaces);
  }

  // Parses and checks the text; on success evaluates it. The values, or the report texts.
  std::string Run(const ExpressionCase& p_rCase, bool* p_pbChecked = nullptr, bool* p_pbEvaluated = nullptr) {
    m_cDecl.Registry().SetVariableValue("x", static_cast<unsigned>(p_rCase.m_nX));
    m_cDecl.Registry().SetVariableValue("e", wxString("green"));
    m_cDecl.Registry().SetVariableValue("b", wxString("true"));
    m_cDecl.Registry().SetVariableValue("t", wxString("(2,blue)"));
    KR_CPN_ErrorSink::Recorder l_Recorder;
    KR_CPN_Parse_Context l_Context;
    Prepare(l_Context, p_rCase);
    auto l_pcDriver = make_CPN_Driver(l_Context);
    EXPECT_TRUE(l_pcDriver->parse_string(wxString(p_rCase.m_pchText))) << l_pcDriver->m_sErrorMessage;
    const bool l_bChecked = l_Context.CheckExpression();
    std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
    const bool l_bEvaluated = l_bChecked && l_Context.EvaluateExpression(l_vValues);
    if (p_pbChecked) *p_pbChecked = l_bChecked;
    if (p_pbEvaluated) *p_pbEvaluated = l_bEvaluated;
    if (!l_bEvaluated) return cpn_test::Joined(l_Recorder.Texts());
    return Text(l_vValues, p_rCase.m_bContinuous);
  }

  // The values as "colour:count" joined by ","; a count that depends on the marking as "=text".
  static std::string Text(const std::vector<KR_CPN_EvaluatedSingleValue>& p_vValues, bool p_bContinuous) {
    std::string l_sValues;
    for (const KR_CPN_EvaluatedSingleValue& l_rValue : p_vValues) {
      if (!l_sValues.empty()) l_sValues += ",";
      l_sValues += l_rValue.m_ColorValue.utf8_string() + ":";
      if (l_rValue.m_bMarkingDependent)
        l_sValues += "=" + l_rValue.m_MultiplicityExpr.utf8_string();
      else
        l_sValues += p_bContinuous ? wxString::Format("%g", l_rValue.m_DoubleMultiplicity).utf8_string()
                                   : std::to_string(l_rValue.m_Multiplicity);
    }
    return l_sValues;
  }

  cpn_test::Declarations m_cDecl;
  // Coloured places that counts may name: P with one instance, p with two.
  KR_CPN_PlaceNames m_mPlaces = {{"P", {"P"}}, {"p", {"p_1_red", "p_2_red"}}};
};

TEST_F(CpnExpression, Evaluates) {
  const std::vector<ExpressionCase> l_vCases = {
      {"3`red ++ 2`red ++ 1`green", "E", 1, false, "red:5,green:1"},
      {"2`(x,red) ++ (1,blue)", "P", 3, false, "(3,red):2,(1,blue):1"},
      {"x`red", "E", 3, false, "red:3"},
      {"2*3`red", "E", 1, false, "red:6"},
      {"N*2`green", "E", 1, false, "green:10"},
      {"x+1`red", "E", 4, false, "red:5"},
      {"7%3+1`red", "E", 1, false, "red:2"},
      {"[x>1] 2`red ++ blue", "E", 2, false, "red:2,blue:1"},
      {"[x>1] 2`red ++ blue", "E", 1, false, "blue:1"},
      {"[x>1] (red ++ red)", "E", 3, false, "red:2"},
      {"0.5`red ++ 2`red", "E", 1, true, "red:2.5"},
      {"x`red", "E", 2, true, "red:2"},
      {"e", "E", 1, false, "green:1"},
      {"dot", "Dot", 1, false, "dot:1"},
      {"\"ab\"", "S", 1, false, "\"ab\":1"},
      {"x", "C", 5, false, "5:1"},
      // Values of guards and inner expressions: no colour set is required.
      {"7/2", "", 1, false, "3:1"},
      {"(0-7)/2", "", 1, false, "-3:1"},
      {"(0-7)%2", "", 1, false, "-1:1"},
      {"7%(0-2)", "", 1, false, "1:1"},
      {"2*3^2", "", 1, false, "36:1"},
      {"2^10", "", 1, false, "1024:1"},
      {"2^(0-1)", "", 1, false, "0:1"},
      {"\"ab\"+\"cd\"", "", 1, false, "\"abcd\":1"},
      // No wrapping into the colour set: x+1 of the last colour is 6.
      {"x+1", "", 5, false, "6:1"},
      {"x>1 & x<5", "", 3, false, "true:1"},
      {"x>1 & x<5", "", 5, false, "false:1"},
      {"!(x=2) | b", "", 2, false, "true:1"},
      {"e = green", "", 1, false, "true:1"},
      {"e <> green", "", 1, false, "false:1"},
      // Enumeration colours compare by their order in the set (red, green, blue); e is green.
      {"e > red", "", 1, false, "true:1"},
      {"e > green", "", 1, false, "false:1"},
      {"e >= green", "", 1, false, "true:1"},
      {"e < blue", "", 1, false, "true:1"},
      {"e <= red", "", 1, false, "false:1"},
      {"blue > e", "", 1, false, "true:1"},
      {"red >= blue", "", 1, false, "false:1"},
      {"1=1", "", 1, false, "true:1"},
      {"(1,true)", "", 1, false, "(1,true):1"},
      {"x; q", "", 2, false, "2:1"},
      // Successor and predecessor step cyclically through the colour set; on a Boolean they negate.
      {"+x", "C", 5, false, "1:1"},
      {"-x", "C", 1, false, "5:1"},
      {"+x", "C", 2, false, "3:1"},
      {"+e ++ -e", "E", 1, false, "blue:1,red:1"},
      {"+b", "", 1, false, "false:1"},
      // Components of a tuple, index colours and their numbers.
      {"t:1 + 1", "", 1, false, "3:1"},
      {"t:2", "E", 1, false, "blue:1"},
      {"Idx[3]", "", 1, false, "Idx[3]:1"},
      {"@Idx[x]", "", 2, false, "2:1"},
      // Counts that depend on the marking are texts over the place instances.
      {"P`red", "E", 1, false, "red:=P"},
      {"p`red", "E", 1, false, "red:=(p_1_red+p_2_red)"},
      {"2*p`red", "E", 1, false, "red:=2*(p_1_red+p_2_red)"},
      {"2*P`red", "E", 1, false, "red:=2*P"},
      {"(P+1)*2`red", "E", 1, false, "red:=(P+1)*2"},
      {"P-(P+P)`red", "E", 1, false, "red:=P-(P+P)"},
      {"P/2`red", "E", 1, false, "red:=P/2"},
      {"0.5*P`red", "E", 1, true, "red:=0.500000*P"},
      // An index atom that is a tuple takes its own brackets around the tuple.
      {"p[((1,red))]`red", "E", 1, false, "red:=p__1_red_"},
      {"P`red ++ 2`red ++ blue", "E", 1, false, "red:=P+2,blue:1"},
      {"2`red ++ P`red", "E", 1, false, "red:=2+P"},
      {"P`red ++ P`red", "E", 1, false, "red:=P+P"},
      // Built-in functions.
      {"2`all()", "E", 1, false, "red:2,green:2,blue:2"},
      {"abs(0-x) + val(x)", "", 3, false, "6:1"},
      {"Neighbor1D() + Neighbor2D()", "", 1, false, "0:1"},
      // Calls: one argument binds as an argument of a list does.
      {"f(5)", "", 1, false, "6:1"},
      {"f(x)", "", 3, false, "4:1"},
      {"f(x)*2", "", 3, false, "8:1"},
      {"f(1)`red", "E", 1, false, "red:2"},
  };
  for (const ExpressionCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    EXPECT_EQ(l_rCase.m_pchExpected, Run(l_rCase));
  }
}

// An unfolding evaluates one tree once per binding, and each evaluation refills the records of
// the last one. Whatever the previous binding left (more or fewer values, longer colours, a
// count text), a tree evaluated again gives what a tree parsed for that binding alone gives.
TEST_F(CpnExpression, ATreeEvaluatedAgainGivesWhatAFreshTreeGives) {
  const std::vector<ExpressionCase> l_vCases = {
      {"[x>2] 2`red ++ blue", "E", 0, false, ""},
      {"[x>3] (x,red) ++ 1`(x,blue) ++ (1,red)", "P", 0, false, ""},
      {"x`red ++ (6-x)`green ++ red", "E", 0, false, ""},
      {"x`all()", "E", 0, false, ""},
      {"x`all()", "E", 0, true, ""},
      {"+x ++ -x ++ x", "C", 0, false, ""},
      {"[x>2] P`red ++ x`red ++ blue", "E", 0, false, ""},
      {"[x<3] p`red ++ 2`green", "E", 0, false, ""},
      {"x*p`red", "E", 0, false, ""},
      {"0.5`red ++ x`red", "E", 0, true, ""},
      {"(x, e)", "P", 0, false, ""},
      {"(x*100, x>2)", "", 0, false, ""},
      {"t:1 + x", "", 0, false, ""},
      {"@Idx[x]", "", 0, false, ""},
      {"f(x) + x*1000", "", 0, false, ""},
      {"x = 3 | x > 4", "", 0, false, ""},
  };
  const std::vector<int> l_vBindings = {5, 1, 4, 2, 5, 3, 1, 5};
  for (const ExpressionCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    KR_CPN_Parse_Context l_Context;
    Prepare(l_Context, l_rCase);
    auto l_pcDriver = make_CPN_Driver(l_Context);
    ASSERT_TRUE(l_pcDriver->parse_string(wxString(l_rCase.m_pchText))) << l_pcDriver->m_sErrorMessage;
    ASSERT_TRUE(l_Context.CheckExpression());
    for (int l_nX : l_vBindings) {
      SCOPED_TRACE(l_nX);
      ExpressionCase l_cFresh = l_rCase;
      l_cFresh.m_nX = l_nX;
      const std::string l_sFresh = Run(l_cFresh);
      ASSERT_FALSE(l_sFresh.empty());
      m_cDecl.Registry().SetVariableValue("x", static_cast<unsigned>(l_nX));
      std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
      ASSERT_TRUE(l_Context.EvaluateExpression(l_vValues));
      EXPECT_EQ(l_sFresh, Text(l_vValues, l_rCase.m_bContinuous));
    }
  }
}

TEST_F(CpnExpression, CheckReportsTheFault) {
  const std::vector<ExpressionCase> l_vCases = {
      {"6", "C", 1, false, "6 is not a color of ** C. Position: T1"},
      {"\"zz\"", "S", 1, false, "\"zz\" is not a color of ** S. Position: T1"},
      {"e", "C", 1, false, "e mismatches the color set ** C. Position: T1"},
      {"q", "", 1, false, "Variable, constant or color: q is not defined. Position: T1"},
      {"1+\"a\"", "", 1, false, "Operands of the Add operator error. Position: T1"},
      {"\"a\"-\"b\"", "", 1, false, "Operands of the Substract operator error. Position: T1"},
      {"x*true", "", 1, false, "Operands of the Multiply operator error. Position: T1"},
      {"x/e", "", 1, false, "Operands of the Divide operator error. Position: T1"},
      {"x%b", "", 1, false, "Operands of the Modulo operator error. Position: T1"},
      {"b^2", "", 1, false, "Operands of the power operator error. Position: T1"},
      {"1=true", "", 1, false, "Operands of the logic Equal operator error. Position: T1"},
      {"1<>red", "", 1, false, "Operands of the logic NotEqual operator error. Position: T1"},
      {"x>true", "", 1, false, "Operands of the logic Greatthan operator error. Position: T1"},
      {"x>=e", "", 1, false, "Operands of the logic Greaterthan&Equal operator error. Position: T1"},
      {"\"a\"<\"b\"", "", 1, false, "Operands of the logic Lessthan operator error. Position: T1"},
      {"b<=1", "", 1, false, "Operands of the logic Lessthan&Equal operator error. Position: T1"},
      {"e<1", "", 1, false, "Operands of the logic Lessthan operator error. Position: T1"},
      {"true&1", "", 1, false, "Operands of the logic And operator error. Position: T1"},
      {"1|true", "", 1, false, "Operands of the logic Or operator error. Position: T1"},
      {"!1", "", 1, false, "Operands of the logic Not operator error. Position: T1"},
      {"2`(3`red)", "E", 1, false, "Synatx error in the separator operator. Position: T1"},
      {"(x,1)", "P", 1, false, " product type mismatch. Position: T1"},
      {"2.5`red", "E", 1, false, "The multiplicity should be an integer type. Position: T1"},
      {"true`red", "E", 1, true, "The multiplicity should be an integer or double type. Position: T1"},
      {"true`red", "E", 1, false, "The multiplicity should be an integer type. Position: T1"},
      {"[x+1] 2`red", "E", 1, false, "Predicate should be boolean. Position: T1"},
      {"x(1)", "", 1, false, "Function type error. Position: T1"},
      {"+x", "E", 1, false, "Successor mismatches the color set ** E. Position: T1"},
      {"-e", "C", 1, false, "Predecessor mismatches the color set ** C. Position: T1"},
      {"x:1", "", 1, false, "Operands of dot error. Position: T1"},
      {"t:3", "", 1, false, "The index of element extracting is not right"},
      {"t:0", "", 1, false, "The index of element extracting is not right"},
      {"@x", "", 1, false, "Operands of index error. Position: T1"},
      {"x[1]", "", 1, false, "Operands of index error. Position: T1"},
      {"@Idx[1]", "C", 1, false, "Index mismatches the color set ** C. Position: T1"},
      {"abs(e)", "", 1, false, "Operands of the absolute value function error. Position: T1"},
      {"val(b)", "", 1, false, "Operands of the val() function error. Position: T1"},
  };
  for (const ExpressionCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    bool l_bChecked = true;
    EXPECT_EQ(l_rCase.m_pchExpected, Run(l_rCase, &l_bChecked));
    EXPECT_FALSE(l_bChecked);
  }
}

// Arithmetic without an int result fails the evaluation with a message naming the position;
// nothing reaches the caller's values, and the process gets no signal.
TEST_F(CpnExpression, ArithmeticWithoutAnIntResultFails) {
  const std::vector<ExpressionCase> l_vCases = {
      {"x/0", "", 3, false, "Division by zero in the Divide operator. Position: T1"},
      {"x%0", "", 3, false, "Division by zero in the Modulo operator. Position: T1"},
      {"x/(x-x)`red", "E", 3, false, "Division by zero in the Divide operator. Position: T1"},
      {"2147483647+x", "", 1, false, "The result of the Add operator is out of the integer range. Position: T1"},
      {"0-2147483647-x-x", "", 1, false, "The result of the Substract operator is out of the integer range. Position: T1"},
      {"(0-2147483647-1)/(0-1)", "", 1, false, "The result of the Divide operator is out of the integer range. Position: T1"},
      {"65536*65536", "", 1, false, "The result of the Multiply operator is out of the integer range. Position: T1"},
      {"2^31", "", 1, false, "The result of the power operator is out of the integer range. Position: T1"},
      {"0^(0-1)", "", 1, false, "The result of the power operator is out of the integer range. Position: T1"},
      {"65536*65536`red", "E", 1, false, "The result of the Multiply operator is out of the integer range. Position: T1"},
      // A body with several values, or without the declared int, fails the call.
      {"g(2)", "", 1, false, "The user-defined function only allows to return a single value."},
      {"h(2)", "", 1, false, "The user-defined function h returns red, which is no integer. Position: T1"},
      {"f(2147483647)", "", 1, false, "The result of the Add operator is out of the integer range. Position: "},
  };
  for (const ExpressionCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    bool l_bChecked = false;
    bool l_bEvaluated = true;
    EXPECT_EQ(l_rCase.m_pchExpected, Run(l_rCase, &l_bChecked, &l_bEvaluated));
    EXPECT_TRUE(l_bChecked);
    EXPECT_FALSE(l_bEvaluated);
  }
  // The smallest int modulo -1 is 0, not a trap.
  EXPECT_EQ("0:1", Run({"(0-2147483647-1)%(0-1)", "", 1, false, ""}));
}

}  // namespace
