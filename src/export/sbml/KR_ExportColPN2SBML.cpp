/*
 * Unfolds a coloured net and writes the result as an SBML model: place instances become species,
 * transition instances become reactions with their arcs and rate laws. DoWrite drives the run and
 * needs its order: unfold, start the document, write constants and parameters if the net class has
 * rates, then species, then reactions. The species step collects the unfolded instance names in
 * m_vInstances, which the reaction step hands on for the rates. Species and arcs build their ids
 * through the same helper, so a reaction's references match the species written before it.
 */
#include "export/sbml/KR_ExportColPN2SBML.h"

#include <sbml/SBMLTypes.h>

#include "export/coloured/KR_UnfoldedMarkings.h"
#include "export/KR_KineticRate.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

LIBSBML_CPP_NAMESPACE_USE

KR_ExportColPN2SBML::KR_ExportColPN2SBML()
    : KR_ExportSBMLBase({KR_DS_COLPN_CLASS, KR_DS_COLEPN_CLASS, KR_DS_COLSPN_CLASS, KR_DS_COLCPN_CLASS, KR_DS_COLHPN_CLASS}, 3) {
  m_bPlainRates = false;
}

// Joins node name and colour as the unfolding does before making the id. The arcs must pass the
// same kind as the places ("place"), or their species references would name ids that no species
// has.
wxString KR_ExportColPN2SBML::InstanceId(const wxString& p_sName, const wxString& p_sInstance, const wxString& p_sKind) {
  return SpeciesId(KR_DS_UnfoldedNet::UnfoldedPlaceName(p_sName, p_sInstance), p_sKind);
}

bool KR_ExportColPN2SBML::DoWrite() {
  // The net class name comes from the graph, or from the export context when the graph has no net
  // class. The flag decides whether constants, parameters and rate texts are written at all.
  m_bRates = KR_DS_NetclassFlags::ForName(m_graph->GetNetclass() ? m_graph->GetNetclass()->GetName()
                                                                  : m_cContext.m_sNetclassName)
                 .Simulates();
  // Kept alive until the end of the method, because the writers below take only references to the
  // unfolded maps.
  auto l_pcUnfolding = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcUnfolding->SetGraph(m_graph);
  // A failure here comes before the document is started, so there is nothing to drop yet.
  if (!l_pcUnfolding->UnfoldingFor(*this, wxT("The net was not unfolded; nothing is exported."))) return false;
  wxString l_sModelId = m_cContext.m_sReadableName;
  // An SBML id may hold letters, digits and underscores but no dot, so a name such as "net.v2"
  // becomes "net_v2".
  l_sModelId.Replace(wxT("."), wxT("_"));
  // Level 1 is written as version 2; any other level setting ends up as Level 2 Version 3.
  if (!StartDocument(m_nLevel == 1 ? 1 : 2, m_nLevel == 1 ? 2 : 3, l_sModelId, true)) return false;
  // Names left from an earlier run of the same object would otherwise be passed to the rates along
  // with the new ones.
  m_vInstances.clear();
  if (m_bRates) {
    WriteConstants();
    WriteParameters();
  }
  // Places go first, since the reactions refer to the species and the rates need the full list of
  // instances. If either step fails or is stopped, the half-built document is dropped instead of
  // finished.
  if (!WritePlaces(l_pcUnfolding->GetUnfolded()) || !WriteTransitions(l_pcUnfolding->GetUnfolded())) {
    DropDocument();
    return false;
  }
  return FinishDocument();
}

// Reads the name from column 0 and the value from column 2. A net without a constant list is no
// error, and rows without a name are skipped.
bool KR_ExportColPN2SBML::WriteConstants() {
  KR_DS_ColListAttribute* l_pcList = m_graph->GetFirstTable(KR_DS_META_CONSTANT, wxT("ConstantList"));
  if (!l_pcList) return true;
  for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow) {
    const wxString l_sName = l_pcList->GetCell(l_nRow, 0);
    if (l_sName.IsEmpty()) continue;
    double l_dValue = 0;
    // Parsed with a decimal point whatever the user's locale: "2.5" is a number, while an
    // expression such as "2*N" is not.
    const bool l_bNumber = l_pcList->GetCell(l_nRow, 2).ToCDouble(&l_dValue);
    if (!l_bNumber)
      KR_LOGWARNING_(KR_AT(wxT("The constant ") + l_sName + wxT(" has the value ") + l_pcList->GetCell(l_nRow, 2) +
                           wxT(", which is no number; its parameter is written without a value.")));
    // The null pointer keeps an unreadable value apart from a real 0.
    NewParameter(l_sName, wxT("constant"), l_bNumber ? &l_dValue : nullptr);
  }
  return true;
}

