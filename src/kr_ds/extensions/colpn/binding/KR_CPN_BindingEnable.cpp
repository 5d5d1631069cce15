// The enabling test of a coloured transition: its inscriptions parsed and classified, the
// candidate bindings inferred from the tokens of its pre-places (or enumerated over colour
// sets), each candidate evaluated and its arcs tested, duplicates dropped, and one binding
// chosen. The walk over the same bindings one at a time is KR_CPN_BindingWalk.cpp.
#include <algorithm>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/animators/KR_DS_ArcSemantics.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace {

// A null element and an element without a name attribute both give an empty string, so callers can
// join the result to other text unchecked.
wxString NameOf(KR_Data* p_pcElement) {
  auto* l_pcName = p_pcElement ? dynamic_cast<KR_DS_NameAttribute*>(
                                     p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME))
                               : nullptr;
  return l_pcName ? l_pcName->GetValue() : wxString();
}

// Without an edge the class is empty and matches no class name that Parsing compares against.
wxString EdgeClass(const KR_CPN_ParseInput& p_rInput) {
  return p_rInput.m_pcEdge ? p_rInput.m_pcEdge->GetClassName() : wxString();
}

bool IsArc(const KR_CPN_ParseInput& p_rInput) { return p_rInput.m_eExprType != CPN_GUARD_EXPR; }

// Colour to count of the input's values, a later value of a colour replacing an earlier one.
std::map<wxString, int32_t> LastCounts(const KR_CPN_ParseInput& p_rInput) {
  // For 2 of a followed by 3 of a the map holds a = 3, while the demand built in Parsing adds them
  // to 5.
  std::map<wxString, int32_t> l_mCounts;
  for (const KR_CPN_EvaluatedSingleValue& l_rValue : p_rInput.m_ParseResult)
    l_mCounts[l_rValue.m_ColorValue] = l_rValue.m_Multiplicity;
  return l_mCounts;
}

}  // namespace

// Gives a text such as P1->T1, which BuildParserTree sets as the error position of the
// inscription. A null edge gives an empty text, and an end without a name leaves its side empty.
wxString KR_CPN_Binding::GetEdgeName(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge) return wxString();
  return NameOf(p_pcEdge->GetSource()) + wxT("->") + NameOf(p_pcEdge->GetTarget());
}

// BindingInference and ColorKey both ask this, so the arcs whose tokens propose bindings are the
// same arcs whose tokens count as taken.
bool KR_CPN_Binding::BindsFromTokens(const KR_CPN_ParseInput& p_rInput) {
  return p_rInput.m_eExprType == CPN_INPUT_EXPR && KR_DS_ArcBindsTokens(EdgeClass(p_rInput));
}

// Both kinds of coloured place are tried in turn. The pointer leads into the animator's own
// multiset, so it is not the caller's to delete and holds only while the animator does. Null means
// a missing animator or one of another kind.
KR_CPN_PlaceMultiSet* KR_CPN_Binding::Tokens(const KR_CPN_ParseInput& p_rInput) {
  if (auto* l_pcPlace = dynamic_cast<KR_DS_CPN_PlaceAnimator*>(p_rInput.m_pcPlAnimator))
    return &l_pcPlace->GetMultiSet();
  auto* l_pcStPlace = dynamic_cast<KR_DS_ColStPlaceAnimator*>(p_rInput.m_pcPlAnimator);
  return l_pcStPlace ? &l_pcStPlace->GetMultiSet() : nullptr;
}

bool KR_CPN_Binding::Stochastic() const {
  return m_pcGraph && KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic();
}

