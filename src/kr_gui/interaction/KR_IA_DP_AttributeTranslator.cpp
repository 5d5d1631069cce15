/*
 * Turns a list of elements into a list of attributes by looking up one named attribute in each
 * element and passing its text on through clones of a result template. Whether the source and the
 * template are lists picks the route: copy one to one, split a list into entries, or gather single
 * values into one list that is appended after the loop. The operator can switch the last two
 * routes to handing over a renamed clone of the found attribute. Markers and interaction state
 * have to leave an element before it is released at the end of its turn.
 */
#include "kr_gui/interaction/KR_IA_DP_AttributeTranslator.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

namespace {

bool IsList(KR_DS_Attribute* p_pcAttr) {
  return p_pcAttr->GetAttributeType() == KR_ATTRIBUTE_LIST &&
         dynamic_cast<KR_DS_ListAttribute*>(p_pcAttr);
}

KR_DS_Attribute* Renamed(KR_DS_Attribute* p_pcAttr, const wxString& p_sName) {
  KR_DS_Attribute* l_pcClone = p_pcAttr->Clone(false);
  if (l_pcClone) l_pcClone->SetName(p_sName);
  return l_pcClone;
}

}  // namespace

KR_IA_DP_AttributeTranslator::KR_IA_DP_AttributeTranslator(KR_DS_Attribute* p_pcResult,
                                                           KR_IA_COMPARE_OP p_eOp,
                                                           KR_DS_Attribute* p_pcSource) {
  SetParams(p_pcResult, p_eOp, p_pcSource);
}

KR_IA_DP_AttributeTranslator::~KR_IA_DP_AttributeTranslator() { DeleteParams(); }

// Clearing m_bShared here means that parameters stored afterwards belong to this object and are
// deleted with it.
void KR_IA_DP_AttributeTranslator::DeleteParams() {
  if (!m_bShared) {
    delete m_pcSource;
    delete m_pcResult;
  }
  m_pcSource = m_pcResult = nullptr;
  m_bShared = false;
}

void KR_IA_DP_AttributeTranslator::SetParams(KR_DS_Attribute* p_pcResult, KR_IA_COMPARE_OP p_eOp,
                                             KR_DS_Attribute* p_pcSource) {
  // The cast turns a negative operator into a huge number, so one test covers both ends of the
  // range. A refused call keeps the old parameters and does not take the passed attributes over.
  if (unsigned(p_eOp) > KR_IA_CMP_GREATER || !p_pcResult || !p_pcSource) return;
  DeleteParams();
  m_pcResult = p_pcResult;
  m_pcSource = p_pcSource;
  m_eOp = p_eOp;
}

// The copy points to the same two attributes, so they must live as long as either object is used.
KR_IA_DataProcessor* KR_IA_DP_AttributeTranslator::Copy() {
  auto* l_pcCopy = new KR_IA_DP_AttributeTranslator;
  l_pcCopy->m_pcResult = m_pcResult;
  l_pcCopy->m_pcSource = m_pcSource;
  l_pcCopy->m_eOp = m_eOp;
  return Shared(l_pcCopy);
}

void KR_IA_DP_AttributeTranslator::TransferAttachedAttributes(KR_Data* p_pcFrom, KR_Data* p_pcTo) {
  if (!p_pcFrom || !p_pcTo || !p_pcFrom->GetAttributes()) return;
  // Markers are collected first, because renaming and moving them while walking the element's own
  // list would disturb the iteration. "#IA#id" arrives as "#IA#PARENT#id".
  KR_AttributeList l_lMarkers;
  for (KR_DS_Attribute* l_pcAttr : *p_pcFrom->GetAttributes())
    if (IsMarker(l_pcAttr->GetName())) l_lMarkers.push_back(l_pcAttr);
  for (KR_DS_Attribute* l_pcAttr : l_lMarkers) {
    l_pcAttr->SetName(wxString::Format(wxT("%s%s"), KR_IA_MARKER_PARENT,
                                       l_pcAttr->GetName().Mid(wxString(KR_IA_MARKER).length())));
    MoveTo(p_pcTo, l_pcAttr);
  }
}

