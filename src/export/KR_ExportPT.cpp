#include "export/KR_ExportPT.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"

namespace {

// The active cell of the node's table of that name in the column; empty without the table.
wxString ActiveCell(KR_DS_Node* p_pcNode, const wxString& p_sTable, unsigned p_nColumn) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_sTable);
  if (!l_pcAttr || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST) return wxString();
  return static_cast<KR_DS_ColListAttribute*>(l_pcAttr)->GetActiveCellValue(p_nColumn);
}

bool HasTable(KR_DS_Node* p_pcNode, const wxString& p_sTable) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_sTable);
  return l_pcAttr && l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_COLLIST;
}

bool BoolOf(KR_DS_Node* p_pcNode, const wxString& p_sName) {
  auto* l_pcAttr = dynamic_cast<KR_DS_BoolAttribute*>(p_pcNode->GetAttribute(p_sName));
  return l_pcAttr && l_pcAttr->GetValue();
}

wxString MarkingText(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(wxT("Marking"));
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

// The evaluated marking of a discrete place; a marking of another kind is read from its text.
uint32_t DiscreteMarking(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(wxT("Marking"));
  if (auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcAttr))
    return uint32_t(l_pcMarking->GetValue(true));
  unsigned long l_nValue = 0;
  if (l_pcAttr) l_pcAttr->GetValueString().ToULong(&l_nValue);
  return uint32_t(l_nValue);
}

double ContinuousMarking(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(wxT("Marking"));
  if (auto* l_pcMarking = dynamic_cast<KR_DS_DoubleMarkingAttribute*>(l_pcAttr))
    return l_pcMarking->GetValue(true);
  if (auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcAttr))
    return double(l_pcMarking->GetValue(true));
  double l_dValue = 0;
  if (l_pcAttr) l_pcAttr->GetValueString().ToCDouble(&l_dValue);
  return l_dValue;
}

// The firing-rate text of a discrete transition, by its class.
wxString RateText(KR_DS_Node* p_pcNode, const wxString& p_sClass) {
  if (p_sClass == KR_DS_IMMEDIATE_TRANS)
    return HasTable(p_pcNode, wxT("FunctionList"))
               ? wxT("ImmediateFiring(") + ActiveCell(p_pcNode, wxT("FunctionList"), 1) + wxT(")")
               : wxString();
  if (p_sClass == KR_DS_DETERMINISTIC_TRANS)
    return HasTable(p_pcNode, wxT("DelayList"))
               ? wxT("TimedFiring(") + ActiveCell(p_pcNode, wxT("DelayList"), 1) + wxT(")")
               : wxString();
  if (p_sClass == KR_DS_SCHEDULED_TRANS)
    return HasTable(p_pcNode, wxT("PeriodicList"))
               ? wxT("FixedTimedFiring_Periodic(") + ActiveCell(p_pcNode, wxT("PeriodicList"), 1) + wxT(",") +
                     ActiveCell(p_pcNode, wxT("PeriodicList"), 2) + wxT(",") +
                     ActiveCell(p_pcNode, wxT("PeriodicList"), 3) + wxT(")")
               : wxString();
  if (HasTable(p_pcNode, wxT("FunctionList"))) return ActiveCell(p_pcNode, wxT("FunctionList"), 1);
  if (HasTable(p_pcNode, wxT("Interval")))
    return ActiveCell(p_pcNode, wxT("Interval"), 1) + wxT(",") + ActiveCell(p_pcNode, wxT("Interval"), 2);
  return wxString();
}

// The wording of one kind in the log lines and error texts.
struct KindWords {
  const wxChar* m_pchOne;   // "place"
  const wxChar* m_pchMany;  // "places"
};
const KindWords kPlaceWords{wxT("place"), wxT("places")};
const KindWords kTransitionWords{wxT("tr"), wxT("tr")};
const KindWords kParameterWords{wxT("parameter"), wxT("parameters")};

}  // namespace

KR_ExportPT::~KR_ExportPT() {
  ClearMaps();
  if (m_file.IsOpened()) m_file.Close();
}

void KR_ExportPT::ClearMaps() {
  ClearIdNameMaps(m_mPlaceIds, m_mPlaceNames);
  ClearIdNameMaps(m_mContPlaceIds, m_mContPlaceNames);
  ClearIdNameMaps(m_mTransitionIds, m_mTransitionNames);
  ClearIdNameMaps(m_mContTransitionIds, m_mContTransitionNames);
  ClearIdNameMaps(m_mParameterIds, m_mParameterNames);
  ClearIdNameMaps(m_mConstantIds, m_mConstantNames);
  ClearArcMap(m_mPlaceInArcs);
  ClearArcMap(m_mPlaceOutArcs);
  ClearArcMap(m_mTransitionInArcs);
  ClearArcMap(m_mTransitionOutArcs);
  ClearArcMap(m_mContPlaceInArcs);
  ClearArcMap(m_mContPlaceOutArcs);
  ClearArcMap(m_mContTransitionInArcs);
  ClearArcMap(m_mContTransitionOutArcs);
}

