// A fuzz target over the parsers of colour-set definition texts, function parameter lists and
// declaration names, with the tuple and call-argument helpers of colour sets and the registry,
// and colour sets built from parsed definitions with a place holding their colours.
// The first byte chooses the parser, the rest is the text (UTF-8, or byte by byte when it is
// not). Every text must give a result or a report, never a crash, a hang or an oversized set;
// what a parser accepts must keep the promises its callers rely on.
#include <wx/arrstr.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_PlaceMultiSet.h"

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

// Colour sets made from "int definition|string definition|colour|colour": products, unions
// and their nesting, stepping, marking predicates, tuple types and a place holding the colours.
void Sets(KR_CPN_ColorProcessing& p_rcParser, const wxString& p_sText) {
  const wxArrayString l_asParts = wxSplit(p_sText, wxT('|'), wxT('\0'));
  const auto l_fPart = [&](size_t p_n) {
    return p_n < l_asParts.size() ? l_asParts[p_n] : wxString();
  };
  KR_CPN_ColorSet l_cI, l_cE, l_cP, l_cQ, l_cU, l_cW;
  std::vector<uint32_t> l_vValues;
  if (!p_rcParser.ProcessingInt(wxT("I"), l_fPart(0), l_vValues, l_cI.m_bSuccessive)) return;
  if (!p_rcParser.ProcessingString(wxT("E"), l_fPart(1), l_cE.m_vColors.Edit())) return;
  for (uint32_t l_nValue : l_vValues)
    l_cI.m_vColors.push_back(wxString::Format(wxT("%u"), l_nValue));
  const auto l_fMake = [](KR_CPN_ColorSet& p_rcSet, const wxString& p_sName,
                          KR_CPN_DATATYPE p_eType, std::vector<KR_CPN_ColorSet*> p_vComponents) {
    p_rcSet.m_sName = p_sName;
    p_rcSet.m_DataType = p_eType;
    for (KR_CPN_ColorSet* l_pcComponent : p_vComponents) {
      p_rcSet.m_vComponentNames.push_back(l_pcComponent->m_sName);
      p_rcSet.m_mComponents[l_pcComponent->m_sName] = l_pcComponent;
    }
  };
  l_fMake(l_cI, wxT("I"), CPN_INTEGER, {});
  l_fMake(l_cE, wxT("E"), CPN_ENUM, {});
  l_fMake(l_cP, wxT("P"), CPN_PRODUCT, {&l_cI, &l_cE});
  l_fMake(l_cQ, wxT("Q"), CPN_PRODUCT, {&l_cP, &l_cE, &l_cI});
  l_fMake(l_cU, wxT("U"), CPN_UNION, {&l_cI, &l_cE});
  l_fMake(l_cW, wxT("W"), CPN_UNION, {&l_cU, &l_cP});
  const bool l_bP = l_cP.GenerateProduct();
  const bool l_bQ = l_cQ.GenerateProduct();
  const bool l_bU = l_cU.GenerateUnionValues();
  const bool l_bW = l_cW.GenerateUnionValues();
  const std::map<wxString, wxString> l_mBinding{{wxT("I"), l_fPart(2)}};
  for (KR_CPN_ColorSet* l_pcSet : {&l_cI, &l_cE, &l_cP, &l_cQ, &l_cU, &l_cW}) {
    Require(l_pcSet->m_vColors.size() <= KR_CPN_ColorSet::MAX_COLORS);
    for (const wxString& l_rsStep :
         {l_pcSet->Successor(l_fPart(3)), l_pcSet->Predecessor(l_fPart(3))})
      Require(l_rsStep.IsEmpty() ? !l_pcSet->IsColor(l_fPart(3)) || l_pcSet->IsColor(wxString())
                                 : l_pcSet->IsColor(l_rsStep));
    for (const wxString& l_rsColor : l_pcSet->GetColorsForMarkingPredicat(l_mBinding))
      Require(l_pcSet->IsColor(l_rsColor));
    l_pcSet->CheckProductSyntax(l_fPart(3), wxT("fuzz"));
  }
  Require(!l_bP || l_cP.m_vColors.size() == l_cI.m_vColors.size() * l_cE.m_vColors.size());
  Require(!l_bU || l_cU.m_vColors.size() == l_cI.m_vColors.size() + l_cE.m_vColors.size());
  Require(l_bQ || !l_bP || l_cQ.m_vColors.empty());
  Require(l_bW || l_cW.m_vColors.empty());
  l_cW.GetUnionDataType();
  l_cW.GetUnionDataType(l_fPart(2));
  l_cW.IsUnionComponent(l_fPart(2));
  l_cQ.IsVariableofColorSet(l_fPart(2));

  // A place holding some tuples: what the standard test admits, the removal takes.
  KR_CPN_PlaceMultiSet l_cPlace;
  KR_CPN_MultiSetMap l_mDemand;
  for (size_t l_n = 0; l_n < l_cP.m_vColors.size() && l_n < 64; ++l_n) {
    const int l_nCount = static_cast<int>(l_n % 5) - 1;
    l_cPlace.AddMultiSet(l_cP.m_vColors[l_n], l_nCount + 2);
    l_mDemand[l_cP.m_vColors[l_n]] = l_nCount;
  }
  l_cPlace.EqualArcTest(l_mDemand);
  l_cPlace.InhibitorArcTest(l_mDemand);
  if (l_cPlace.IsMarking(l_mDemand)) {
    l_cPlace.RemoveMultiSet(l_mDemand);
    for (const auto& l_rcEntry : l_cPlace.GetMultiSetMap()) Require(l_rcEntry.second > 0);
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
  switch (p_pData[0] % 18) {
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
    case 17:
      Sets(l_cParser, l_sText);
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