bool KR_ExportColPN2SBML::WriteParameters() {
  KR_DS_Nodeclass* l_pcClass = m_graph->GetNodeclass(wxT("Parameter"));
  if (!l_pcClass) return true;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
    // The value is column 1 of the list's active row; a node without a list gets 0.
    const double l_dValue = l_pcList ? double(l_pcList->GetActiveCellValueDouble(1)) : 0.0;
    NewParameter(l_pcName ? l_pcName->GetValueString() : wxString(), wxT("parameter"), &l_dValue);
  }
  return true;
}

// The instances are counted before the stage begins, so that its total matches the steps taken:
// discrete places with 3 and 2 colours and a continuous one with 4 give 9. A class missing from
// the graph counts as 0 and is not written.
bool KR_ExportColPN2SBML::WritePlaces(const KR_DS_UnfoldedNet& p_rcNet) {
  const bool l_bDiscrete = m_graph->GetNodeclass(KR_DS_DISCRETE_PLACE) && !p_rcNet.UnfoldedDiscPlaces().empty();
  const bool l_bContinuous = m_graph->GetNodeclass(KR_DS_CONTINUOUS_PLACE) && !p_rcNet.UnfoldedContPlaces().empty();
  size_t l_nPlaces = 0;
  for (const auto& l_rPlace : p_rcNet.UnfoldedDiscPlaces()) l_nPlaces += l_bDiscrete ? l_rPlace.second.size() : 0;
  for (const auto& l_rPlace : p_rcNet.UnfoldedContPlaces()) l_nPlaces += l_bContinuous ? l_rPlace.second.size() : 0;
  if (!BeginStage(Stage::Species, l_nPlaces)) return false;
  if (l_bDiscrete && !WritePlaceClass(p_rcNet.UnfoldedDiscPlaces())) return false;
  return !l_bContinuous || WritePlaceClass(p_rcNet.UnfoldedContPlaces());
}

bool KR_ExportColPN2SBML::WritePlaceClass(const KR_CPN_UnfoldedPlaces& p_mPlaces) {
  // Read once for all species; the model must already hold a compartment when this runs.
  const std::string l_sCompartment = m_pcSbmlModel->getCompartment(0)->getId();
  KR_ForEachPlaceInstance(m_graph, p_mPlaces, [&](const KR_PlaceInstanceMarking& p_rPlace) {
    const double l_dMarking =
        p_rPlace.m_rInfo.m_sNodeType == KR_DS_DISCRETE_PLACE ? double(p_rPlace.m_nMarking) : p_rPlace.m_dMarking;
    Species* l_pcSpecies = m_pcSbmlModel->createSpecies();
    l_pcSpecies->setCompartment(l_sCompartment);
    // Makes a species' id in a rate law stand for its amount, not for a concentration divided by
    // the compartment's size.
    l_pcSpecies->setHasOnlySubstanceUnits(true);
    const wxString l_sId = InstanceId(p_rPlace.m_rsPlace, p_rPlace.m_rsColour, wxT("place"));
    l_pcSpecies->setId(Utf8(l_sId));
    // The unfolded rates name the instance as the unfolding does.
    m_vInstances.push_back(KR_DS_UnfoldedNet::UnfoldedPlaceName(p_rPlace.m_rsPlace, p_rPlace.m_rsColour));
    NotePlace(m_vInstances.back(), l_sId);
    l_pcSpecies->setInitialAmount(l_dMarking);
    // The result is not used inside the callback; a stop is picked up by Stopped() after the walk.
    Step();
  });
  return !Stopped();
}

bool KR_ExportColPN2SBML::WriteTransitions(const KR_DS_UnfoldedNet& p_rcNet) {
  // Pairs each node class with its unfolded map. The count and the writing both go through this
  // table, so they cover the same classes, and its order is the order of the reactions.
  const std::pair<const wxString*, const KR_CPN_UnfoldedTransitions*> l_aClasses[] = {
      {&KR_DS_DISCRETE_TRANS, &p_rcNet.UnfoldedStochTransitions()},
      {&KR_DS_CONTINUOUS_TRANS, &p_rcNet.UnfoldedContTransitions()},
      {&KR_DS_IMMEDIATE_TRANS, &p_rcNet.UnfoldedImmTransitions()},
      {&KR_DS_DETERMINISTIC_TRANS, &p_rcNet.UnfoldedDetTransitions()},
      {&KR_DS_SCHEDULED_TRANS, &p_rcNet.UnfoldedSchedTransitions()},
  };
  size_t l_nInstances = 0;
  for (const auto& l_rClass : l_aClasses)
    if (m_graph->GetNodeclass(*l_rClass.first))
      for (const auto& l_rTransition : *l_rClass.second) l_nInstances += l_rTransition.second.size();
  if (!BeginStage(Stage::Reactions, l_nInstances)) return false;
  // The simulation of the unfolding holds its rates at 0 as the simulation of a plain net does.
  SetRateSigns(&m_vInstances);
  for (const auto& l_rClass : l_aClasses)
    if (m_graph->GetNodeclass(*l_rClass.first) && !l_rClass.second->empty() &&
        !WriteTransitionClass(*l_rClass.second))
      return false;
  return true;
}

