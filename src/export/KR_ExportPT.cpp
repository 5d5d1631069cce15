/*
 * Writes a net to a text file by way of maps from ids to nodes, constants and arcs. Write clears
 * the maps, fills them through InitConstants, InitNodes and InitArcMaps, and lets WriteAside run
 * the exporter's DoWrite on a temporary stream that replaces the target only on success. DoWrite
 * reads the maps and takes printable, unique names from the naming helpers. The last error is
 * shared by all these steps and decides whether the file is committed or discarded. The maps are
 * emptied again before Write returns, so no pointer to a record may be kept longer.
 */
#include "export/KR_ExportPT.h"

#include <wx/filename.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <utility>
#include <vector>

#include "export/KR_ScriptNames.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_DeclarationText.h"
#include "zelk/functions/Function.h"

#include "kr_core/KR_AtomicFile.h"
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
  // The type is checked first because static_cast would not notice an attribute of another kind
  // under the same name.
  if (!l_pcAttr || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST) return wxString();
  return static_cast<KR_DS_ColListAttribute*>(l_pcAttr)->GetActiveCellValue(p_nColumn);
}

// ActiveCell returns an empty string both for a missing table and for an empty cell. RateText
// needs to tell the two apart, so that a node without the table gets no empty wrapper such as
// TimedFiring().
bool HasTable(KR_DS_Node* p_pcNode, const wxString& p_sTable) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_sTable);
  return l_pcAttr && l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_COLLIST;
}

bool BoolOf(KR_DS_Node* p_pcNode, const wxString& p_sName) {
  // dynamic_cast passes null through, so a missing attribute and one of another type both count as
  // false.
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

// Tries a double marking first, then a whole-number marking widened to double, and last the
// attribute's text. ToCDouble expects a decimal point whatever the user's locale is, so "2.5" is
// read alike everywhere. Without the attribute the marking is 0.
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
  // Column 1 of the active row is wrapped in the keyword of the class: a cell holding 3 becomes
  // "ImmediateFiring(3)".
  if (p_sClass == KR_DS_IMMEDIATE_TRANS)
    return HasTable(p_pcNode, wxT("FunctionList"))
               ? wxT("ImmediateFiring(") + ActiveCell(p_pcNode, wxT("FunctionList"), 1) + wxT(")")
               : wxString();
  if (p_sClass == KR_DS_DETERMINISTIC_TRANS)
    return HasTable(p_pcNode, wxT("DelayList"))
               ? wxT("TimedFiring(") + ActiveCell(p_pcNode, wxT("DelayList"), 1) + wxT(")")
               : wxString();
  // A scheduled transition needs three cells, columns 1 to 3 of the active row, joined by commas
  // in that order.
  if (p_sClass == KR_DS_SCHEDULED_TRANS)
    return HasTable(p_pcNode, wxT("PeriodicList"))
               ? wxT("FixedTimedFiring_Periodic(") + ActiveCell(p_pcNode, wxT("PeriodicList"), 1) + wxT(",") +
                     ActiveCell(p_pcNode, wxT("PeriodicList"), 2) + wxT(",") +
                     ActiveCell(p_pcNode, wxT("PeriodicList"), 3) + wxT(")")
               : wxString();
  // A function table takes precedence over an interval. With only an interval of 2 and 5 the text
  // is "2,5"; with neither table it is empty.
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

// An id map and its name map point to the same records, so each pair is cleared in one call. A map
// added to the class has to be cleared here as well, or records of one net would still be there in
// the next write.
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
  // Any kind other than "place" and "tr" gets the parameter wording.
  const KindWords& l_rWords = p_sKind == wxT("place")  ? kPlaceWords
                              : p_sKind == wxT("tr") ? kTransitionWords
                                                     : kParameterWords;
  KR_DS_Attribute* l_pcIdAttr = p_pcNode->GetAttribute(wxT("ID"));
  const wxString l_sId = l_pcIdAttr ? l_pcIdAttr->GetValueString() : wxString();
  long l_nId = 0;
  // A node without an ID attribute ends up with id 0, so a second such node in the same map is
  // reported as a duplicate.
  l_sId.ToLong(&l_nId, 10);
  // The id is the key that arcs refer to, so a duplicate cannot be repaired by renaming and ends
  // the collection. Nothing has been allocated at this point.
  if (p_rIds.count(l_nId)) {
    KR_LOGERROR_(KR_AT(wxString::Format(wxT("%s with duplicate id: %ld"), l_rWords.m_pchOne, l_nId)));
    SetLastError(wxString::Format(wxT("duplicate %s id %ld"), l_rWords.m_pchOne, l_nId));
    return false;
  }
  auto* l_pcName = static_cast<KR_DS_NameAttribute*>(p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME));
  wxString l_sName = l_pcName ? l_pcName->GetValue() : wxString();
  auto l_itHolder = p_rNames.find(l_sName);
  // Names, unlike ids, are made distinct: if "A" is taken, a place with id 7 and that name is kept
  // as "_P_7_A_". The node in the graph keeps its own name.
  if (l_itHolder != p_rNames.end()) {
    const wxString l_sNew = p_sPrefix + l_sId + wxT("_") + l_sName + wxT("_");
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%s %ld and %ld have the same name %s. %s %ld got the name %s"),
                                          l_rWords.m_pchMany, l_itHolder->second->m_nId, l_nId, l_sName,
                                          l_rWords.m_pchOne, l_nId, l_sNew)));
    l_sName = l_sNew;
  }
  // The record is made last, when id and name are settled, and the same pointer then goes into
  // both maps.
  RECORD* l_pcRecord = p_fMake(l_nId, l_sName);
  p_rIds[l_nId] = l_pcRecord;
  p_rNames[l_sName] = l_pcRecord;
  return true;
}

