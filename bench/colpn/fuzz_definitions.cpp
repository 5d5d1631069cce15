// A fuzz target over the parsers of colour-set definition texts, function parameter lists and
// declaration names, with the tuple and call-argument helpers of colour sets and the registry.
// The first byte chooses the parser, the rest is the text (UTF-8, or byte by byte when it is
// not). Every text must give a result or a report, never a crash, a hang or an oversized set;
// what a parser accepts must keep the promises its callers rely on.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kr_ds/extensions/colpn/KR_CPN_ColorProcessing.h"

namespace {

void Require(bool p_bHolds) {
  if (!p_bHolds) std::abort();
}

// Declarations the texts may name: an int constant, one of the set "S", one of another kind,
// a negative one; the sets I, E and their product P; a function f(P t, I n).
struct Fixture {
  Fixture() {
    Constant(wxT("N"), CPN_INTEGER, wxString(), 4);
    Constant(wxT("C"), CPN_ENUM, wxT("S"), 2);
    Constant(wxT("D"), CPN_STRING, wxT("X"), 2);
    Constant(wxT("M"), CPN_INTEGER, wxString(), -3);
    m_cI.m_sName = wxT("I");
    m_cI.m_DataType = CPN_INTEGER;
    m_cI.m_vColors = {wxT("1"), wxT("2")};
    m_cE.m_sName = wxT("E");
    m_cE.m_DataType = CPN_ENUM;
    m_cE.m_vColors = {wxT("a"), wxT("b")};
    m_cP.m_sName = wxT("P");
    m_cP.m_DataType = CPN_PRODUCT;
    m_cP.m_vComponentNames = {wxT("I"), wxT("E")};
    m_cP.m_mComponents = {{wxT("I"), &m_cI}, {wxT("E"), &m_cE}};
    m_cP.GenerateProduct();
    m_vSets = {&m_cI, &m_cE, &m_cP};
    KR_CPN_Function& l_rcFunction = m_mFunctions[wxT("f")];
    l_rcFunction.m_mParameter[wxT("t")] = {0, wxT("P"), CPN_PRODUCT};
    l_rcFunction.m_mParameter[wxT("n")] = {1, wxT("I"), CPN_INTEGER};
    m_cRegistry.m_pvColorSets = &m_vSets;
    m_cRegistry.m_pmVariables = &m_mVariables;
    m_cRegistry.m_pmConstants = &m_mConstants;
    m_cRegistry.m_pmFunctions = &m_mFunctions;
  }
  void Constant(const wxString& p_sName, KR_CPN_DATATYPE p_eType, const wxString& p_sSet,
                int32_t p_nValue) {
    KR_CPN_Variable_Constant& l_rcConstant = m_mConstants[p_sName];
    l_rcConstant.m_DataType = p_eType;
    l_rcConstant.m_sColorSet = p_sSet;
    l_rcConstant.m_nIntValue = p_nValue;
  }
  KR_CPN_ColorSet m_cI, m_cE, m_cP;
  KR_CPN_ColorSetList m_vSets;
  KR_CPN_VariableMap m_mVariables, m_mConstants;
  KR_CPN_FunctionMap m_mFunctions;
  KR_CPN_ColorSetClass m_cRegistry;
};

void CheckValues(const std::vector<uint32_t>& p_vValues, bool p_bSorted) {
  Require(p_vValues.size() <= KR_CPN_ColorSet::MAX_COLORS);
  for (size_t l_n = 0; l_n < p_vValues.size(); ++l_n) {
    Require(p_vValues[l_n] <= INT32_MAX);
    if (p_bSorted && l_n > 0) Require(p_vValues[l_n - 1] < p_vValues[l_n]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize) {
  static Fixture s_cFixture;
  if (p_nSize == 0) return 0;
  const char* l_pchText = reinterpret_cast<const char*>(p_pData + 1);
  wxString l_sText = wxString::FromUTF8(l_pchText, p_nSize - 1);
  if (l_sText.IsEmpty() && p_nSize > 1) l_sText = wxString(l_pchText, wxConvISO8859_1, p_nSize - 1);
  const wxString l_sName = wxT("S");

  KR_CPN_ColorProcessing l_cParser;
  l_cParser.SetColorSetClass(&s_cFixture.m_cRegistry);
  std::vector<wxString> l_vTexts;
  std::vector<uint32_t> l_vValues;
  std::map<int32_t, wxString> l_mRanges;
  wxString l_sOne, l_sTwo;
  bool l_bFlag = false;
  int32_t l_nLow = 0;
  switch (p_pData[0] % 17) {
    case 0:
      if (l_cParser.ProcessingInt(l_sName, l_sText, l_vValues, l_bFlag))
        CheckValues(l_vValues, true);
      break;
    case 1:
      if (l_cParser.ProcessingString(l_sName, l_sText, l_vTexts))
        Require(l_vTexts.size() <= KR_CPN_ColorSet::MAX_COLORS);
      break;
    case 2:
      l_cParser.ProcessingEnum(l_sName, l_sText, l_vTexts);
      break;
    case 3:
      if (l_cParser.ProcessingIndex(l_sName, l_sText, l_sOne, l_vValues)) {
        CheckValues(l_vValues, true);
        Require(!l_sOne.IsEmpty());
      }
      break;
    case 4:
      l_cParser.ProcessingComponent(l_sName, l_sText, l_vTexts);
      break;
    case 5:
      l_cParser.ProcessingParameter(l_sName, l_sText, l_vTexts);
      break;
    case 6:
      l_cParser.ProcessingIdentifier(l_sText, l_sOne);
      break;
    case 7:
      if (l_cParser.ProcessingBool(l_sText, l_vTexts)) Require(l_vTexts.size() == 2);
      break;
    case 8:
      l_cParser.DecomposeIntegerDef(l_sText, l_vTexts);
      break;
    case 9:
      l_cParser.DecomposeStringDef(l_sText, l_vTexts);
      break;
    case 10:
      l_cParser.ProcessingInteger(l_sText, l_vTexts, l_mRanges, l_bFlag);
      break;
    case 11:
      if (l_cParser.ProcessingIntegerSubset(l_sText, l_vTexts, l_sOne))
        Require(l_vTexts.size() <= KR_CPN_ColorSet::MAX_COLORS);
      break;
    case 12:
      l_cParser.GetIntegerToken_Comma(l_sText, l_vTexts);
      break;
    case 13:
      l_cParser.GetIntegerToken_Dash(l_sText, l_nLow, l_sOne);
      break;
    case 14:
      l_cParser.GetTokenforString_Comma(l_sText, l_vTexts);
      break;
    case 15:
      l_cParser.GetTokenforString_Dash(l_sText, l_sOne, l_sTwo);
      break;
    default: {
      // Call arguments and tuple texts: "arguments|types".
      const wxString l_sArguments = l_sText.BeforeFirst(wxT('|'));
      const wxString l_sTypes = l_sText.AfterFirst(wxT('|'));
      s_cFixture.m_cRegistry.CheckParaTypeMatch(wxT("f"), l_sArguments, l_sTypes);
      s_cFixture.m_cRegistry.SetParameterValues(wxT("f"), l_sArguments);
      s_cFixture.m_cP.CheckProductSyntax(l_sTypes, wxT("fuzz"));
      for (int l_n = -1; l_n < 4; ++l_n) KR_CPN_ColorSet::GetProductElement(l_sArguments, l_n);
      break;
    }
  }
  return 0;
}
