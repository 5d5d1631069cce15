// The worker's arcs and instances: the inscriptions of the arcs at the transition, the arcs
// of one binding, the instance of one binding, and the one instance of a "unique" transition.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace {

// Turns the arcs at the current transition into expressions, and the values these take under one
// binding into the arcs of one unfolded instance. The collecting methods run first and fill
// m_vExpressions; for each binding, ProcessTransition then picks the rate row, has ProcessArcs and
// AddArc build the arcs, and files the record in m_mInstances. ProcessUnique works on that
// finished map and folds it into a single entry. Place names, colours and arc classes are passed
// around as pointers to texts held once, so the texts must outlive every key that points to them.
const wxString ALL_COLORS = wxT("[all()]`all()");

}  // namespace

// The table is built on the first call and never changes afterwards, so a returned address stays
// valid and is the same for every caller. AddArc and ProcessArcs rely on this when they recognise
// an arc class by comparing pointers instead of strings. A class that is not listed gives null.
const KR_CountedText* KR_DS_ColPN_UnfoldThread::LastingClassText(const wxString& p_sClass) {
  static const std::vector<std::pair<wxString, KR_CountedText>> s_vTexts = [] {
    std::vector<std::pair<wxString, KR_CountedText>> l_vTexts;
    for (const wxString* l_psClass :
         {&KR_DS_EDGE, &KR_DS_READ_EDGE, &KR_DS_INHIBITOR_EDGE, &KR_DS_EQUAL_EDGE, &KR_DS_RESET_EDGE,
          &KR_DS_MODIFIER_EDGE, &KR_DS_DISCRETE_PLACE, &KR_DS_CONTINUOUS_PLACE, &KR_DS_STOCHASTIC_TRANS,
          &KR_DS_CONTINUOUS_TRANS, &KR_DS_IMMEDIATE_TRANS, &KR_DS_DETERMINISTIC_TRANS, &KR_DS_SCHEDULED_TRANS})
      l_vTexts.emplace_back(*l_psClass, KR_CountedText::Lasting(*l_psClass));
    return l_vTexts;
  }();
  for (const auto& l_rText : s_vTexts)
    if (l_rText.first == p_sClass) return &l_rText.second;
  return nullptr;
}

// Arc keys must take their class from here: a listed class then has the very address
// LastingClassText returns, and the pointer tests in AddArc can match it. A class outside the list
// gets the worker's shared text instead.
const KR_CountedText& KR_DS_ColPN_UnfoldThread::ClassText(const wxString& p_sClass) {
  const KR_CountedText* l_pcLasting = LastingClassText(p_sClass);
  return l_pcLasting ? *l_pcLasting : SharedText(p_sClass);
}

bool KR_DS_ColPN_UnfoldThread::CollectPreArcExprs() {
  // Only the map of input places starts afresh; m_mPlace2ColorSet gathers the places of both
  // directions and is not cleared here.
  m_mPrePlace2ColorSet.clear();
  return CollectArcExprs(true);
}

bool KR_DS_ColPN_UnfoldThread::CollectPostArcExprs() { return CollectArcExprs(false); }

