/*
 * Tests each element's attributes against a list of operator and attribute pairs and hands the
 * verdict to Sort, which keeps, marks or releases the element. A pair applies only to attributes
 * of the same name, and one passing pair is enough for a match. Comparing can also change the
 * element: it may gain a multiplicity marker or the parent markers of the parameter. A null
 * parameter list lets everything match, while an empty one matches nothing.
 */
#include "kr_gui/interaction/KR_IA_DP_FilterByAttribute.h"

#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

namespace {

// Strictly below (or above): as numbers when both texts are numbers, else as texts.
bool Less(const wxString& p_sA, const wxString& p_sB) {
  // "9" is below "10" as a number, but "9a" is above "10", because one text that is no number
  // makes both compare as texts.
  double l_nA, l_nB;
  if (p_sA.ToCDouble(&l_nA) && p_sB.ToCDouble(&l_nB)) return l_nA < l_nB;
  return p_sA.compare(p_sB) < 0;
}

// The value that is compared: a marking's current tokens (the token game changes them and
// leaves the text the net was given), any other attribute's text.
wxString Current(KR_DS_Attribute* p_pcAttr) {
  if (auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcAttr))
    return wxString::Format(wxT("%ld"), l_pcMarking->GetValue(false));
  if (auto* l_pcMarking = dynamic_cast<KR_DS_DoubleMarkingAttribute*>(p_pcAttr))
    return wxString::FromCDouble(l_pcMarking->GetValue(false));
  return p_pcAttr->GetValueString();
}

}  // namespace

KR_IA_DP_FilterByAttribute::KR_IA_DP_FilterByAttribute(KR_IA_STATE p_eState)
    : KR_IA_DP_Filter(p_eState) {}

KR_IA_DP_FilterByAttribute::KR_IA_DP_FilterByAttribute(KR_DS_Attribute* p_pcAttr,
                                                       bool p_bCompareTypes, KR_IA_STATE p_eState)
    : KR_IA_DP_FilterByAttribute(KR_IA_CMP_EXISTS, p_pcAttr, p_bCompareTypes, p_eState) {}

KR_IA_DP_FilterByAttribute::KR_IA_DP_FilterByAttribute(KR_IA_COMPARE_OP p_eOp,
                                                       KR_DS_Attribute* p_pcAttr,
                                                       bool p_bCompareTypes, KR_IA_STATE p_eState)
    : KR_IA_DP_Filter(p_eState), m_bCompareTypes(p_bCompareTypes) {
  AddParams(p_eOp, p_pcAttr);
}

KR_IA_DP_FilterByAttribute::KR_IA_DP_FilterByAttribute(KR_IA_COMPARE_OP p_eOp,
                                                       std::list<KR_DS_Attribute*>* p_plAttrs,
                                                       bool p_bCompareTypes, KR_IA_STATE p_eState)
    : KR_IA_DP_Filter(p_eState), m_bCompareTypes(p_bCompareTypes) {
  // With a null list no parameters exist, so this filter matches every element.
  if (!p_plAttrs) return;
  for (KR_DS_Attribute* l_pcAttr : *p_plAttrs) AddParams(p_eOp, l_pcAttr);
  delete p_plAttrs;
}

KR_IA_DP_FilterByAttribute::KR_IA_DP_FilterByAttribute(KR_IA_COMPARE_OP p_eOp,
                                                       KR_IA_DataList* p_plAttrs,
                                                       bool p_bCompareTypes, KR_IA_STATE p_eState)
    : KR_IA_DP_Filter(p_eState), m_bCompareTypes(p_bCompareTypes) {
  if (!p_plAttrs) return;
  // The type is checked before the cast, since the list may hold any kind of data.
  for (KR_Data* l_pcEntry : *p_plAttrs)
    if (l_pcEntry && l_pcEntry->GetElementType() == KR_ELEMENT_ATTRIBUTE)
      AddParams(p_eOp, static_cast<KR_DS_Attribute*>(l_pcEntry));
  delete p_plAttrs;
}

KR_IA_DP_FilterByAttribute::KR_IA_DP_FilterByAttribute(KR_IA_CompareParams* p_plParams,
                                                       bool p_bCompareTypes, KR_IA_STATE p_eState)
    : KR_IA_DP_Filter(p_eState), m_plParams(p_plParams), m_bCompareTypes(p_bCompareTypes) {}

KR_IA_DP_FilterByAttribute::~KR_IA_DP_FilterByAttribute() { DeleteParams(); }

// The attributes and pairs are deleted before the list that leads to them. A shared list is only
// let go of, and the flag is cleared so that the next list is owned.
void KR_IA_DP_FilterByAttribute::DeleteParams() {
  if (!m_bShared && m_plParams) {
    for (KR_IA_CompareParam* l_pcParam : *m_plParams) {
      delete l_pcParam->second;
      delete l_pcParam;
    }
    delete m_plParams;
  }
  m_plParams = nullptr;
  m_bShared = false;
}

// The copy uses the same parameter list, so the list must outlive both filters' use of it.
KR_IA_DataProcessor* KR_IA_DP_FilterByAttribute::Copy() {
  return Shared(new KR_IA_DP_FilterByAttribute(m_plParams, m_bCompareTypes, m_eState));
}

void KR_IA_DP_FilterByAttribute::AddParams(KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcAttr) {
  // The cast to unsigned also rejects negative operators. A refused attribute is not stored, and
  // no list is created for it.
  if (!p_pcAttr || unsigned(p_eOp) > KR_IA_CMP_GREATER) return;
  if (!m_plParams) m_plParams = new KR_IA_CompareParams;
  m_plParams->push_back(new KR_IA_CompareParam(p_eOp, p_pcAttr));
}

