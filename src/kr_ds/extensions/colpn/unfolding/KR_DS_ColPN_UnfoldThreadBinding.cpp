// The worker's bindings: the guard with its "unique" mark, the enumeration of all colour
// combinations, the completion of constraint-search solutions, the evaluation of every
// expression under one binding and the guard test, and the search that binds a large
// transition's variables from its read-only places.

#include <algorithm>
#include <list>
#include <mutex>
#include <set>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_ArcSemantics.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"
#include "zelk/unfolding/UnfoldingBound.h"

bool KR_DS_ColPN_UnfoldThread::CollectGuard() {
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_pcCurTrans->GetAttribute(KR_DS_CPN_GUARDLIST));
  if (!l_pcTable) {
    KR_CPN_LOGERROR(wxT("The transition '") + m_sTransName + wxT("' has no guard table."));
    return false;
  }
  KR_CPN_Expression l_cGuard;
  l_cGuard.m_eExprType = KR_CPN_EXPR_GUARD;
  wxString l_sGuard =
      l_pcTable->GetRowCount() > 0 && l_pcTable->GetColCount() > 1 ? l_pcTable->GetCell(0, 1) : wxString();
  // "[unique]" anywhere before the first "]" marks the transition; the guard is what follows.
  const int l_nClose = l_sGuard.Find(wxT(']'));
  const wxString l_sHead = l_nClose == wxNOT_FOUND ? l_sGuard : l_sGuard.Left(static_cast<size_t>(l_nClose));
  const int l_nOpen = l_sHead.Find(wxT('['));
  wxString l_sMark = l_nOpen == wxNOT_FOUND ? wxString() : l_sHead.Mid(static_cast<size_t>(l_nOpen) + 1);
  l_sMark.Replace(wxT(" "), wxString());
  if (l_sMark == wxT("unique")) {
    m_bUnique = true;
    l_sGuard = l_sGuard.Mid(static_cast<size_t>(l_nClose) + 1);
  }
  if (l_sGuard.IsEmpty()) l_sGuard = wxT("true");
  l_cGuard.m_sExpression = l_sGuard;
  l_cGuard.m_sPosition = m_sTransName;
  m_vExpressions.push_back(l_cGuard);
  return true;
}

bool KR_DS_ColPN_UnfoldThread::ProcessVariableTransition() { return DynamicBinding(0); }

bool KR_DS_ColPN_UnfoldThread::DynamicBinding(int p_nIndex) {
  // The first variable changes slowest, so that the instance keys come in their order.
  if (p_nIndex >= static_cast<int>(m_vVariables.size())) return DynamicParse();
  const KR_CPN_Var_Color& l_rVariable = m_vVariables[static_cast<size_t>(p_nIndex)];
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
  if (!l_pcSet) return false;
  wxString& l_rsBound = m_mBinding[l_rVariable.m_sVariable];
  for (const wxString& l_rsColor : l_pcSet->m_vColors) {
    l_rsBound = l_rsColor;
    if (!m_cColorSetClass.SetVariableValue(l_rVariable.m_sVariable, l_rsColor)) return false;
    if (!DynamicBinding(p_nIndex + 1)) return false;
  }
  return true;
}

void KR_DS_ColPN_UnfoldThread::BindingText(const std::map<wxString, wxString>& p_mBinding, wxString& p_rsText) {
  p_rsText.clear();
  for (const auto& l_rEntry : p_mBinding) {
    if (!p_rsText.empty()) p_rsText += wxT('_');
    p_rsText += l_rEntry.second;
  }
}

void KR_DS_ColPN_UnfoldThread::InstanceKey(const std::map<wxString, wxString>& p_mBinding, wxString& p_rsKey) const {
  p_rsKey.clear();
  const bool l_bOwn = &p_mBinding == &m_mBinding && m_vpKeyValues.size() == m_vVariables.size();
  for (size_t l_n = 0; l_n < m_vVariables.size(); ++l_n) {
    if (l_n) p_rsKey += wxT('_');
    if (l_bOwn) {
      p_rsKey += *m_vpKeyValues[l_n];
      continue;
    }
    const auto l_it = p_mBinding.find(m_vVariables[l_n].m_sVariable);
    if (l_it != p_mBinding.end()) p_rsKey += l_it->second;
  }
}

