/*
 * Runs an unfolding over the given net and turns its result into a file of the plain class by
 * overriding steps of the base writer. Write first fills the shared members (instances, edges and
 * a temporary target graph holding the constants), then hands over to KR_ExportConversion::Write,
 * which comes back through the Write… overrides. A described instance goes through a text pattern
 * where one fits; otherwise its coloured node is written again while m_pcInstance makes
 * WriteAttribute swap in the instance's values. Nodes have to be written before edges, because
 * edges name their ends by ids recorded when the nodes were written. Several members point into
 * the unfolding, a local of Write, so they hold good only during that call.
 */
#include "export/coloured/KR_ExportColUnfolded.h"

#include <charconv>

#include "export/coloured/KR_UnfoldedMarkings.h"
#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"

namespace {

const wxString kMarkingList = wxT("MarkingList");
const wxString kConstantList = wxT("ConstantList");
const wxString kValueList = wxT("ValueList");
const wxString kParameterList = wxT("ParameterList");

// Removes the instances from the net however the export ends, and gives the document back its
// modified state: the instances come and go within one export.
class InstancesRemoved {
 public:
  // The modified state is read here, so the guard has to be built before the unfolding runs; a
  // later reading could already include the change made by placed copies. Without the
  // m_fIsModified callback the state counts as unmodified.
  InstancesRemoved(KR_DS_ColPN_ExportUnfolding* p_pcUnfolding, const KR_ExportContext& p_rContext)
      : m_pcUnfolding(p_pcUnfolding),
        m_rContext(p_rContext),
        m_bModified(p_rContext.m_fIsModified && p_rContext.m_fIsModified()) {}
  ~InstancesRemoved() {
    // Reset comes first, since taking the copies out may itself change the modified state; the
    // comparison after it then sees the final state.
    m_pcUnfolding->Reset();
    // The state is set back only when both callbacks exist and the value really differs, so a
    // document whose state did not change gets no call.
    if (m_rContext.m_fIsModified && m_rContext.m_fSetModified && m_rContext.m_fIsModified() != m_bModified)
      m_rContext.m_fSetModified(m_bModified);
  }
  InstancesRemoved(const InstancesRemoved&) = delete;
  InstancesRemoved& operator=(const InstancesRemoved&) = delete;

 private:
  KR_DS_ColPN_ExportUnfolding* m_pcUnfolding;
  const KR_ExportContext& m_rContext;
  bool m_bModified;
};

// Sets the attribute's value when the element has it.
void SetValue(KR_DS_Metadata* p_pcElement, const wxString& p_sName, const wxString& p_sValue) {
  // An element without the attribute is left as it is, with no error, because the template of the
  // target class decides which attributes a constant has.
  if (KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(p_sName)) l_pcAttr->SetValueString(p_sValue, false);
}

// The element's value list, emptied; one of two columns when the class gives it none.
KR_DS_ColListAttribute* EmptyValueList(KR_DS_Metadata* p_pcElement) {
  // The cast gives null both for a missing attribute and for one of another type; the callers then
  // leave the constant without values.
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(kValueList));
  if (!l_pcList) return nullptr;
  // A new constant may come with rows or columns from its class. The rows go, and columns are
  // added up to two, one for the name of the value set and one for the value; a list that already
  // has three columns keeps them.
  l_pcList->Clear();
  while (l_pcList->GetColCount() < 2) l_pcList->AppendEmptyColum();
  return l_pcList;
}

}  // namespace

KR_ExportColUnfolded::KR_ExportColUnfolded(const wxString& p_sSource, const wxString& p_sTarget, bool p_bParameters,
                                           const Texts& p_rTexts)
    : KR_ExportConversion({p_sSource}, p_sTarget, p_rTexts), m_bParameters(p_bParameters) {}

KR_ExportColUnfolded::~KR_ExportColUnfolded() = default;

bool KR_ExportColUnfolded::AcceptsDoc(const KR_ExportContext& p_rContext) {
  ResetError();
  return KR_ExportConversion::AcceptsDoc(p_rContext);
}