template <class RECORD, class MAKE>
bool KR_ExportPT::Collect(KR_DS_Node* p_pcNode, std::map<long, RECORD*>& p_rIds,
                          std::map<wxString, RECORD*>& p_rNames, const wxString& p_sPrefix,
                          const wxString& p_sKind, MAKE p_fMake) {
  const KindWords& l_rWords = p_sKind == wxT("place")  ? kPlaceWords
                              : p_sKind == wxT("tr") ? kTransitionWords
                                                     : kParameterWords;
  KR_DS_Attribute* l_pcIdAttr = p_pcNode->GetAttribute(wxT("ID"));
  const wxString l_sId = l_pcIdAttr ? l_pcIdAttr->GetValueString() : wxString();
  long l_nId = 0;
  l_sId.ToLong(&l_nId, 10);
  if (p_rIds.count(l_nId)) {
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("%s with duplicate id: %ld"), l_rWords.m_pchOne, l_nId)));
    SetLastError(wxString::Format(wxT("duplicate %s id %ld"), l_rWords.m_pchOne, l_nId));
    return false;
  }
  auto* l_pcName = static_cast<KR_DS_NameAttribute*>(p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME));
  wxString l_sName = l_pcName ? l_pcName->GetValue() : wxString();
  auto l_itHolder = p_rNames.find(l_sName);
  if (l_itHolder != p_rNames.end()) {
    const wxString l_sNew = p_sPrefix + l_sId + wxT("_") + l_sName + wxT("_");
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%s %ld and %ld have the same name %s. %s %ld got the name %s"),
                                          l_rWords.m_pchMany, l_itHolder->second->m_nId, l_nId, l_sName,
                                          l_rWords.m_pchOne, l_nId, l_sNew)));
    l_sName = l_sNew;
  }
  RECORD* l_pcRecord = p_fMake(l_nId, l_sName);
  p_rIds[l_nId] = l_pcRecord;
  p_rNames[l_sName] = l_pcRecord;
  return true;
}

bool KR_ExportPT::InitNodes() {
  KR_CHECK_POINTER(m_graph, return false);
  for (KR_DS_Nodeclass* l_pcClass : *m_graph->GetNodeclasses()) {
    const wxString l_sClass = l_pcClass->GetName();
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      bool l_bOk = true;
      if (l_sClass == KR_DS_DISCRETE_PLACE) {
        l_bOk = Collect(l_pcNode, m_mPlaceIds, m_mPlaceNames, wxT("_P_"), wxT("place"),
                        [l_pcNode](long p_nId, const wxString& p_sName) {
                          return new KR_Place(p_nId, p_sName, MarkingText(l_pcNode), DiscreteMarking(l_pcNode),
                                              l_pcNode);
                        });
      } else if (l_sClass == KR_DS_CONTINUOUS_PLACE) {
        l_bOk = Collect(l_pcNode, m_mContPlaceIds, m_mContPlaceNames, wxT("_P_"), wxT("place"),
                        [l_pcNode](long p_nId, const wxString& p_sName) {
                          return new KR_ContPlace(p_nId, p_sName, MarkingText(l_pcNode),
                                                  ContinuousMarking(l_pcNode), BoolOf(l_pcNode, wxT("Fixed")),
                                                  l_pcNode);
                        });
      } else if (l_sClass == KR_DS_DISCRETE_TRANS || l_sClass == KR_DS_IMMEDIATE_TRANS ||
                 l_sClass == KR_DS_DETERMINISTIC_TRANS || l_sClass == KR_DS_SCHEDULED_TRANS) {
        l_bOk = Collect(l_pcNode, m_mTransitionIds, m_mTransitionNames, wxT("_T_"), wxT("tr"),
                        [l_pcNode, &l_sClass](long p_nId, const wxString& p_sName) {
                          return new KR_Transition(p_nId, p_sName, RateText(l_pcNode, l_sClass), l_pcNode);
                        });
      } else if (l_sClass == KR_DS_CONTINUOUS_TRANS) {
        l_bOk = Collect(l_pcNode, m_mContTransitionIds, m_mContTransitionNames, wxT("_T_"), wxT("tr"),
                        [l_pcNode](long p_nId, const wxString& p_sName) {
                          return new KR_ContTransition(p_nId, p_sName, ActiveCell(l_pcNode, wxT("FunctionList"), 1),
                                                       BoolOf(l_pcNode, wxT("Reversible")), l_pcNode);
                        });
      } else if (l_sClass == KR_DS_PARAM) {
        l_bOk = Collect(l_pcNode, m_mParameterIds, m_mParameterNames, wxT("_PA_"), wxT("parameter"),
                        [l_pcNode](long p_nId, const wxString& p_sName) {
                          double l_dValue = 0;
                          ActiveCell(l_pcNode, wxT("ParameterList"), 1).ToCDouble(&l_dValue);
                          return new KR_Parameter(p_nId, p_sName, l_dValue, l_pcNode);
                        });
      } else {
        break;
      }
      if (!l_bOk) return false;
    }
  }
  return true;
}