bool KR_DS_ColPN_UnfoldThread::DynamicParse() {
  // Each variable's value was set where it was chosen.
  return ProcessBinding(m_mBinding);
}

bool KR_DS_ColPN_UnfoldThread::ProcessOneBinding(const std::map<wxString, wxString>& p_mBinding) {
  return ProcessBinding(p_mBinding);
}

bool KR_DS_ColPN_UnfoldThread::GoOn(uint64_t p_nUnits) {
  if (!KR_DS_ColPN_Unfolding::ThreadPace().Due(p_nUnits) || !m_pcUnfolding || !m_pcUnfolding->Aborted()) return true;
  KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
  return false;
}

bool KR_DS_ColPN_UnfoldThread::ProcessBinding(const std::map<wxString, wxString>& p_mBinding) {
  // A transition may have millions of bindings: Abort is looked at before each of them.
  KR_DS_ColPN_Unfolding::CountWork(1);
  if (m_pcUnfolding && m_pcUnfolding->Aborted()) {
    KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
    return false;
  }
  if (!Parsing()) return false;
  if (!MakesInstance()) return true;
  BindingText(p_mBinding, m_sBindingText);
  InstanceKey(p_mBinding, m_sInstanceKey);
  return ProcessTransition();
}

bool KR_DS_ColPN_UnfoldThread::Binding(std::vector<KR_CPN_Var_Color>& p_rvFreeVariables,
                                                  std::vector<std::vector<wxString>>& p_rvTable) {
  for (const KR_CPN_Var_Color& l_rVariable : m_vVariables) {
    bool l_bGuard = false;
    for (const KR_CPN_Var_Color& l_rGuard : m_vGuardVariables) l_bGuard = l_bGuard || l_rGuard.m_sVariable == l_rVariable.m_sVariable;
    if (!l_bGuard) p_rvFreeVariables.push_back(l_rVariable);
  }
  if (p_rvFreeVariables.empty()) return true;
  std::vector<const std::vector<wxString>*> l_vColors;
  size_t l_nRows = 1;
  for (const KR_CPN_Var_Color& l_rVariable : p_rvFreeVariables) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
    if (!l_pcSet) return false;
    l_vColors.push_back(&l_pcSet->m_vColors.Texts());
    l_nRows *= l_pcSet->m_vColors.size();
  }
  p_rvTable.assign(l_nRows, std::vector<wxString>(p_rvFreeVariables.size()));
  // The first variable changes slowest, the last fastest.
  for (size_t l_nColumn = 0; l_nColumn < l_vColors.size(); ++l_nColumn) {
    size_t l_nRepeat = 1;
    for (size_t l_n = l_nColumn + 1; l_n < l_vColors.size(); ++l_n) l_nRepeat *= l_vColors[l_n]->size();
    const std::vector<wxString>& l_rvColors = *l_vColors[l_nColumn];
    for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
      if (!GoOn()) return false;
      p_rvTable[l_nRow][l_nColumn] = l_rvColors[(l_nRow / l_nRepeat) % l_rvColors.size()];
    }
  }
  return true;
}

