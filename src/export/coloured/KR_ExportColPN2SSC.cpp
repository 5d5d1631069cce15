/*
 * Writes an unfolded coloured stochastic net as SSC reaction rules. DoWrite unfolds the net and
 * writes fixed geometry lines, then the places, then the transitions. WriteTransitions first fills
 * m_mValues, since RateOf resolves each rate against it to a plain number. An instance whose rate
 * passes goes through WriteArcs twice, inputs then outputs, and becomes one rule; what cannot be
 * expressed is collected in two member lists that end in a single warning.
 */
#include "export/coloured/KR_ExportColPN2SSC.h"

#include "leftout/KR_ArcsLeftOut.h"
#include "export/KR_ExportClock.h"
#include "export/KR_KineticRate.h"
#include "export/coloured/KR_UnfoldedMarkings.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"

KR_ExportColPN2SSC::KR_ExportColPN2SSC()
    : KR_ExportPT({KR_DS_COLSPN_CLASS}) {}

bool KR_ExportColPN2SSC::DoWrite() {
  auto l_pcUnfolding = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcUnfolding->SetGraph(m_graph);
  if (!l_pcUnfolding->UnfoldingFor(*this, wxT("The net was not unfolded; nothing is exported."))) return false;
  m_file.Write(wxT("--# SSC-file for model ") + GetNetName(m_fileName) + wxT(" created by ") + KR_APP_LONG_NAME +
               wxT("\n"));
  m_file.Write(wxT("--# date: ") + KR_ExportClock::Now() + wxT("\n\n"));
  // The geometry is the same for each net; nothing of the graph goes into these lines.
  m_file.Write(wxT("region World\n"));
  m_file.Write(wxT("  box width 1 height 1 depth 1\n"));
  m_file.Write(wxT("subvolume edge 1\n"));
  m_file.Write(wxT("\n"));
  WritePlaces(l_pcUnfolding->GetUnfolded());
  WriteTransitions(l_pcUnfolding->GetUnfolded());
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2SSC::WritePlaces(const KR_DS_UnfoldedNet& p_rcNet) {
  m_file.Write(wxT("--# places:\n"));
  const KR_CPN_UnfoldedPlaces& l_rmPlaces = p_rcNet.UnfoldedDiscPlaces();
  if (!l_rmPlaces.empty()) WritePlaceClass(l_rmPlaces);
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2SSC::WriteTransitions(const KR_DS_UnfoldedNet& p_rcNet) {
  m_file.Write(wxT("--# transitions:\n"));
  // The lists belong to one run: left full, they would bring the transitions and arcs of an
  // earlier export into this warning.
  m_asLeftOut.clear();
  m_asArcsLeftOut.clear();
  m_mValues = Values();
  const KR_CPN_UnfoldedTransitions& l_rmTransitions = p_rcNet.UnfoldedStochTransitions();
  if (!l_rmTransitions.empty()) WriteTransitionClass(l_rmTransitions);
  // SSC's reactions fire at exponential rates only.
  const std::pair<const KR_CPN_UnfoldedTransitions*, const wxChar*> l_aTimed[] = {
      {&p_rcNet.UnfoldedImmTransitions(), wxT("immediate")},
      {&p_rcNet.UnfoldedDetTransitions(), wxT("deterministic")},
      {&p_rcNet.UnfoldedSchedTransitions(), wxT("scheduled")}};
  // These instances are not written at all, whatever their rate; an entry gives the instance name
  // and its kind, such as "t_1 (immediate)".
  for (const auto& l_rTimed : l_aTimed)
    for (const auto& l_rTransition : *l_rTimed.first)
      for (const auto& l_rInstance : l_rTransition.second)
        m_asLeftOut.push_back(KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rTransition.first, l_rInstance.first) + wxT(" (") +
                              l_rTimed.second + wxT(")"));
  if (!m_asLeftOut.empty() || !m_asArcsLeftOut.empty()) {
    wxString l_sText = wxT("SSC's reactions fire at a mass-action rate of constant value, and SSC has no inhibitor, "
                           "equal or reset arcs");
    const std::pair<const wxChar*, const std::vector<wxString>*> l_aLists[] = {
        {wxT("; these transitions are left out: "), &m_asLeftOut}, {wxT("; these arcs are left out: "), &m_asArcsLeftOut}};
    // Either list can be empty while the other is not, so each adds its phrase only when it has
    // entries.
    for (const auto& l_rList : l_aLists)
      if (!l_rList.second->empty()) l_sText << l_rList.first << KR_ArcsLeftOut::Joined(*l_rList.second, wxT(", "));
    KR_LOGWARNING_(KR_AT(l_sText));
  }
  m_file.Write(wxT("\n"));
  return true;
}

// Later entries replace earlier ones of the same name, so a parameter node wins over a declared
// constant.
std::map<std::string, double> KR_ExportColPN2SSC::Values() const {
  std::map<std::string, double> l_mValues;
  // The declared constants in their order, each a number or an expression of the ones before.
  if (KR_DS_ColListAttribute* l_pcList = m_graph->GetFirstTable(KR_DS_META_CONSTANT, wxT("ConstantList")))
    for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow) {
      double l_dValue = 0;
      // Column 0 holds the name and column 2 the value text. With N = 10 stored, a next row M = N
      // * 2 gives 20; in the reverse order M finds no N, is not stored, and rates that use it
      // cannot be resolved.
      if (KR_KineticRate::ConstantValue(l_pcList->GetCell(l_nRow, 2), l_mValues, &l_dValue))
        l_mValues[l_pcList->GetCell(l_nRow, 0).utf8_string()] = l_dValue;
    }
  // The parameter nodes at the value of their active set.
  if (KR_DS_Nodeclass* l_pcClass = m_graph->GetNodeclass(wxT("Parameter")))
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
      auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
      if (l_pcName && l_pcList) l_mValues[l_pcName->GetValueString().utf8_string()] = double(l_pcList->GetActiveCellValueDouble(1));
    }
  return l_mValues;
}

