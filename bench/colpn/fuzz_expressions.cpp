// A fuzz target over the coloured inscription language: every text is parsed, and what parses
// is checked against a fixed set of declarations and evaluated under a fixed binding, once as
// an arc inscription of an enumeration set and once as a guard. Every text must give trees or
// one syntax message; no text may crash, hang or trap in its arithmetic.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

namespace {

void Require(bool p_bHolds) {
  if (!p_bHolds) std::abort();
}

// C int 1..5, E enum {a, b}, S string, P = C x E; variables x of C, e of E; the constant N = 4;
// the function f(int n) = n+1; the coloured place Q with two instances.
struct Fixture {
  Fixture() {
    Set(m_cC, "C", CPN_INTEGER, {"1", "2", "3", "4", "5"});
    Set(m_cE, "E", CPN_ENUM, {"a", "b"});
    Set(m_cS, "S", CPN_STRING, {"\"s\""});
    Set(m_cP, "P", CPN_PRODUCT, {});
    m_cP.m_vComponentNames = {"C", "E"};
    m_cP.m_mComponents = {{"C", &m_cC}, {"E", &m_cE}};
    m_cP.GenerateProduct();
    m_vSets = {&m_cC, &m_cE, &m_cS, &m_cP};
    m_mVariables["x"] = {CPN_INTEGER, "C", 3, "", false};
    m_mVariables["e"] = {CPN_ENUM, "E", 0, "a", false};
    m_mConstants["N"] = {CPN_INTEGER, "", 4, "", false};
    m_cRegistry.m_pvColorSets = &m_vSets;
    m_cRegistry.m_pmVariables = &m_mVariables;
    m_cRegistry.m_pmConstants = &m_mConstants;
    m_cRegistry.m_pmFunctions = &m_mFunctions;
    KR_CPN_Function& l_rFunction = m_mFunctions["f"];
    l_rFunction.m_sFunctionName = "f";
    l_rFunction.m_DataType = CPN_INTEGER;
    l_rFunction.m_mParameter["n"] = {0, "C", CPN_INTEGER};
    l_rFunction.m_pcParseContext = make_CPN_Parse_Context();
    l_rFunction.m_pcDriver = make_CPN_Driver(*l_rFunction.m_pcParseContext);
    l_rFunction.m_pcParseContext->SetColorSetClass(&m_cRegistry);
    l_rFunction.m_pcParseContext->SetFunctionFlag(true);
    l_rFunction.m_pcParseContext->SetFunctionName("f");
    Require(l_rFunction.m_pcDriver->parse_string(std::string("n+1"), "input"));
    Require(l_rFunction.m_pcParseContext->CheckExpression());
  }
  static void Set(KR_CPN_ColorSet& p_rSet, const char* p_pchName, KR_CPN_DATATYPE p_Type,
                  std::vector<wxString> p_vColors) {
    p_rSet.m_sName = p_pchName;
    p_rSet.m_DataType = p_Type;
    p_rSet.m_vColors = std::move(p_vColors);
  }
  KR_CPN_ColorSet m_cC, m_cE, m_cS, m_cP;
  KR_CPN_ColorSetList m_vSets;
  KR_CPN_VariableMap m_mVariables, m_mConstants;
  KR_CPN_FunctionMap m_mFunctions;
  KR_CPN_ColorSetClass m_cRegistry;
  KR_CPN_PlaceNames m_mPlaces = {{"Q", {"Q_1", "Q_2"}}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize) {
  static Fixture s_Fixture;
  const std::string l_sText(reinterpret_cast<const char*>(p_pData), p_nSize);
  for (const char* l_pchColorSet : {"E", ""}) {
    KR_CPN_Parse_Context l_Context;
    l_Context.SetColorSetClass(&s_Fixture.m_cRegistry);
    l_Context.SetColorSetName(l_pchColorSet);
    l_Context.SetErrorPosition("fuzz");
    l_Context.SetPlaceNames(&s_Fixture.m_mPlaces);
    auto l_pcDriver = make_CPN_Driver(l_Context);
    if (!l_pcDriver->parse_string(l_sText, "input")) {
      Require(l_pcDriver->m_sErrorMessage.StartsWith("Line 1 Column "));
      return 0;
    }
    Require(l_pcDriver->m_sErrorMessage.empty());
    if (!l_Context.CheckExpression()) continue;
    std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
    l_Context.EvaluateExpression(l_vValues);
  }
  return 0;
}