bool KR_DS_ColPN_UnfoldThread::Binding(std::map<wxString, unsigned>& p_rmColumns,
                                                  std::vector<std::vector<wxString>>& p_rvTable) {
  std::vector<KR_CPN_Var_Color> l_vVariables;
  for (const KR_CPN_Expression& l_rcExpr : m_vExpressions)
    for (const KR_CPN_Var_Color& l_rVariable : l_rcExpr.m_vVariables)
      if (!p_rmColumns.count(l_rVariable.m_sVariable)) {
        p_rmColumns[l_rVariable.m_sVariable] = static_cast<unsigned>(l_vVariables.size());
        l_vVariables.push_back(l_rVariable);
      }
  p_rvTable.clear();
  for (size_t l_nColumn = 0; l_nColumn < l_vVariables.size(); ++l_nColumn) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_vVariables[l_nColumn].m_sColorSet);
    if (!l_pcSet) return false;
    // A set without colours leaves no row.
    if (l_pcSet->m_vColors.empty()) {
      p_rvTable.clear();
      return true;
    }
    std::vector<std::vector<wxString>> l_vNext;
    if (l_nColumn == 0) {
      for (const wxString& l_rsColor : l_pcSet->m_vColors) {
        if (!GoOn()) return false;
        l_vNext.push_back({l_rsColor});
      }
    } else {
      for (const std::vector<wxString>& l_rvRow : p_rvTable)
        for (const wxString& l_rsColor : l_pcSet->m_vColors) {
          if (!GoOn()) return false;
          l_vNext.push_back(l_rvRow);
          l_vNext.back().push_back(l_rsColor);
        }
    }
    p_rvTable.swap(l_vNext);
  }
  return true;
}

namespace {

// What an arc's value of a colour outside its place's set means for the binding. No instance
// of the place holds it: a token the binding takes or needs is never there, so the binding can
// never fire; a token given there would be lost.
enum class Outside { Ignored, Unheld, Refused };

// Whether the input arc holds tokens the binding takes or needs.
bool HoldsTokens(const KR_CPN_Expression& p_rcExpr) { return KR_DS_ArcBindsTokens(p_rcExpr.m_sEdgeClass); }

Outside ValueOutside(const KR_CPN_Expression& p_rcExpr, const KR_CPN_EvaluatedSingleValue& p_rcValue) {
  const bool l_bDiscrete = p_rcExpr.m_sPlaceNodeClass == KR_DS_DISCRETE_PLACE;
  const double l_dCount = l_bDiscrete ? double(p_rcValue.m_Multiplicity) : p_rcValue.m_DoubleMultiplicity;
  if (!p_rcValue.m_bMarkingDependent && l_dCount == 0.0) return Outside::Ignored;
  if (p_rcExpr.m_eExprType == KR_CPN_EXPR_OUTPUT_ARC) return Outside::Refused;
  if (!HoldsTokens(p_rcExpr)) return Outside::Ignored;
  // A weight read from the marking asks for tokens only where it is not 0, which no arc of
  // the unfolded net can say.
  if (p_rcValue.m_bMarkingDependent) return Outside::Refused;
  return l_dCount > 0 ? Outside::Unheld : Outside::Ignored;
}

}  // namespace

wxString KR_DS_ColPN_UnfoldThread::OutsideText(const wxString& p_sTransition, const wxString& p_sPlace,
                                              const wxString& p_sInscription, const wxString& p_sValue,
                                              const wxString& p_sColorSet) {
  return wxString::FromUTF8(zelkmc::unfolding::outsideText("The", p_sTransition.utf8_string(), p_sPlace.utf8_string(),
                                                           p_sInscription.utf8_string(), p_sValue.utf8_string(),
                                                           p_sColorSet.utf8_string()));
}

