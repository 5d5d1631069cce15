// What the binding search reads off checked inscriptions: the binding pattern of an arc
// expression, one pattern per "++" operand or per guard comparison, the variables, and
// whether a guard is all ints.
#include "../CpnFixtures.h"
#include "DialogAnswers.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

namespace {

// The map is sorted by variable name, so the text does not depend on where the variables stand in
// the expression.
std::string Variables(const std::map<wxString, wxString>& p_mVariables) {
  std::string l_s;
  for (const auto& l_rEntry : p_mVariables)
    l_s += (l_s.empty() ? "" : ",") + (l_rEntry.first + ":" + l_rEntry.second).utf8_string();
  return l_s;
}

class CpnPatterns : public ::testing::Test {
 protected:
  // Declares everything the expressions use. P is generated after C, whose colours it combines.
  // The function f is entered by hand with its signature only: an int result and one string
  // parameter. That is enough here, because expressions are parsed and checked but never
  // evaluated.
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_cDecl.Basic("C", CPN_INTEGER, {"1", "2", "3", "4", "5"});
    m_cDecl.Basic("S", CPN_STRING, {"\"a\"", "\"b\""});
    m_cDecl.Basic("E", CPN_ENUM, {"red", "green"});
    m_cDecl.Compound("P", CPN_PRODUCT, {"C", "C"})->GenerateProduct();
    for (const char* l_pchName : {"x", "y", "z", "w"}) m_cDecl.Variable(l_pchName, "C", CPN_INTEGER);
    m_cDecl.Variable("s", "S", CPN_STRING);
    m_cDecl.Variable("e", "E", CPN_ENUM);
    m_cDecl.IntConstant("N", 2);
    KR_CPN_Function& l_rFunction = m_cDecl.Functions()["f"];
    l_rFunction.m_sFunctionName = "f";
    l_rFunction.m_DataType = CPN_INTEGER;
    l_rFunction.m_mParameter["b"].m_sColorSet = "S";
    l_rFunction.m_mParameter["b"].m_DataType = CPN_STRING;
  }
  void TearDown() override { korvel_test::TakeShownDialogs(); }

  // Returns a checked context, which is all the callers need; the driver is local to this call.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value, so after a
  // failed parse the test goes on with the context as it is.
  std::shared_ptr<KR_CPN_Parse_Context> Parse(const char* p_pchText, const char* p_pchColorSet) {
    auto l_pcContext = make_CPN_Parse_Context();
    l_pcContext->SetColorSetClass(&m_cDecl.Registry());
    l_pcContext->SetColorSetName(p_pchColorSet);
    l_pcContext->SetErrorPosition("T");
    auto l_pcDriver = make_CPN_Driver(*l_pcContext);
    EXPECT_TRUE(l_pcDriver->parse_string(wxString(p_pchText))) << l_pcDriver->m_sErrorMessage;
    EXPECT_TRUE(l_pcContext->CheckExpression());
    return l_pcContext;
  }

  cpn_test::Declarations m_cDecl;
};

struct PatternCase {
  const char* m_pchText;
  const char* m_pchColorSet;
  const char* m_pchPattern;  // type|count|flag|variables
};

// The type depends on what the expression is made of: x gives 0, (x,y) gives 2, (x,1) gives 3, and
// a constant or a tuple of constants gives 4. Arithmetic such as x+1 or (x,y+1) gives 8. A sum of
// plain variable tuples gives 1 without listing variables, but a constant or a count in one
// operand turns it into 8. The flag is set for a count other than 1, so 1`x reads just like x.
TEST_F(CpnPatterns, ExtractPatternClassifiesTheWholeExpression) {
  const PatternCase l_aCases[] = {
      {"x", "C", "0|1|0|x:C"},
      {"3`x", "C", "0|3|1|x:C"},
      {"1`x", "C", "0|1|0|x:C"},
      {"2", "C", "4|1|0|"},
      {"N", "C", "4|1|0|"},
      {"x+1", "C", "8|1|0|x:C"},
      {"(x,y)", "P", "2|1|0|x:C,y:C"},
      {"(x,1)", "P", "3|1|0|x:C"},
      {"(1,2)", "P", "4|1|0|"},
      {"2`(x,N)", "P", "3|2|1|x:C"},
      {"(x,y+1)", "P", "8|1|0|x:C,y:C"},
      {"(x,y) ++ (y,z)", "P", "1|1|0|"},
      {"(x,y) ++ (y,1)", "P", "8|1|0|x:C,y:C"},
      {"(x,y) ++ 2`(y,z)", "P", "8|1|0|x:C,y:C,z:C"},
      {"[x>1] (x,w)", "P", "8|1|0|w:C,x:C"},
  };
  for (const PatternCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    // The pattern is held by value, since the context returned by Parse may be gone at the end of
    // this statement.
    const KR_CPN_ExpressionPatternInfo l_cPattern = Parse(l_rCase.m_pchText, l_rCase.m_pchColorSet)->ExtractPattern();
    EXPECT_EQ(std::to_string(l_cPattern.m_nPatternType) + "|" + std::to_string(l_cPattern.m_nMultiplicity) + "|" +
                  std::to_string(l_cPattern.m_bMultiplicity) + "|" + Variables(l_cPattern.m_mVariables),
              l_rCase.m_pchPattern);
  }
  EXPECT_EQ(Parse("x", "C")->ExtractPattern().m_sExpression, wxT("x"));
}