// The order is: clear old state, unfold, collect the instances, build the target graph with its
// constants, write. A failure before the last step returns false without the base writer having
// been called.
bool KR_ExportColUnfolded::Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) {
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_sFileName.IsEmpty()), return false);
  KR_DS_Graph* l_pcGraph = p_rContext.m_pcGraph;
  // The routine object can be used for several exports, so nothing from the previous net may
  // remain when this one is collected.
  m_mInstances.clear();
  m_lUnfoldedEdges.clear();
  m_mDescribed.clear();
  m_pvDescribedEdges = nullptr;
  m_mDescribedEdgeCounts.clear();
  KR_DS_ColPN_ExportUnfolding l_cUnfolding;
  // The net of the document given, whichever document is current.
  l_cUnfolding.SetGraph(l_pcGraph);
  l_cUnfolding.SetPlaceInstances(m_bPlaceInstances);
  // Locals are destroyed in reverse order: l_cCleared first forgets the pointers into the
  // unfolding, then this guard resets the unfolding, and l_cUnfolding itself goes last. Declaring
  // them in another order would leave a guard or a member using an object that is already gone.
  InstancesRemoved l_cRemoved(&l_cUnfolding, p_rContext);
  // What describes the instances goes with the unfolding, however the export ends.
  struct DescribedCleared {
    KR_ExportColUnfolded* m_pcRoutine;
    ~DescribedCleared() { m_pcRoutine->ClearDescribed(); }
  } l_cCleared{this};
  if (!l_cUnfolding.UnfoldingFor(*this)) return false;
  if (m_bPlaceInstances) {
    // The keys are the class names WriteNodeclass looks up. A class found here has its instances
    // written instead of its own nodes; a class not listed is written node by node as it stands.
    m_mInstances = {{KR_DS_DISCRETE_PLACE, l_cUnfolding.m_mCreatedPlaces},
                    {KR_DS_CONTINUOUS_PLACE, l_cUnfolding.m_mCreatedContPlaces},
                    {KR_DS_DISCRETE_TRANS, l_cUnfolding.m_mCreatedTransitions},
                    {KR_DS_CONTINUOUS_TRANS, l_cUnfolding.m_mCreatedContTransitions},
                    {KR_DS_IMMEDIATE_TRANS, l_cUnfolding.m_mCreatedImmTransitions},
                    {KR_DS_DETERMINISTIC_TRANS, l_cUnfolding.m_mCreatedDetTransitions},
                    {KR_DS_SCHEDULED_TRANS, l_cUnfolding.m_mCreatedSchedTransitions}};
    m_lUnfoldedEdges = l_cUnfolding.m_lCreatedEdges;
  } else {
    // Each pair holds the instances first and the class name second, so it is turned round here.
    // Only pointers are stored: WriteDescribed records the written ids in the unfolding's own
    // instances, where the edges find them.
    for (const auto& l_rMap : l_cUnfolding.DescribedMaps()) m_mDescribed[l_rMap.second] = l_rMap.first;
    m_pvDescribedEdges = &l_cUnfolding.m_vDescribedEdges;
    // Counted beforehand because the edge class element gets its count when it is created, before
    // any edge is written into it.
    for (const InstanceEdge& l_rEdge : l_cUnfolding.m_vDescribedEdges)
      ++m_mDescribedEdgeCounts[l_rEdge.m_pcColoured->GetClassName()];
    // The distance for one instance number; WriteDescribed multiplies it by the number of the
    // instance being written.
    m_dInstanceStep = l_cUnfolding.GetInstanceShift(1);
  }
  bool l_bResult = false;
  if (m_bParameters && !l_pcGraph->GetNodeclass(KR_DS_PARAM)) {
    SetLastError(KR_AT(wxT("the net has no node class \"") + KR_DS_PARAM + wxT("\"")));
    KR_LOGERROR_(GetLastError());
  } else {
    KR_DS_Netclass* l_pcTarget = p_rContext.m_fTemplateNetclass ? p_rContext.m_fTemplateNetclass(GetTarget()) : nullptr;
    if (!l_pcTarget) {
      SetLastError(KR_AT(wxT("there is no document template of the class \"") + GetTarget() + wxT("\"")));
      KR_LOGERROR_(GetLastError());
    } else {
      // This graph never receives nodes or edges. It answers which classes the target has and
      // carries the constants that WriteMetadataclass writes in place of the coloured ones.
      m_pcExportGraph = std::make_unique<KR_DS_Graph>(l_pcTarget);
      if (KR_DS_Metadataclass* l_pcConstants = m_pcExportGraph->GetMetadataclass(KR_DS_META_CONSTANT)) {
        // Constants that come with the target's template are dropped, so the file holds just those
        // made from this net, parameters ahead of integers.
        l_pcConstants->RemoveAll();
        if (m_bParameters) AddParameters(l_pcGraph, l_pcConstants);
        AddIntegerConstants(l_pcGraph, l_pcConstants);
      }
      l_bResult = KR_ExportConversion::Write(p_rContext, p_sFileName);
      // The plain net holds only the instances that arcs reach: the others' tokens are named.
      if (l_bResult) {
        std::vector<KR_InstanceTokens> l_vLeftOut;
        for (const auto& l_rInstance : l_cUnfolding.m_vMarkedLeftOut)
          l_vLeftOut.push_back({l_rInstance.first, l_rInstance.second});
        KR_WarnInstancesLeftOut(l_vLeftOut);
      }
    }
  }
  // Released on failure as well as success. WriteMetadataclass and, for the classes with
  // parameters, WriteNodeclass write nothing while it is null.
  m_pcExportGraph.reset();
  return l_bResult;
}