// Turns the infos into parse inputs in two passes: the first copies them and fails on one whose
// animator holds no coloured tokens, a guard's included; the second parses and classifies each
// text. The declarations must already be in m_cColorSetClass. A false return leaves m_ParseInputs
// partly prepared, so nothing may be evaluated after it.
bool KR_CPN_Binding::BuildParserTree(const std::vector<KR_CPN_ExpressionInfo>& p_rvInfos) {
  m_ParseInputs.clear();
  for (const KR_CPN_ExpressionInfo& l_rInfo : p_rvInfos) {
    KR_CPN_ParseInput l_cInput;
    l_cInput.m_eExprType = l_rInfo.m_eExprType;
    l_cInput.m_sExpression = l_rInfo.m_sExpression;
    l_cInput.m_pcEdge = l_rInfo.m_pcEdge;
    l_cInput.m_pcPlAnimator = l_rInfo.m_pcPlAnimator;
    KR_CPN_PlaceMultiSet* l_pcTokens = Tokens(l_cInput);
    if (!l_pcTokens) return false;
    l_cInput.m_sColorSetName = l_pcTokens->GetColorSetName();
    m_ParseInputs.push_back(l_cInput);
  }
  for (KR_CPN_ParseInput& l_rInput : m_ParseInputs) {
    const bool l_bGuard = l_rInput.m_eExprType == CPN_GUARD_EXPR;
    if (!Diffusion(l_rInput.m_sColorSetName, l_rInput.m_sExpression, m_cColorSetClass)) return false;
    // Every inscription gets a context and driver of its own. They are stored with the input
    // further down, so that Parsing can evaluate the parsed text again for each row without
    // parsing it anew.
    m_pcParseContext = make_CPN_Parse_Context();
    m_pcDriver = make_CPN_Driver(*m_pcParseContext);
    m_pcParseContext->SetErrorPosition(GetEdgeName(l_rInput.m_pcEdge));
    // The context gets the address of the member, not a copy: the values BindRow later sets there
    // are what the evaluation reads. The member must therefore stay in place as long as the inputs
    // are used.
    m_pcParseContext->SetColorSetClass(&m_cColorSetClass);
    m_pcParseContext->SetFunctionFlag(false);
    m_pcParseContext->SetPlaceType(KR_DS_DISCRETE_PLACE);
    // A guard yields true or false and no colour of a place, so it is given no colour set.
    m_pcParseContext->SetColorSetName(l_bGuard ? wxString() : l_rInput.m_sColorSetName);
    // The text is read as UTF-8: a character outside the language is an error at its column.
    if (!m_pcDriver->parse_string(l_rInput.m_sExpression)) {
      KR_CPN_LOGERROR(m_pcDriver->m_sErrorMessage + wxT(" in the expression: ") + l_rInput.m_sExpression);
      return false;
    }
    if (!m_pcParseContext->CheckExpression()) return false;
    const KR_CPN_ExpressionPatternInfo l_cPattern = m_pcParseContext->ExtractPattern();
    l_rInput.m_pcParseContext = m_pcParseContext;
    l_rInput.m_pcDriver = m_pcDriver;
    l_rInput.m_nPatternType =
        l_rInput.m_eExprType == CPN_OUTPUT_EXPR ? int32_t(CPN_PATTERN_OTHER) : l_cPattern.m_nPatternType;
    l_rInput.m_nMultiplicity = l_cPattern.m_nMultiplicity;
    l_rInput.m_bMultiplicity = l_cPattern.m_bMultiplicity;
    l_rInput.m_mVariable2ColorSet = l_cPattern.m_mVariables;
    // An output (of no pattern, whatever its text) and a sum of tuples name variables their
    // text's pattern may leave out: all of them enter the search, where those no input binds
    // take each colour of their sets.
    if (l_rInput.m_nPatternType == CPN_PATTERN_OTHER || l_rInput.m_nPatternType == CPN_PATTERN_TUPLE_UNION)
      for (const KR_CPN_Var_Color& l_rVariable : m_pcParseContext->GetVariables())
        l_rInput.m_mVariable2ColorSet[l_rVariable.m_sVariable] = l_rVariable.m_sColorSet;
    if (l_rInput.m_nPatternType == CPN_PATTERN_TUPLE_UNION) ParseMultiSetTuple(l_rInput.m_sExpression);
  }
  return true;
}

// Tokens are held as text, so a constant in a tuple has to be turned into the same text before
// TupleRows can compare the two.
wxString KR_CPN_Binding::ConstantText(const wxString& p_sName) const {
  // A declared constant stands for its value; any other name is the colour it writes.
  const KR_CPN_VariableMap* l_pmConstants = m_cColorSetClass.m_pmConstants;
  // With no constants the iterator is only a placeholder; the next line tests the map first and
  // never compares it.
  const auto l_it = l_pmConstants ? l_pmConstants->find(p_sName) : KR_CPN_VariableMap::const_iterator();
  if (!l_pmConstants || l_it == l_pmConstants->end()) return p_sName;
  switch (l_it->second.m_DataType) {
    case CPN_INTEGER: return KR_CPN_IntegerText(l_it->second.m_nIntValue);
    case CPN_BOOLEAN: return l_it->second.m_bBoolValue ? wxT("true") : wxT("false");
    default: return l_it->second.m_sStringValue;
  }
}