KR_IA_DataList* KR_IA_DP_AttributeTranslator::DoProcessing(KR_IA_DataList* p_plElements) {
  if (!p_plElements) return nullptr;
  if (!m_pcSource || !m_pcResult) return p_plElements;
  const bool l_bSourceList = IsList(m_pcSource);
  const bool l_bResultList = IsList(m_pcResult);
  const wxString& l_sSource = m_pcSource->GetName();
  KR_IA_DataList l_lResult;
  KR_DS_ListAttribute* l_pcCollector = nullptr;
  if (!l_bSourceList && l_bResultList)
    l_pcCollector = static_cast<KR_DS_ListAttribute*>(m_pcResult->Clone(true));

  for (KR_Data* l_pcElement : *p_plElements) {
    if (Skips(l_pcElement)) {
      l_lResult.push_back(l_pcElement);
      continue;
    }
    KR_DS_Attribute* l_pcFound = l_pcElement->GetAttribute(l_sSource);
    // Finishes one new attribute; a failed clone is passed over, and the element then yields
    // nothing.
    auto l_fTake = [&](KR_DS_Attribute* p_pcNew) {
      if (!p_pcNew) return;
      TransferAttachedAttributes(l_pcElement, p_pcNew);
      p_pcNew->SetIAState(l_pcElement->GetIAState());
      l_lResult.push_back(p_pcNew);
    };
    // An element without the source attribute only leaves a log line: it is still released below
    // and adds nothing to the result.
    if (!l_pcFound) {
      KR_LOGDEBUG_(l_pcCollector
                       ? wxT("WARNING in KR_IA_DP_AttributeTranslator::DoProcessing(...): Couldn't find specified attribute in one data element while mapping.")
                       : wxT("WARNING in KR_IA_DP_AttributeTranslator::DoProcessing(...):Couldn't find specified attribute in one data element while mapping."));
    } else if (l_bSourceList == l_bResultList) {
      KR_DS_Attribute* l_pcNew = m_pcResult->Clone(true);
      if (l_pcNew) l_pcNew->SetValueString(l_pcFound->GetValueString(), true);
      l_fTake(l_pcNew);
    } else if (l_bSourceList) {
      auto* l_pcList = dynamic_cast<KR_DS_ListAttribute*>(l_pcFound);
      if (!l_pcList) {
        KR_LOGDEBUG_(wxT("WARNING in KR_IA_DP_AttributeTranslator::DoProcessing(...):Couldn't find specified attribute in one data element while mapping."));
      } else if (m_eOp == KR_IA_CMP_CONTAINED || m_eOp == KR_IA_CMP_NOT_CONTAINED) {
        l_fTake(Renamed(l_pcList, m_pcResult->GetName()));
      } else {
        // The entries a, b, a give two attributes: a with a multiplicity of 2, and b. The search
        // runs over the whole result, so an entry already held from an earlier element is counted
        // there too.
        for (long l_n = 0; l_n < l_pcList->GetCount(); ++l_n) {
          KR_DS_Attribute* l_pcNew = m_pcResult->Clone(true);
          if (!l_pcNew) continue;
          l_pcNew->SetValueString(l_pcList->GetValue(l_n), true);
          bool l_bEqual = false;
          for (KR_Data* l_pcHeld : l_lResult) {
            if (l_pcHeld->GetElementType() != KR_ELEMENT_ATTRIBUTE) continue;
            auto* l_pcAttr = static_cast<KR_DS_Attribute*>(l_pcHeld);
            if (!l_pcAttr->Equals(l_pcNew, true, false, false)) continue;
            l_bEqual = true;
            auto* l_pcMulti =
                dynamic_cast<KR_DS_NumberAttribute*>(l_pcAttr->GetAttribute(KR_IA_MARKER_MULTI));
            if (l_pcMulti)
              l_pcMulti->SetValue(l_pcMulti->GetValue() + 1);
            else
              Attach(l_pcAttr, new KR_DS_NumberAttribute(KR_IA_MARKER_MULTI, 2));
          }
          // The new clone is compared with every held attribute, so it can be deleted only after
          // the search.
          if (l_bEqual)
            delete l_pcNew;
          else
            l_fTake(l_pcNew);
        }
      }
    } else if (m_eOp == KR_IA_CMP_CONTAINS) {
      l_fTake(Renamed(l_pcFound, m_pcResult->GetName()));
    } else {
      // One selected element is enough to select the whole gathered list.
      if (l_pcElement->GetIAState() == KR_IA_STATE_SELECTED)
        l_pcCollector->SetIAState(KR_IA_STATE_SELECTED);
      const wxString l_sValue = l_pcFound->GetValueString();
      l_pcCollector->AddValue(l_sValue);
      // A multiplicity of 3 adds the value three times, once above and twice here, capped by
      // MAX_ENTRIES. The marker is then removed, so the transfer below does not carry it to the
      // list as well.
      if (auto* l_pcMulti = dynamic_cast<KR_DS_NumberAttribute*>(
              l_pcElement->GetAttribute(KR_IA_MARKER_MULTI))) {
        for (int64_t l_n = 1; l_n < l_pcMulti->GetValue() && l_n < KR_DS_ListAttribute::MAX_ENTRIES;
             ++l_n)
          l_pcCollector->AddValue(l_sValue);
        l_pcElement->RemoveAttribute(l_pcMulti);
        delete l_pcMulti;
      }
      TransferAttachedAttributes(l_pcElement, l_pcCollector);
    }
    // Released last, since the found attribute belongs to the element and is read until here.
    ReleaseData(l_pcElement, false, false);
  }
  // With "contains" each element has already given its own attribute, so the collector is surplus.
  // Otherwise one list is appended, even when it is empty.
  if (l_pcCollector) {
    if (m_eOp == KR_IA_CMP_CONTAINS) {
      delete l_pcCollector;
    } else {
      if (l_pcCollector->GetCount() == 0 && m_bMarkedOnly)
        l_pcCollector->SetIAState(KR_IA_STATE_SELECTED);
      l_lResult.push_back(l_pcCollector);
    }
  }
  return Replace(p_plElements, l_lResult);
}
