/*
 * Exports a coloured net by unfolding it inside its own graph, writing the instances through the
 * native writer, and taking them out again. Write drives it: it runs the unfolding, keeps the
 * created nodes and edges, builds a temporary graph of the target class with the constants, and
 * then calls the base Write. The writer comes back through WriteNodeclass, WriteEdgeclass and
 * WriteMetadataclass, which read those members, so they give the unfolded net only while Write is
 * running. The classes at the end differ just in source, target, parameter flag and texts.
 */
#include "export/KR_ExportColUnfolded.h"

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
#include "kr_ds/extensions/colpn/KR_DS_ColPN_ExportUnfolding.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

const wxString kMarkingList = wxT("MarkingList");
const wxString kConstantList = wxT("ConstantList");
const wxString kValueList = wxT("ValueList");
const wxString kParameterList = wxT("ParameterList");

// Removes the instances from the net however the export ends, and gives the document back its
// modified state: the instances come and go within one export.
class InstancesRemoved {
 public:
  // The modified state is read here, so the guard has to be made before the unfolding touches the
  // net.
  InstancesRemoved(KR_DS_ColPN_ExportUnfolding* p_pcUnfolding, KR_MDI_Doc* p_pcDoc)
      : m_pcUnfolding(p_pcUnfolding), m_pcDoc(p_pcDoc), m_bModified(p_pcDoc->IsModified()) {}
  ~InstancesRemoved() {
    m_pcUnfolding->Reset();
    if (m_pcDoc->IsModified() != m_bModified) m_pcDoc->Modify(m_bModified);
  }
  InstancesRemoved(const InstancesRemoved&) = delete;
  InstancesRemoved& operator=(const InstancesRemoved&) = delete;

 private:
  KR_DS_ColPN_ExportUnfolding* m_pcUnfolding;
  KR_MDI_Doc* m_pcDoc;
  bool m_bModified;
};

// Sets the attribute's value when the element has it.
void SetValue(KR_DS_Metadata* p_pcElement, const wxString& p_sName, const wxString& p_sValue) {
  if (KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(p_sName)) l_pcAttr->SetValueString(p_sValue, false);
}

// The element's value list, emptied; one of two columns when the class gives it none.
KR_DS_ColListAttribute* EmptyValueList(KR_DS_Metadata* p_pcElement) {
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(kValueList));
  if (!l_pcList) return nullptr;
  // The callers fill cells 0 and 1 of a row, so a list left with one column gains one more; wider
  // lists stay as they are.
  l_pcList->Clear();
  while (l_pcList->GetColCount() < 2) l_pcList->AppendEmptyColum();
  return l_pcList;
}

}  // namespace

KR_ExportColUnfolded::KR_ExportColUnfolded(const wxString& p_sSource, const wxString& p_sTarget, bool p_bParameters,
                                           const Texts& p_rTexts)
    : KR_ExportConversion({p_sSource}, p_sTarget, p_rTexts), m_bParameters(p_bParameters) {}

KR_ExportColUnfolded::~KR_ExportColUnfolded() = default;

bool KR_ExportColUnfolded::AcceptsDoc(KR_MDI_Doc* p_pcDoc) {
  ResetError();
  return KR_ExportConversion::AcceptsDoc(p_pcDoc);
}