// Adds one row for each token colour that fits the pattern. With columns x = 0 and y = 1, the
// pattern (x,y) and the token (1,2) give the row 1, 2. A token that does not fit is passed over;
// false is kept for a variable that is not declared or whose colour set is not found, which ends
// the whole inference.
bool KR_CPN_Binding::TupleRows(const wxString& p_sPattern, bool p_bConstants,
                               KR_CPN_PlaceMultiSet& p_rTokens,
                               const std::map<wxString, unsigned>& p_rmIndex,
                               const KR_CPN_BindingRow& p_rTemplate, std::map<wxString, bool>& p_rmBound,
                               std::vector<KR_CPN_BindingRow>& p_rvPartial) {
  KR_CPN_VariableMap* l_pmVariables = m_cColorSetClass.m_pmVariables;
  for (const auto& l_rToken : p_rTokens.GetMultiSetMap()) {
    std::vector<wxString> l_vNames, l_vValues;
    Match(p_sPattern, l_rToken.first, l_vNames, l_vValues);
    // A token with other components than the pattern adds nothing.
    if (l_vNames.size() != l_vValues.size()) continue;
    // The copy has a place for every variable of the transition; only the columns this pattern
    // names are filled.
    KR_CPN_BindingRow l_vRow = p_rTemplate;
    bool l_bFits = true;
    for (size_t l_n = 0; l_bFits && l_n < l_vNames.size(); ++l_n) {
      auto l_itColumn = p_rmIndex.find(l_vNames[l_n]);
      // Only a mixed tuple may hold constants. A name without a column is then compared as text
      // and sets nothing: (x,red) accepts (1,red) and passes over (1,blue).
      if (p_bConstants && l_itColumn == p_rmIndex.end()) {
        l_bFits = ConstantText(l_vNames[l_n]) == l_vValues[l_n];
        continue;
      }
      auto l_itVariable = l_pmVariables ? l_pmVariables->find(l_vNames[l_n]) : KR_CPN_VariableMap::iterator();
      if (!l_pmVariables || l_itVariable == l_pmVariables->end()) return false;
      KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_itVariable->second.m_sColorSet);
      if (!l_pcSet) return false;
      // The value must belong to the variable's own set, which can be narrower than the component
      // of the place's set. Without p_bConstants a name that has no column makes the token unfit.
      l_bFits = l_pcSet->IsColor(l_vValues[l_n]) && l_itColumn != p_rmIndex.end();
      // If a name occurs twice in the pattern the later value stands; Parsing still judges the
      // finished row against the tokens.
      if (l_bFits) l_vRow[l_itColumn->second] = l_vValues[l_n];
    }
    if (!l_bFits) continue;
    // Variables are marked only once a token has fitted as a whole, so a half-matched token binds
    // nothing.
    for (const wxString& l_rsName : l_vNames)
      if (p_rmIndex.count(l_rsName)) p_rmBound[l_rsName] = true;
    p_rvPartial.push_back(l_vRow);
  }
  return true;
}

// Builds the candidate rows, one column per variable, by joining what each input allows. The rows
// are only proposals: counts, guards and the other arcs are left to Parsing. True with an empty
// index means that there are no variables, and the callers then evaluate the inscriptions once;
// false means no binding or a failed lookup.
bool KR_CPN_Binding::BindingInference(std::map<wxString, unsigned>& p_rmIndex,
                                      std::vector<KR_CPN_BindingRow>& p_rvRows) {
  std::map<wxString, unsigned> l_mIndex;
  std::map<wxString, bool> l_mBound;
  for (const KR_CPN_ParseInput& l_rInput : m_ParseInputs)
    for (const auto& l_rEntry : l_rInput.m_mVariable2ColorSet) {
      l_mIndex[l_rEntry.first] = 0;
      l_mBound[l_rEntry.first] = false;
    }
  unsigned l_nColumn = 0;
  // The columns follow the sorted order of the names, so variables y and x get x = 0 and y = 1
  // whichever arc names them first.
  for (auto& l_rEntry : l_mIndex) l_rEntry.second = l_nColumn++;
  // Handed out before the early return, because the callers recognise a transition without
  // variables by the empty index.
  p_rmIndex = l_mIndex;
  if (l_mIndex.empty()) return true;
  const KR_CPN_BindingRow l_vTemplate(l_mIndex.size());
  const auto l_fAllBound = [&]() {
    for (const auto& l_rEntry : l_mBound)
      if (!l_rEntry.second) return false;
    return true;
  };
  // A join that leaves no row ends the search: no binding fits every input.
  const auto l_fJoin = [&](std::vector<KR_CPN_BindingRow>& p_rvPartial) {
    // The partial rows are handed over by move, which is why the loops below clear their vector
    // before filling it again.
    CombineBindings(std::move(p_rvPartial), p_rvRows);
    return !p_rvRows.empty();
  };
  for (const KR_CPN_ParseInput& l_rInput : m_ParseInputs) {
    std::vector<KR_CPN_BindingRow> l_vPartial;
    // Null for guards, outputs and arcs that bind no tokens, which sends them to the enumeration
    // branch below.
    KR_CPN_PlaceMultiSet* l_pcTokens = BindsFromTokens(l_rInput) ? Tokens(l_rInput) : nullptr;
    const int32_t l_nKind = l_rInput.m_nPatternType;
    // The test relies on the order of the pattern values: those up to CPN_PATTERN_CONSTANT are
    // read from tokens. A constant has no branch of its own, so here it only needs a place that is
    // not empty, and its count is tested in Parsing.
    if (l_pcTokens && l_nKind <= CPN_PATTERN_CONSTANT) {
      if (l_pcTokens->IsEmpty()) return false;
      if (l_nKind == CPN_PATTERN_VARIABLE) {
        const wxString& l_rsVariable = l_rInput.m_mVariable2ColorSet.begin()->first;
        KR_CPN_ColorSet* l_pcPlaceSet = m_cColorSetClass.LookupColorSet(l_rInput.m_sColorSetName);
        if (!l_pcPlaceSet) return false;
        // The variable takes only the colours of its own set: a place over a union, or over
        // integers of other bounds, holds others too.
        KR_CPN_ColorSet* l_pcOwnSet = nullptr;
        auto l_it = m_cColorSetClass.m_pmVariables->find(l_rsVariable);
        if (l_it == m_cColorSetClass.m_pmVariables->end()) return false;
        // The own set is looked up only if it differs from the place's set; left null, it means
        // that no token needs filtering.
        if (l_it->second.m_sColorSet != l_pcPlaceSet->m_sName) {
          l_pcOwnSet = m_cColorSetClass.LookupColorSet(l_it->second.m_sColorSet);
          if (!l_pcOwnSet) return false;
        }
        // One row per colour, whatever its count: 3 of a and 1 of b give two rows.
        for (const auto& l_rToken : l_pcTokens->GetMultiSetMap()) {
          if (l_pcOwnSet && !l_pcOwnSet->IsColor(l_rToken.first)) continue;
          l_vPartial.push_back(l_vTemplate);
          l_vPartial.back()[l_mIndex[l_rsVariable]] = l_rToken.first;
        }
        l_mBound[l_rsVariable] = true;
        if (!l_fJoin(l_vPartial)) return false;
      } else if (l_nKind == CPN_PATTERN_TUPLE_UNION || l_nKind == CPN_PATTERN_VARIABLE_TUPLE) {
        std::vector<wxString> l_vTuples(1, l_rInput.m_sExpression);
        if (l_nKind == CPN_PATTERN_TUPLE_UNION) {
          // The split tuples lie in a member shared by all inputs, so this input's text is split
          // again here; otherwise the tuples of the last sum parsed would be used.
          ParseMultiSetTuple(l_rInput.m_sExpression);
          l_vTuples = m_vsMultiSetTuples;
        }
        // Each tuple of a sum is joined on its own, as different tokens may serve them. For the
        // sum of (x,y) and (y,z) over the tokens (1,2) and (2,3), the rows that agree on y leave x
        // = 1, y = 2, z = 3.
        for (const wxString& l_rsTuple : l_vTuples) {
          l_vPartial.clear();
          if (!TupleRows(l_rsTuple, false, *l_pcTokens, l_mIndex, l_vTemplate, l_mBound, l_vPartial))
            return false;
          if (!l_fJoin(l_vPartial)) return false;
        }
      } else if (l_nKind == CPN_PATTERN_MIXED_TUPLE) {
        if (!TupleRows(l_rInput.m_sExpression, true, *l_pcTokens, l_mIndex, l_vTemplate, l_mBound, l_vPartial))
          return false;
        if (!l_fJoin(l_vPartial)) return false;
      }
    } else {
      // An inscription of another form may ask for no token under a binding (a difference,
      // a term's own guard): the enabling test judges it against the tokens, an empty place
      // too.
      for (const auto& l_rEntry : l_rInput.m_mVariable2ColorSet) {
        // A variable already bound from tokens is not spread over its set again. The order of the
        // inputs thus matters for the cost: 5 rows joined with a free variable of 4 colours become
        // 20.
        if (l_mBound[l_rEntry.first]) continue;
        KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rEntry.second);
        if (!l_pcSet) return false;
        l_vPartial.clear();
        for (const wxString& l_rsColor : l_pcSet->m_vColors) {
          l_vPartial.push_back(l_vTemplate);
          l_vPartial.back()[l_mIndex[l_rEntry.first]] = l_rsColor;
        }
        l_mBound[l_rEntry.first] = true;
        if (!l_fJoin(l_vPartial)) return false;
      }
    }
    // Once every variable has a value the remaining inputs can add none. They are not skipped for
    // good, since Parsing evaluates all inputs for each row.
    if (l_fAllBound()) return true;
  }
  return true;
}