// Turns each parameter node into one constant of type double with the same value sets. A parameter
// with the rows "Main" 0.5 and "Fast" 2 becomes a constant whose value list has these two rows in
// the same order, so a row index means the same set in both.
void KR_ExportColUnfolded::AddParameters(KR_DS_Graph* p_pcGraph, KR_DS_Metadataclass* p_pcConstants) {
  KR_DS_Nodeclass* l_pcParameters = p_pcGraph->GetNodeclass(KR_DS_PARAM);
  if (!l_pcParameters) return;
  KR_DS_ColListAttribute* l_pcFirst = p_pcGraph->GetFirstTable(KR_DS_PARAM, kParameterList);
  // One index is taken from the first parameter's table and applied to every constant below;
  // without a table it is 0, the first set.
  const unsigned l_nChosen = l_pcFirst ? l_pcFirst->GetActiveList() : 0;
  for (KR_DS_Node* l_pcParameter : *l_pcParameters->GetElements()) {
    KR_DS_Metadata* l_pcConstant = p_pcConstants->NewElement(1);
    if (!l_pcConstant) continue;
    SetValue(l_pcConstant, wxT("Group"), wxT("parameter"));
    SetValue(l_pcConstant, wxT("Type"), wxT("double"));
    KR_DS_ColListAttribute* l_pcValues = EmptyValueList(l_pcConstant);
    KR_DS_Attribute* l_pcName = l_pcParameter->GetAttribute(wxT("Name"));
    // A parameter without the attribute gives a constant with an empty name. The name is set
    // before the check for tables, so a parameter without a table still yields a named constant
    // with no values.
    SetValue(l_pcConstant, wxT("Name"), l_pcName ? l_pcName->GetValueString() : wxString());
    KR_DS_ColListAttribute* l_pcSets = TableOf(l_pcParameter, kParameterList);
    if (!l_pcValues || !l_pcSets) continue;
    for (unsigned r = 0; r < l_pcSets->GetRowCount(); ++r) {
      const unsigned l_nRow = l_pcValues->AppendEmptyRow();
      l_pcValues->SetCell(l_nRow, 0u, l_pcSets->GetCell(r, 0));
      // A table of one column has no value to copy, so the cell is left empty rather than read
      // past the last column.
      l_pcValues->SetCell(l_nRow, 1u, l_pcSets->GetColCount() > 1 ? l_pcSets->GetCell(r, 1) : wxString());
    }
    // The set the export dialog chose stays the one in use: the dialog leaves it as the first
    // parameter's active set.
    if (l_nChosen < l_pcValues->GetRowCount()) l_pcValues->SetActiveList(l_nChosen);
  }
}

// Reads the coloured constant table by position: name in column 0, type in column 1, value in
// column 2. A row "N", "int", "5" becomes a constant N of type int whose single value set "Main"
// holds 5. A table with fewer than three columns yields nothing.
void KR_ExportColUnfolded::AddIntegerConstants(KR_DS_Graph* p_pcGraph, KR_DS_Metadataclass* p_pcConstants) {
  KR_DS_ColListAttribute* l_pcList = p_pcGraph->GetFirstTable(KR_DS_META_CONSTANT, kConstantList);
  if (!l_pcList || l_pcList->GetColCount() < 3) return;
  for (unsigned r = 0; r < l_pcList->GetRowCount(); ++r) {
    // The comparison is exact, so a row whose type is spelt in any other way, even with a blank
    // behind it, is skipped.
    if (l_pcList->GetCell(r, 1) != wxT("int")) continue;
    KR_DS_Metadata* l_pcConstant = p_pcConstants->NewElement(1);
    if (!l_pcConstant) continue;
    SetValue(l_pcConstant, wxT("Group"), wxT("all"));
    SetValue(l_pcConstant, wxT("Type"), wxT("int"));
    SetValue(l_pcConstant, wxT("Name"), l_pcList->GetCell(r, 0));
    KR_DS_ColListAttribute* l_pcValues = EmptyValueList(l_pcConstant);
    if (!l_pcValues) continue;
    const unsigned l_nRow = l_pcValues->AppendEmptyRow();
    l_pcValues->SetCell(l_nRow, 0u, wxT("Main"));
    // The value is copied as text and not evaluated, so an expression stays an expression in the
    // file.
    l_pcValues->SetCell(l_nRow, 1u, l_pcList->GetCell(r, 2));
  }
}