bool KR_DS_ColPN_UnfoldThread::Parsing() {
  bool l_bGuardKnown = false;
  m_bUnheld = false;
  // The input arcs that hold tokens, and whether any of them takes or tests a token under the
  // binding. A binding of the transition's variables under which those arcs name no token at
  // all is no binding the coloured game fires: it makes no instance either, whatever an
  // inhibitor or reset arc names.
  size_t l_nInputs = 0;
  bool l_bNamesTokens = false, l_bInputsJudged = false;
  auto l_fJudgeInputs = [&]() {
    l_bInputsJudged = true;
    m_bUnheld = l_nInputs > 0 && !l_bNamesTokens && !m_vVariables.empty();
    return m_bUnheld;
  };
  for (KR_CPN_Expression& l_rcExpr : m_vExpressions) {
    if (m_bCSPBinding && l_rcExpr.m_eExprType == KR_CPN_EXPR_GUARD) continue;
    // The guard comes first: a binding it refuses needs none of the other expressions.
    if (l_rcExpr.m_eExprType != KR_CPN_EXPR_GUARD && !l_bGuardKnown) {
      if (!EvaluateGuard()) return true;
      l_bGuardKnown = true;
    }
    // Inputs come before outputs: an output's values are judged once the inputs are held.
    if (l_rcExpr.m_eExprType != KR_CPN_EXPR_GUARD && l_rcExpr.m_eExprType != KR_CPN_EXPR_INPUT_ARC &&
        !l_bInputsJudged && l_fJudgeInputs())
      return true;
    // The values are copied into the records of the last binding, which keep their storage.
    std::vector<KR_CPN_EvaluatedSingleValue>& l_rvInto = l_rcExpr.m_vEvalValues;
    KR_CPN_ParseNode* l_pcRoot = l_rcExpr.m_pcParseContext ? l_rcExpr.m_pcParseContext->First() : nullptr;
    if (!l_rcExpr.m_pcParseContext || (l_pcRoot && !l_pcRoot->Evaluate())) {
      l_rvInto.clear();
      l_rcExpr.m_vpColors.clear();
      return false;
    }
    static const std::vector<KR_CPN_EvaluatedSingleValue> s_vNone;
    const std::vector<KR_CPN_EvaluatedSingleValue>& l_rvValues = l_pcRoot ? l_pcRoot->Results() : s_vNone;
    if (l_pcRoot && l_pcRoot->TookMoreThanThere() && m_pcUnfolding && l_rcExpr.m_eExprType <= KR_CPN_EXPR_OUTPUT_ARC)
      m_pcUnfolding->NoteShortDifference(
          l_rcExpr.m_pcEdge, wxT("the inscription ") + l_rcExpr.m_sExpression + wxT(" of the arc between place ") +
                                 l_rcExpr.m_sPlaceName + wxT(" and transition ") +
                                 (l_rcExpr.m_pcTransNode ? kr_formula::NameOf(l_rcExpr.m_pcTransNode) : wxString()) +
                                 wxT(" takes more tokens of a colour than it has: that difference leaves none of the colour"));
    if (l_rcExpr.m_eExprType == KR_CPN_EXPR_GUARD || l_rcExpr.m_eExprType == KR_CPN_EXPR_RATE_ROW) {
      l_rvInto = l_rvValues;
      continue;
    }
    if (!l_rcExpr.m_pcValueSet) {
      const wxString l_sSet = l_rcExpr.m_sExpression.Contains(wxT("val("))
                                  ? l_rcExpr.m_pcParseContext->GetHighLevelNodeColorSet()
                                  : l_rcExpr.m_sColorSetName;
      l_rcExpr.m_pcValueSet = m_cColorSetClass.LookupColorSet(l_sSet);
      if (!l_rcExpr.m_pcValueSet) {
        l_rvInto.clear();
        l_rcExpr.m_vpColors.clear();
        return false;
      }
    }
    // An arc's values come with the worker's shared texts of their colours. A value mostly has
    // the colour of the value in its place under the last binding, which belongs to the set.
    const bool l_bArc = l_rcExpr.m_eExprType <= KR_CPN_EXPR_OUTPUT_ARC;
    std::vector<const KR_CountedText*>& l_rvColors = l_rcExpr.m_vpColors;
    size_t l_nKept = 0;
    const bool l_bHolds = l_rcExpr.m_eExprType == KR_CPN_EXPR_INPUT_ARC && HoldsTokens(l_rcExpr);
    if (l_bHolds) ++l_nInputs;
    for (const KR_CPN_EvaluatedSingleValue& l_rcValue : l_rvValues) {
      if (!l_rcValue.m_bPredicate) continue;
      if (l_bHolds)
        l_bNamesTokens = l_bNamesTokens || l_rcValue.m_bMarkingDependent ||
                         (l_rcExpr.m_sPlaceNodeClass == KR_DS_DISCRETE_PLACE ? l_rcValue.m_Multiplicity != 0
                                                                            : l_rcValue.m_DoubleMultiplicity != 0.0);
      const KR_CountedText* l_pcColor = nullptr;
      if (!l_bArc) {
        if (!IsColorOf(*l_rcExpr.m_pcValueSet, l_rcValue.m_ColorValue)) continue;
      } else if (l_nKept < l_rvColors.size() && l_rvColors[l_nKept]->Get() == l_rcValue.m_ColorValue) {
        l_pcColor = l_rvColors[l_nKept];
      } else {
        l_pcColor = SharedColorOf(*l_rcExpr.m_pcValueSet, l_rcValue.m_ColorValue);
        if (!l_pcColor) {
          const Outside l_eOutside = ValueOutside(l_rcExpr, l_rcValue);
          if (l_eOutside == Outside::Unheld) {
            m_bUnheld = true;
            return true;
          }
          if (l_eOutside == Outside::Refused) {
            KR_CPN_LOGERROR(OutsideText(m_sTransName, l_rcExpr.m_sPlaceName, l_rcExpr.m_sExpression,
                                        l_rcValue.m_ColorValue, l_rcExpr.m_pcValueSet->m_sName));
            return false;
          }
          continue;
        }
      }
      if (l_nKept < l_rvInto.size())
        l_rvInto[l_nKept] = l_rcValue;
      else
        l_rvInto.push_back(l_rcValue);
      if (l_bArc && l_nKept < l_rvColors.size())
        l_rvColors[l_nKept] = l_pcColor;
      else if (l_bArc)
        l_rvColors.push_back(l_pcColor);
      ++l_nKept;
    }
    l_rvInto.resize(l_nKept);
    if (l_bArc) l_rvColors.resize(l_nKept);
  }
  if (l_bGuardKnown && !l_bInputsJudged) l_fJudgeInputs();
  return true;
}