// Sorts the rows by the place each colour has in its variable's set, the first variable weighing
// most. For a set listed as red, green, blue the rows blue and red become red, blue, which sorting
// by text would not give.
void KR_CPN_Binding::OrderRows(const std::map<wxString, unsigned>& p_rmIndex,
                               std::vector<KR_CPN_BindingRow>& p_rvRows) {
  if (p_rvRows.size() < 2) return;
  // Per column, in the order of the map (the order of the binding texts), the place in the
  // variable's set of each colour the rows hold.
  std::vector<unsigned> l_vColumns;
  std::vector<KR_CPN_ColorOrder::Places> l_vPlaces;
  for (const auto& l_rEntry : p_rmIndex) {
    l_vColumns.push_back(l_rEntry.second);
    // The reference is good for this pass only, as the next emplace_back may move the vector's
    // elements.
    KR_CPN_ColorOrder::Places& l_rmPlaces = l_vPlaces.emplace_back();
    for (const KR_CPN_BindingRow& l_rRow : p_rvRows)
      if (l_rEntry.second < l_rRow.size()) l_rmPlaces.emplace(l_rRow[l_rEntry.second], KR_CPN_ColorOrder::npos);
    KR_CPN_ColorSet* l_pcSet = nullptr;
    if (m_cColorSetClass.m_pmVariables) {
      auto l_it = m_cColorSetClass.m_pmVariables->find(l_rEntry.first);
      if (l_it != m_cColorSetClass.m_pmVariables->end())
        l_pcSet = m_cColorSetClass.LookupColorSet(l_it->second.m_sColorSet);
    }
    // An order kept by the checker is used if there is one; otherwise the set's own list is
    // searched. With no set found the colours keep npos, compare equal, and leave the decision to
    // the other columns.
    const KR_CPN_ColorOrder* l_pcOrder = l_pcSet && m_pcChecker ? m_pcChecker->ColorOrder(l_pcSet->m_sName) : nullptr;
    if (l_pcOrder)
      l_pcOrder->Locate(l_rmPlaces);
    else if (l_pcSet)
      KR_CPN_ColorOrder::Locate(l_pcSet->m_vColors, l_rmPlaces);
  }
  std::vector<std::pair<std::vector<size_t>, size_t>> l_vKeyed(p_rvRows.size());
  for (size_t l_nRow = 0; l_nRow < p_rvRows.size(); ++l_nRow) {
    l_vKeyed[l_nRow].second = l_nRow;
    for (size_t l_n = 0; l_n < l_vColumns.size(); ++l_n) {
      const unsigned l_nColumn = l_vColumns[l_n];
      // The lookup cannot miss, because the loop above entered every value of this column under
      // the same size test.
      l_vKeyed[l_nRow].first.push_back(l_nColumn < p_rvRows[l_nRow].size()
                                           ? l_vPlaces[l_n].at(p_rvRows[l_nRow][l_nColumn])
                                           : KR_CPN_ColorOrder::npos);
    }
  }
  // Rows with equal keys keep the order in which the inference found them.
  std::stable_sort(l_vKeyed.begin(), l_vKeyed.end(),
                   [](const auto& p_rA, const auto& p_rB) { return p_rA.first < p_rB.first; });
  std::vector<KR_CPN_BindingRow> l_vOrdered;
  l_vOrdered.reserve(p_rvRows.size());
  // Each row number occurs once among the keys, so no row is moved from twice.
  for (const auto& l_rKeyed : l_vKeyed) l_vOrdered.push_back(std::move(p_rvRows[l_rKeyed.second]));
  p_rvRows.swap(l_vOrdered);
}