bool KR_ExportColPN2SSC::WritePlaceClass(const KR_CPN_UnfoldedPlaces& p_mPlaces) {
  KR_ForEachPlaceInstance(m_graph, p_mPlaces, [this](const KR_PlaceInstanceMarking& p_rPlace) {
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(p_rPlace.m_rsPlace, p_rPlace.m_rsColour);
    wxString l_sText;
    // A marking of 5 gives "new p at 5" before "record p"; a marking of 0 gives the record line
    // alone. The cast is there because int64_t need not be long long, which "%lld" expects.
    if (p_rPlace.m_nMarking > 0)
      l_sText << wxT("new ") << l_sName << wxT(" at ") << wxString::Format(wxT("%lld"), (long long)p_rPlace.m_nMarking)
              << wxT("\n");
    l_sText << wxT("record ") << l_sName << wxT("\n");
    m_file.Write(l_sText);
  });
  return true;
}

bool KR_ExportColPN2SSC::WriteTransitionClass(const KR_CPN_UnfoldedTransitions& p_mTransitions) {
  for (const auto& l_rTransition : p_mTransitions)
    for (const auto& l_rInstance : l_rTransition.second) {
      const KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rInstance.second;
      // A transition instance is named as a place instance is, with its binding for the colour.
      const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rTransition.first, l_rInstance.first);
      const unsigned l_nSet = KR_ActiveSet(m_graph, l_rcInfo.m_sNodeType, KR_DS_CPN_RATEFUNCTIONLIST);
      const wxString l_sRate = KR_AtSet<wxString>(l_rcInfo.m_vsRateFunctions, l_nSet, wxT("0"));
      wxString l_sReason;
      double l_dRate = 0;
      if (!RateOf(l_rcInfo, l_sRate, &l_dRate, &l_sReason)) {
        // Leaving here keeps the arcs of a dropped instance out of m_asArcsLeftOut: that list
        // names only arcs missing from rules that were written.
        m_asLeftOut.push_back(l_sName + wxT(" (") + l_sReason + wxT(")"));
        continue;
      }
      // The arcs that test or empty a place have no form in a reaction: written without them.
      for (const KR_CPN_UnfoldedArcInfo& l_rcArc : l_rcInfo.m_vInputArcs) {
        const wxString l_sClass = l_rcArc.m_sArcType;
        if (l_sClass == KR_DS_INHIBITOR_EDGE || l_sClass == KR_DS_EQUAL_EDGE || l_sClass == KR_DS_RESET_EDGE)
          m_asArcsLeftOut.push_back(KR_ArcsLeftOut::Arc(
              l_sClass, KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor), l_sName));
      }
      wxString l_sReactants, l_sActions;
      // Inputs go first, so the destructions precede the creations. Taking two of A to make one B
      // at rate 0.5 gives "rxn A_0:A A_1:A at 0.5 -> destroy A_0; destroy A_1; new B".
      WriteArcs(l_rcInfo.m_vInputArcs, l_sReactants, l_sActions, true);
      WriteArcs(l_rcInfo.m_vOutputArcs, l_sReactants, l_sActions, false);
      wxString l_sText = wxT("--# ") + l_sName + wxT("\n");
      l_sText << wxT("rxn") << l_sReactants << wxT(" at ") << KR_DS_ContinuousPlaceFormula::FormatNumber(l_dRate)
              << wxT(" -> ") << l_sActions << wxT("\n");
      m_file.Write(l_sText);
    }
  return true;
}

