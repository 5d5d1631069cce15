/*
 * Builds the coloured continuous net class in two layers: the base class fills the graph, then
 * KR_DS_BuildClasses applies a table of changes and additions on top. The table is made once, on
 * first use, and reused for each later graph. Once the graph stands, CreateInitialElements puts
 * the declaration elements into it, and MetadataRequirement vets metadata elements by the base's
 * rule and the declaration rule.
 */
#include "kr_ds/netclasses/KR_DS_ColCPN.h"

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_ColDeclarations.h"
#include "kr_ds/netclasses/KR_DS_ColParts.h"

KR_DS_ColCPN::KR_DS_ColCPN() : KR_DS_ColCPN(KR_DS_COLCPN_CLASS) {}

KR_DS_ColCPN::KR_DS_ColCPN(const wxString& p_sName) : KR_DS_ContinuousPed(p_sName) {
  m_sExtension = wxT("colcpn");
  m_sFilter = wxT("*.colcpn;*.colcontped");
  for (const wxChar* l_pchClass : {wxT("Continuous Place"), wxT("Continuous Transition")})
    KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), l_pchClass);
  // Parameter shapes read their width, height and fixed size from these preferences under
  // KR_DS_PARAM, so the name is registered along with the two node classes.
  KR_GPR_Elements::Instance()->RegisterNodeclass(GetName(), KR_DS_PARAM);
}

namespace {

using Class = KR_DS_ClassDesc;
using Inscription = KR_DS_ColInscription;

const KR_DS_ClassTable& Table() {
  static const KR_DS_ClassTable s_cTable = [] {
    KR_DS_ClassTable l_cTable{{
        Class::Node(KR_DS_CONTINUOUS_PLACE.wx_str()).Existing().Attributes(
            {KR_DS_ColShownMarking(), KR_DS_ColMarkingList(KR_DS_ColMarkings::Continuous),
             KR_DS_ColColorset()}),
        Class::Node(KR_DS_CONTINUOUS_TRANS.wx_str()).Existing().Attributes(
            {KR_DS_ColValueTable(KR_DS_ColValues::Rates, KR_DS_EditorKind::ColStFunctionList,
                                 wxT("Function")),
             KR_DS_ColGuardList()}),
    }};
    for (KR_DS_ClassDesc& l_cClass : KR_DS_ColParameterClasses(wxT("Shift+A")))
      l_cTable.m_vClasses.push_back(l_cClass);
    for (const wxString* l_psArc : {&KR_DS_EDGE, &KR_DS_INHIBITOR_EDGE, &KR_DS_READ_EDGE})
      l_cTable.m_vClasses.push_back(KR_DS_ColInscribedArc(*l_psArc, true, Inscription::ExpressionDot));
    // With false the modifier arc gets the inscription list alone; the three arcs above also get
    // an entry that hides their "Multiplicity".
    l_cTable.m_vClasses.push_back(
        KR_DS_ColInscribedArc(KR_DS_MODIFIER_EDGE, false, Inscription::ExpressionDot));
    KR_DS_AppendColSimulationClasses(l_cTable);
    return l_cTable;
  }();
  return s_cTable;
}

}  // namespace

KR_DS_Graph* KR_DS_ColCPN::CreateGraph(KR_DS_Graph* p_pcGraph) {
  // The base must run first: the table marks places, transitions and arcs as Existing(), so these
  // have to be in the graph before it is applied.
  if (!KR_DS_ContinuousPed::CreateGraph(p_pcGraph)) return nullptr;
  if (!KR_DS_BuildClasses(p_pcGraph, Table())) return nullptr;
  return p_pcGraph;
}

bool KR_DS_ColCPN::CreateInitialElements(KR_DS_Graph* p_pcGraph) {
  KR_DS_ContinuousPed::CreateInitialElements(p_pcGraph);
  KR_DS_AddColDeclarationElements(p_pcGraph, true);
  return true;
}

bool KR_DS_ColCPN::MetadataRequirement(KR_DS_Metadata* p_pcMetadata) {
  return KR_DS_ContinuousPed::MetadataRequirement(p_pcMetadata) &&
         KR_DS_ColDeclarationAllowed(p_pcMetadata);
}