bool KR_ExportColUnfolded::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sName = p_pcVal->GetName();
  // Returning true tells the caller that leaving the class out is no error. Parameter nodes
  // disappear this way when the target has no such class; their values are already among the
  // constants.
  if (m_bParameters && (!m_pcExportGraph || !m_pcExportGraph->GetNodeclass(l_sName))) return true;
  auto l_itDescribed = m_mDescribed.find(l_sName);
  if (l_itDescribed != m_mDescribed.end()) {
    // The count the class has while the copies stand in it.
    KR_XmlWriterElement* l_pcElement = AddClassElement(
        p_pcRoot, "nodeclass", p_pcVal->GetElements()->size() + l_itDescribed->second->size(), l_sName);
    const bool l_bPlaces = l_sName == KR_DS_DISCRETE_PLACE || l_sName == KR_DS_CONTINUOUS_PLACE;
    // WriteAttribute needs the class name to recognise the rate table, and an instance does not
    // carry it to that point. It is cleared after the loop so that it applies to these instances
    // alone.
    m_sInstanceClass = l_sName;
    for (auto& l_rInstance : *l_itDescribed->second) WriteDescribed(&l_rInstance.second, l_bPlaces, l_pcElement);
    m_sInstanceClass.Clear();
    return true;
  }
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "nodeclass", p_pcVal->GetElements()->size(), l_sName);
  auto l_itInstances = m_mInstances.find(l_sName);
  if (l_itInstances == m_mInstances.end()) {
    // No instances were made for this class, so its nodes have no colours to unfold and go into
    // the file once.
    for (KR_DS_Node* l_pcNode : *p_pcVal->GetElements()) KR_XmlWriter::WriteNode(l_pcNode, l_pcElement);
    return true;
  }
  const bool l_bPlaces = l_sName == KR_DS_DISCRETE_PLACE || l_sName == KR_DS_CONTINUOUS_PLACE;
  for (const auto& l_rInstance : l_itInstances->second) {
    if (l_bPlaces)
      WriteUnfoldedPlace(l_rInstance.second, l_pcElement);
    else
      WriteUnfoldedTransition(l_rInstance.second, l_pcElement);
  }
  return true;
}

bool KR_ExportColUnfolded::WriteUnfoldedPlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  static const std::vector<wxString> s_vLeftOut = {kMarkingList};
  return WriteNodeWithout(p_pcVal, p_pcRoot, s_vLeftOut);
}

bool KR_ExportColUnfolded::WriteUnfoldedTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  static const std::vector<wxString> s_vNone;
  return WriteNodeWithout(p_pcVal, p_pcRoot, s_vNone);
}

