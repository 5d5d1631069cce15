// A place/transition, extended or stochastic net as an SBML model: places become species
// counted in items, transitions reactions whose kinetic laws are the rate functions with every
// MassAction call written out over the places of the standard and read arcs, standard input
// arcs reactants, read, inhibitor, equal and modifier arcs modifiers, and every output arc a
// product; reset arcs and reactions without reactants and products are left out, named.
// Names, meta ids, notes, annotations, compartments, boundary conditions and reversibility come
// back from the texts that the SBML imports keep in the comments; the net's description may ask
// for another level and version. Parameter nodes are not written.
#pragma once
#include "export/sbml/KR_ExportSBMLBase.h"

class KR_ExportSBML : public KR_ExportSBMLBase {
 public:
  KR_ExportSBML();
  wxString GetDescr() override { return wxT("Export a Petri Net into SBML Format"); }

  // One species per place, in ascending id.
  bool WritePlaces();
  // One reaction per transition, in ascending id.
  bool WriteTransitions();

 protected:
  // Builds the model and writes it; false when the net has no "General" class, the user
  // declines to write a model with problems, or nothing could be written.
  bool DoWrite() override;
};