// Sorts the nodes into typed maps by the name of their node class and stops at the first duplicate
// id. Discrete and continuous nodes have separate maps, so an id has to be unique only within its
// own map. All four kinds of discrete transition share one map and differ just in their rate text.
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
        // The class name is captured by reference, which holds because Collect calls the lambda
        // before it returns.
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
        // Every node of a class has the same class name, so one unsupported node is enough to
        // leave this class and go on with the next.
        break;
      }
      if (!l_bOk) return false;
    }
  }
  return true;
}

KR_ExportPT::KR_ExportPT()
    : KR_ExportPT(std::vector<wxString>{KR_DS_PN_CLASS}) {}

KR_ExportPT::KR_ExportPT(std::vector<wxString> p_vClasses) : m_vClasses(std::move(p_vClasses)) {}

// Accepts a net whose class name is in the list given to the constructor; the default constructor
// lists KR_DS_PN_CLASS alone.
bool KR_ExportPT::AcceptsDoc(const KR_ExportContext& p_rContext) {
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  return std::find(m_vClasses.begin(), m_vClasses.end(), p_rContext.m_sNetclassName) != m_vClasses.end();
}

// Runs one whole export and returns true only if the file was put in place and no error is left. A
// net with damaged edges therefore yields a new file and still returns false. Duplicate ids end
// the write before any stream is opened, so the target is untouched.
bool KR_ExportPT::Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  // An earlier failed write must not make this one report failure.
  ResetError();
  m_sSaid.clear();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  m_cContext = p_rContext;
  m_graph = p_rContext.m_pcGraph;
  m_fileName = p_fileName;
  ClearMaps();
  if (!InitConstants() || !InitNodes()) {
    ClearMaps();
    return false;
  }
  InitArcMaps();
  // A net with damaged edges is still written, without them, and the write reports failure;
  // an error the writer sets itself keeps the file from replacing the target.
  const bool l_bDamaged = IsError();
  const wxString l_sDamage = GetLastError();
  ResetError();
  const bool l_bWritten = WriteAside();
  ClearMaps();
  // The edge error comes back only if the writer left none of its own, since the writer's error
  // explains why there is no new file.
  if (l_bDamaged && !IsError()) SetLastError(l_sDamage);
  return l_bWritten && !IsError();
}