// The arcs are chosen from one list for all kinds: described edges by the edge class of their
// coloured arc, placed copies by class name. The element's count includes the coloured arcs
// although they are not written: with 4 coloured and 10 unfolded arcs it is 14, the same for both
// ways of export.
bool KR_ExportColUnfolded::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // The arcs of a kind the plain class lacks (the hybrid class has no reset arcs) stay behind,
  // each unfolded arc named.
  if (FateOf(p_pcVal->GetName(), p_pcVal->GetName()) == ArcFate::kLeftOut) {
    if (m_pvDescribedEdges) {
      for (const InstanceEdge& l_rEdge : *m_pvDescribedEdges)
        if (l_rEdge.m_pcColoured->GetEdgeclass() == p_pcVal)
          LeaveOutArc(p_pcVal->GetName(), l_rEdge.m_pcSource->m_sName, l_rEdge.m_pcTarget->m_sName);
    } else {
      for (KR_DS_Edge* l_pcEdge : m_lUnfoldedEdges)
        if (l_pcEdge->GetClassName() == p_pcVal->GetName())
          LeaveOutArc(p_pcVal->GetName(), ArcEndName(l_pcEdge->GetSource()), ArcEndName(l_pcEdge->GetTarget()));
    }
    return true;
  }
  if (m_pvDescribedEdges) {
    auto l_itCount = m_mDescribedEdgeCounts.find(p_pcVal->GetName());
    const size_t l_nDescribed = l_itCount == m_mDescribedEdgeCounts.end() ? 0 : l_itCount->second;
    KR_XmlWriterElement* l_pcElement = AddClassElement(
        p_pcRoot, "edgeclass", p_pcVal->GetElements()->size() + l_nDescribed, p_pcVal->GetName());
    for (InstanceEdge& l_rEdge : *m_pvDescribedEdges)
      if (l_rEdge.m_pcColoured->GetEdgeclass() == p_pcVal) WriteDescribedEdge(&l_rEdge, l_pcElement);
    return true;
  }
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "edgeclass", p_pcVal->GetElements()->size(), p_pcVal->GetName());
  for (KR_DS_Edge* l_pcEdge : m_lUnfoldedEdges)
    if (l_pcEdge->GetClassName() == p_pcVal->GetName()) WriteEdge(l_pcEdge, l_pcElement);
  return true;
}

// Tries the pattern of the coloured node first and writes the node in full when the pattern is
// unusable or a value does not fit it. The full way lends the coloured node to the ordinary writer
// with three things switched for the time of the call: ids, horizontal shift and attribute values.
bool KR_ExportColUnfolded::WriteDescribed(Instance* p_pcInstance, bool p_bPlace, KR_XmlWriterElement* p_pcRoot) {
  KR_DS_Node* l_pcNode = p_pcInstance->m_pcColoured;
  // A rebuilt rate table differs in more than values: such a copy is written whole.
  if (!p_pcInstance->m_pcTransition) {
    const Pattern& l_rPattern = PatternOf(l_pcNode, p_pcRoot, p_pcInstance, p_bPlace, nullptr);
    if (l_rPattern.m_bUsable && WriteByPattern(l_rPattern, p_pcRoot, p_pcInstance, nullptr)) return true;
  }
  // Emptied for each copy; otherwise a second copy of the same node would find the ids drawn for
  // the first, and both would appear under the same ids.
  m_mFreshIds.clear();
  SetFreshIds(&m_mFreshIds);
  // With a step of 200, the instance numbered 3 is drawn 600 to the right of its coloured node.
  m_dShiftX = m_dInstanceStep * p_pcInstance->m_nNumber;
  m_pcInstance = p_pcInstance;
  const bool l_bOk = p_bPlace ? WriteUnfoldedPlace(l_pcNode, p_pcRoot) : WriteUnfoldedTransition(l_pcNode, p_pcRoot);
  // All three switches are undone straight away, since the next element written may be an ordinary
  // node that has to keep its own values and position.
  m_pcInstance = nullptr;
  m_dShiftX = 0;
  SetFreshIds(nullptr);
  // The ids its edges name it and its drawings by.
  p_pcInstance->m_nWrittenId = FreshIdOf(m_mFreshIds, l_pcNode->GetId());
  // Kept in the order of the node's drawings, so the position in this list identifies the drawing;
  // LineEndId relies on that.
  p_pcInstance->m_vWrittenGraphics.clear();
  for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics())
    p_pcInstance->m_vWrittenGraphics.push_back(FreshIdOf(m_mFreshIds, l_pcGraphic->GetId()));
  return l_bOk;
}

// Works like WriteDescribed but sets no shift: both ends must already be written, and their
// recorded ids place the edge between the right instances.
bool KR_ExportColUnfolded::WriteDescribedEdge(InstanceEdge* p_pcEdge, KR_XmlWriterElement* p_pcRoot) {
  const Pattern& l_rPattern = PatternOf(p_pcEdge->m_pcColoured, p_pcRoot, nullptr, false, p_pcEdge);
  if (l_rPattern.m_bUsable && WriteByPattern(l_rPattern, p_pcRoot, nullptr, p_pcEdge)) return true;
  m_mFreshIds.clear();
  SetFreshIds(&m_mFreshIds);
  m_pcEdge = p_pcEdge;
  const bool l_bOk = WriteEdge(p_pcEdge->m_pcColoured, p_pcRoot);
  m_pcEdge = nullptr;
  SetFreshIds(nullptr);
  return l_bOk;
}