bool KR_DS_ColPN_UnfoldThread::EvaluateGuard() const {
  if (m_bCSPBinding) return true;
  for (const KR_CPN_Expression& l_rcExpr : m_vExpressions)
    if (l_rcExpr.m_eExprType == KR_CPN_EXPR_GUARD)
      // A guard without a value does not hold.
      return !l_rcExpr.m_vEvalValues.empty() && l_rcExpr.m_vEvalValues.front().m_ColorValue == wxT("true");
  return true;
}

// ---- Binding from read-only places ----
//
// A complete unfolding has an instance for every binding whose guard holds, whichever tokens
// the places will ever hold. A transition whose colour combinations exceed the bound cannot be
// enumerated so. Its variables are then bound from the terms of its input arcs over read-only
// places first: such a place's marking never changes, so the colours it ever holds are those of
// its initial marking (in any marking set), and a binding whose term asks such a place for a
// colour it never holds names an instance that can never fire. Only those instances are left
// out; every other binding is enumerated as before and meets the guard. The same is not exact
// for a place whose marking changes (the colours it may come to hold are known only from the
// whole net's behaviour), so no other arc binds anything.

namespace {

typedef std::lock_guard<std::mutex> GraphLock;

}  // namespace

bool KR_DS_ColPN_UnfoldThread::IsReadOnlyPlace(KR_DS_Node* p_pcPlace) {
  const auto l_itKnown = m_mReadOnlyPlaces.find(p_pcPlace);
  if (l_itKnown != m_mReadOnlyPlaces.end()) return l_itKnown->second;
  bool l_bReadOnly = p_pcPlace->GetClassName() == KR_DS_DISCRETE_PLACE;
  // Per transition, the inscriptions of the arcs from the place and of the arcs back to it.
  std::map<KR_Data*, std::pair<std::multiset<wxString>, std::multiset<wxString>>> l_mArcs;
  auto l_fCollect = [&l_bReadOnly, &l_mArcs](const std::list<KR_DS_Edge*>& p_lEdges, bool p_bFromPlace) {
    for (KR_DS_Edge* l_pcEdge : p_lEdges) {
      const wxString l_sClass = l_pcEdge->GetClassName();
      if (l_sClass == KR_DS_READ_EDGE) continue;
      auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcEdge->GetAttribute(KR_DS_CPN_INSCRIPTION));
      if (l_sClass != KR_DS_EDGE || !l_pcTable || l_pcTable->GetRowCount() == 0 || l_pcTable->GetColCount() < 2) {
        l_bReadOnly = false;
        continue;
      }
      auto& l_rArcs = l_mArcs[p_bFromPlace ? l_pcEdge->GetTarget() : l_pcEdge->GetSource()];
      (p_bFromPlace ? l_rArcs.first : l_rArcs.second).insert(KR_CPN_Text::Stripped(l_pcTable->GetCell(0, 1)));
    }
  };
  l_fCollect(*p_pcPlace->GetSourceEdges(), true);
  l_fCollect(*p_pcPlace->GetTargetEdges(), false);
  for (const auto& l_rArcs : l_mArcs) l_bReadOnly = l_bReadOnly && l_rArcs.second.first == l_rArcs.second.second;
  // A place drawn as several nodes of one name has arcs at the others too.
  const wxString l_sName = kr_formula::NameOf(p_pcPlace);
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE) : nullptr)
    for (KR_DS_Node* l_pcOther : *l_pcClass->GetElements())
      l_bReadOnly = l_bReadOnly && (l_pcOther == p_pcPlace || kr_formula::NameOf(l_pcOther) != l_sName);
  m_mReadOnlyPlaces[p_pcPlace] = l_bReadOnly;
  return l_bReadOnly;
}