// Lets DoWrite fill a temporary file and commits it over the target only if three things hold:
// DoWrite returned true, the stream has no error, and no last error is set. In any other case the
// temporary file is discarded.
bool KR_ExportPT::WriteAside() {
  KR_AtomicFile::Session l_cSession;
  wxString l_sReason;
  if (!l_cSession.Open(m_fileName, &l_sReason)) {
    SetLastError(wxString::Format(wxT("cannot write beside %s: %s"), m_fileName, l_sReason));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  // The session owns the stream; the writer only borrows it for DoWrite.
  m_file.Attach(l_cSession.GetStream(), l_cSession.GetTemporaryPath());
  bool l_bOk = DoWrite();
  // Exporters may ignore the result of single writes, as the table writers do, so the stream's
  // error flag is asked once for all of them. It must be read before Detach, which gives up the
  // stream.
  if (l_bOk && m_file.Error()) {
    l_bOk = false;
    SetLastError(wxString::Format(wxT("writing %s failed"), m_fileName));
  }
  // The stream belongs to the session. Detaching before Commit or Discard keeps m_file from using
  // or closing it afterwards.
  m_file.Detach();
  if (l_bOk && !IsError() && !CommitFile(l_cSession)) l_bOk = false;
  if (!l_bOk || IsError()) {
    l_cSession.Discard();
    // A text that Fail has already logged is in m_sSaid and is not logged again; a cancelled
    // export is not logged as an error either.
    if (IsError() && !IsCancelled() && GetLastError() != m_sSaid) KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  return true;
}

// Turns a failed commit into the last error, which WriteAside then logs after discarding the
// temporary file.
bool KR_ExportPT::CommitFile(KR_AtomicFile::Session& p_rSession) {
  wxString l_sReason;
  if (p_rSession.Commit(&l_sReason)) return true;
  SetLastError(wxString::Format(wxT("writing %s failed: %s"), m_fileName, l_sReason));
  return false;
}

// Sets the error that makes WriteAside discard the file, and logs it at once with the place it
// came from. The text is remembered in m_sSaid so that WriteAside does not log it a second time.
void KR_ExportPT::Fail(const wxString& p_sText, const char* p_pchFile, int p_nLine) {
  SetLastError(p_sText);
  m_sSaid = p_sText;
  KR_LOGERROR_(KR_LocatedText(p_pchFile, p_nLine, p_sText));
}

// Logs a message only when the text really changed, so a user can find a renamed item in the
// output. Empty text is returned before any normalising.
wxString KR_ExportPT::NormalizeString(const wxString& p_sText) {
  if (p_sText.IsEmpty()) return p_sText;
  const wxString l_sNew = KR_NormalizeString(p_sText, true);
  if (l_sNew != p_sText) KR_LOGMESSAGE_(wxT("changed '") + p_sText + wxT("' to '") + l_sNew + wxT("'"));
  return l_sNew;
}

// Takes the name from the net's General metadata and falls back to the file name without path and
// extension, so "out/net1.txt" gives "net1". Either one is normalised before it is returned.
wxString KR_ExportPT::GetNetName(const wxString& p_fileName) const {
  wxString l_sName;
  KR_DS_Metadataclass* l_pcGeneral = m_graph ? m_graph->GetMetadataclass(wxT("General")) : nullptr;
  if (l_pcGeneral && !l_pcGeneral->GetElements()->empty()) {
    KR_DS_Attribute* l_pcName = l_pcGeneral->GetElements()->front()->GetAttribute(wxT("Name"));
    if (l_pcName) l_sName = l_pcName->GetValueString();
  }
  if (l_sName.IsEmpty()) l_sName = wxFileName(p_fileName).GetName();
  return NormalizeString(l_sName);
}

namespace {

wxString TextOf(KR_DS_Attribute* p_pcAttr) { return p_pcAttr ? p_pcAttr->GetValueString() : wxString(); }

// The numeric value of a constant from the function registry; 0 where it has none.
double ConstantValue(KR_DS_Graph* p_pcGraph, const wxString& p_sName, const wxString& p_sType) {
  KR_DS_FunctionRegistry* l_pcRegistry = p_pcGraph->GetFunctionRegistry();
  if (!l_pcRegistry) return 0.0;
  KR_FunctionPtr l_pcFunction = KR_DS_FunctionRegistryEntry(l_pcRegistry->lookUpFunction(p_sName)).getFunction();
  if (!l_pcFunction) return 0.0;
  // A function that is already a plain number needs no evaluation. Otherwise the constant's type
  // picks whole-number or floating-point evaluation, and any other type yields 0.
  if (l_pcFunction->isValue()) return l_pcFunction->getValue();
  if (p_sType == wxT("int")) return double(KR_DS_FunctionEvaluator<long>(l_pcRegistry, l_pcFunction, 0)());
  if (p_sType == wxT("double")) return KR_DS_FunctionEvaluator<double>(l_pcRegistry, l_pcFunction, 0.0)();
  return 0.0;
}

}  // namespace

// Fills the constant maps with both the text of each value and its evaluated number. A constant
// without a usable id or name is skipped with a warning, while a duplicate id ends the whole
// write. In the coloured form it succeeds with empty maps.
bool KR_ExportPT::InitConstants() {
  if (!m_graph) return false;
  KR_DS_Metadataclass* l_pcClass = m_graph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (!l_pcClass) return false;
  // The coloured form keeps every constant in one declaration table.
  if (l_pcClass->GetPrototype() && l_pcClass->GetPrototype()->GetAttribute(wxT("ConstantList"))) return true;
  // The values follow the net as it stands, with the value sets chosen in the export dialog.
  if (KR_DS_FunctionRegistry* l_pcRegistry = m_graph->GetFunctionRegistry()) l_pcRegistry->invalidate();
  for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements()) {
    long l_nId = 0;
    KR_DS_Attribute* l_pcId = l_pcConstant->GetAttribute(wxT("ID"));
    auto* l_pcNameAttr = static_cast<KR_DS_NameAttribute*>(l_pcConstant->GetFirstAttributeByType(KR_ATTRIBUTE_NAME));
    if (!l_pcId || !l_pcNameAttr || !TextOf(l_pcId).ToLong(&l_nId, 10)) {
      KR_LOGWARNING_(KR_AT(wxT("a constant without id or name is left out")));
      continue;
    }
    if (m_mConstantIds.count(l_nId)) {
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("constant with duplicate id: %ld"), l_nId)));
      SetLastError(wxString::Format(wxT("duplicate constant id %ld"), l_nId));
      return false;
    }
    const wxString l_sName = l_pcNameAttr->GetValue();
    const wxString l_sType = TextOf(l_pcConstant->GetAttribute(wxT("Type")));
    const wxString l_sGroup = TextOf(l_pcConstant->GetAttribute(wxT("Group")));
    wxString l_sValue;
    KR_DS_Attribute* l_pcValues = l_pcConstant->GetAttribute(wxT("ValueList"));
    if (l_pcValues && l_pcValues->GetAttributeType() == KR_ATTRIBUTE_COLLIST) {
      auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(l_pcValues);
      l_sValue = l_pcTable->GetActiveCellValue(1);
      // If the active value set has no entry for this constant, the first row stands in for it.
      if (l_sValue.IsEmpty() && l_pcTable->GetRowCount() > 0) l_sValue = l_pcTable->GetCell(0, 1);
    } else {
      KR_LOGWARNING_(KR_AT(wxT("constant ") + l_sName + wxT(" has no value list")));
    }
    auto* l_pcRecord = new KR_Constant(l_nId, l_sName, l_sType, l_sGroup, l_sValue,
                                       ConstantValue(m_graph, l_sName, l_sType), l_pcConstant);
    m_mConstantIds[l_nId] = l_pcRecord;
    m_mConstantNames[l_sName] = l_pcRecord;
  }
  return true;
}