// Appends one expression per arc in the given direction. It stops at the first arc it cannot use,
// and expressions already appended stay in m_vExpressions, so a false result means the list is
// incomplete.
bool KR_DS_ColPN_UnfoldThread::CollectArcExprs(bool p_bInput) {
  for (KR_DS_Edge* l_pcEdge : p_bInput ? *m_pcCurTrans->GetTargetEdges() : *m_pcCurTrans->GetSourceEdges()) {
    auto* l_pcPlace = dynamic_cast<KR_DS_Node*>(p_bInput ? l_pcEdge->GetSource() : l_pcEdge->GetTarget());
    if (!l_pcPlace) continue;
    const wxString l_sPlace = kr_formula::NameOf(l_pcPlace);
    auto* l_pcColorSet = dynamic_cast<KR_DS_TextAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME));
    if (!l_pcColorSet) {
      KR_CPN_LOGERROR(wxT("The place '") + l_sPlace + wxT("' has no colour set."));
      return false;
    }
    const wxString l_sColorSet = l_pcColorSet->GetValue();
    m_mPlace2ColorSet[l_sPlace] = l_sColorSet;
    KR_CPN_Expression l_cExpr;
    l_cExpr.m_eExprType = p_bInput ? KR_CPN_EXPR_INPUT_ARC : KR_CPN_EXPR_OUTPUT_ARC;
    l_cExpr.m_sColorSetName = l_sColorSet;
    l_cExpr.m_pcPlaceNode = l_pcPlace;
    l_cExpr.m_pcTransNode = m_pcCurTrans;
    l_cExpr.m_pcEdge = l_pcEdge;
    l_cExpr.m_sPlaceName = l_sPlace;
    l_cExpr.m_sPlaceNodeClass = l_pcPlace->GetClassName();
    l_cExpr.m_sEdgeClass = l_pcEdge->GetClassName();
    l_cExpr.m_pcPlaceName = &SharedText(l_sPlace);
    l_cExpr.m_pcPlaceNodeClass = &ClassText(l_cExpr.m_sPlaceNodeClass);
    l_cExpr.m_pcEdgeClass = &ClassText(l_cExpr.m_sEdgeClass);
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcEdge->GetAttribute(KR_DS_CPN_INSCRIPTION));
    // The inscription is the cell in row 0, column 1. A table too small to have that cell gives an
    // empty text, which the check below reports in the same way as an empty cell.
    l_cExpr.m_sExpression =
        l_pcTable && l_pcTable->GetRowCount() > 0 && l_pcTable->GetColCount() > 1 ? l_pcTable->GetCell(0, 1) : wxString();
    l_cExpr.m_sPosition = p_bInput ? l_sPlace + wxT("->") + m_sTransName : m_sTransName + wxT("->") + l_sPlace;
    if (!l_pcTable || l_cExpr.m_sExpression.IsEmpty()) {
      KR_CPN_LOGERROR(wxT("The arc ") + l_cExpr.m_sPosition + wxT(" has no inscription."));
      return false;
    }
    // "[all()]`all()" stands for one token of every colour of the place (a count written
    // before it, for that many). Each colour becomes a term of its own; a term made of a
    // bracketed colour before the count, as the shorthand reads, is no expression.
    const wxString l_sStripped = KR_CPN_Text::Stripped(l_cExpr.m_sExpression);
    if (l_sStripped.Contains(ALL_COLORS)) {
      KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_sColorSet);
      if (!l_pcSet) return false;
      // The count is whatever stands before the first bracket, or 1 if nothing does. With the
      // colours a and b, "[all()]`all()" becomes "1`a++1`b", and "2[all()]`all()" becomes
      // "2`a++2`b".
      wxString l_sCount = l_sStripped.BeforeFirst(wxT('['));
      if (l_sCount.IsEmpty()) l_sCount = wxT("1");
      wxString l_sExpanded;
      for (const wxString& l_rsColor : l_pcSet->m_vColors)
        l_sExpanded << (l_sExpanded.IsEmpty() ? wxT("") : wxT("++")) << l_sCount << wxT("`") << l_rsColor;
      l_cExpr.m_sExpression = l_sExpanded;
    }
    m_vExpressions.push_back(l_cExpr);
    // Outputs stay out of this map, so it names just the places the transition has incoming arcs
    // from.
    if (p_bInput) m_mPrePlace2ColorSet[l_sPlace] = l_sColorSet;
  }
  return true;
}