bool KR_ExportColUnfolded::Write(KR_MDI_Doc* p_pcDoc, const wxString& p_sFileName) {
  ResetError();
  KR_CHECK_POINTER(p_pcDoc, return false);
  KR_CHECK_POINTER(p_pcDoc->GetGraph(), return false);
  KR_CHECK_BOOL((!p_sFileName.IsEmpty()), return false);
  KR_DS_Graph* l_pcGraph = p_pcDoc->GetGraph();
  // The pointers of an earlier export belong to instances that were removed at its end, so they
  // are dropped before a new unfolding can fail and leave them in place.
  m_mInstances.clear();
  m_lUnfoldedEdges.clear();
  KR_DS_ColPN_ExportUnfolding l_cUnfolding;
  // The net of the document given, whichever document is current.
  l_cUnfolding.SetGraph(l_pcGraph);
  // Declared after l_cUnfolding and so destroyed before it: Reset still finds a live object. It
  // also stands before the Unfolding call, so a cancelled or failed unfolding is undone too.
  InstancesRemoved l_cRemoved(&l_cUnfolding, p_pcDoc);
  if (!l_cUnfolding.Unfolding()) return false;
  // Keyed by node class name, the key WriteNodeclass looks up. The maps are copied but the nodes
  // are not; they stay in the net's graph until the guard removes them.
  m_mInstances = {{KR_DS_DISCRETE_PLACE, l_cUnfolding.m_mCreatedPlaces},
                  {KR_DS_CONTINUOUS_PLACE, l_cUnfolding.m_mCreatedContPlaces},
                  {KR_DS_DISCRETE_TRANS, l_cUnfolding.m_mCreatedTransitions},
                  {KR_DS_CONTINUOUS_TRANS, l_cUnfolding.m_mCreatedContTransitions},
                  {KR_DS_IMMEDIATE_TRANS, l_cUnfolding.m_mCreatedImmTransitions},
                  {KR_DS_DETERMINISTIC_TRANS, l_cUnfolding.m_mCreatedDetTransitions},
                  {KR_DS_SCHEDULED_TRANS, l_cUnfolding.m_mCreatedSchedTransitions}};
  m_lUnfoldedEdges = l_cUnfolding.m_lCreatedEdges;
  bool l_bResult = false;
  if (m_bParameters && !l_pcGraph->GetNodeclass(KR_DS_PARAM)) {
    SetLastError(KR_AT(wxT("the net has no node class \"") + KR_DS_PARAM + wxT("\"")));
    KR_LOGERROR_(GetLastError());
  } else {
    auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(wxDocManager::GetDocumentManager());
    KR_GM_DocTemplate* l_pcTemplate = l_pcManager ? l_pcManager->GetTemplate(GetTarget()) : nullptr;
    if (!l_pcTemplate || !l_pcTemplate->GetNetclass()) {
      SetLastError(KR_AT(wxT("there is no document template of the class \"") + GetTarget() + wxT("\"")));
      KR_LOGERROR_(GetLastError());
    } else {
      // Its class lists tell the hooks what the target knows, and its constant class holds the
      // constants to be written. The base Write still gets the document's own graph, not this one.
      m_pcExportGraph = std::make_unique<KR_DS_Graph>(l_pcTemplate->GetNetclass());
      if (KR_DS_Metadataclass* l_pcConstants = m_pcExportGraph->GetMetadataclass(KR_DS_META_CONSTANT)) {
        // Whatever constants a new graph starts with go out, so the file holds just those added
        // below, parameters before integers.
        l_pcConstants->RemoveAll();
        if (m_bParameters) AddParameters(l_pcGraph, l_pcConstants);
        AddIntegerConstants(l_pcGraph, l_pcConstants);
      }
      l_bResult = KR_ExportConversion::Write(p_pcDoc, p_sFileName);
    }
  }
  // Both branches come through here, and the returns above happen before the graph is made, so
  // none outlives Write. WriteMetadataclass takes a null graph as nothing to write.
  m_pcExportGraph.reset();
  return l_bResult;
}

// One parameter node gives one constant with the node's name and a row for each row of its table.
// A table with the rows (Main, 0.5) and (Fast, 2) gives a single constant with these two rows.
void KR_ExportColUnfolded::AddParameters(KR_DS_Graph* p_pcGraph, KR_DS_Metadataclass* p_pcConstants) {
  KR_DS_Nodeclass* l_pcParameters = p_pcGraph->GetNodeclass(KR_DS_PARAM);
  if (!l_pcParameters) return;
  for (KR_DS_Node* l_pcParameter : *l_pcParameters->GetElements()) {
    KR_DS_Metadata* l_pcConstant = p_pcConstants->NewElement(1);
    if (!l_pcConstant) continue;
    SetValue(l_pcConstant, wxT("Group"), wxT("parameter"));
    SetValue(l_pcConstant, wxT("Type"), wxT("double"));
    KR_DS_ColListAttribute* l_pcValues = EmptyValueList(l_pcConstant);
    KR_DS_Attribute* l_pcName = l_pcParameter->GetAttribute(wxT("Name"));
    SetValue(l_pcConstant, wxT("Name"), l_pcName ? l_pcName->GetValueString() : wxString());
    KR_DS_ColListAttribute* l_pcSets = TableOf(l_pcParameter, kParameterList);
    if (!l_pcValues || !l_pcSets) continue;
    for (unsigned r = 0; r < l_pcSets->GetRowCount(); ++r) {
      const unsigned l_nRow = l_pcValues->AppendEmptyRow();
      l_pcValues->SetCell(l_nRow, 0u, l_pcSets->GetCell(r, 0));
      l_pcValues->SetCell(l_nRow, 1u, l_pcSets->GetColCount() > 1 ? l_pcSets->GetCell(r, 1) : wxString());
    }
  }
}