// Returns a shared empty list for an id without arcs, so callers can loop over the result without
// testing for null. The reference is good only until the arc maps are cleared.
const KR_ExportPT::KR_DiscrArcList& KR_ExportPT::ArcsOf(const std::map<long, KR_DiscrArcList*>& p_rMap, long p_nId) {
  static const KR_DiscrArcList s_lNone;
  auto l_it = p_rMap.find(p_nId);
  return l_it == p_rMap.end() || !l_it->second ? s_lNone : *l_it->second;
}

// Deletes nothing itself: it only tells AddArcToMap whether two arcs may be merged. They must come
// from edges of the same class, so a read edge is never added to an ordinary one. An arc without
// an edge is never merged.
bool DeleteDuplicateArcs(KR_DS_Edge* p_pcA, KR_DS_Edge* p_pcB) {
  return p_pcA && p_pcB && p_pcA->GetClassName() == p_pcB->GetClassName();
}

namespace {

void Merge(KR_DiscrArc* p_pcInto, const KR_DiscrArc* p_pcArc) { p_pcInto->m_nMultiplicity += p_pcArc->m_nMultiplicity; }
void Merge(KR_ContArc* p_pcInto, const KR_ContArc* p_pcArc) { p_pcInto->m_dMultiplicity += p_pcArc->m_dMultiplicity; }

}  // namespace