// One expected text for the whole list of patterns, so their order and number are checked together
// with their fields.
struct PatternsCase {
  const char* m_pchText;
  const char* m_pchColorSet;
  bool m_bResult;
  const char* m_pchPatterns;  // per record type|count|expression|variable|value|operator|variables, joined by " ; "
};

// Patterns come out last operand first. In a guard, 2 < w gives 7 with the operator as written,
// while N = x is turned round to x with the value 2. Parts that fit no pattern are left out: x <>
// 1, x+1 = y, 1 < 2, an operand with count 0, and a tuple with arithmetic. An "or" at the top
// gives no patterns at all.
TEST_F(CpnPatterns, ExtractPatternNewGivesOnePatternPerOperand) {
  const PatternsCase l_aCases[] = {
      {"x = 1 & y > z & 2 < w", "", false,
       "7|1||w|2|<|w:C ; 6|1||y|z|>|y:C,z:C ; 5|1||x|1|=|x:C"},
      {"x <> 1 & x+1 = y & N = x & 1 = N & 1 < 2 & x >= y", "", false,
       "6|1||x|y|>=|x:C,y:C ; 5|1||2|1|=| ; 5|1||x|2|=|x:C"},
      {"x = 1 | y = 2", "", false, ""},
      {"x ++ 2`y ++ 1 ++ 0`z ++ x+1 ++ N", "C", true,
       "4|1|N|||| ; 4|1|1|||| ; 0|2|y||||y:C ; 0|1|x||||x:C"},
      {"(x,y) ++ 3`(x,1) ++ (1,2) ++ (x,y+1)", "P", true,
       "4|1|(1,2)|||| ; 3|3|(x,1)||||x:C ; 2|1|(x,y)||||x:C,y:C"},
  };
  for (const PatternsCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    std::vector<KR_CPN_ExpressionPatternInfo> l_vPatterns;
    // The result does not tell whether patterns were found: the guards return false and still fill
    // the list, while the arc expressions return true.
    EXPECT_EQ(Parse(l_rCase.m_pchText, l_rCase.m_pchColorSet)->ExtractPatternNew(l_vPatterns), l_rCase.m_bResult);
    std::string l_s;
    for (const KR_CPN_ExpressionPatternInfo& l_rPattern : l_vPatterns)
      l_s += (l_s.empty() ? "" : " ; ") + std::to_string(l_rPattern.m_nPatternType) + "|" +
             std::to_string(l_rPattern.m_nMultiplicity) + "|" +
             (l_rPattern.m_sExpression + "|" + l_rPattern.m_sVariable + "|" + l_rPattern.m_sValue + "|" +
              l_rPattern.m_sOperator + "|")
                 .utf8_string() +
             Variables(l_rPattern.m_mVariables);
    EXPECT_EQ(l_s, l_rCase.m_pchPatterns);
  }
}

// Each variable is listed once, in the order of first appearance, unlike the name order of the
// pattern maps: z, s, x in the second case. One comparison on strings or enums is enough to fail
// the int test, whereas 1 < 2 passes without any variable.
TEST_F(CpnPatterns, VariablesAndTheIntTest) {
  const struct {
    const char* m_pchText;
    const char* m_pchColorSet;
    const char* m_pchVariables;
    bool m_bAllInts;
  } l_aCases[] = {
      {"(x,y) ++ 2`(y,x)", "P", "x:C,y:C", true},
      {"z > N & f(s) = 1 & x < z", "", "z:C,s:S,x:C", true},
      // The call is an int: its string argument is not looked at.
      {"x + f(s) > 2", "", "x:C,s:S", true},
      {"x > 1 & e = red", "", "x:C,e:E", false},
      {"s = s", "", "s:S", false},
      {"1 < 2", "", "", true},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    auto l_pcContext = Parse(l_rCase.m_pchText, l_rCase.m_pchColorSet);
    std::string l_s;
    for (const KR_CPN_Var_Color& l_rVariable : l_pcContext->GetVariables())
      l_s += (l_s.empty() ? "" : ",") + (l_rVariable.m_sVariable + ":" + l_rVariable.m_sColorSet).utf8_string();
    EXPECT_EQ(l_s, l_rCase.m_pchVariables);
    EXPECT_EQ(l_pcContext->CSPIntTypeTest(), l_rCase.m_bAllInts);
  }
  // Without a tree there is nothing to work on.
  KR_CPN_Parse_Context l_cEmpty;
  // Starts empty and must stay so, because the call on the context without a tree returns false
  // and adds nothing.
  std::vector<KR_CPN_ExpressionPatternInfo> l_vPatterns;
  EXPECT_EQ(l_cEmpty.ExtractPattern().m_nPatternType, CPN_PATTERN_OTHER);
  EXPECT_FALSE(l_cEmpty.ExtractPatternNew(l_vPatterns));
  EXPECT_TRUE(l_vPatterns.empty());
  EXPECT_TRUE(l_cEmpty.GetVariables().empty());
  EXPECT_FALSE(l_cEmpty.CSPIntTypeTest());
}

}  // namespace
