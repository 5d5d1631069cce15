// A continuous net as an SBML model: continuous places become species with their markings as
// initial concentrations and their "Fixed" flag as boundary condition, continuous transitions
// reactions whose kinetic laws are the rate functions with their patterns written out over the
// pre-places; standard arcs give reactants and products, read, modifier, inhibitor and equal
// arcs from places that are not products modifiers; reset arcs and reactions without reactants
// and products are left out, named. The texts that the SBML imports keep in comments come back
// as in the discrete export. A rate function that does not parse is refused: nothing is written.
#pragma once
#include "export/sbml/KR_ExportSBMLBase.h"

class KR_ExportContPed2SBML : public KR_ExportSBMLBase {
 public:
  KR_ExportContPed2SBML();
  wxString GetDescr() override { return wxT("Export a Continuous Petri Net in SBML Format"); }

  bool WritePlaces();
  bool WriteTransitions();

 protected:
  // As the discrete export: false when the user declines a model with problems, and for a rate
  // function that does not parse (the error names the transition and what the parser said).
  bool DoWrite() override;
};
