/*
 * Builds small hybrid nets for formula tests by asking the graph's node, edge and metadata classes
 * for new elements and then filling in their attributes. SetUp() must have made the graph before a
 * helper is called. The helpers that make elements report a failure to the running test and can
 * return null.
 */
#include "test_formula_nets.h"

#include "DialogAnswers.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"

namespace formula_test {

// Only lines of error level count; the same text in a warning is passed over.
bool Logged(korvel_test::LogCapture& p_rLog, const std::string& p_sText) {
  for (const auto& l_rLine : p_rLog.Lines())
    if (l_rLine.level == wxLOG_Error && l_rLine.text.find(p_sText) != std::string::npos) return true;
  return false;
}

void HybridNetTest::SetUp() {
  // Discards dialogs recorded earlier, so that a test sees only its own.
  korvel_test::TakeShownDialogs();
  m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
}

KR_DS_Node* HybridNetTest::New(const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  EXPECT_NE(nullptr, l_pcClass) << p_sClass;
  // EXPECT_NE does not stop the function, so a missing class has to be caught here again.
  KR_DS_Node* l_pcNode = l_pcClass ? l_pcClass->NewElement(1) : nullptr;
  if (l_pcNode) l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  return l_pcNode;
}

KR_DS_Edge* HybridNetTest::Connect(const wxString& p_sClass, KR_DS_Node* p_pcSource,
                                   KR_DS_Node* p_pcTarget, const wxString& p_sWeight) {
  KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
  EXPECT_NE(nullptr, l_pcEdge) << p_sClass;
  if (!l_pcEdge) return nullptr;
  EXPECT_NE(nullptr, l_pcEdge->SetNodes(p_pcSource, p_pcTarget));
  // Edge classes without this attribute ignore the weight. Where it exists, a refused text fails
  // the test.
  if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity"))) {
    EXPECT_TRUE(l_pcWeight->SetValueString(p_sWeight, false)) << p_sWeight;
  }
  return l_pcEdge;
}

KR_DS_Metadata* HybridNetTest::Constant(const wxString& p_sName, const wxString& p_sValue) {
  KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  EXPECT_NE(nullptr, l_pcConstant);
  if (!l_pcConstant) return nullptr;
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(wxT("double"), true);
  auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  l_pcValues->SetCell(l_pcValues->GetActiveList(), 1, p_sValue);
  // As the declaration dialogs do: the registry reloads the declarations when next asked.
  if (m_pcGraph->GetFunctionRegistry()) m_pcGraph->GetFunctionRegistry()->invalidate();
  return l_pcConstant;
}

void HybridNetTest::SetRate(KR_DS_Node* p_pcTransition, const wxString& p_sRate) {
  auto* l_pcRates =
      dynamic_cast<KR_DS_ColListAttribute*>(p_pcTransition->GetAttribute(wxT("FunctionList")));
  // A failed assertion leaves only this function; the calling test runs on without the rate.
  ASSERT_NE(nullptr, l_pcRates);
  l_pcRates->SetCell(l_pcRates->GetActiveList(), 1, p_sRate);
}

}  // namespace formula_test