// Builds the arcs of the current binding from the values already evaluated into each expression.
// The arcs, keys and sources of one direction are parallel vectors: index n describes the same arc
// in all three, so they may only grow together, as they do in AddArc. False means that the binding
// can never fire, not that an error occurred.
bool KR_DS_ColPN_UnfoldThread::ProcessArcs() {
  m_vInputKeys.clear();
  m_vOutputKeys.clear();
  m_vInputSources.clear();
  m_vOutputSources.clear();
  for (size_t l_nSource = 0; l_nSource < m_vExpressions.size(); ++l_nSource) {
    const KR_CPN_Expression& l_rcExpr = m_vExpressions[l_nSource];
    // This relies on both arc kinds ranking no higher than KR_CPN_EXPR_OUTPUT_ARC in the
    // enumeration; guards and rate rows must come after them.
    if (l_rcExpr.m_eExprType > KR_CPN_EXPR_OUTPUT_ARC) continue;
    const bool l_bDiscrete = l_rcExpr.m_sPlaceNodeClass == KR_DS_DISCRETE_PLACE;
    const bool l_bInput = l_rcExpr.m_eExprType == KR_CPN_EXPR_INPUT_ARC;
    for (size_t l_nValue = 0; l_nValue < l_rcExpr.m_vEvalValues.size(); ++l_nValue) {
      const KR_CPN_EvaluatedSingleValue& l_rcValue = l_rcExpr.m_vEvalValues[l_nValue];
      if (!l_rcValue.m_bPredicate) continue;
      // m_vpColors runs parallel to m_vEvalValues, so the value's index also finds its colour
      // text.
      const ArcKey l_cKey{l_rcExpr.m_pcPlaceName, l_rcExpr.m_vpColors[l_nValue], l_rcExpr.m_pcEdgeClass};
      // The weight; AddArc gives a new arc its texts.
      KR_CPN_UnfoldedArcInfo l_cArc;
      if (l_bDiscrete) {
        // A weight that depends on the marking keeps its expression as text and makes an arc even
        // if its present number is 0, since it may differ in another marking. A fixed weight of 0
        // makes no arc.
        if (l_rcValue.m_bMarkingDependent) {
          l_cArc.m_nMultiplicity = l_rcValue.m_Multiplicity;
          l_cArc.m_sMultiplicity = l_rcValue.m_MultiplicityExpr;
        } else {
          if (l_rcValue.m_Multiplicity == 0) continue;
          l_cArc.m_nMultiplicity = l_rcValue.m_Multiplicity;
          l_cArc.m_sMultiplicity = CountText(l_rcValue.m_Multiplicity);
        }
      } else {
        if (l_rcValue.m_bMarkingDependent) {
          l_cArc.m_dMultiplicity = l_rcValue.m_DoubleMultiplicity;
          l_cArc.m_sMultiplicity = l_rcValue.m_MultiplicityExpr;
        } else {
          if (l_rcValue.m_DoubleMultiplicity == 0.0) continue;
          l_cArc.m_dMultiplicity = l_rcValue.m_DoubleMultiplicity;
          l_cArc.m_sMultiplicity = KR_DS_ColUnfoldFile::RealText(l_rcValue.m_DoubleMultiplicity);
        }
      }
      // The expression's index tells AddArc which coloured arc a value belongs to: values with the
      // same index are terms of one arc, others come from different arcs.
      AddArc(l_bInput ? m_cInstance.m_vInputArcs : m_cInstance.m_vOutputArcs, l_bInput ? m_vInputKeys : m_vOutputKeys,
             l_bInput ? m_vInputSources : m_vOutputSources, l_cKey, uint32_t(l_nSource), *l_rcExpr.m_pcPlaceNodeClass,
             std::move(l_cArc), l_bDiscrete);
    }
  }
  // Equal arcs that ask one colour for two counts can never all hold.
  for (size_t l_n = 0; l_n < m_vInputSources.size(); ++l_n) {
    const ArcSource& l_rcSource = m_vInputSources[l_n];
    // Judged only after all values are in, because later terms still add to an arc's weight. An
    // equal arc of 2 beside one whose terms give 1 and then 1 differs after the first term, but
    // ends as 2 and 2 and holds.
    if (m_vInputKeys[l_n].m_pcClass == LastingClassText(KR_DS_EQUAL_EDGE) &&
        (l_rcSource.m_bClash || (l_rcSource.m_bEarlier && l_rcSource.m_dEarlier != l_rcSource.m_dCurrent)))
      return false;
  }
  return true;
}

// The text must read exactly as KR_CPN_IntegerText would write the number. AddArc compares the two
// to tell a plain number from an expression, and a different spelling would turn simple sums into
// bracketed ones.
KR_CountedText KR_DS_ColPN_UnfoldThread::CountText(int64_t p_nCount) {
  if (const KR_CountedText* l_pcSmall = KR_CountedText::SmallCount(p_nCount)) return *l_pcSmall;
  return KR_CountedText(KR_CPN_IntegerText(static_cast<int>(p_nCount)));
}