// Reads the declaration table, where column 0 is the name, 1 the type and 2 the value. The row (N,
// int, 5) becomes a constant N of type int with the single value row (Main, 5); rows of another
// type are passed over.
void KR_ExportColUnfolded::AddIntegerConstants(KR_DS_Graph* p_pcGraph, KR_DS_Metadataclass* p_pcConstants) {
  KR_DS_Metadataclass* l_pcDeclared = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (!l_pcDeclared || l_pcDeclared->GetElements()->empty()) return;
  auto* l_pcList =
      dynamic_cast<KR_DS_ColListAttribute*>(l_pcDeclared->GetElements()->front()->GetAttribute(kConstantList));
  if (!l_pcList || l_pcList->GetColCount() < 3) return;
  for (unsigned r = 0; r < l_pcList->GetRowCount(); ++r) {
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
    l_pcValues->SetCell(l_nRow, 1u, l_pcList->GetCell(r, 2));
  }
}

// Writes the instances in place of the coloured nodes. Since the net's graph holds both during the
// export, filled classes are written from m_mInstances and not from the class's own elements.
bool KR_ExportColUnfolded::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sName = p_pcVal->GetName();
  // A class the target lacks is skipped with true, as leaving it out is no failure.
  if (m_bParameters && (!m_pcExportGraph || !m_pcExportGraph->GetNodeclass(l_sName))) return true;
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "nodeclass", p_pcVal->GetElements()->size(), l_sName);
  auto l_itInstances = m_mInstances.find(l_sName);
  // A class the unfolding does not fill keeps its own nodes, written by the base writer. A filled
  // class without instances is still found in the map and gets an element with no nodes.
  if (l_itInstances == m_mInstances.end()) {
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
  return WriteNodeWithout(p_pcVal, p_pcRoot, {kMarkingList});
}

bool KR_ExportColUnfolded::WriteUnfoldedTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  return WriteNodeWithout(p_pcVal, p_pcRoot, {});
}

bool KR_ExportColUnfolded::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "edgeclass", p_pcVal->GetElements()->size(), p_pcVal->GetName());
  // The unfolded edges of all classes share one list, which is walked once per edge class and
  // filtered by name; the coloured arcs are not in it and so stay out of the file.
  for (KR_DS_Edge* l_pcEdge : m_lUnfoldedEdges)
    if (l_pcEdge->GetClassName() == p_pcVal->GetName()) WriteEdge(l_pcEdge, l_pcElement);
  return true;
}

bool KR_ExportColUnfolded::WriteEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  return KR_XmlWriter::WriteEdge(p_pcVal, p_pcRoot);
}

bool KR_ExportColUnfolded::WriteMetadataclass(KR_DS_Metadataclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const wxString l_sName = p_pcVal->GetName();
  // Coloured functions have no plain form; declarations the target lacks stay behind.
  if (l_sName == KR_DS_META_FUNCTION || !m_pcExportGraph) return true;
  // Three cases remain: a class missing in the target is skipped, the constant class is written
  // from the temporary graph, and any other comes from the net itself.
  KR_DS_Metadataclass* l_pcTarget = m_pcExportGraph->GetMetadataclass(l_sName);
  if (!l_pcTarget) return true;
  return KR_XmlWriter::WriteMetadataclass(l_sName == KR_DS_META_CONSTANT ? l_pcTarget : p_pcVal, p_pcRoot);
}

namespace {
using Texts = KR_ExportConversion::Texts;
}

KR_ExportColPT2PT::KR_ExportColPT2PT()
    : KR_ExportColUnfolded(KR_DS_COLPN_CLASS, KR_DS_PN_CLASS, false,
                           Texts{wxT("Export to Petri Net"), wxT("Export a Colored Petri Net into Petri Net Format"),
                                 wxT("pn"), wxT("PT Net Files")}) {}

KR_ExportColExtPT2ExtPT::KR_ExportColExtPT2ExtPT()
    : KR_ExportColUnfolded(KR_DS_COLEPN_CLASS, KR_DS_EXTPN_CLASS, false,
          Texts{wxT("Export to Extended Petri Net"),
                wxT("Export a Colored Extended Petri Net into Extended Petri Net Format"), wxT("xpn"),
                wxT("Extended PT Net Files")}) {}

// The flag is true here: Write fails for a net without the parameter node class, and node classes
// unknown to the target are left out. The two classes below do the same, the two above neither.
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