// Files the arc under the key and takes ownership of it. The arc may be deleted during the call,
// so the caller must not use it afterwards.
template <class ARC>
void AddArcToMap(std::map<long, std::list<ARC*>*>& p_rMap, long p_nKey, ARC* p_pcArc) {
  // This is a reference into the map, so the list created on the next line is stored there for
  // later arcs.
  std::list<ARC*>*& l_plList = p_rMap[p_nKey];
  if (!l_plList) l_plList = new std::list<ARC*>;
  for (ARC* l_pcHeld : *l_plList) {
    // m_nId is the node at the other end. Two parallel edges of one class with weights 2 and 3
    // become one arc of weight 5 with the text "2+3".
    if (l_pcHeld->m_nId == p_pcArc->m_nId && DeleteDuplicateArcs(l_pcHeld->m_pcEdge, p_pcArc->m_pcEdge)) {
      Merge(l_pcHeld, p_pcArc);
      l_pcHeld->m_sMultiplicity += wxT("+") + p_pcArc->m_sMultiplicity;
      delete p_pcArc;
      return;
    }
  }
  l_plList->push_back(p_pcArc);
}

// The template's body is in this source file, so other files can link only to the two arc types
// instantiated here. A new arc type needs its own line.
template void AddArcToMap<KR_DiscrArc>(std::map<long, std::list<KR_DiscrArc*>*>&, long, KR_DiscrArc*);
template void AddArcToMap<KR_ContArc>(std::map<long, std::list<KR_ContArc*>*>&, long, KR_ContArc*);

namespace {

// The id of an edge end, read from its "ID"; false when it has none.
bool EndId(KR_DS_Node* p_pcNode, long* p_pnId) {
  KR_DS_Attribute* l_pcId = p_pcNode->GetAttribute(wxT("ID"));
  return l_pcId && l_pcId->GetValueString().ToLong(p_pnId, 10);
}

}  // namespace