namespace {

void TermsOfSum(KR_CPN_ParseNode* p_pcNode, std::vector<KR_CPN_ParseNode*>& p_rvTerms) {
  if (!p_pcNode) return;
  if (p_pcNode->Info().m_NodeType != CPN_CNN_NODE) {
    p_rvTerms.push_back(p_pcNode);
    return;
  }
  TermsOfSum(p_pcNode->Left(), p_rvTerms);
  TermsOfSum(p_pcNode->Right(), p_rvTerms);
}

void VariablesOf(const KR_CPN_ParseNode* p_pcNode, std::vector<wxString>& p_rvNames) {
  if (!p_pcNode) return;
  if (p_pcNode->Info().m_NodeType == CPN_VARIABLE_NODE &&
      std::find(p_rvNames.begin(), p_rvNames.end(), p_pcNode->Info().m_Name) == p_rvNames.end())
    p_rvNames.push_back(p_pcNode->Info().m_Name);
  VariablesOf(p_pcNode->Left(), p_rvNames);
  VariablesOf(p_pcNode->Right(), p_rvNames);
}

}  // namespace

bool KR_DS_ColPN_UnfoldThread::CollectTableTerms(std::vector<TableTerm>& p_rvTerms) {
  if (!m_pcUnfolding) return false;
  for (KR_CPN_Expression& l_rcExpr : m_vExpressions) {
    if (l_rcExpr.m_eExprType != KR_CPN_EXPR_INPUT_ARC || l_rcExpr.m_sEdgeClass != KR_DS_EDGE ||
        !l_rcExpr.m_pcParseContext || l_rcExpr.m_sExpression.Contains(wxT("val(")))
      continue;
    {
      GraphLock l_cLock(KR_DS_ColPN_UnfoldingEngine::GraphMutex());
      if (!IsReadOnlyPlace(l_rcExpr.m_pcPlaceNode)) continue;
    }
    const auto l_itPlace = m_pcUnfolding->GetUnfolded().m_mmUnfoldedDiscPlaces.find(l_rcExpr.m_sPlaceName);
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rcExpr.m_sColorSetName);
    if (l_itPlace == m_pcUnfolding->GetUnfolded().m_mmUnfoldedDiscPlaces.end() || !l_pcSet) continue;
    auto l_itMarked = m_mMarkedColors.find(l_rcExpr.m_sPlaceName);
    if (l_itMarked == m_mMarkedColors.end()) {
      l_itMarked = m_mMarkedColors.emplace(l_rcExpr.m_sPlaceName, std::unordered_set<std::wstring>()).first;
      for (const auto& l_rInstance : l_itPlace->second)
        for (int64_t l_nTokens : l_rInstance.second.m_anNetMarkings)
          if (l_nTokens > 0) l_itMarked->second.insert(l_rInstance.first.ToStdWstring());
    }
    std::vector<KR_CPN_ParseNode*> l_vNodes;
    TermsOfSum(l_rcExpr.m_pcParseContext->First(), l_vNodes);
    for (KR_CPN_ParseNode* l_pcNode : l_vNodes) {
      TableTerm l_cTerm;
      l_cTerm.m_pcNode = l_pcNode;
      VariablesOf(l_pcNode, l_cTerm.m_vsVariables);
      l_cTerm.m_pcSet = l_pcSet;
      l_cTerm.m_psMarked = &l_itMarked->second;
      p_rvTerms.push_back(std::move(l_cTerm));
    }
  }
  return !p_rvTerms.empty();
}

