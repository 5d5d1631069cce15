/*
 * Fills the model that the base class opens and finishes with one species per place and one
 * reaction per transition of a discrete net. DoWrite hands both writers over as a callback that
 * settles the ids first, since each writer looks its printed names up with at(), which throws for
 * an id without one. Species come before reactions, and a false from a progress step travels back
 * through the callback, upon which WritePlainModel drops the half-built document.
 */
#include "export/sbml/KR_ExportSBML.h"

#include <sbml/SBMLTypes.h>


#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"

LIBSBML_CPP_NAMESPACE_USE

KR_ExportSBML::KR_ExportSBML()
    : KR_ExportSBMLBase({KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS, KR_DS_SPN_CLASS}, 4) {}

bool KR_ExportSBML::DoWrite() {
  return WritePlainModel(true, [this] {
    SettleIds(m_mPlaceIds, m_mTransitionIds);
    return WritePlaces() && WriteTransitions();
  });
}

bool KR_ExportSBML::WritePlaces() {
  // Compartment 0 is the one StartDocument makes before any constant is written, so it exists here
  // even in a net without constants.
  const std::string l_sDefault = m_pcSbmlModel->getCompartment(0)->getId();
  const std::map<long, wxString>& l_mNames = m_mSpeciesIds;
  if (!BeginStage(Stage::Species, m_mPlaceIds.size())) return false;
  for (const auto& l_rEntry : m_mPlaceIds) {
    if (!Step()) return false;
    const KR_Place* l_pcPlace = l_rEntry.second;
    const wxString l_sComment = CommentOf(l_pcPlace->m_pcNode);
    Species* l_pcSpecies = m_pcSbmlModel->createSpecies();
    const wxString l_sCompartment = KR_ExtractAttribute(wxT("compartment"), l_sComment);
    l_pcSpecies->setCompartment(l_sCompartment.IsEmpty() ? l_sDefault : Utf8(l_sCompartment));
    const wxString& l_sId = l_mNames.at(l_rEntry.first);
    l_pcSpecies->setId(Utf8(l_sId));
    l_pcSpecies->setHasOnlySubstanceUnits(true);
    // The marking is an amount, not a concentration: 5 tokens become 5 of the unit "item", which
    // DoWrite asks for with its true.
    l_pcSpecies->setInitialAmount(double(l_pcPlace->m_nMarking));
    if (KR_ExtractAttribute(wxT("boundaryCondition"), l_sComment).IsSameAs(wxT("true"), false))
      l_pcSpecies->setBoundaryCondition(true);
    ApplyTexts(l_pcSpecies, l_sComment, l_pcPlace->m_sName);
  }
  return true;
}

bool KR_ExportSBML::WriteTransitions() {
  const std::map<long, wxString>& l_mPlaces = m_mSpeciesIds;
  const std::map<long, wxString>& l_mNames = m_mReactionIds;
  if (!BeginStage(Stage::Reactions, m_mTransitionIds.size())) return false;
  for (const auto& l_rEntry : m_mTransitionIds) {
    if (!Step()) return false;
    const KR_Transition* l_pcTransition = l_rEntry.second;
    const wxString l_sComment = CommentOf(l_pcTransition->m_pcNode);
    const wxString& l_sId = l_mNames.at(l_rEntry.first);
    // The reaction joins the model at once, before its arcs are known; KeepReaction takes it out
    // again if it ends up with no side.
    Reaction* l_pcReaction = m_pcSbmlModel->createReaction();
    l_pcReaction->setReversible(false);
    l_pcReaction->setId(Utf8(l_sId));
    l_pcReaction->setReversible(KR_ExtractAttribute(wxT("reversible"), l_sComment).IsSameAs(wxT("true"), false));
    ApplyTexts(l_pcReaction, l_sComment, l_pcTransition->m_sName);
    // Species are named by the place at the arc's end, as their species were; the law reads
    // the places by the names the rates give them.
    std::vector<LawArc> l_vArcs;
    for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionInArcs, l_rEntry.first)) {
      auto l_itPlace = l_mPlaces.find(l_pcArc->m_nId);
      if (l_itPlace == l_mPlaces.end()) continue;
      const std::string l_sSpecies = Utf8(l_itPlace->second);
      const wxString l_sClass = l_pcArc->m_pcEdge->GetClassName();
      switch (InputArc(l_sClass, l_itPlace->second, l_sId)) {
        case ArcUse::Reactant: {
          SpeciesReference* l_pcReactant = l_pcReaction->createReactant();
          l_pcReactant->setSpecies(l_sSpecies);
          // A multiplicity of 0 is not written, so the reference keeps libSBML's default
          // stoichiometry.
          if (l_pcArc->m_nMultiplicity != 0) l_pcReactant->setStoichiometry(double(l_pcArc->m_nMultiplicity));
          break;
        }
        case ArcUse::Modifier: AddModifier(l_pcReaction, l_sSpecies, l_sClass, m_mPlaceIds.at(l_pcArc->m_nId)->m_sName); break;
        case ArcUse::None: break;
      }
      // The break statements above end only the switch, so an arc that gave no reference is passed
      // to the law as well.
      l_vArcs.push_back({m_mPlaceIds.at(l_pcArc->m_nId)->m_sName, l_sClass,
                         wxString::Format(wxT("%u"), unsigned(l_pcArc->m_nMultiplicity)), true});
    }
    for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionOutArcs, l_rEntry.first)) {
      auto l_itPlace = l_mPlaces.find(l_pcArc->m_nId);
      if (l_itPlace == l_mPlaces.end()) continue;
      SpeciesReference* l_pcProduct = l_pcReaction->createProduct();
      l_pcProduct->setSpecies(Utf8(l_itPlace->second));
      if (l_pcArc->m_nMultiplicity != 0) l_pcProduct->setStoichiometry(double(l_pcArc->m_nMultiplicity));
    }
    // This has to come before the law: when it returns false the reaction is already deleted and
    // the pointer must not be touched again.
    if (!KeepReaction(l_pcReaction)) continue;
    WriteLawOrProblem(l_pcReaction, l_pcTransition->m_pcNode->GetClassName(), l_pcTransition->m_sFunction, l_vArcs,
                      false);
  }
  return true;
}