// Files each edge twice, once under its source as an outgoing arc and once under its target as an
// incoming one. Each map gets a record of its own, because AddArcToMap may merge or delete the one
// it is given.
void KR_ExportPT::InitArcMaps() {
  KR_CHECK_POINTER(m_graph, return);
  for (KR_DS_Edgeclass* l_pcClass : *m_graph->GetEdgeclasses()) {
    if (l_pcClass->GetName() == wxT("Undirected Edge")) continue;
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      // The cast yields null for a missing end and also for an end that is not a node; both are
      // handled as damage below.
      auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
      auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
      long l_nSource = 0, l_nTarget = 0;
      // A damaged edge is left out; the others are still filed, and the error tells of it.
      if (!l_pcSource || !l_pcTarget || !EndId(l_pcSource, &l_nSource) || !EndId(l_pcTarget, &l_nTarget)) {
        wxString l_sText;
        if (!l_pcSource && !l_pcTarget)
          l_sText = wxT("from and to are null!");
        else if (!l_pcSource)
          l_sText = wxString::Format(wxT("from is null, target %s id: %s"), l_pcTarget->GetClassName(),
                                     TextOf(l_pcTarget->GetAttribute(wxT("ID"))));
        else if (!l_pcTarget)
          l_sText = wxString::Format(wxT("target is null, source %s id: %s"), l_pcSource->GetClassName(),
                                     TextOf(l_pcSource->GetAttribute(wxT("ID"))));
        else
          l_sText = wxT("an edge end without an id");
        KR_LOGWARNING_(KR_AT(wxT("an edge is left out: ") + l_sText));
        // Each damaged edge overwrites the error of the one before, so Write reports the last one,
        // while the log holds a warning for each.
        SetLastError(l_sText);
        continue;
      }
      KR_DS_Attribute* l_pcMult = l_pcEdge->GetAttribute(wxT("Multiplicity"));
      // An edge without a multiplicity attribute counts as weight 1, in number and in text.
      uint32_t l_nMult = 1;
      double l_dMult = 1.0;
      const wxString l_sMult = l_pcMult ? l_pcMult->GetValueString() : wxString(wxT("1"));
      if (auto* l_pcInt = dynamic_cast<KR_DS_MultiplicityAttribute*>(l_pcMult))
        l_nMult = uint32_t(l_pcInt->GetValue(true));
      else if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleMarkingDependentMultiplicity*>(l_pcMult))
        l_dMult = l_pcDouble->GetValue(true);
      // The source's class alone picks the pair of maps. A discrete place thus files its edges as
      // discrete arcs whatever the target is, and any source not named below is treated as a
      // discrete transition.
      const wxString l_sClass = l_pcSource->GetClassName();
      if (l_sClass == KR_DS_CONTINUOUS_PLACE) {
        AddArcToMap(m_mContPlaceOutArcs, l_nSource, new KR_ContArc(l_nTarget, l_dMult, l_sMult, l_pcEdge));
        AddArcToMap(m_mContTransitionInArcs, l_nTarget, new KR_ContArc(l_nSource, l_dMult, l_sMult, l_pcEdge));
      } else if (l_sClass == KR_DS_CONTINUOUS_TRANS) {
        AddArcToMap(m_mContTransitionOutArcs, l_nSource, new KR_ContArc(l_nTarget, l_dMult, l_sMult, l_pcEdge));
        AddArcToMap(m_mContPlaceInArcs, l_nTarget, new KR_ContArc(l_nSource, l_dMult, l_sMult, l_pcEdge));
      } else if (l_sClass == KR_DS_DISCRETE_PLACE) {
        AddArcToMap(m_mPlaceOutArcs, l_nSource, new KR_DiscrArc(l_nTarget, l_nMult, l_sMult, l_pcEdge));
        AddArcToMap(m_mTransitionInArcs, l_nTarget, new KR_DiscrArc(l_nSource, l_nMult, l_sMult, l_pcEdge));
      } else {
        AddArcToMap(m_mTransitionOutArcs, l_nSource, new KR_DiscrArc(l_nTarget, l_nMult, l_sMult, l_pcEdge));
        AddArcToMap(m_mPlaceInArcs, l_nTarget, new KR_DiscrArc(l_nSource, l_nMult, l_sMult, l_pcEdge));
      }
    }
  }
}

bool KR_ExportPT::WriteDeclarations() { return KR_CPN_WriteDeclarationText(m_graph, m_file, false); }