// The coloured arc is what is being written, so its ends are the coloured nodes; they are replaced
// by the ids of the two instances this edge joins. While a pattern is rendered a mark is returned
// instead, because the ids differ from copy to copy.
int64_t KR_ExportColUnfolded::EdgeEndId(KR_Data* p_pcEnd) {
  if (m_pcEdge) {
    if (p_pcEnd == m_pcEdge->m_pcSource->m_pcColoured)
      return m_bPattern ? PatternMark(Pattern::kSource, 0) : m_pcEdge->m_pcSource->m_nWrittenId;
    if (p_pcEnd == m_pcEdge->m_pcTarget->m_pcColoured)
      return m_bPattern ? PatternMark(Pattern::kTarget, 0) : m_pcEdge->m_pcTarget->m_nWrittenId;
  }
  return KR_ExportConversion::EdgeEndId(p_pcEnd);
}

// Finds the coloured drawing's position among its node's drawings and returns the id written at
// the same position for the instance. If the line ends at the node's third drawing, the result is
// m_vWrittenGraphics[2], or -1 when fewer were recorded.
int64_t KR_ExportColUnfolded::LineEndId(KR_Graphic* p_pcLine, KR_Graphic* p_pcEnd) {
  if (!m_pcEdge) return KR_ExportConversion::LineEndId(p_pcLine, p_pcEnd);
  // The copy's line ends at the same drawing of the instance as the coloured line at the
  // coloured node; an end without such a partner stays only on a coarse level's line.
  for (const Instance* l_pcEnd : {m_pcEdge->m_pcSource, m_pcEdge->m_pcTarget}) {
    size_t l_nIndex = 0;
    for (KR_Graphic* l_pcGraphic : *l_pcEnd->m_pcColoured->GetGraphics()) {
      if (l_pcGraphic == p_pcEnd && m_bPattern && m_pcPattern) {
        // The mark carries the position of this entry in m_vLineEnds, and the entry tells which
        // end (0 source, 1 target) and which drawing is meant. The first line end met gets index
        // 0.
        m_pcPattern->m_vLineEnds.emplace_back(l_pcEnd == m_pcEdge->m_pcSource ? 0 : 1, l_nIndex);
        return PatternMark(Pattern::kLineEnd, m_pcPattern->m_vLineEnds.size() - 1);
      }
      if (l_pcGraphic == p_pcEnd)
        return l_nIndex < l_pcEnd->m_vWrittenGraphics.size() ? l_pcEnd->m_vWrittenGraphics[l_nIndex] : -1;
      ++l_nIndex;
    }
  }
  return p_pcLine->GetGraphicState() == 16 ? p_pcEnd->GetId() : -1;
}

// Passes the value through a clone of the attribute and returns what the clone then holds, which
// can differ from p_sValue if the attribute changes or refuses it. The coloured attribute itself
// is not written to.
wxString KR_ExportColUnfolded::CopyValue(KR_DS_Attribute* p_pcAttr, const wxString& p_sValue, bool p_bCheck) {
  std::unique_ptr<KR_DS_Attribute>& l_rpcCopy = m_mCopies[p_pcAttr];
  if (!l_rpcCopy) {
    l_rpcCopy.reset(p_pcAttr->Clone(false));
    if (!l_rpcCopy) return p_pcAttr->GetValueString();
    // An expression is checked against the net's functions, which it finds through its owner.
    // Nothing else gets one: a name with an owner carries itself into the owner's neighbours'
    // rate functions, and the coloured node's are not the copy's.
    if (dynamic_cast<KR_DS_ExpressionAttribute*>(p_pcAttr)) l_rpcCopy->SetParent(p_pcAttr->GetParent());
  }
  // The clone is reused for later instances. Setting the coloured value first means that a value
  // which is not taken falls back to the coloured one and not to that of the previous instance.
  l_rpcCopy->SetValueString(p_pcAttr->GetValueString(), false);
  l_rpcCopy->SetValueString(p_sValue, p_bCheck);
  return l_rpcCopy->GetValueString();
}

// The returned reference points into a std::map, which does not move its entries when others are
// added; it stays valid until ClearDescribed empties the map.
const wxString& KR_ExportColUnfolded::MultiplicityOf(KR_DS_Attribute* p_pcAttr, const wxString& p_sValue) {
  auto l_itValue = m_mMultiplicities.find({p_pcAttr, p_sValue});
  if (l_itValue == m_mMultiplicities.end())
    l_itValue = m_mMultiplicities.emplace(std::make_pair(p_pcAttr, p_sValue), CopyValue(p_pcAttr, p_sValue, true)).first;
  return l_itValue->second;
}