bool KR_ExportColPN2SSC::RateOf(const KR_CPN_UnfoldedTransInfo& p_rcInfo, const wxString& p_sRate, double* p_pdRate,
                                wxString* p_psReason) const {
  // Counts just the arcs WriteArcs turns into reactants, so a transition with only inhibitor or
  // reset arcs on its input side passes as one without reactants.
  bool l_bReactants = false;
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_rcInfo.m_vInputArcs)
    if ((l_rcArc.m_sArcType == KR_DS_EDGE || l_rcArc.m_sArcType == KR_DS_READ_EDGE) && l_rcArc.m_nMultiplicity > 0)
      l_bReactants = true;
  // SSC takes its reactants by mass action: the rate is the constant of a MassAction call, or a
  // constant rate of a reaction without reactants.
  const KR_KineticRate l_cPattern = KR_KineticRate::Of(KR_KineticRate::Strip(p_sRate));
  const bool l_bMassAction = l_cPattern.GetKind() == KR_KineticRate::MASS_ACTION;
  // With k = 0.1, MassAction(k) gives 0.1. A bare k gives 0.1 only when there are no reactants;
  // with some, SSC would multiply it by their numbers and the rate would no longer be constant, so
  // the instance is refused.
  if ((l_bMassAction || !l_bReactants) &&
      KR_KineticRate::ConstantValue(l_bMassAction ? l_cPattern.GetArgument() : p_sRate, m_mValues, p_pdRate))
    return true;
  *p_psReason = wxT("the rate ") + p_sRate + wxT(" is no mass action of constant value");
  return false;
}

bool KR_ExportColPN2SSC::WriteArcs(const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs,
                                   wxString& p_rsReactants, wxString& p_rsActions, bool p_bInput) {
  auto l_fAction = [&p_rsActions](const wxString& p_sEntry) {
    if (!p_rsActions.IsEmpty()) p_rsActions << wxT("; ");
    p_rsActions << p_sEntry;
  };
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_vArcs) {
    const wxString l_sName = KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor);
    // One round per unit of weight, so a weight of 0 adds nothing. The index gives each consumed
    // copy a variable of its own, which its destroy action then refers to.
    for (int64_t i = 0; i < l_rcArc.m_nMultiplicity; ++i) {
      const wxString l_sCopy = l_sName + wxString::Format(wxT("_%lld"), (long long)i);
      if (!p_bInput) {
        l_fAction(wxT("new ") + l_sName);
      } else if (l_rcArc.m_sArcType == KR_DS_EDGE) {
        p_rsReactants << wxT(" ") << l_sCopy << wxT(":") << l_sName;
        l_fAction(wxT("destroy ") + l_sCopy);
      } else if (l_rcArc.m_sArcType == KR_DS_READ_EDGE) {
        // No variable is bound here, as no action refers to this copy: the reaction requires it
        // but leaves it in place.
        p_rsReactants << wxT(" ") << l_sName;
      }
    }
  }
  return true;
}
