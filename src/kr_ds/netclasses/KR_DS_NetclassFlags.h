// What a net class can do beyond drawing its elements: the capabilities that menus, trees and
// the simulation ask of it. Every net class takes its flags by its name from the one table of
// net-class capabilities, which also holds the rows of the classes not built yet.
#pragma once
#include <wx/string.h>

// The kinds of simulation a net class runs (bits of KR_DS_NetclassFlags::m_nSimulations).
enum KR_DS_SIMULATION_KIND : unsigned {
  KR_DS_SIMULATION_STOCHASTIC = 1u,
  KR_DS_SIMULATION_CONTINUOUS = 2u,
  KR_DS_SIMULATION_HYBRID = 4u,
};

struct KR_DS_NetclassFlags {
  // Colour sets: declarations grouped under "Color Sets", folding into master nets.
  bool m_bColored = false;
  // Folding also makes twin nets.
  bool m_bTwinNets = false;
  // Plays the token game: its CreateGraph registers an animation.
  bool m_bAnimation = false;
  unsigned m_nSimulations = 0;
  // Simulates the coloured net directly, without unfolding it first.
  bool m_bDirectSimulation = false;
  // Edges whose weight depends on a marking, which the view can point out.
  bool m_bMarkingEdges = false;
  // Nets convert into nets of related classes.
  bool m_bConvert = false;
  // Node sets are read from files.
  bool m_bNodeSets = false;
  // Fault-tree reduction, and rewriting by de Morgan's laws.
  bool m_bReduction = false;
  bool m_bDeMorgan = false;

  bool Simulates() const { return m_nSimulations != 0; }

  // The row of the net class of that name (compared exactly); no capabilities for a name
  // without a row.
  static KR_DS_NetclassFlags ForName(const wxString& p_sNetclass);
};