// Decides whether the transition is enabled under the variable values now set, so BindRow has to
// come first when there are variables. All inscriptions are evaluated before any arc is tested, so
// a false guard ends the test early. The results stay in m_ParseInputs, where GetBinding, ColorKey
// and the copy in Candidates read them.
bool KR_CPN_Binding::Parsing() {
  for (KR_CPN_ParseInput& l_rInput : m_ParseInputs) {
    l_rInput.m_ParseResult.clear();
    if (!l_rInput.m_pcParseContext || !l_rInput.m_pcParseContext->EvaluateExpression(l_rInput.m_ParseResult))
      return false;
    if (l_rInput.m_eExprType == CPN_GUARD_EXPR) {
      // Only the text false refuses; a guard that evaluates to no value lets the binding pass.
      if (!l_rInput.m_ParseResult.empty() && l_rInput.m_ParseResult.front().m_ColorValue == wxT("false"))
        return false;
      continue;
    }
    // A term whose predicate fails stays in the result with count 0, so its colour still appears
    // in the demand of the arc, asking for 0 tokens.
    for (KR_CPN_EvaluatedSingleValue& l_rValue : l_rInput.m_ParseResult)
      if (!l_rValue.m_bPredicate) l_rValue.m_Multiplicity = 0;
  }
  for (KR_CPN_ParseInput& l_rInput : m_ParseInputs) {
    if (l_rInput.m_eExprType == CPN_INPUT_EXPR) {
      // Terms of the same colour add up before the test: 2 of a and 1 of a ask for 3, where
      // testing them singly would accept a place holding 2.
      KR_CPN_MultiSetMap l_mDemand;
      for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_rInput.m_ParseResult)
        l_mDemand[l_rValue.m_ColorValue] += l_rValue.m_Multiplicity;
      KR_CPN_PlaceMultiSet* l_pcTokens = Tokens(l_rInput);
      if (!l_pcTokens) return false;
      const wxString l_sClass = EdgeClass(l_rInput);
      // An edge class without a branch below sets no condition and passes.
      bool l_bPasses = true;
      if (l_sClass == wxT("Edge") || l_sClass == wxT("Read Edge"))
        l_bPasses = l_pcTokens->IsMarking(l_mDemand);
      else if (l_sClass == wxT("Equal Edge"))
        l_bPasses = l_pcTokens->EqualArcTest(l_mDemand);
      else if (l_sClass == wxT("Inhibitor Edge"))
        l_bPasses = l_pcTokens->InhibitorArcTest(l_mDemand);
      if (!l_bPasses) return false;
    } else if (l_rInput.m_eExprType == CPN_OUTPUT_EXPR) {
      KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rInput.m_sColorSetName);
      if (!l_pcSet) return false;
      // A term switched off by its predicate may name any colour, as it puts nothing down.
      // Otherwise a result such as 6 for a set of 1 to 5 refuses the binding.
      for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_rInput.m_ParseResult)
        if (l_rValue.m_bPredicate && !l_pcSet->IsColor(l_rValue.m_ColorValue)) return false;
    }
  }
  return true;
}

// Reads the results of the last Parsing, so it must run before the next row is evaluated. Guards
// get no entry.
void KR_CPN_Binding::GetBinding(KR_CPN_EdgeColors& p_rmEdges) const {
  for (const KR_CPN_ParseInput& l_rInput : m_ParseInputs)
    if (IsArc(l_rInput)) p_rmEdges[l_rInput.m_pcEdge] = LastCounts(l_rInput);
}

