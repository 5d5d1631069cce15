// Hands a continuous net to a continuous simulator: the places of "Place, Continuous" with
// names, real initial markings evaluated with the constants' current values and fixed flags; the
// transitions of "Transition, Continuous" with the rate of their active function set, expanded
// through the net's functions and constants; the arcs of "Edge", "Read Edge", "Inhibitor Edge" and
// "Modifier Edge"; and the look-up tables. Load order fixes the result columns.
#pragma once
#include "kr_ds/simulation/KR_DS_StNetLoader.h"

class KR_DS_ContinuousNetLoader : public KR_DS_StNetLoader {
 public:
  using KR_DS_StNetLoader::KR_DS_StNetLoader;

  // The place and transition names in load order, without touching the simulator.
  void LoadNetInformation() override;
  // The place count, then names, real markings and fixed flags.
  void LoadPlaces() override;
  // The transition count, a fresh transition table, then one continuous transition each.
  void LoadTransitions() override;

  const std::vector<double>& GetRealMarking() const { return m_adInitialMarking; }

 protected:
  std::vector<EdgeClass> EdgeClasses() const override;
  std::vector<TransitionClass> TransitionClasses() const override;
  // Column 1 of the active function set; the first set's when that cell is empty.
  wxString FunctionText(KR_DS_Node* p_pcNode, const wxString& p_sClass) override;

 private:
  std::vector<double> m_adInitialMarking;
};