// Makes the names unique among themselves and against p_rTaken, then adds them to that set, so
// calling it for several kinds with the same set keeps them all distinct. Entries are visited by
// rising id, so the lowest id keeps a contested name.
void KR_ExportPT::SettleNames(std::map<long, wxString>& p_rPrinted, const wxString& p_sKind, std::set<wxString>& p_rTaken) {
  for (auto& l_rEntry : p_rPrinted) {
    if (p_rTaken.count(l_rEntry.second)) {
      // If ids 3 and 5 are both called "a", the second is printed as "a_5"; if that is taken too,
      // underscores are appended until the name is free.
      wxString l_sUnique = l_rEntry.second + wxString::Format(wxT("_%ld"), l_rEntry.first);
      while (p_rTaken.count(l_sUnique)) l_sUnique += wxT("_");
      KR_LOGWARNING_(wxString::Format(wxT("%s name %s is a reserved or taken word; %s %ld is printed as %s"), p_sKind,
                                      l_rEntry.second, p_sKind, l_rEntry.first, l_sUnique));
      l_rEntry.second = l_sUnique;
    }
    p_rTaken.insert(l_rEntry.second);
  }
}

// Constants are settled before parameters with the same set of taken words, so in a clash the
// constant keeps its name and the parameter is changed.
void KR_ExportPT::SettleValueNames(std::set<wxString>& p_rTaken, std::map<long, wxString>* p_pmConstants,
                                   std::map<long, wxString>* p_pmParameters,
                                   std::map<wxString, wxString>* p_pmByName) const {
  *p_pmConstants = SettledNames(m_mConstantIds, wxT("constant"), p_rTaken);
  *p_pmParameters = SettledNames(m_mParameterIds, wxT("parameter"), p_rTaken);
  // The map belongs to the caller and may hold entries from an earlier use.
  p_pmByName->clear();
  AddPrintedByName(m_mConstantIds, *p_pmConstants, p_pmByName);
  AddPrintedByName(m_mParameterIds, *p_pmParameters, p_pmByName);
}

// Gives constants, places and transitions names that are distinct from one another and from the
// reserved words. The set is taken by value because it grows with every kind, and the caller's own
// copy should stay as it was.
KR_ExportPT::ProgramNames KR_ExportPT::PrintProgramNames(std::set<wxString> p_setReserved) const {
  ProgramNames l_cNames;
  // Constants go first and so have first claim on their names; places and then transitions have to
  // give way.
  l_cNames.m_mConstants = PrintedNames(m_mConstantIds, wxT("constant"));
  SettleNames(l_cNames.m_mConstants, wxT("constant"), p_setReserved);
  AddPrintedByName(m_mConstantIds, l_cNames.m_mConstants, &l_cNames.m_mByName, true);
  auto l_fnKind = [&](const auto& p_rIds, const wxString& p_sKind, bool p_bPlaces) {
    std::map<long, wxString> l_mPrinted = PrintedNames(p_rIds, p_sKind);
    SettleNames(l_mPrinted, p_sKind, p_setReserved);
    // Keyed by the node itself, since a place and a transition may have the same id. The keys
    // point into the graph and are valid only as long as it is.
    for (const auto& l_rEntry : p_rIds) l_cNames.m_mNodes[l_rEntry.second->m_pcNode] = l_mPrinted[l_rEntry.first];
    // Only places join the constants in the lookup by name; a transition's printed name is found
    // through its node alone.
    if (p_bPlaces) AddPrintedByName(p_rIds, l_mPrinted, &l_cNames.m_mByName, true);
  };
  l_fnKind(m_mPlaceIds, wxT("place"), true);
  l_fnKind(m_mContPlaceIds, wxT("place"), true);
  l_fnKind(m_mTransitionIds, wxT("tr"), false);
  l_fnKind(m_mContTransitionIds, wxT("tr"), false);
  return l_cNames;
}

// Puts the printed names into a text that still uses the names of the net. It is needed wherever
// SettleNames may have changed a name, or the text would refer to something the file does not
// define. The callback returns false for a piece it has no entry for.
wxString KR_ExportPT::WithPrintedNames(const wxString& p_sText, const std::map<wxString, wxString>& p_rByName) {
  return KR_ReplaceScriptNames(p_sText, [&p_rByName](const wxString& p_sPiece, wxString* p_psOut) {
    auto l_it = p_rByName.find(p_sPiece);
    if (l_it == p_rByName.end()) return false;
    *p_psOut = l_it->second;
    return true;
  });
}