// Zero can stand for "no special value" because the kinds start at 1. The id is recognised by its
// attribute type, the others by name, and a marking or multiplicity counts only when the unfolding
// set one for this instance or edge.
int KR_ExportColUnfolded::CopyValueKind(KR_DS_Attribute* p_pcAttr, const Instance* p_pcInstance,
                                        const InstanceEdge* p_pcEdge) {
  if (p_pcInstance) {
    if (p_pcAttr->GetAttributeType() == KR_ATTRIBUTE_ID) return Pattern::kIdValue;
    const wxString l_sName = p_pcAttr->GetName();
    if (l_sName == wxT("Name")) return Pattern::kName;
    if (p_pcInstance->m_bMarking && l_sName == wxT("Marking")) return Pattern::kMarking;
  }
  if (p_pcEdge && p_pcEdge->m_bMultiplicity && p_pcAttr->GetName() == wxT("Multiplicity")) return Pattern::kMultiplicity;
  return 0;
}

wxString KR_ExportColUnfolded::InstanceValue(int p_nKind, KR_DS_Attribute* p_pcAttr, const Instance* p_pcInstance,
                                             const InstanceEdge* p_pcEdge) {
  switch (p_nKind) {
    case Pattern::kIdValue: {
      // std::to_chars writes no terminator, so the last byte is held back for it; a 64-bit number
      // needs at most 20 characters, sign included.
      char l_aValue[24];
      *std::to_chars(l_aValue, l_aValue + sizeof(l_aValue) - 1, p_pcInstance->m_nIdValue).ptr = '\0';
      return wxString::FromAscii(l_aValue);
    }
    case Pattern::kName:
      return CopyValue(p_pcAttr, p_pcInstance->m_sName, true);
    case Pattern::kMarking:
      // Unlike the name and the multiplicity, the marking is set without the check.
      return CopyValue(p_pcAttr, p_pcInstance->m_sMarking, false);
    case Pattern::kMultiplicity:
      return MultiplicityOf(p_pcAttr, p_pcEdge->m_sMultiplicity);
    default:
      return p_pcAttr->GetValueString();
  }
}

// Three cases are tried in turn: a single value the copy is given, the rate table of a transition
// whose rates were rebuilt, and otherwise the attribute as the base class writes it. Outside a
// described instance or edge both pointers are null and the last case applies.
bool KR_ExportColUnfolded::WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // The values a copy is given: while a pattern is rendered, marks in their place.
  if (const int l_nKind = CopyValueKind(p_pcVal, m_pcInstance, m_pcEdge)) {
    if (!m_bPattern) return WriteAttributeAs(p_pcVal, p_pcRoot, p_pcVal->GetName(),
                                             InstanceValue(l_nKind, p_pcVal, m_pcInstance, m_pcEdge));
    // Counts the marks put into the text, so that their number can be compared with the holes
    // found in it.
    ++m_nPatternValues;
    return WriteAttributeAs(p_pcVal, p_pcRoot, p_pcVal->GetName(), PatternText(l_nKind));
  }
  if (m_pcInstance && m_pcInstance->m_pcTransition && p_pcVal->GetAttributeType() == KR_ATTRIBUTE_COLLIST &&
      p_pcVal->GetName() == KR_DS_ColPN_ExportUnfolding::RateTableName(m_sInstanceClass)) {
    KR_DS_Node* l_pcNode = m_pcInstance->m_pcColoured;
    // The rate sets depend on the coloured node alone, so they are worked out for its first
    // instance and reused for the others.
    auto l_itSets = m_mRateSets.find(l_pcNode);
    if (l_itSets == m_mRateSets.end())
      l_itSets = m_mRateSets.emplace(l_pcNode, KR_DS_ColPN_ExportUnfolding::RateSets(l_pcNode)).first;
    std::unique_ptr<KR_DS_Attribute>& l_rpcTable = m_mCopies[p_pcVal];
    if (!l_rpcTable) l_rpcTable.reset(p_pcVal->Clone(false));
    auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(l_rpcTable.get());
    // One cloned table serves all instances of the node and is rebuilt for each of them; the
    // coloured table stays unchanged and is passed along with it to the writer.
    KR_DS_ColPN_ExportUnfolding::RebuildRateTable(l_pcTable, m_sInstanceClass, l_itSets->second,
                                                  *m_pcInstance->m_pcTransition,
                                                  KR_DS_ColPN_ExportUnfolding::ChosenRateSet(m_graph, m_sInstanceClass));
    return WriteColListAs(static_cast<KR_DS_ColListAttribute*>(p_pcVal), l_pcTable, p_pcRoot);
  }
  return KR_ExportConversion::WriteAttribute(p_pcVal, p_pcRoot);
}