KR_DS_ColPN_UnfoldThread::SharedEntry& KR_DS_ColPN_UnfoldThread::Shared(const wxString& p_sText) {
  const std::wstring_view l_sView = KR_CPN_TextHash::View(p_sText);
  const size_t l_nHash = KR_CPN_TextHash()(l_sView);
  // The hash is computed once and serves both the search and the insertion.
  if (SharedEntry* const* l_ppcKnown = m_cSharedTexts.Find(l_sView, l_nHash)) return **l_ppcKnown;
  SharedEntry& l_rcEntry = m_dqSharedTexts.emplace_back(p_sText);
  // The key is a view of the entry's own text, not of the parameter, which may be gone after the
  // call. Appending to a deque does not move its elements, so the view and the stored pointer stay
  // good as more texts arrive.
  m_cSharedTexts.Add(KR_CPN_TextHash::View(l_rcEntry.m_cText.Get()), l_nHash, &l_rcEntry);
  return l_rcEntry;
}

const KR_CountedText* KR_DS_ColPN_UnfoldThread::SharedColorOf(const KR_CPN_ColorSet& p_rcSet,
                                                              const wxString& p_sColor) {
  SharedEntry& l_rcEntry = Shared(p_sColor);
  // Each entry remembers the answer for the last set it was asked about, so repeated questions
  // about one set cost no lookup in it. The set is known by its address, which requires its
  // colours to stay the same while the answers are in use.
  if (l_rcEntry.m_pcSet != &p_rcSet) {
    l_rcEntry.m_pcSet = &p_rcSet;
    l_rcEntry.m_bColorOfSet = IsColorOf(p_rcSet, p_sColor);
  }
  return l_rcEntry.m_bColorOfSet ? &l_rcEntry.m_cText : nullptr;
}