// Builds a lookup for constants only, so that names of places are not accepted where a fixed value
// is needed.
KR_ScriptNameLookup KR_ExportPT::ConstantNames(const ProgramNames& p_rNames) const {
  std::map<wxString, wxString> l_mByName;
  for (const auto& l_rEntry : m_mConstantIds) {
    auto l_itPrinted = p_rNames.m_mConstants.find(l_rEntry.first);
    // emplace keeps the first entry, so if two constants share a name, the one with the lower id
    // is used.
    if (l_itPrinted != p_rNames.m_mConstants.end()) l_mByName.emplace(l_rEntry.second->m_sName, l_itPrinted->second);
  }
  // The map is captured by copy, so the returned function stays usable after p_rNames and the
  // constant maps are gone.
  return [l_mByName](const wxString& p_sPiece, wxString* p_psOut) {
    auto l_it = l_mByName.find(p_sPiece);
    if (l_it == l_mByName.end()) return false;
    *p_psOut = l_it->second;
    return true;
  };
}

// Returns false after Fail has set and logged the error, so the file will not be committed.
// p_sOwner serves only to name the culprit in that message.
bool KR_ExportPT::ScriptValueOf(const wxString& p_sOwner, const wxString& p_sText, const KR_ScriptNameLookup& p_fLookup,
                                wxString* p_psOut) {
  if (KR_ScriptValue(p_sText, p_fLookup, p_psOut)) return true;
  Fail(wxT("The value of ") + p_sOwner + wxT(" is not a number or an expression of numbers and constants: ") + p_sText);
  return false;
}

wxString KR_ExportPT::QuotableName(const wxString& p_sName) {
  wxString l_sName = p_sName;
  // A backslash escapes the next character inside quotes: written alone, a name ending in one
  // would swallow its closing quote.
  l_sName.Replace(wxT("\\"), wxT("\\\\"));
  // A double quote would end the quoted text early, so it becomes an apostrophe.
  l_sName.Replace(wxT("\""), wxT("'"));
  // The pair has to be replaced before its single characters, or one such line break would turn
  // into two spaces.
  l_sName.Replace(wxT("\r\n"), wxT(" "));
  l_sName.Replace(wxT("\n"), wxT(" "));
  l_sName.Replace(wxT("\r"), wxT(" "));
  if (l_sName != p_sName) KR_LOGWARNING_(wxT("name ") + p_sName + wxT(" was changed to ") + l_sName);
  return l_sName;
}

// Returns exactly as many cells as p_vDefault has, so callers may index the result by the size of
// their default. The cells come from column 1 onwards: two defaults mean columns 1 and 2. The
// default is used only if the node or its table is missing.
std::vector<wxString> KR_ExportPT::ActiveRowCells(KR_DS_Node* p_pcNode, const wxString& p_sTable, const std::vector<wxString>& p_vDefault,
                                                 long p_nId) {
  KR_DS_Attribute* l_pcAttr = p_pcNode ? p_pcNode->GetAttribute(p_sTable) : nullptr;
  if (!l_pcAttr || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST) {
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("transition %ld has no %s; the default is written"), p_nId, p_sTable)));
    return p_vDefault;
  }
  auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(l_pcAttr);
  unsigned l_nRow = l_pcTable->GetActiveList();
  // An active row beyond the end of the table falls back to the first row.
  if (l_nRow >= l_pcTable->GetRowCount()) l_nRow = 0;
  std::vector<wxString> l_vCells;
  // A table without rows gives empty cells, not the default, and GetCell is then never called.
  for (unsigned l_nColumn = 1; l_nColumn <= p_vDefault.size(); ++l_nColumn)
    l_vCells.push_back(l_pcTable->GetRowCount() ? l_pcTable->GetCell(l_nRow, l_nColumn) : wxString());
  return l_vCells;
}