// Only builds a key; Candidates does the dropping. The key pairs each inscription with its colours
// and counts, so x evaluated to 2 of a adds xa2.
wxString KR_CPN_Binding::RemoveRedundantTransInstances() const {
  std::map<wxString, wxString> l_mTexts;
  for (const KR_CPN_ParseInput& l_rInput : m_ParseInputs) {
    wxString l_sText;
    if (IsArc(l_rInput))
      for (const auto& l_rEntry : LastCounts(l_rInput))
        l_sText << l_rEntry.first << wxString::Format(wxT("%d"), static_cast<int>(l_rEntry.second));
    // Keyed by text, the parts come out sorted and the order of the arcs plays no part.
    l_mTexts[l_rInput.m_sExpression] = l_sText;
  }
  wxString l_sKey;
  for (const auto& l_rEntry : l_mTexts) l_sKey << l_rEntry.first << l_rEntry.second;
  return l_sKey;
}

// Replaces the infos by one per arc, carrying the evaluated colours but not the expression. Guards
// are left out, so a position in the result need not match one in the inputs.
bool KR_CPN_Binding::writecolors(const std::vector<KR_CPN_ParseInput>& p_rvInputs,
                                 std::vector<KR_CPN_ExpressionInfo>& p_rvInfos) const {
  p_rvInfos.clear();
  for (const KR_CPN_ParseInput& l_rInput : p_rvInputs) {
    if (!IsArc(l_rInput)) continue;
    KR_CPN_ExpressionInfo l_cInfo;
    l_cInfo.m_eExprType = l_rInput.m_eExprType;
    l_cInfo.m_pcEdge = l_rInput.m_pcEdge;
    l_cInfo.m_pcPlAnimator = l_rInput.m_pcPlAnimator;
    for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_rInput.m_ParseResult)
      l_cInfo.m_ParsedColors.push_back({l_rValue.m_Multiplicity, l_rValue.m_ColorValue});
    p_rvInfos.push_back(l_cInfo);
  }
  return true;
}

// Sets the row's values in the colour set class that the parse contexts read, and appends to both
// texts, which must come in empty. The row x = 1, y = 2 gives "x = 1;y = 2;" and "1_2". False
// means that a value was refused, with the earlier variables already changed.
bool KR_CPN_Binding::BindRow(const std::map<wxString, unsigned>& p_rmIndex, const KR_CPN_BindingRow& p_rRow,
                             wxString* p_psText, wxString* p_psValues) {
  for (const auto& l_rEntry : p_rmIndex) {
    const wxString& l_rsValue = p_rRow[l_rEntry.second];
    if (!m_cColorSetClass.SetVariableValue(l_rEntry.first, l_rsValue)) return false;
    *p_psText << l_rEntry.first << wxT(" = ") << l_rsValue << wxT(";");
    *p_psValues << (p_psValues->empty() ? wxT("") : wxT("_")) << l_rsValue;
  }
  return true;
}

// The key holds position, colour and count of every active term: 2 of a on input 0 and 1 of b on
// input 1 give 0a21b1. The position keeps equal colours on different arcs apart. Both counters are
// added to, so the caller starts them at 0.
wxString KR_CPN_Binding::ColorKey(int64_t* p_pnInputTotal, size_t* p_pnInputs) const {
  wxString l_sColorKey;
  for (size_t l_nAt = 0; l_nAt < m_ParseInputs.size(); ++l_nAt) {
    const KR_CPN_ParseInput& l_rInput = m_ParseInputs[l_nAt];
    if (!IsArc(l_rInput)) continue;
    // Only arcs that hold tokens to bind count: an inhibitor, reset or modifier arc names no
    // token the binding takes, so that it never makes a binding taking nothing fire.
    const bool l_bTokens = BindsFromTokens(l_rInput);
    if (l_bTokens) ++*p_pnInputs;
    for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_rInput.m_ParseResult) {
      if (l_bTokens) *p_pnInputTotal += l_rValue.m_Multiplicity;
      if (!l_rValue.m_bPredicate) continue;
      l_sColorKey << wxString::Format(wxT("%d"), static_cast<int>(l_nAt)) << l_rValue.m_ColorValue
                  << wxString::Format(wxT("%d"), static_cast<int>(l_rValue.m_Multiplicity));
    }
  }
  return l_sColorKey;
}

