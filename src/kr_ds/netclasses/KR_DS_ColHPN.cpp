/*
 * Turns the hybrid net into a coloured one by applying a single table of class descriptions to the
 * graph its base has built. Two helpers describe the coloured places and transitions, and the
 * shared parts supply parameters, arcs, result views and declarations. The table is built on first
 * use and shared by later graphs. The elements made at the start rely on the declaration classes
 * that this table brings in.
 */
#include "kr_ds/netclasses/KR_DS_ColHPN.h"

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ColDeclarations.h"
#include "kr_ds/netclasses/KR_DS_ColParts.h"

KR_DS_ColHPN::KR_DS_ColHPN() : KR_DS_ColHPN(KR_DS_COLHPN_CLASS) {}

KR_DS_ColHPN::KR_DS_ColHPN(const wxString& p_sName) : KR_DS_HybridPN(p_sName) {
  m_sExtension = wxT("colhpn");
  m_sFilter = wxT("*.colhpn;*.colhybpn");
  for (const wxChar* l_pchClass : {wxT("Discrete Place"), wxT("Continuous Place"),
                                   wxT("Discrete Transition"), wxT("Continuous Transition")})
    KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), l_pchClass);
  KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), KR_DS_PARAM);
}

namespace {

using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
using Values = KR_DS_ColValues;

// The marking kind selects the list type and nothing else here: Discrete leads to
// SimulatedMarkings<2>, Continuous to SimulatedMarkings<3>, and both start with the row "all()",
// "0".
Class ColouredPlace(const wxString& p_sName, KR_DS_ColMarkings p_eMarkings) {
  return Class::Node(p_sName.wx_str()).Existing().Attributes(
      {KR_DS_ColShownMarking(), KR_DS_ColMarkingList(p_eMarkings), KR_DS_ColColorset()});
}

// The value kind fixes which of the base's lists is changed, its labels and its first row; the
// editor is chosen separately, so the caller must pair them. Rates, for instance, relabels
// "FunctionList" and leaves the row "true", "MassAction(1)", while Schedules leaves four cells in
// "PeriodicList".
Class ColouredTransition(const wxString& p_sName, Values p_eValues, Editor p_eEditor,
                         const wxChar* p_pchPage) {
  return Class::Node(p_sName.wx_str()).Existing().Attributes(
      {KR_DS_ColValueTable(p_eValues, p_eEditor, p_pchPage), KR_DS_ColGuardList()});
}

const KR_DS_ClassTable& Table() {
  static const KR_DS_ClassTable s_cTable = [] {
    KR_DS_ClassTable l_cTable{{
        ColouredPlace(KR_DS_DISCRETE_PLACE, KR_DS_ColMarkings::Discrete),
        ColouredPlace(KR_DS_CONTINUOUS_PLACE, KR_DS_ColMarkings::Continuous),
        ColouredTransition(KR_DS_STOCHASTIC_TRANS, Values::Rates, Editor::ColStFunctionList,
                           wxT("Functions")),
        ColouredTransition(KR_DS_CONTINUOUS_TRANS, Values::Rates, Editor::ColStFunctionList,
                           wxT("Functions")),
        ColouredTransition(KR_DS_IMMEDIATE_TRANS, Values::Weights, Editor::ColStFunctionList,
                           wxT("Weight")),
        ColouredTransition(KR_DS_DETERMINISTIC_TRANS, Values::Delays, Editor::ColList,
                           wxT("Delay")),
        ColouredTransition(KR_DS_SCHEDULED_TRANS, Values::Schedules, Editor::ColList,
                           wxT("Periodic")),
    }};
    for (KR_DS_ClassDesc& l_cClass : KR_DS_ColParameterClasses(wxT("Shift+K")))
      l_cTable.m_vClasses.push_back(l_cClass);
    // Asks for all six arc classes, each as a change to an existing one, so the hybrid base has to
    // provide every one of them.
    KR_DS_AppendColInscribedArcs(l_cTable);
    KR_DS_AppendColSimulationClasses(l_cTable);
    return l_cTable;
  }();
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_ColHPN::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // Runs before the table, whose place, transition and arc entries change classes that the base
  // creates.
  if (!KR_DS_HybridPN::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_ColHPN::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_HybridPN::CreateInitialElements(p_pcGraph);
  // True includes the auxiliary variables, whose class entered the graph through
  // KR_DS_AppendColSimulationClasses.
  KR_DS_AddColDeclarationElements(p_pcGraph, true);
  return true;
}

bool KR_DS_ColHPN::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  return KR_DS_HybridPN::MetadataRequirement(p_pcMetadata) &&
         KR_DS_ColDeclarationAllowed(p_pcMetadata);
}