bool KR_DS_ColPN_UnfoldThread::TermHeld(TableTerm& p_rcTerm, bool& p_rbHeld) {
  p_rbHeld = true;
  if (!p_rcTerm.m_pcNode->Evaluate()) return false;
  for (const KR_CPN_EvaluatedSingleValue& l_rcValue : p_rcTerm.m_pcNode->Results()) {
    // What makes no arc asks for nothing; a weight read from the marking is not judged here.
    if (!l_rcValue.m_bPredicate || l_rcValue.m_bMarkingDependent || l_rcValue.m_Multiplicity <= 0 ||
        !IsColorOf(*p_rcTerm.m_pcSet, l_rcValue.m_ColorValue))
      continue;
    if (!p_rcTerm.m_psMarked->count(l_rcValue.m_ColorValue.ToStdWstring())) {
      p_rbHeld = false;
      return true;
    }
  }
  return true;
}

bool KR_DS_ColPN_UnfoldThread::SearchBindings(size_t p_nIndex, const std::vector<KR_CPN_Var_Color>& p_rvOrder,
                                                         std::vector<std::vector<TableTerm*>>& p_rvChecks,
                                                         double& p_rnSteps) {
  if (p_nIndex == p_rvOrder.size()) return DynamicParse();
  const KR_CPN_Var_Color& l_rVariable = p_rvOrder[p_nIndex];
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
  if (!l_pcSet) return false;
  for (const wxString& l_rsColor : l_pcSet->m_vColors) {
    if (!GoOn()) return false;
    if (++p_rnSteps > kMaxBindings) {
      // Bound from the tokens of its read-only places, it still has more.
      KR_CPN_LOGERROR(KR_DS_ColPN_Unfolding::TooLarge(zelkmc::unfolding::tooLargeText(
          "try", p_rnSteps, "bindings", KR_DS_ColPN_Unfolding::kBindingsPerInstance,
          KR_DS_ColPN_Unfolding::InstanceBound(),
          zelkmc::unfolding::transitionNode(m_sTransName.utf8_string(), Combinations(), true))));
      return false;
    }
    m_mBinding[l_rVariable.m_sVariable] = l_rsColor;
    if (!m_cColorSetClass.SetVariableValue(l_rVariable.m_sVariable, l_rsColor)) return false;
    bool l_bHeld = true;
    for (TableTerm* l_pcTerm : p_rvChecks[p_nIndex]) {
      if (!TermHeld(*l_pcTerm, l_bHeld)) return false;
      if (!l_bHeld) break;
    }
    if (l_bHeld && !SearchBindings(p_nIndex + 1, p_rvOrder, p_rvChecks, p_rnSteps)) return false;
  }
  return true;
}