// Writes one reaction for each instance kept. The active rate set is looked up once, from the
// first instance's type, so a map passed in must hold transitions of a single type.
bool KR_ExportColPN2SBML::WriteTransitionClass(const KR_CPN_UnfoldedTransitions& p_mTransitions) {
  bool l_bSetKnown = false;
  unsigned l_nSet = 0;
  bool l_bRateList = false;
  for (const auto& l_rTransition : p_mTransitions)
    for (const auto& l_rInstance : l_rTransition.second) {
      if (!Step()) return false;
      const KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rInstance.second;
      if (m_bRates && !l_bSetKnown) {
        const wxString& l_sType = l_rcInfo.m_sNodeType;
        // Each type keeps its sets in its own list: delays, periods or rate functions. An unknown
        // type gives an empty name, and its rates stay empty.
        const wxString l_sList = l_sType == KR_DS_DETERMINISTIC_TRANS ? wxString(wxT("DelayList"))
                                 : l_sType == KR_DS_SCHEDULED_TRANS   ? wxString(wxT("PeriodicList"))
                                 : l_sType == KR_DS_DISCRETE_TRANS || l_sType == KR_DS_CONTINUOUS_TRANS ||
                                         l_sType == KR_DS_IMMEDIATE_TRANS
                                     ? KR_DS_CPN_RATEFUNCTIONLIST
                                     : wxString();
        l_bRateList = !l_sList.IsEmpty();
        if (l_bRateList) l_nSet = KR_ActiveSet(m_graph, l_sType, l_sList);
        l_bSetKnown = true;
      }
      wxString l_sRate = l_bRateList ? KR_AtSet<wxString>(l_rcInfo.m_vsRateFunctions, l_nSet, wxString())
                                     : wxString();
      const wxString l_sId = InstanceId(l_rTransition.first, l_rInstance.first, wxT("tr"));
      Reaction* l_pcReaction = m_pcSbmlModel->createReaction();
      l_pcReaction->setReversible(false);
      l_pcReaction->setId(Utf8(l_sId));
      std::vector<LawArc> l_vArcs;
      // Only the input arcs are collected for the rate law; output arcs just add products.
      WriteArcs(l_rcInfo.m_vInputArcs, true, l_pcReaction, &l_vArcs);
      WriteArcs(l_rcInfo.m_vOutputArcs, false, l_pcReaction, nullptr);
      // A reaction that is not kept gets no law, and the loop goes on with the next instance.
      if (!KeepReaction(l_pcReaction)) continue;
      // The simulation of the unfolding takes every instance as not reversible.
      WriteLawOrProblem(l_pcReaction, l_rcInfo.m_sNodeType, l_sRate, l_vArcs, false);
    }
  return true;
}

bool KR_ExportColPN2SBML::WriteArcs(const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs, bool p_bInput,
                                    Reaction* p_pcReaction, std::vector<LawArc>* p_pvLawArcs) {
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_vArcs) {
    const wxString l_sSpecies = InstanceId(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor, wxT("place"));
    const bool l_bDiscrete = l_rcArc.m_sDiscContType == KR_DS_DISCRETE_PLACE;
    // The weight is a whole number for a discrete place and a real one for a continuous place,
    // held in separate fields.
    const double l_dMultiplicity = l_bDiscrete ? double(l_rcArc.m_nMultiplicity) : l_rcArc.m_dMultiplicity;
    if (!p_bInput) {
      SpeciesReference* l_pcProduct = p_pcReaction->createProduct();
      l_pcProduct->setSpecies(Utf8(l_sSpecies));
      if (l_dMultiplicity >= 0) l_pcProduct->setStoichiometry(l_dMultiplicity);
      // Output arcs are always products, so they skip the sorting by arc type and the law's list.
      continue;
    }
    switch (InputArc(l_rcArc.m_sArcType, l_sSpecies, wxString::FromUTF8(p_pcReaction->getId()))) {
      case ArcUse::Reactant: {
        SpeciesReference* l_pcReactant = p_pcReaction->createReactant();
        l_pcReactant->setSpecies(Utf8(l_sSpecies));
        if (l_dMultiplicity > 0) l_pcReactant->setStoichiometry(l_dMultiplicity);
        break;
      }
      case ArcUse::Modifier:
        AddModifier(p_pcReaction, Utf8(l_sSpecies), l_rcArc.m_sArcType,
                    KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor));
        break;
      // Such an arc leaves no trace in the reaction but still reaches the law's list below.
      case ArcUse::None: break;
    }
    // The law reads the instance as the unfolded rates name it; a discrete place's tokens are
    // counted by a mass action, a continuous one is raised to the weight.
    if (p_pvLawArcs)
      p_pvLawArcs->push_back({KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor),
                              l_rcArc.m_sArcType, KR_DS_ContinuousPlaceFormula::FormatNumber(l_dMultiplicity),
                              l_bDiscrete});
  }
  return true;
}
