/*
 * Builds the colours of product and union sets from their components, steps through a set's
 * colours in a circle, and checks and expands tuple texts. Component sets are reached through
 * m_mComponents, which is sorted by name, while m_vComponentNames gives the order of a product's
 * elements. Components must therefore have their colours before GenerateProduct or
 * GenerateUnionValues runs on the set built from them. Both append to m_vColors, and both compare
 * the count with MAX_COLORS before they add anything. For markings,
 * GenerateColorsForMarkingPredicat expands a binding into candidates and
 * GetColorsForMarkingPredicat keeps those that belong to the set.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"

#include <algorithm>
#include <set>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"

namespace {

const wxString CAPTION_EXPRESSION = wxT("Expression checking");
const wxString CAPTION_DEFINITION = wxT("Colorset definition checking");

// The number of combinations of the lists, or MAX_COLORS + 1 when it is larger.
size_t CombinationCount(const std::vector<std::vector<wxString>>& p_vLists) {
  size_t l_nCount = 1;
  for (const std::vector<wxString>& l_rvList : p_vLists) {
    // One empty list leaves no combination at all, even when the count has already reached its
    // cap.
    if (l_rvList.empty()) return 0;
    // Dividing the limit avoids an overflowing product. If the limit were 1000, a count of 400 and
    // a list of 3 would compare 400 with 333 and be capped. A capped count stays capped, as it
    // exceeds every such quotient.
    if (l_nCount > KR_CPN_ColorSet::MAX_COLORS / l_rvList.size())
      l_nCount = KR_CPN_ColorSet::MAX_COLORS + 1;
    else
      l_nCount *= l_rvList.size();
  }
  return std::min(l_nCount, KR_CPN_ColorSet::MAX_COLORS + 1);
}

// Every combination of one text per list joined by ",", the last list varying fastest, each
// wrapped in parentheses. The caller has bounded the count.
std::vector<wxString> Tuples(const std::vector<std::vector<wxString>>& p_vLists) {
  // At least one list is required, since front() is taken unchecked; both callers pass two or
  // more. The lists {a,b} and {1,2} give (a,1), (a,2), (b,1), (b,2).
  std::vector<wxString> l_vCurrent = p_vLists.front();
  for (size_t l_n = 1; l_n < p_vLists.size(); ++l_n) {
    std::vector<wxString> l_vNext;
    l_vNext.reserve(l_vCurrent.size() * p_vLists[l_n].size());
    for (const wxString& l_rsLeft : l_vCurrent)
      for (const wxString& l_rsRight : p_vLists[l_n])
        l_vNext.push_back(l_rsLeft + wxT(",") + l_rsRight);
    l_vCurrent.swap(l_vNext);
  }
  // The parentheses come last so that three lists give the flat "(a,1,x)" and not a nested tuple.
  for (wxString& l_rsText : l_vCurrent) l_rsText = wxT("(") + l_rsText + wxT(")");
  return l_vCurrent;
}

// The text inside the first "(" and the last ")" after it; "" without them.
wxString InnerText(const wxString& p_sTuple) {
  const size_t l_nOpen = p_sTuple.find(wxT('('));
  if (l_nOpen == wxString::npos) return wxString();
  const wxString l_sAfter = p_sTuple.Mid(l_nOpen + 1);
  // Searching from the right keeps inner tuples whole: "((a,b),c)" gives "(a,b),c".
  const size_t l_nClose = l_sAfter.rfind(wxT(')'));
  if (l_nClose == wxString::npos) return wxString();
  return l_sAfter.Left(l_nClose);
}

}  // namespace

bool KR_CPN_ColorSet::IsColor(const wxString& p_sColor) const { return m_vColors.Contains(p_sColor); }

// Finds the colour's place and returns the next colour, going from the last back to the first: in
// 1, 2, 3 the successor of 3 is 1. A colour outside the set is reported and gives an empty text.
wxString KR_CPN_ColorSet::Successor(const wxString& p_sColor) {
  const size_t l_nPlace = m_vColors.IndexOf(p_sColor);
  if (l_nPlace == KR_CPN_ColorList::npos) {
    KR_CPN_ERROR(p_sColor + wxT("is not found in the colorset."), CAPTION_EXPRESSION);
    return wxString();
  }
  return m_vColors.At(l_nPlace + 1 == m_vColors.size() ? 0 : l_nPlace + 1);
}

wxString KR_CPN_ColorSet::Predecessor(const wxString& p_sColor) {
  const size_t l_nPlace = m_vColors.IndexOf(p_sColor);
  if (l_nPlace == KR_CPN_ColorList::npos) {
    KR_CPN_ERROR(p_sColor + wxT("is not found in the colorset."), CAPTION_EXPRESSION);
    return wxString();
  }
  // The first colour is followed backwards by the last, so place 0 must be handled before 1 is
  // subtracted from an unsigned value.
  return m_vColors.At(l_nPlace == 0 ? m_vColors.size() - 1 : l_nPlace - 1);
}

bool KR_CPN_ColorSet::GenerateProduct() {
  std::vector<std::vector<wxString>> l_vLists;
  // The lists follow m_vComponentNames because the place of an element in the tuple depends on it;
  // walking the map would order them by name. Names without a set behind them are left out.
  for (const wxString& l_rsName : m_vComponentNames) {
    auto l_it = m_mComponents.find(l_rsName);
    if (l_it != m_mComponents.end() && l_it->second) l_vLists.push_back(l_it->second->m_vColors);
  }
  if (l_vLists.size() < 2) {
    const wxString l_sText = wxT("The components of ") + m_sName + wxT(" should be greater than 2");
    KR_CPN_ERROR(l_sText, CAPTION_DEFINITION);
    return false;
  }
  // The count is known before a single tuple is built, so a product that is too large costs no
  // memory for its texts.
  const size_t l_nCount = CombinationCount(l_vLists);
  if (l_nCount > MAX_COLORS) {
    KR_CPN_ERROR(wxString::Format(wxT("The colorset %s would have more than %lu colors."), m_sName,
                                  static_cast<unsigned long>(MAX_COLORS)),
                 CAPTION_DEFINITION);
    return false;
  }
  // A component without colours makes an empty product, which counts as success and leaves
  // m_vColors as it was.
  if (l_nCount == 0) return true;
  const std::vector<wxString> l_vTuples = Tuples(l_vLists);
  // Tuples are added behind whatever the list already holds, so a second call would enter them
  // again.
  m_vColors.append(l_vTuples.begin(), l_vTuples.end());
  return true;
}

// Collects the sets below a union depth first, in name order at each level. Nested unions are
// opened and, when p_bWithUnions is set, also listed ahead of their members. Products count as
// leaves here and are not opened.
bool KR_CPN_ColorSet::TraverseUnionComponents(
    const std::map<wxString, KR_CPN_ColorSet*>& p_mComponents,
    std::vector<KR_CPN_ColorSet*>& p_vOut, bool p_bWithUnions) {
  for (const auto& l_rcEntry : p_mComponents) {
    KR_CPN_ColorSet* l_pcSet = l_rcEntry.second;
    if (!l_pcSet) continue;
    if (l_pcSet->m_DataType == CPN_UNION) {
      if (p_bWithUnions) p_vOut.push_back(l_pcSet);
      // A union that reaches itself is visited once.
      if (l_pcSet != this) TraverseUnionComponents(l_pcSet->m_mComponents, p_vOut, p_bWithUnions);
    } else {
      p_vOut.push_back(l_pcSet);
    }
  }
  return true;
}

bool KR_CPN_ColorSet::GenerateUnionValues() {
  std::vector<KR_CPN_ColorSet*> l_vLeaves;
  TraverseUnionComponents(m_mComponents, l_vLeaves, false);
  // Colours already in the list count towards the limit, because the leaves' colours are added to
  // them.
  size_t l_nCount = m_vColors.size();
  for (KR_CPN_ColorSet* l_pcLeaf : l_vLeaves) l_nCount += l_pcLeaf->m_vColors.size();
  if (l_nCount > MAX_COLORS) {
    KR_CPN_ERROR(wxString::Format(wxT("The colorset %s would have more than %lu colors."), m_sName,
                                  static_cast<unsigned long>(MAX_COLORS)),
                 CAPTION_DEFINITION);
    return false;
  }
  // Nothing removes repeats: a colour held by two leaves is entered twice, and look-ups then give
  // its first place.
  for (KR_CPN_ColorSet* l_pcLeaf : l_vLeaves)
    m_vColors.append(l_pcLeaf->m_vColors.begin(), l_pcLeaf->m_vColors.end());
  return true;
}

bool KR_CPN_ColorSet::IsUnionComponent(const wxString& p_sName) {
  if (p_sName == m_sName) return true;
  std::vector<KR_CPN_ColorSet*> l_vSets;
  // Nested unions are included, so their names match as well as those of the leaves.
  TraverseUnionComponents(m_mComponents, l_vSets, true);
  return std::any_of(l_vSets.begin(), l_vSets.end(),
                     [&](KR_CPN_ColorSet* p_pcSet) { return p_pcSet->m_sName == p_sName; });
}

// Gives the one data type shared by all sets below the union, or CPN_NULL when there are none or
// they differ. Nested unions take part with their own type. Comparing neighbours is enough, since
// equality carries along the list.
KR_CPN_DATATYPE KR_CPN_ColorSet::GetUnionDataType() {
  std::vector<KR_CPN_ColorSet*> l_vSets;
  TraverseUnionComponents(m_mComponents, l_vSets, true);
  if (l_vSets.empty()) return CPN_NULL;
  for (size_t l_n = 1; l_n < l_vSets.size(); ++l_n)
    if (l_vSets[l_n]->m_DataType != l_vSets[l_n - 1]->m_DataType) return CPN_NULL;
  return l_vSets.front()->m_DataType;
}

// The first leaf that holds the colour decides, in the order of the traversal. CPN_UNION is the
// answer for a colour that no leaf holds.
KR_CPN_DATATYPE KR_CPN_ColorSet::GetUnionDataType(const wxString& p_sColor) {
  std::vector<KR_CPN_ColorSet*> l_vLeaves;
  TraverseUnionComponents(m_mComponents, l_vLeaves, false);
  for (KR_CPN_ColorSet* l_pcLeaf : l_vLeaves)
    if (l_pcLeaf->IsColor(p_sColor)) return l_pcLeaf->m_DataType;
  return CPN_UNION;
}

// Splits at commas outside parentheses and keeps the parentheses in the parts: "(a,b),c" gives
// "(a,b)" and "c". Spaces are kept too. An empty text gives one empty part, so the result is never
// empty.
std::vector<wxString> KR_CPN_ColorSet::SplitTopLevel(const wxString& p_sText) {
  std::vector<wxString> l_vParts(1);
  int l_nDepth = 0;
  for (wxUniChar l_c : p_sText) {
    if (l_c == wxT('(')) ++l_nDepth;
    if (l_c == wxT(')')) --l_nDepth;
    if (l_c == wxT(',') && l_nDepth == 0)
      l_vParts.emplace_back();
    else
      l_vParts.back() += l_c;
  }
  return l_vParts;
}

// Positions count from 1. In "((a,b),c)" position 1 is "(a,b)" and position 2 is "c"; positions 0
// and 3 give an empty text.
wxString KR_CPN_ColorSet::GetProductElement(const wxString& p_sTuple, int p_nPosition) {
  const wxString l_sInner = InnerText(p_sTuple);
  const std::vector<wxString> l_vElements = SplitTopLevel(l_sInner);
  if (p_nPosition < 1 || static_cast<size_t>(p_nPosition) > l_vElements.size()) return wxString();
  return l_vElements[p_nPosition - 1];
}

// Unlike TraverseUnionComponents, this opens products as well as unions and lists each of them
// before its own components. The comparison with this keeps a set that contains itself from being
// opened again.
bool KR_CPN_ColorSet::TraverseComponents(const std::map<wxString, KR_CPN_ColorSet*>& p_mComponents,
                                         std::vector<KR_CPN_ColorSet*>& p_vOut) {
  for (const auto& l_rcEntry : p_mComponents) {
    KR_CPN_ColorSet* l_pcSet = l_rcEntry.second;
    if (!l_pcSet) continue;
    p_vOut.push_back(l_pcSet);
    if ((l_pcSet->m_DataType == CPN_PRODUCT || l_pcSet->m_DataType == CPN_UNION) && l_pcSet != this)
      TraverseComponents(l_pcSet->m_mComponents, p_vOut);
  }
  return true;
}

bool KR_CPN_ColorSet::IsVariableofColorSet(const wxString& p_sName) {
  if (p_sName == m_sName) return true;
  std::vector<KR_CPN_ColorSet*> l_vSets;
  TraverseComponents(m_mComponents, l_vSets);
  return std::any_of(l_vSets.begin(), l_vSets.end(),
                     [&](KR_CPN_ColorSet* p_pcSet) { return p_pcSet->m_sName == p_sName; });
}

// Follows the parent names up to the set that has none, which is its own root. An unknown parent
// ends the walk at the last set found, and the limit of 64 steps ends it even if the names form a
// loop.
const KR_CPN_ColorSet* KR_CPN_ColorSet::Root() const {
  const KR_CPN_ColorSet* l_pcSet = this;
  // A subset is declared after the set it is over: the chain ends within the declarations.
  for (size_t l_nStep = 0; l_nStep < 64 && l_pcSet->m_pcColorSetClass && !l_pcSet->m_sParentColorSet.empty(); ++l_nStep) {
    const KR_CPN_ColorSet* l_pcParent = l_pcSet->m_pcColorSetClass->FindColorSet(l_pcSet->m_sParentColorSet);
    if (!l_pcParent || l_pcParent == l_pcSet) break;
    l_pcSet = l_pcParent;
  }
  return l_pcSet;
}

// Roots are compared by address, so two subsets of one enumeration match, while two enumerations
// declared separately do not, even with equal texts.
bool KR_CPN_ColorSet::SameEnumeration(const KR_CPN_ColorSet* p_pcFirst, const KR_CPN_ColorSet* p_pcSecond) {
  return p_pcFirst && p_pcSecond && p_pcFirst->m_DataType == CPN_ENUM && p_pcSecond->m_DataType == CPN_ENUM &&
         p_pcFirst->Root() == p_pcSecond->Root();
}

bool KR_CPN_ColorSet::CheckVariableInSubset(const wxString& p_sName) const {
  return p_sName == m_sName ||
         std::find(m_vSubsetNames.begin(), m_vSubsetNames.end(), p_sName) != m_vSubsetNames.end();
}

bool KR_CPN_ColorSet::CheckProductSyntax(const wxString& p_sType, const wxString& p_sPosition) {
  return Check(p_sType, this, p_sPosition);
}

bool KR_CPN_ColorSet::ComponentOfKind(const wxString& p_sElementSet, const KR_CPN_ColorSet* p_pcComponent) const {
  // A value of another set of integers, or of the component's own enumeration, as a plain
  // place over the component takes it: what its place can hold decides at each binding.
  const KR_CPN_ColorSet* l_pcElement = m_pcColorSetClass ? m_pcColorSetClass->FindColorSet(p_sElementSet) : nullptr;
  if (!l_pcElement || !p_pcComponent) return false;
  if (l_pcElement->m_DataType == CPN_INTEGER) return p_pcComponent->m_DataType == CPN_INTEGER;
  return SameEnumeration(l_pcElement, p_pcComponent);
}

// Compares a tuple of set names with the components of p_pcSet, element by element in declared
// order, and goes down into nested tuples. The first element that does not fit ends the check.
bool KR_CPN_ColorSet::Check(const wxString& p_sType, KR_CPN_ColorSet* p_pcSet,
                            const wxString& p_sPosition) {
  if (!p_pcSet) return false;
  const wxString l_sInner = InnerText(p_sType);
  if (l_sInner.length() <= 1) return true;
  const std::vector<wxString> l_vElements = SplitTopLevel(l_sInner);
  for (size_t l_n = 0; l_n < l_vElements.size(); ++l_n) {
    // A tuple with more elements than the set has components is refused here, before the name is
    // read by index.
    if (l_n >= p_pcSet->m_vComponentNames.size()) return false;
    const wxString& l_rsName = p_pcSet->m_vComponentNames[l_n];
    auto l_it = p_pcSet->m_mComponents.find(l_rsName);
    KR_CPN_ColorSet* l_pcComponent = l_it == p_pcSet->m_mComponents.end() ? nullptr : l_it->second;
    if (!l_pcComponent) return false;
    const wxString& l_rsElement = l_vElements[l_n];
    // A nested tuple is checked against the component in its place. A plain element fits by the
    // component's name, by its data type written as a number, or by ComponentOfKind.
    if (l_rsElement.Contains(wxT("("))) {
      if (!Check(l_rsElement, l_pcComponent, p_sPosition)) return false;
    } else if (l_rsElement != l_rsName &&
               l_rsElement != wxString::Format(wxT("%d"), static_cast<int>(l_pcComponent->m_DataType)) &&
               !ComponentOfKind(l_rsElement, l_pcComponent)) {
      return false;
    }
  }
  return true;
}

// Joins what each member of the union offers under the binding: the bound value alone if the
// member's name is bound, otherwise all its colours. Product and union members work out their own
// part through GenerateColorsForMarkingPredicat, which comes back here for nested unions.
std::vector<wxString> KR_CPN_ColorSet::UnionContribution(
    KR_CPN_ColorSet* p_pcUnion, const std::map<wxString, wxString>& p_mBinding) {
  std::vector<wxString> l_vOut;
  for (const auto& l_rcEntry : p_pcUnion->m_mComponents) {
    KR_CPN_ColorSet* l_pcMember = l_rcEntry.second;
    // Expanding a union that lists itself as a member would recurse without end.
    if (!l_pcMember || l_pcMember == p_pcUnion) continue;
    std::vector<wxString> l_vPart;
    if (l_pcMember->m_DataType == CPN_PRODUCT || l_pcMember->m_DataType == CPN_UNION) {
      l_vPart = l_pcMember->GenerateColorsForMarkingPredicat(p_mBinding);
    } else {
      auto l_itBound = p_mBinding.find(l_pcMember->m_sName);
      if (l_itBound != p_mBinding.end())
        l_vPart.push_back(l_itBound->second);
      else
        l_vPart = l_pcMember->m_vColors;
    }
    l_vOut.insert(l_vOut.end(), l_vPart.begin(), l_vPart.end());
  }
  return l_vOut;
}

// The binding maps colour set names to values. With A = {a,b}, B = {1,2} and A bound to b, the
// product of A and B gives (b,1) and (b,2). Bound values are taken as they are, without a test
// that they belong to the set.
std::vector<wxString> KR_CPN_ColorSet::GenerateColorsForMarkingPredicat(
    std::map<wxString, wxString> p_mBinding) {
  if (m_DataType == CPN_UNION) return UnionContribution(this, p_mBinding);
  if (m_DataType != CPN_PRODUCT) {
    auto l_itBound = p_mBinding.find(m_sName);
    if (l_itBound != p_mBinding.end()) return {l_itBound->second};
    return m_vColors;
  }
  std::vector<std::vector<wxString>> l_vLists;
  for (const wxString& l_rsName : m_vComponentNames) {
    auto l_it = m_mComponents.find(l_rsName);
    KR_CPN_ColorSet* l_pcComponent = l_it == m_mComponents.end() ? nullptr : l_it->second;
    if (!l_pcComponent || l_pcComponent == this) continue;
    // A product component delivers finished tuples, which become single elements of the outer one,
    // as in "((a,1),x)".
    if (l_pcComponent->m_DataType == CPN_PRODUCT) {
      l_vLists.push_back(l_pcComponent->GenerateColorsForMarkingPredicat(p_mBinding));
    } else if (l_pcComponent->m_DataType == CPN_UNION) {
      l_vLists.push_back(UnionContribution(l_pcComponent, p_mBinding));
    } else {
      auto l_itBound = p_mBinding.find(l_pcComponent->m_sName);
      if (l_itBound != p_mBinding.end())
        l_vLists.push_back({l_itBound->second});
      else
        l_vLists.push_back(l_pcComponent->m_vColors);
    }
  }
  if (l_vLists.empty()) return {};
  // A single list is returned as it is, without parentheses around its texts.
  if (l_vLists.size() == 1) return l_vLists.front();
  // Bounded by the product's own size, which its generation has checked; a binding only
  // narrows the lists.
  if (CombinationCount(l_vLists) > MAX_COLORS || CombinationCount(l_vLists) == 0) return {};
  return Tuples(l_vLists);
}

std::vector<wxString> KR_CPN_ColorSet::GetColorsForMarkingPredicat(
    std::map<wxString, wxString> p_mBinding) {
  // The candidates may include bound values that are not colours of this set; the filter below
  // drops them and keeps the order of the rest.
  const std::vector<wxString> l_vCandidates = GenerateColorsForMarkingPredicat(p_mBinding);
  // A set of the colours keeps large sets from a quadratic scan.
  std::vector<wxString> l_vOut;
  // A run tests membership by arithmetic, so no set of texts has to be built for it.
  if (m_vColors.IsRun()) {
    for (const wxString& l_rsColor : l_vCandidates)
      if (m_vColors.Contains(l_rsColor)) l_vOut.push_back(l_rsColor);
    return l_vOut;
  }
  const std::set<wxString> l_sColors(m_vColors.begin(), m_vColors.end());
  for (const wxString& l_rsColor : l_vCandidates)
    if (l_sColors.count(l_rsColor)) l_vOut.push_back(l_rsColor);
  return l_vOut;
}