bool KR_DS_ColPN_UnfoldThread::AddArc(std::vector<KR_CPN_UnfoldedArcInfo>& p_rvArcs, std::vector<ArcKey>& p_rvKeys,
                                      std::vector<ArcSource>& p_rvSources, const ArcKey& p_rcKey, uint32_t p_nSource,
                                      const KR_CountedText& p_rcPlaceClass, KR_CPN_UnfoldedArcInfo&& p_rcArc,
                                      bool p_bDiscrete) {
  // One instance's arcs of one class between a transition and a place instance are one arc.
  // One coloured arc's terms add their tokens, as do the tokens several coloured arcs take or
  // give; the tests of several coloured arcs must all hold, as the game tests each arc: the
  // largest read weight, the smallest inhibitor weight, every equal weight alike.
  auto l_fText = [p_bDiscrete](const KR_CPN_UnfoldedArcInfo& p_rcInfo) {
    return p_bDiscrete ? KR_CPN_IntegerText(static_cast<int>(p_rcInfo.m_nMultiplicity))
                       : KR_DS_ColUnfoldFile::RealText(p_rcInfo.m_dMultiplicity);
  };
  const double l_dNew = p_bDiscrete ? double(p_rcArc.m_nMultiplicity) : p_rcArc.m_dMultiplicity;
  for (size_t l_nHeld = 0; l_nHeld < p_rvKeys.size(); ++l_nHeld) {
    if (!(p_rvKeys[l_nHeld] == p_rcKey)) continue;
    KR_CPN_UnfoldedArcInfo& l_rcHeld = p_rvArcs[l_nHeld];
    ArcSource& l_rcSource = p_rvSources[l_nHeld];
    const wxString l_sHeld = l_rcHeld.m_sMultiplicity;
    // If both texts are merely their numbers written out, the weights can be calculated with. If
    // either is an expression, it has to be kept as text.
    const bool l_bNumbers = l_sHeld == l_fText(l_rcHeld) && p_rcArc.m_sMultiplicity == l_fText(p_rcArc);
    // Once an expression has been merged in, this stays false, so later plain numbers for the same
    // arc do not return to the numeric test rules.
    l_rcSource.m_bNumbers = l_rcSource.m_bNumbers && l_bNumbers;
    const KR_CountedText* l_pcClass = p_rcKey.m_pcClass;
    const int l_nTest = l_pcClass == LastingClassText(KR_DS_READ_EDGE)        ? 1
                        : l_pcClass == LastingClassText(KR_DS_INHIBITOR_EDGE) ? 2
                        : l_pcClass == LastingClassText(KR_DS_EQUAL_EDGE)     ? 3
                                                                               : 0;
    if (l_nTest && l_rcSource.m_bNumbers) {
      // A new index closes the sum of the arc before it. This needs the values to arrive arc by
      // arc, as the loop in ProcessArcs delivers them; interleaved terms of two arcs would be
      // taken for more arcs than there are.
      if (l_rcSource.m_nSource != p_nSource) {
        l_rcSource.m_dEarlier = l_rcSource.m_bEarlier ? CombinedTest(l_nTest, l_rcSource.m_dEarlier, l_rcSource.m_dCurrent)
                                                      : l_rcSource.m_dCurrent;
        l_rcSource.m_bEarlier = true;
        l_rcSource.m_bClash = l_rcSource.m_bClash || (l_nTest == 3 && l_rcSource.m_dEarlier != l_rcSource.m_dCurrent);
        l_rcSource.m_nSource = p_nSource;
        l_rcSource.m_dCurrent = l_dNew;
      } else {
        l_rcSource.m_dCurrent += l_dNew;
      }
      // The weight is worked out anew from both parts, since the current sum can still grow. For
      // an inhibitor arc of 5 followed by one with the terms 3 and 4, it is first min(5, 3) = 3
      // and then min(5, 7) = 5; folding each term into the held weight would lose the 5.
      const double l_dWeight = l_rcSource.m_bEarlier
                                   ? CombinedTest(l_nTest, l_rcSource.m_dEarlier, l_rcSource.m_dCurrent)
                                   : l_rcSource.m_dCurrent;
      l_rcHeld.m_nMultiplicity = int64_t(l_dWeight);
      l_rcHeld.m_dMultiplicity = l_dWeight;
      l_rcHeld.m_sMultiplicity = l_fText(l_rcHeld);
      return true;
    }
    l_rcHeld.m_nMultiplicity += p_rcArc.m_nMultiplicity;
    l_rcHeld.m_dMultiplicity += p_rcArc.m_dMultiplicity;
    l_rcSource.m_dCurrent += l_dNew;
    // The brackets keep each operand whole whatever operators it contains: "2" and an expression
    // "x" become "(2)+(x)".
    if (!l_bNumbers)
      l_rcHeld.m_sMultiplicity = wxT("(") + l_sHeld + wxT(")+(") + p_rcArc.m_sMultiplicity.Get() + wxT(")");
    else
      l_rcHeld.m_sMultiplicity = l_fText(l_rcHeld);
    return true;
  }
  p_rcArc.m_sColPlaceName = *p_rcKey.m_pcPlace;
  p_rcArc.m_sColor = *p_rcKey.m_pcColor;
  p_rcArc.m_sArcType = *p_rcKey.m_pcClass;
  p_rcArc.m_sDiscContType = p_rcPlaceClass;
  // The source record reads the arc's text and number, so it has to be made before the arc is
  // moved into the vector.
  p_rvSources.push_back(ArcSource{p_nSource, l_dNew, p_rcArc.m_sMultiplicity == l_fText(p_rcArc)});
  p_rvArcs.push_back(std::move(p_rcArc));
  p_rvKeys.push_back(p_rcKey);
  return true;
}

// With 2 and 3, an inhibitor test (code 2) gives 2 and a read test gives 3.
double KR_DS_ColPN_UnfoldThread::CombinedTest(int p_nTest, double p_dFirst, double p_dSecond) {
  return p_nTest == 2 ? std::min(p_dFirst, p_dSecond) : std::max(p_dFirst, p_dSecond);
}