// Runs each row through BindRow, Parsing and the duplicate tests, and collects the survivors. A
// row that is not enabled is merely skipped, so true can come with no candidates and the callers
// test for that. The three result vectors grow in step: one index names the same binding in each.
bool KR_CPN_Binding::Candidates(const std::map<wxString, unsigned>& p_rmIndex,
                                const std::vector<KR_CPN_BindingRow>& p_rvRows, bool p_bDistinct,
                                KR_CPN_BindingMap* p_pmBindings,
                                std::vector<std::vector<KR_CPN_ParseInput>>& p_rvCandidates,
                                std::vector<wxString>& p_rvTexts, std::vector<wxString>& p_rvValues) {
  std::map<wxString, bool> l_mColorKeys;
  p_rvValues.clear();
  for (const KR_CPN_BindingRow& l_rRow : p_rvRows) {
    wxString l_sText, l_sValues;
    if (!BindRow(p_rmIndex, l_rRow, &l_sText, &l_sValues)) return false;
    if (!Parsing()) continue;
    int64_t l_nInputTotal = 0;
    size_t l_nInputs = 0;
    const wxString l_sColorKey = ColorKey(&l_nInputTotal, &l_nInputs);
    // Rows that move the same tokens are one binding, and the first one stays. If x occurs in the
    // guard alone, x = 1 and x = 2 give the same key and only x = 1 is kept.
    if (l_mColorKeys.count(l_sColorKey)) continue;
    l_mColorKeys[l_sColorKey] = true;
    // A binding whose token-holding inputs together ask for nothing is dropped. A transition
    // without such inputs is exempt, as it has nothing to take.
    if (l_nInputs > 0 && l_nInputTotal == 0) continue;
    if (p_bDistinct) {
      const wxString l_sInstance = RemoveRedundantTransInstances();
      // This record is a member and outlives the call, so a later call on the same object also
      // skips the instances noted here.
      if (m_mTransInstances.count(l_sInstance)) continue;
      m_mTransInstances[l_sInstance] = true;
    }
    if (p_pmBindings) GetBinding((*p_pmBindings)[l_sText]);
    // The inputs are copied because the next row overwrites their results.
    p_rvCandidates.push_back(m_ParseInputs);
    p_rvTexts.push_back(l_sText);
    p_rvValues.push_back(l_sValues);
  }
  return true;
}

bool KR_CPN_Binding::writeConstantcolors(const std::vector<KR_CPN_ParseInput>& p_rvInputs,
                                         std::vector<KR_CPN_ExpressionInfo>& p_rvInfos) const {
  writecolors(p_rvInputs, p_rvInfos);
  for (KR_CPN_ExpressionInfo& l_rInfo : p_rvInfos) {
    // The swap moves the colours under the instance name and leaves m_ParsedColors empty.
    l_rInfo.m_mInstanceColors[m_sTransitionName + wxT("_constant")].swap(l_rInfo.m_ParsedColors);
  }
  return true;
}

// Sets up graph, transition name, declarations and parsed inputs, in that order, since parsing
// reads the declarations. Declarations that were already given are not loaded again.
bool KR_CPN_Binding::Prepare(const std::vector<KR_CPN_ExpressionInfo>& p_rvInfos, KR_DS_Animator* p_pcAnimator) {
  if (!p_pcAnimator || !p_pcAnimator->GetParent()) return false;
  // The declarations of the transition's own net, whichever document is current.
  KR_ElementClass* l_pcClass = p_pcAnimator->GetParent()->GetClassObject();
  m_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  if (!m_pcGraph) return false;
  m_sTransitionName = NameOf(p_pcAnimator->GetParent());
  if (!m_bDeclarationsGiven) {
    m_cValueAssign.SetGraph(m_pcGraph);
    if (!m_cValueAssign.InitializeColorset(m_cColorSetClass, true)) return false;
  }
  if (!BuildParserTree(p_rvInfos)) return false;
  return Ordering();
}

// Tests the transition and writes the colours of one chosen binding into p_pvInfos, which stays
// untouched if the result is false. p_rmBindings receives all distinct bindings, except in a
// stochastic net, where it is not filled.
bool KR_CPN_Binding::EnableTest(std::vector<KR_CPN_ExpressionInfo>* p_pvInfos, bool& p_rbClicked,
                                KR_DS_Animator* p_pcAnimator, int p_nDialogueMode,
                                KR_CPN_BindingMap& p_rmBindings) {
  if (!p_pvInfos || !Prepare(*p_pvInfos, p_pcAnimator)) return false;
  std::map<wxString, unsigned> l_mIndex;
  std::vector<KR_CPN_BindingRow> l_vRows;
  if (!BindingInference(l_mIndex, l_vRows)) return false;
  // The bindings are offered and drawn in their colour sets' order.
  OrderRows(l_mIndex, l_vRows);
  // Without variables there is a single way to fire: one evaluation decides, and neither a
  // dialogue nor a draw is needed.
  if (l_mIndex.empty()) {
    if (!Parsing()) return false;
    if (!Stochastic()) GetBinding(p_rmBindings[m_sTransitionName + wxT("_constant")]);
    return writecolors(m_ParseInputs, *p_pvInfos);
  }
  std::vector<std::vector<KR_CPN_ParseInput>> l_vCandidates;
  std::vector<wxString> l_vTexts, l_vValues;
  if (!Candidates(l_mIndex, l_vRows, true, Stochastic() ? nullptr : &p_rmBindings, l_vCandidates, l_vTexts, l_vValues) ||
      l_vCandidates.empty())
    return false;
  wxArrayString l_asTexts;
  for (const wxString& l_rsText : l_vTexts) l_asTexts.Add(l_rsText);
  const unsigned long l_nCount = l_vCandidates.size();
  long l_nChosen = 0;
  // A click asks the user in mode ALWAYS, or in mode SEVERAL if there are at least two bindings. A
  // click in SEVERAL with just one binding takes index 0 directly; all other cases draw at random.
  const bool l_bAsk = p_rbClicked && (p_nDialogueMode == CPN_DIALOGUE_ALWAYS ||
                                      (p_nDialogueMode == CPN_DIALOGUE_SEVERAL && l_nCount > 1));
  if (l_bAsk) {
    l_nChosen = KR_UserServices::Get()->ChooseBinding(l_asTexts);
  } else if (!p_rbClicked || p_nDialogueMode != CPN_DIALOGUE_SEVERAL) {
    l_nChosen = static_cast<long>(KR_RandomLong(l_nCount));
  }
  // The flag is the caller's, so one click serves one choice and later tests draw by themselves.
  p_rbClicked = false;
  // An index out of range, such as -1, falls back to the first binding in colour order.
  if (l_nChosen < 0 || static_cast<unsigned long>(l_nChosen) >= l_nCount) l_nChosen = 0;
  return writecolors(l_vCandidates[l_nChosen], *p_pvInfos);
}

