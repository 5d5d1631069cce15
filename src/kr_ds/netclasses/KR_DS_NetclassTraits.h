// Everything a net class's row of flags says: the capabilities that menus and trees ask
// (KR_DS_NetclassFlags) and what the preference pages, the simulation dialogs, the labels and
// the native reader ask. Both come from the same one row per class in KR_DS_NetclassFlags.cpp;
// code that decides by the net class reads these flags, never the class's name.
#pragma once
#include <wx/string.h>

#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

class KR_DS_Graph;

struct KR_DS_NetclassTraits : KR_DS_NetclassFlags {
  // Canvas, font and element preferences of its own.
  bool m_bPreferences = false;
  // The token game's refresh, step duration, history and stepping are preferences.
  bool m_bTokenGameSettings = false;
  // Fault-tree preferences: the edge designs and the analysis and system settings.
  bool m_bFaultTreeSettings = false;
  // Continuous-net preferences: the node designs and the rounds of the continuous animation.
  bool m_bContinuousSettings = false;
  // Transitions play sounds from a library folder kept in the preferences.
  bool m_bSounds = false;
  // The preferences offer a choice of transition shapes.
  bool m_bTransitionShapes = false;
  // The preferences offer line designs for edges.
  bool m_bLineDesigns = false;
  // The preferences offer arrow heads for both ends of an edge.
  bool m_bArrowTypes = false;
  // The class has no logical nodes, so the preferences leave out their fill.
  bool m_bNoLogicalNodes = false;
  // Labels of colour sets, markings, guards and expressions take the configured colours.
  bool m_bLabelColours = false;
  // Transitions carry time constraints, which the token game does not consider.
  bool m_bTimeConstraints = false;

  // Whether the class runs a simulation of that kind (KR_DS_SIMULATION_KIND bits).
  bool Simulates(unsigned p_nKind) const { return (m_nSimulations & p_nKind) != 0; }
  bool Simulates() const { return KR_DS_NetclassFlags::Simulates(); }
  // Coloured stochastic nets: predicates in their lists, unfolded places in their formulas.
  bool IsColouredStochastic() const { return m_bColored && Simulates(KR_DS_SIMULATION_STOCHASTIC); }

  // The row of the net class of that name (compared exactly); nothing for a name without one.
  static KR_DS_NetclassTraits ForName(const wxString& p_sNetclass);
  // The same for rules that have always compared class names ignoring case: every row's name
  // differs from the others' in more than case, so the row is the same for any spelling.
  static KR_DS_NetclassTraits ForNameIgnoringCase(const wxString& p_sNetclass);
  // The row of the graph's net class; nothing without a graph or net class.
  static KR_DS_NetclassTraits OfGraph(KR_DS_Graph* p_pcGraph);
  // Whether the table has a row of that name (compared exactly).
  static bool HasRow(const wxString& p_sNetclass);
};