// Expects the expressions to be evaluated and m_sBindingText and m_sInstanceKey to be set for the
// same binding, as ProcessBinding does. False stops the unfolding of the transition; a binding
// that merely cannot fire returns true without leaving an instance.
bool KR_DS_ColPN_UnfoldThread::ProcessTransition() {
  m_cInstance.m_vsRateFunctions.clear();
  m_cInstance.m_vInputArcs.clear();
  m_cInstance.m_vOutputArcs.clear();
  // The last binding's instance had as many arcs, mostly.
  m_cInstance.m_vInputArcs.reserve(m_vInputKeys.size());
  // The key vectors still hold the previous binding's arcs at this point; ProcessArcs clears them,
  // so the reservation has to come before it.
  m_cInstance.m_vOutputArcs.reserve(m_vOutputKeys.size());
  bool l_bRow = false;
  for (KR_CPN_Expression& l_rcExpr : m_vExpressions) {
    if (l_rcExpr.m_eExprType != KR_CPN_EXPR_RATE_ROW) continue;
    // The first row whose predicate is "true" supplies the rates and later rows are not looked at.
    // A row without a value counts as not holding.
    if (l_rcExpr.m_vEvalValues.empty() || l_rcExpr.m_vEvalValues.front().m_ColorValue != wxT("true")) continue;
    if (!ProcessRateFunction(&l_rcExpr, m_cInstance.m_vsRateFunctions.Edit(), false)) return false;
    l_bRow = true;
    break;
  }
  // When rate tables exist but no row holds, the instance is still made, with the rate "0" in
  // every function set.
  if (!l_bRow && HasRateTables()) m_cInstance.m_vsRateFunctions.assign(m_nFunctionSetCount, wxT("0"));
  if (!ProcessArcs()) {
    // Equal arcs that ask one colour for two counts: the binding can never fire.
    m_cInstance = KR_CPN_UnfoldedTransInfo();
    return true;
  }
  m_cInstance.m_sNodeType = m_cTransNodeClass;
  m_cInstance.m_sAnimationName = m_sBindingText;
  // Colours holding "_" can give two bindings one key; neither may vanish unnoticed.
  // Keys mostly come in their order: the end is tried first.
  const size_t l_nHeld = m_mInstances.size();
  // With a hint, try_emplace returns only an iterator and does not say whether it inserted, so an
  // unchanged size reveals the duplicate. The colours "a_b" and "c" give the key "a_b_c", and so
  // do "a" and "b_c".
  const auto l_itPlaced = m_mInstances.try_emplace(m_mInstances.end(), m_sInstanceKey);
  if (m_mInstances.size() == l_nHeld) {
    KR_CPN_LOGERROR(wxT("Two bindings of the transition '") + m_sTransName + wxT("' have the same instance name '") +
                    m_sTransName + wxT("_") + m_sInstanceKey + wxT("'."));
    return false;
  }
  // The record is made again for the next binding.
  l_itPlaced->second = std::move(m_cInstance);
  m_cInstance = KR_CPN_UnfoldedTransInfo();
  return true;
}

void KR_DS_ColPN_UnfoldThread::ProcessUnique() {
  KR_CPN_UnfoldedTransInfo l_cMerged;
  auto l_fAppend = [](std::vector<KR_CPN_UnfoldedArcInfo>& p_rvInto, const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs) {
    for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_vArcs) {
      bool l_bKnown = false;
      for (const KR_CPN_UnfoldedArcInfo& l_rcHeld : p_rvInto)
        l_bKnown = l_bKnown || (l_rcHeld.m_sColPlaceName == l_rcArc.m_sColPlaceName && l_rcHeld.m_sColor == l_rcArc.m_sColor);
      if (!l_bKnown) p_rvInto.push_back(l_rcArc);
    }
  };
  for (const auto& l_rInstance : m_mInstances) {
    // Overwritten on each pass, so the rate functions and node type of the last instance remain,
    // while the arcs accumulate over all of them.
    l_cMerged.m_vsRateFunctions = l_rInstance.second.m_vsRateFunctions;
    l_cMerged.m_sNodeType = l_rInstance.second.m_sNodeType;
    l_fAppend(l_cMerged.m_vInputArcs, l_rInstance.second.m_vInputArcs);
    l_fAppend(l_cMerged.m_vOutputArcs, l_rInstance.second.m_vOutputArcs);
  }
  l_cMerged.m_sAnimationName = m_sTransName;
  m_mInstances.clear();
  // The single entry is filed under the transition's own name, not under a key made of colours.
  m_mInstances[m_sTransName] = l_cMerged;
}