// Lists every enabled instance instead of choosing one. It does not go through Prepare, so
// m_cColorSetClass must hold the declarations before the call.
bool KR_CPN_Binding::EnableTest(std::vector<KR_CPN_ExpressionInfo>* p_pvInfos, bool, KR_DS_Animator*,
                                KR_DS_Node* p_pcTransition, std::map<wxString, wxString>& p_rmInstances) {
  if (!p_pvInfos) return false;
  m_sTransitionName = NameOf(p_pcTransition);
  if (!BuildParserTree(*p_pvInfos)) return false;
  Ordering();
  std::map<wxString, unsigned> l_mIndex;
  std::vector<KR_CPN_BindingRow> l_vRows;
  if (!BindingInference(l_mIndex, l_vRows)) return false;
  if (l_mIndex.empty()) {
    if (!Parsing()) return false;
    wxString l_sValues;
    for (const KR_CPN_ParseInput& l_rInput : m_ParseInputs) {
      if (l_rInput.m_eExprType != CPN_INPUT_EXPR) continue;
      // The colours of one input are separated by commas, as in a,b; the resulting text is the key
      // of the constant instance.
      for (size_t l_n = 0; l_n < l_rInput.m_ParseResult.size(); ++l_n)
        l_sValues << (l_n ? wxT(",") : wxT("")) << l_rInput.m_ParseResult[l_n].m_ColorValue;
    }
    p_rmInstances[l_sValues] = m_sTransitionName + wxT("_constant");
    return writeConstantcolors(m_ParseInputs, *p_pvInfos);
  }
  std::vector<std::vector<KR_CPN_ParseInput>> l_vCandidates;
  std::vector<wxString> l_vTexts;
  // The value texts go into the member m_vsInstanceValues, which Candidates empties first, so
  // after the call it describes this transition alone.
  if (!Candidates(l_mIndex, l_vRows, false, nullptr, l_vCandidates, l_vTexts, m_vsInstanceValues) ||
      l_vCandidates.empty())
    return false;
  std::vector<KR_CPN_ExpressionInfo> l_vInfos;
  // Guards keep their entry here, unlike in writecolors. The candidates were copied after
  // Ordering, so l_nInput names the same inscription in m_ParseInputs and in every candidate.
  for (size_t l_nInput = 0; l_nInput < p_pvInfos->size() && l_nInput < m_ParseInputs.size(); ++l_nInput) {
    const KR_CPN_ParseInput& l_rInput = m_ParseInputs[l_nInput];
    KR_CPN_ExpressionInfo l_cInfo;
    l_cInfo.m_eExprType = l_rInput.m_eExprType;
    l_cInfo.m_sExpression = l_rInput.m_sExpression;
    l_cInfo.m_pcEdge = l_rInput.m_pcEdge;
    l_cInfo.m_pcPlAnimator = l_rInput.m_pcPlAnimator;
    for (size_t l_nCandidate = 0; l_nCandidate < l_vCandidates.size(); ++l_nCandidate) {
      // For transition T and the values 1_2 the instance is T_1_2; each arc lists its colours
      // under that name.
      const wxString l_sInstance = m_sTransitionName + wxT("_") + m_vsInstanceValues[l_nCandidate];
      std::vector<KR_CPN_ParsedColors>& l_rvColors = l_cInfo.m_mInstanceColors[l_sInstance];
      for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_vCandidates[l_nCandidate][l_nInput].m_ParseResult)
        l_rvColors.push_back({l_rValue.m_Multiplicity, l_rValue.m_ColorValue});
      // The pair of binding text and instance name belongs to the candidate, not to an arc, so
      // entering it with the first input is enough.
      if (l_nInput == 0) p_rmInstances[l_vTexts[l_nCandidate]] = l_sInstance;
    }
    l_vInfos.push_back(l_cInfo);
  }
  // The result replaces the caller's infos only when complete, so a false return above leaves them
  // as they were.
  p_pvInfos->swap(l_vInfos);
  return true;
}
