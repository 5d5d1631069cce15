/*
 * Fills a new plain net from a parsed ANDL net, as the overrides the base import calls for
 * declarations, places, transitions and arcs. Functions and constants become metadata elements,
 * markings and rate functions are written into the nodes, and each condition or update of a
 * transition is sorted into one field of a Weights record. The values pass as text and are not
 * evaluated here.
 */
#include "import/andl/KR_ImportANDL.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"

using namespace zelkmc::andl;

// The test relies on the plain net types lying side by side from PN to TPN; a type outside that
// range gives an empty name.
wxString KR_ImportANDL::NetclassOf(int p_nNetType) const {
  return p_nNetType >= PN && p_nNetType <= TPN ? KR_DS_NetclassOfNetModel(p_nNetType) : wxString();
}

void KR_ImportANDL::CreateDeclarations(const Net& p_cNet) {
  if (p_cNet.functions_) CreateFunc(*p_cNet.functions_);
  // Constants without value-set names keep their first value.
  if (p_cNet.constants_) CreateConst(*p_cNet.constants_, p_cNet.valuesets_ ? *p_cNet.valuesets_ : std::vector<std::string>());
  // The registry reads the functions from the net, so it is loaded only after CreateFunc has made
  // their elements.
  if (KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry()) l_pcRegistry->LoadFromNet(m_pcGraph);
  m_cContext.RefreshTrees(m_pcGraph);
}

void KR_ImportANDL::CreateFunc(const std::list<std::shared_ptr<Function>>& p_lFunctions) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION);
  if (!l_pcClass) return;
  for (const auto& l_pcFunction : p_lFunctions) {
    KR_DS_Metadata* l_pcElement = l_pcClass->NewElement(1);
    if (!l_pcElement) continue;
    SetText(l_pcElement, wxT("Name"), KR_Wide(l_pcFunction->name_));
    SetText(l_pcElement, wxT("Parameter"), KR_Wide(l_pcFunction->params_));
    SetText(l_pcElement, wxT("Body"), KR_Wide(l_pcFunction->body_));
  }
}

void KR_ImportANDL::CreateConst(const std::list<std::shared_ptr<Constant>>& p_lConstants,
                                const std::vector<std::string>& p_vValueSets) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (!l_pcClass) return;
  for (const auto& l_pcConstant : p_lConstants) {
    KR_DS_Metadata* l_pcElement = l_pcClass->NewElement(1);
    if (!l_pcElement) continue;
    SetText(l_pcElement, wxT("Name"), KR_Wide(l_pcConstant->name_));
    SetText(l_pcElement, wxT("Group"), l_pcConstant->group_.empty() ? wxString(wxT("all")) : KR_Wide(l_pcConstant->group_));
    SetText(l_pcElement, wxT("Type"), l_pcConstant->type_ == CT_DOUBLE ? wxT("double") : wxT("int"));
    KR_DS_ColListAttribute* l_pcValues = Table(l_pcElement, wxT("ValueList"));
    if (!l_pcValues) continue;
    const std::vector<std::string>& l_vValues = l_pcConstant->values_;
    // With the sets A and B and the values 5 and 7 the table becomes the rows A 5 and B 7. If a
    // constant has two values but there are three sets, the third row gets its name and no value.
    if (p_vValueSets.size() >= 2) {
      l_pcValues->Clear();
      for (size_t l_n = 0; l_n < p_vValueSets.size(); ++l_n) {
        const unsigned l_nRow = l_pcValues->AppendEmptyRow();
        l_pcValues->SetCell(l_nRow, 0u, KR_Wide(p_vValueSets[l_n]));
        // A constant written with one value has it in every set (a constant of a group with
        // one set, written beside the sets of another group).
        if (l_n < l_vValues.size() || l_vValues.size() == 1)
          l_pcValues->SetCell(l_nRow, 1u, KR_Wide(l_vValues[l_vValues.size() == 1 ? 0 : l_n]));
      }
    } else if (!l_vValues.empty()) {
      // With fewer than two sets only the first value is kept, in row 0; the name cell of that row
      // stays as it was.
      if (l_pcValues->GetRowCount() == 0) l_pcValues->AppendEmptyRow();
      l_pcValues->SetCell(0, 1u, KR_Wide(l_vValues.front()));
    }
    l_pcValues->UpdateActiveListColumnPtr();
  }
}

void KR_ImportANDL::FillPlace(KR_DS_Node* p_pcNode, const Place& p_cPlace) {
  SetText(p_pcNode, wxT("Marking"), KR_Wide(p_cPlace.marking_));
}

void KR_ImportANDL::FillTransition(KR_DS_Node* p_pcNode, const Transition& p_cTransition) {
  // Only these net types take a function from the file; for the others the transition is left as
  // it was made. A missing function counts as "1".
  if (m_nNetType != SPN && m_nNetType != GSPN && m_nNetType != XSPN && m_nNetType != CPN && m_nNetType != HPN) return;
  const wxString l_sFunction = p_cTransition.function_.empty() ? wxString(wxT("1")) : KR_Wide(p_cTransition.function_);
  bool l_bPeriodic = false;
  KR_DS_ColListAttribute* l_pcTable = FunctionTable(p_pcNode, l_bPeriodic);
  if (!l_pcTable) return;
  if (l_pcTable->GetRowCount() == 0) l_pcTable->AppendEmptyRow();
  if (l_bPeriodic) WriteSchedule(l_pcTable, 0, l_sFunction);
  else l_pcTable->SetCell(0, 1u, l_sFunction);
}

// Each kind of test has its own field, so that several tests on one place do not overwrite each
// other. False means that the kind has no counterpart among the arcs handled here.
bool KR_ImportANDL::ApplyCondition(Weights& p_rWeights, const Condition& p_cCondition) {
  const wxString l_sValue = KR_Wide(p_cCondition.value_);
  switch (p_cCondition.type_) {
    case COND_BARE: p_rWeights.m_bModifier = true; return true;
    case COND_LESS: p_rWeights.m_sInhibitor = l_sValue; return true;
    case COND_GREATER_EQUAL: p_rWeights.m_sRead = l_sValue; return true;
    // The equal arc, which the ANDL writers write as this test.
    case COND_EQUAL: p_rWeights.m_sEqual = l_sValue; return true;
    default: return false;
  }
}

bool KR_ImportANDL::ApplyUpdate(Weights& p_rWeights, const Update& p_cUpdate) {
  const wxString l_sValue = KR_Wide(p_cUpdate.value_);
  switch (p_cUpdate.type_) {
    case UPD_INCREASE: p_rWeights.m_sPost = l_sValue; return true;
    case UPD_DECREASE: p_rWeights.m_sPre = l_sValue; return true;
    // An assignment is a reset plus an arc that puts the new value back: 0 only resets, 3 resets
    // and adds 3, and after an increase of 2 the added text is "2+3".
    case UPD_ASSIGN:
      p_rWeights.m_bReset = true;
      if (l_sValue != wxT("0"))
        p_rWeights.m_sPost = p_rWeights.m_sPost.IsEmpty() ? l_sValue : p_rWeights.m_sPost + wxT("+") + l_sValue;
      return true;
    default: return false;
  }
}

void KR_ImportANDL::SetEdgeText(KR_DS_Edge* p_pcEdge, const wxString& p_sText) {
  SetText(p_pcEdge, wxT("Multiplicity"), p_sText);
}