// The caches are keyed by the addresses of nodes and attributes. They must not outlive the export:
// a later net could have other objects at the same addresses and would then be given values of
// this one.
void KR_ExportColUnfolded::ClearDescribed() {
  m_mDescribed.clear();
  m_pvDescribedEdges = nullptr;
  m_mDescribedEdgeCounts.clear();
  m_pcInstance = nullptr;
  m_pcEdge = nullptr;
  m_mFreshIds.clear();
  m_mCopies.clear();
  m_mMultiplicities.clear();
  m_mRateSets.clear();
  m_mPatterns.clear();
}

// Placed copies and described edges both come through here to the plain XML writer; for a
// described edge the instance's ends enter through EdgeEndId and LineEndId.
bool KR_ExportColUnfolded::WriteEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  return KR_XmlWriter::WriteEdge(p_pcVal, p_pcRoot);
}

bool KR_ExportColUnfolded::WriteMetadataclass(KR_DS_Metadataclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sName = p_pcVal->GetName();
  // Coloured functions have no plain form; declarations the target lacks stay behind.
  if (l_sName == KR_DS_META_FUNCTION || !m_pcExportGraph) return true;
  KR_DS_Metadataclass* l_pcTarget = m_pcExportGraph->GetMetadataclass(l_sName);
  if (!l_pcTarget) return true;
  // Constants are taken from the temporary graph, where they were converted; any other declaration
  // class the target also has is written from the open net unchanged.
  return KR_XmlWriter::WriteMetadataclass(l_sName == KR_DS_META_CONSTANT ? l_pcTarget : p_pcVal, p_pcRoot);
}

namespace {
using Texts = KR_ExportConversion::Texts;
}

// With false for the parameters, the net needs no parameter class and WriteNodeclass does not
// filter node classes by the target; integer constants are still carried over if the target has a
// constant class.
KR_ExportColPT2PT::KR_ExportColPT2PT()
    : KR_ExportColUnfolded(KR_DS_COLPN_CLASS, KR_DS_PN_CLASS, false,
                           Texts{wxT("Export to Petri Net"), wxT("Export a Colored Petri Net into Petri Net Format"),
                                 wxT("pn"), wxT("PT Net Files")}) {}

KR_ExportColExtPT2ExtPT::KR_ExportColExtPT2ExtPT()
    : KR_ExportColUnfolded(KR_DS_COLEPN_CLASS, KR_DS_EXTPN_CLASS, false,
          Texts{wxT("Export to Extended Petri Net"),
                wxT("Export a Colored Extended Petri Net into Extended Petri Net Format"), wxT("xpn"),
                wxT("Extended PT Net Files")}) {}

// With true, Write refuses a net that lacks the parameter class, even if no parameter would be
// used.
KR_ExportColStPN2StochPed::KR_ExportColStPN2StochPed()
    : KR_ExportColUnfolded(KR_DS_COLSPN_CLASS, KR_DS_SPN_CLASS, true,
          Texts{wxT("Export to Stochastic Petri Net"),
                wxT("Export a Colored Stochastic Petri Net into Stochastic Petri Net Format"), wxT("spn"),
                wxT("Stochastic PT Net Files")}) {}

KR_ExportColCPN2ContPed::KR_ExportColCPN2ContPed()
    : KR_ExportColUnfolded(KR_DS_COLCPN_CLASS, KR_DS_CONTINUOUSPED_CLASS, true,
          Texts{wxT("Export to Continuous Petri Net"),
                wxT("Export a Colored Continuous Petri Net into Continuous Petri Net Format"), wxT("cpn"),
                wxT("Continuous PT Net Files")}) {}

KR_ExportColHPN2HybridPN::KR_ExportColHPN2HybridPN()
    : KR_ExportColUnfolded(KR_DS_COLHPN_CLASS, KR_DS_HYBRIDPN_CLASS, true,
                           Texts{wxT("Export to Hybrid Petri Net"),
                                 wxT("Export a Colored Hybrid Petri Net into Hybrid Petri Net Format"), wxT("hpn"),
                                 wxT("Hybrid PT Net Files")}) {}
