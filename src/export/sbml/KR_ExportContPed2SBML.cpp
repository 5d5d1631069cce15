#include "export/sbml/KR_ExportContPed2SBML.h"

#include <sbml/SBMLTypes.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"

LIBSBML_CPP_NAMESPACE_USE

KR_ExportContPed2SBML::KR_ExportContPed2SBML()
    : KR_ExportSBMLBase({KR_DS_CONTINUOUSPED_CLASS}, 3) {}

bool KR_ExportContPed2SBML::DoWrite() {
  return WritePlainModel(false, [this] {
    SettleIds(m_mContPlaceIds, m_mContTransitionIds);
    return WritePlaces() && WriteTransitions();
  });
}

bool KR_ExportContPed2SBML::WritePlaces() {
  const std::string l_sDefault = m_pcSbmlModel->getCompartment(0)->getId();
  const std::map<long, wxString>& l_mNames = m_mSpeciesIds;
  if (!BeginStage(Stage::Species, m_mContPlaceIds.size())) return false;
  for (const auto& l_rEntry : m_mContPlaceIds) {
    if (!Step()) return false;
    const KR_ContPlace* l_pcPlace = l_rEntry.second;
    const wxString l_sComment = CommentOf(l_pcPlace->m_pcNode);
    Species* l_pcSpecies = m_pcSbmlModel->createSpecies();
    const wxString l_sCompartment = KR_ExtractAttribute(wxT("compartment"), l_sComment);
    const std::string l_sIn = l_sCompartment.IsEmpty() ? l_sDefault : Utf8(l_sCompartment);
    l_pcSpecies->setCompartment(l_sIn);
    l_pcSpecies->setId(Utf8(l_mNames.at(l_rEntry.first)));
    // Level 1 knows amounts only, and a concentration in a compartment without volume means
    // nothing: there the marking is the amount.
    const Compartment* l_pcIn = m_pcSbmlModel->getCompartment(l_sIn);
    if (m_pcSbmlDoc->getLevel() == 1 || (l_pcIn && l_pcIn->getSpatialDimensions() == 0))
      l_pcSpecies->setInitialAmount(l_pcPlace->m_dMarking);
    // A place holds an amount and a rate function reads it as such: in a compartment of a size
    // other than 1 the species keeps its amount and substance units only, so that its laws read
    // what the rate functions read.
    else if (l_pcIn && l_pcIn->isSetSize() && l_pcIn->getSize() != 1) {
      l_pcSpecies->setInitialAmount(l_pcPlace->m_dMarking);
      l_pcSpecies->setHasOnlySubstanceUnits(true);
    } else
      l_pcSpecies->setInitialConcentration(l_pcPlace->m_dMarking);
    l_pcSpecies->setBoundaryCondition(l_pcPlace->m_bFixed);
    ApplyTexts(l_pcSpecies, l_sComment, l_pcPlace->m_sName);
  }
  return true;
}

bool KR_ExportContPed2SBML::WriteTransitions() {
  const std::map<long, wxString>& l_mPlaces = m_mSpeciesIds;
  const std::map<long, wxString>& l_mNames = m_mReactionIds;
  static const std::list<KR_ContArc*> s_lNone;
  auto l_fArcs = [](const std::map<long, KR_ContArcList*>& p_rMap, long p_nId) -> const std::list<KR_ContArc*>& {
    auto l_it = p_rMap.find(p_nId);
    return l_it == p_rMap.end() || !l_it->second ? s_lNone : *l_it->second;
  };
  // Once for the whole net: the simulation's rule of the rates it holds at 0.
  SetRateSigns(nullptr);
  if (!BeginStage(Stage::Reactions, m_mContTransitionIds.size())) return false;
  for (const auto& l_rEntry : m_mContTransitionIds) {
    if (!Step()) return false;
    const KR_ContTransition* l_pcTransition = l_rEntry.second;
    const wxString l_sComment = CommentOf(l_pcTransition->m_pcNode);
    const wxString& l_sId = l_mNames.at(l_rEntry.first);
    Reaction* l_pcReaction = m_pcSbmlModel->createReaction();
    l_pcReaction->setId(Utf8(l_sId));
    l_pcReaction->setReversible(l_pcTransition->m_bReversible);
    ApplyTexts(l_pcReaction, l_sComment, l_pcTransition->m_sName);
    auto l_fReferences = [&](const std::list<KR_ContArc*>& p_rArcs, bool p_bReactants) {
      for (const KR_ContArc* l_pcArc : p_rArcs) {
        auto l_itPlace = l_mPlaces.find(l_pcArc->m_nId);
        if (l_itPlace == l_mPlaces.end() || l_pcArc->m_pcEdge->GetClassName() != KR_DS_EDGE) continue;
        SpeciesReference* l_pcReference = p_bReactants ? l_pcReaction->createReactant() : l_pcReaction->createProduct();
        l_pcReference->setSpecies(Utf8(l_itPlace->second));
        // A weight written as a plain number is that number, 0 included.
        double l_dWeight = l_pcArc->m_dMultiplicity;
        if (!l_pcArc->m_sMultiplicity.ToCDouble(&l_dWeight)) l_dWeight = l_pcArc->m_dMultiplicity;
        l_pcReference->setStoichiometry(l_dWeight);
      }
    };
    l_fReferences(l_fArcs(m_mContTransitionInArcs, l_rEntry.first), true);
    l_fReferences(l_fArcs(m_mContTransitionOutArcs, l_rEntry.first), false);
    std::vector<LawArc> l_vArcs;
    for (const KR_ContArc* l_pcArc : l_fArcs(m_mContTransitionInArcs, l_rEntry.first)) {
      auto l_itPlace = l_mPlaces.find(l_pcArc->m_nId);
      if (l_itPlace == l_mPlaces.end()) continue;
      const wxString l_sClass = l_pcArc->m_pcEdge->GetClassName();
      l_vArcs.push_back({m_mContPlaceIds.at(l_pcArc->m_nId)->m_sName, l_sClass, l_pcArc->m_sMultiplicity, false});
      // A modifier edge names a species the rate reads, as the SBML imports draw one.
      if (l_sClass == KR_DS_EDGE || InputArc(l_sClass, l_itPlace->second, l_sId) != ArcUse::Modifier) continue;
      const std::string l_sSpecies = Utf8(l_itPlace->second);
      if (l_pcReaction->getProduct(l_sSpecies)) continue;
      AddModifier(l_pcReaction, l_sSpecies, l_sClass, m_mContPlaceIds.at(l_pcArc->m_nId)->m_sName);
    }
    if (!KeepReaction(l_pcReaction)) continue;
    wxString l_sReason;
    // A rate the simulator does not run is no rate of 0: a model with that in place of the one
    // the user wrote is a wrong model.
    if (!WriteLaw(l_pcReaction, KR_DS_CONTINUOUS_TRANS, l_pcTransition->m_sFunction, l_vArcs,
                  l_pcTransition->m_bReversible, &l_sReason)) {
      Fail(wxT("The rate function of transition ") + l_pcTransition->m_sName + wxT(" cannot be read: ") +
           l_pcTransition->m_sFunction + wxT(" (") + l_sReason + wxT("); nothing is written."));
      return false;
    }
  }
  return true;
}