// A null attribute leaves the present parameters in place.
void KR_IA_DP_FilterByAttribute::SetParams(KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr) return;
  DeleteParams();
  m_plParams = new KR_IA_CompareParams;
  AddParams(p_eOp, p_pcAttr);
}

void KR_IA_DP_FilterByAttribute::SetParams(KR_IA_CompareParams* p_plParams) {
  DeleteParams();
  m_plParams = p_plParams;
}

// The order matters: the first attribute is the container. If it is no list, the test falls back
// to equal values.
bool KR_IA_DP_FilterByAttribute::CheckContains(KR_DS_Attribute* p_pcA, KR_DS_Attribute* p_pcB) {
  if (!p_pcA || !p_pcB) return false;
  if (p_pcA->GetAttributeType() == KR_ATTRIBUTE_LIST)
    if (auto* l_pcList = dynamic_cast<KR_DS_ListAttribute*>(p_pcA))
      return l_pcList->Contains(p_pcB->GetValueString());
  return p_pcA->Equals(p_pcB, true, false, false);
}

// Counts entries whose text is exactly the value: for a, b, a and the value a the marker gets 2.
// One entry or none adds no marker.
void KR_IA_DP_FilterByAttribute::TransferMultiplicity(KR_DS_ListAttribute* p_pcList,
                                                      const wxString& p_sValue,
                                                      KR_Data* p_pcElement) {
  if (!p_pcList || !p_pcElement || p_pcList->GetCount() == 0) return;
  long l_nCount = 0;
  for (long l_n = 0; l_n < p_pcList->GetCount(); ++l_n)
    if (p_pcList->GetValue(l_n) == p_sValue) ++l_nCount;
  if (l_nCount > 1) Attach(p_pcElement, new KR_DS_NumberAttribute(KR_IA_MARKER_MULTI, l_nCount));
}

// Both sides have the same name by now, so the negated operators also need the attribute to be
// present: an element without it never passes "not equal".
bool KR_IA_DP_FilterByAttribute::Compare(KR_IA_COMPARE_OP p_eOp, KR_DS_Attribute* p_pcE,
                                         KR_DS_Attribute* p_pcP, KR_Data* p_pcElement) {
  switch (p_eOp) {
    case KR_IA_CMP_EXISTS: return true;
    case KR_IA_CMP_EQUAL: return p_pcE->Equals(p_pcP, true, false, false);
    case KR_IA_CMP_NOT_EQUAL: return !p_pcE->Equals(p_pcP, true, false, false);
    case KR_IA_CMP_CONTAINS:
    case KR_IA_CMP_CONTAINS_LIST: return CheckContains(p_pcE, p_pcP);
    case KR_IA_CMP_NOT_CONTAINS: return !CheckContains(p_pcE, p_pcP);
    case KR_IA_CMP_CONTAINED:
    case KR_IA_CMP_CONTAINED_EACH:
      // The sides are swapped against "contains": here the parameter holds the element's value.
      // How often it does so goes to the element as its multiplicity, unless the parameter is no
      // list.
      if (!CheckContains(p_pcP, p_pcE)) return false;
      TransferMultiplicity(dynamic_cast<KR_DS_ListAttribute*>(p_pcP), p_pcE->GetValueString(),
                           p_pcElement);
      return true;
    case KR_IA_CMP_NOT_CONTAINED: return !CheckContains(p_pcP, p_pcE);
    case KR_IA_CMP_LESS: return Less(Current(p_pcE), Current(p_pcP));
    // Greater is Less with the sides exchanged, so equal values such as 5 and 5 fail both tests.
    case KR_IA_CMP_GREATER: return Less(Current(p_pcP), Current(p_pcE));
  }
  return false;
}

KR_IA_DataList* KR_IA_DP_FilterByAttribute::DoProcessing(KR_IA_DataList* p_plElements) {
  return Walk(p_plElements, [this](KR_Data* l_pcElement, KR_IA_DataList* p_plResult) {
    bool l_bMatched = !m_plParams;
    // An element without an attribute list cannot match once parameters are set.
    KR_AttributeList* l_plAttrs = l_pcElement->GetAttributes();
    if (m_plParams && l_plAttrs) {
      // The element's list may grow (multiplicity markers) while it is compared.
      KR_AttributeList l_lOwn = *l_plAttrs;
      for (KR_DS_Attribute* l_pcE : l_lOwn)
        for (KR_IA_CompareParam* l_pcParam : *m_plParams) {
          KR_DS_Attribute* l_pcP = l_pcParam->second;
          if (!l_pcE->Equals(l_pcP, false, true, m_bCompareTypes)) continue;
          if (!Compare(l_pcParam->first, l_pcE, l_pcP, l_pcElement)) continue;
          // The loops go on after a match, so that further passing pairs can hand over their
          // markers too.
          l_bMatched = true;
          // Gathered first, so that no child moves while the parameter's list is being walked.
          // "#IA#PARENT#id" becomes "#IA#id" on the element, which undoes the renaming done by
          // TransferAttachedAttributes.
          KR_AttributeList l_lParents;
          for (KR_DS_Attribute* l_pcChild : *l_pcP->GetAttributes())
            if (l_pcChild->GetName().StartsWith(KR_IA_MARKER_PARENT)) l_lParents.push_back(l_pcChild);
          for (KR_DS_Attribute* l_pcChild : l_lParents) {
            l_pcChild->SetName(KR_IA_MARKER +
                               l_pcChild->GetName().Mid(wxString(KR_IA_MARKER_PARENT).length()));
            MoveTo(l_pcElement, l_pcChild);
          }
        }
    }
    Sort(l_pcElement, l_bMatched, p_plResult);
  });
}
