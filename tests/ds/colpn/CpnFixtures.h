// Colour sets and a registry linked to containers of the test's own, for the tests of the
// coloured declarations without a declaration loader.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kr_core/KR_UserServices.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

namespace cpn_test {

// Owns the colour sets and the declaration containers, and a registry linked to them.
class Declarations {
 public:
  Declarations() {
    m_cRegistry.m_pvColorSets = &m_vSets;
    m_cRegistry.m_pmVariables = &m_mVariables;
    m_cRegistry.m_pmConstants = &m_mConstants;
    m_cRegistry.m_pmFunctions = &m_mFunctions;
  }
  // A basic set with these colours.
  KR_CPN_ColorSet* Basic(const wxString& p_sName, KR_CPN_DATATYPE p_eType,
                         const std::vector<wxString>& p_vColors) {
    KR_CPN_ColorSet* l_pcSet = Add(p_sName, p_eType);
    l_pcSet->m_vColors = p_vColors;
    return l_pcSet;
  }
  // A product or union of the named sets, in this order; its colours are not generated.
  KR_CPN_ColorSet* Compound(const wxString& p_sName, KR_CPN_DATATYPE p_eType,
                            const std::vector<wxString>& p_vComponents) {
    KR_CPN_ColorSet* l_pcSet = Add(p_sName, p_eType);
    for (const wxString& l_rsName : p_vComponents) {
      l_pcSet->m_vComponentNames.push_back(l_rsName);
      l_pcSet->m_mComponents[l_rsName] = m_cRegistry.LookupColorSet(l_rsName);
    }
    return l_pcSet;
  }
  KR_CPN_Variable_Constant& Variable(const wxString& p_sName, const wxString& p_sSet,
                                     KR_CPN_DATATYPE p_eType) {
    KR_CPN_Variable_Constant& l_rcVariable = m_mVariables[p_sName];
    l_rcVariable.m_sColorSet = p_sSet;
    l_rcVariable.m_DataType = p_eType;
    return l_rcVariable;
  }
  void IntConstant(const wxString& p_sName, int32_t p_nValue, const wxString& p_sSet = wxString(),
                   KR_CPN_DATATYPE p_eType = CPN_INTEGER) {
    KR_CPN_Variable_Constant& l_rcConstant = m_mConstants[p_sName];
    l_rcConstant.m_DataType = p_eType;
    l_rcConstant.m_sColorSet = p_sSet;
    l_rcConstant.m_nIntValue = p_nValue;
  }
  KR_CPN_ColorSetClass& Registry() { return m_cRegistry; }
  KR_CPN_FunctionMap& Functions() { return m_mFunctions; }
  KR_CPN_VariableMap& Variables() { return m_mVariables; }

 private:
  KR_CPN_ColorSet* Add(const wxString& p_sName, KR_CPN_DATATYPE p_eType) {
    m_vOwned.push_back(std::make_unique<KR_CPN_ColorSet>());
    KR_CPN_ColorSet* l_pcSet = m_vOwned.back().get();
    l_pcSet->m_sName = p_sName;
    l_pcSet->m_DataType = p_eType;
    m_vSets.push_back(l_pcSet);
    return l_pcSet;
  }
  std::vector<std::unique_ptr<KR_CPN_ColorSet>> m_vOwned;
  KR_CPN_ColorSetList m_vSets;
  KR_CPN_VariableMap m_mVariables;
  KR_CPN_VariableMap m_mConstants;
  KR_CPN_FunctionMap m_mFunctions;
  KR_CPN_ColorSetClass m_cRegistry;
};

// Answers the graph of the test's net as the current document's, and shows message boxes
// through the services it replaced.
class NetServices : public KR_UserServices {
 public:
  explicit NetServices(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {
    m_pcPrevious = KR_UserServices::Install(this);
  }
  ~NetServices() override { KR_UserServices::Install(m_pcPrevious); }
  KR_DS_Graph* GetDocumentGraph(KR_MDI_Doc*) override { return m_pcGraph; }
  int MessageBox(const wxString& p_sText, const wxString& p_sCaption, long p_nStyle,
                 wxWindow* p_pcParent, int p_nX, int p_nY) override {
    return m_pcPrevious
               ? m_pcPrevious->MessageBox(p_sText, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY)
               : wxOK;
  }

 private:
  KR_DS_Graph* m_pcGraph;
  KR_UserServices* m_pcPrevious = nullptr;
};

// The texts joined by ",", for compact expectations.
inline std::string Joined(const std::vector<wxString>& p_vTexts) {
  std::string l_s;
  for (size_t l_n = 0; l_n < p_vTexts.size(); ++l_n)
    l_s += (l_n ? "," : "") + p_vTexts[l_n].utf8_string();
  return l_s;
}

// The report texts of a recorder joined by " | ", emptying it.
inline std::string Reports(KR_CPN_ErrorSink::Recorder& p_rcRecorder) {
  std::string l_s;
  for (const KR_CPN_Report& l_rcReport : p_rcRecorder.Take())
    l_s += (l_s.empty() ? "" : " | ") + l_rcReport.m_sText.utf8_string();
  return l_s;
}

}  // namespace cpn_test