bool KR_DS_ColPN_UnfoldThread::BindFromReadOnlyPlaces(bool& p_rbResult) {
  std::vector<TableTerm> l_vTerms;
  if (!CollectTableTerms(l_vTerms)) return false;
  std::map<wxString, const KR_CPN_Var_Color*> l_mVariables;
  std::map<wxString, double> l_mSizes;
  for (const KR_CPN_Var_Color& l_rVariable : m_vVariables) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
    l_mVariables[l_rVariable.m_sVariable] = &l_rVariable;
    l_mSizes[l_rVariable.m_sVariable] = l_pcSet ? double(l_pcSet->m_vColors.size()) : 1.0;
  }
  // The order: again and again the term with the fewest combinations of its unbound variables,
  // those variables smallest set first; then the variables of no such term.
  std::vector<KR_CPN_Var_Color> l_vOrder;
  std::map<wxString, size_t> l_mPosition;
  std::vector<bool> l_vPlaced(l_vTerms.size(), false);
  for (size_t l_nRound = 0; l_nRound < l_vTerms.size(); ++l_nRound) {
    size_t l_nBest = l_vTerms.size();
    double l_nFewest = 0;
    for (size_t l_n = 0; l_n < l_vTerms.size(); ++l_n) {
      if (l_vPlaced[l_n]) continue;
      double l_nCombinations = 1;
      for (const wxString& l_rsName : l_vTerms[l_n].m_vsVariables)
        if (!l_mPosition.count(l_rsName)) l_nCombinations *= l_mSizes[l_rsName];
      if (l_nBest == l_vTerms.size() || l_nCombinations < l_nFewest) {
        l_nBest = l_n;
        l_nFewest = l_nCombinations;
      }
    }
    l_vPlaced[l_nBest] = true;
    std::vector<wxString> l_vNew;
    for (const wxString& l_rsName : l_vTerms[l_nBest].m_vsVariables)
      if (!l_mPosition.count(l_rsName) && l_mVariables.count(l_rsName)) l_vNew.push_back(l_rsName);
    std::stable_sort(l_vNew.begin(), l_vNew.end(),
                     [&l_mSizes](const wxString& p_sA, const wxString& p_sB) { return l_mSizes[p_sA] < l_mSizes[p_sB]; });
    for (const wxString& l_rsName : l_vNew) {
      l_mPosition[l_rsName] = l_vOrder.size();
      l_vOrder.push_back(*l_mVariables[l_rsName]);
    }
  }
  for (const KR_CPN_Var_Color& l_rVariable : m_vVariables)
    if (!l_mPosition.count(l_rVariable.m_sVariable)) {
      l_mPosition[l_rVariable.m_sVariable] = l_vOrder.size();
      l_vOrder.push_back(l_rVariable);
    }
  // Each term is judged once its last variable is bound; a term without variables at once.
  std::vector<std::vector<TableTerm*>> l_vChecks(l_vOrder.size());
  p_rbResult = true;
  for (TableTerm& l_rcTerm : l_vTerms) {
    size_t l_nLast = 0;
    bool l_bKnown = true;
    for (const wxString& l_rsName : l_rcTerm.m_vsVariables) {
      const auto l_it = l_mPosition.find(l_rsName);
      if (l_it == l_mPosition.end()) l_bKnown = false;
      else l_nLast = std::max(l_nLast, l_it->second);
    }
    if (!l_bKnown) continue;
    if (!l_rcTerm.m_vsVariables.empty() || l_vOrder.empty()) {
      if (!l_vOrder.empty()) l_vChecks[l_nLast].push_back(&l_rcTerm);
      continue;
    }
    bool l_bHeld = true;
    if (!TermHeld(l_rcTerm, l_bHeld)) {
      p_rbResult = false;
      return true;
    }
    if (!l_bHeld) return true;
  }
  double l_nSteps = 0;
  p_rbResult = SearchBindings(0, l_vOrder, l_vChecks, l_nSteps);
  return true;
}
