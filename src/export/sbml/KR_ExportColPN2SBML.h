// A coloured net of any of the five coloured classes as an SBML model of its unfolding: the net
// is unfolded first, through the unfolding dialog; every place instance becomes a species in
// items, every transition instance a reaction whose kinetic law is the instance's rate with
// kinetic laws written out over the places of its standard and read arcs, under the conditions
// of its read, inhibitor and equal arcs; an immediate, deterministic or scheduled instance has
// no law, as in the export of a plain net. Standard input arcs give reactants, read, modifier,
// inhibitor and equal arcs modifiers, every output arc a product; reset arcs and reactions
// without reactants and products are left out, named.
// Nets that simulate also get their declared constants and their parameter nodes as
// parameters. Ids are the instance names made identifiers.
#pragma once
#include <memory>

#include "export/sbml/KR_ExportSBMLBase.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

struct KR_DS_UnfoldedNet;

class KR_ExportColPN2SBML : public KR_ExportSBMLBase {
 public:
  KR_ExportColPN2SBML();
  wxString GetDescr() override { return wxT("Export a Colored Petri Net in SBML Format"); }

  // The net's declared constants as constant parameters (a value that is no number is left
  // out with a warning).
  bool WriteConstants();
  // A constant parameter per "Parameter" node, of the value of its active set.
  bool WriteParameters();
  // The species of the discrete place instances, then those of the continuous ones.
  bool WritePlaces(const KR_DS_UnfoldedNet& p_rcNet);
  bool WritePlaceClass(const KR_CPN_UnfoldedPlaces& p_mPlaces);
  // The reactions of the instances of the stochastic, continuous, immediate, deterministic and
  // scheduled transitions, class after class.
  bool WriteTransitions(const KR_DS_UnfoldedNet& p_rcNet);
  bool WriteTransitionClass(const KR_CPN_UnfoldedTransitions& p_mTransitions);
  // The species references of one arc list of the reaction; the input arcs are added to the
  // arcs its law reads, where those are given.
  bool WriteArcs(const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs, bool p_bInput,
                 Reaction* p_pcReaction, std::vector<LawArc>* p_pvLawArcs);

  // The species or reaction id of an instance: the coloured name, "_" and the colour or
  // binding made name-safe, then an identifier (the change warned with the kind given).
  static wxString InstanceId(const wxString& p_sName, const wxString& p_sInstance, const wxString& p_sKind);

 protected:
  // Unfolds, then builds, checks and writes the model; false (nothing written) when the
  // unfolding is cancelled or fails, or the user declines a model with problems.
  bool DoWrite() override;

 private:
  // Whether the net class has rates (it simulates): constants, parameters and rates are written.
  bool m_bRates = false;
  // The names the unfolded rates give the place instances written.
  std::vector<wxString> m_vInstances;
};
