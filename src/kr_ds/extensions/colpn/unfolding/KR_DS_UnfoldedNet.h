// The unfolded net a run of the unfolding holder leaves behind: the instances of every
// coloured place and transition with their records, their numbering into positions, the
// markings and rate functions by position and the arcs by position. The engines fill it; the
// simulators, animations, exports and formulas read it.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

// A hash of a text by its characters, without a copy.
struct KR_CPN_TextHash {
  size_t operator()(const wxString& p_sText) const {
    return std::hash<std::wstring_view>()(std::wstring_view(p_sText.wc_str(), p_sText.length()));
  }
};

// First and last position (both included) of a coloured node's unfolded instances.
struct KR_CPN_ColCountInterval {
  int32_t m_nLow = 0;
  int32_t m_nHigh = 0;
};

struct KR_DS_UnfoldedNet {
  // Coloured place name to its colour set, from the place unfolding.
  std::map<wxString, wxString> m_mPlaceName2ColorSet;

  // The instances of every coloured place and transition.
  KR_CPN_UnfoldedPlaces m_mmUnfoldedDiscPlaces;
  KR_CPN_UnfoldedPlaces m_mmUnfoldedContPlaces;
  KR_CPN_UnfoldedTransitions m_mmUnfoldedStochTransitions;
  KR_CPN_UnfoldedTransitions m_mmUnfoldedContTransitions;
  KR_CPN_UnfoldedTransitions m_mmUnfoldedImmTransitions;
  KR_CPN_UnfoldedTransitions m_mmUnfoldedDetTransitions;
  KR_CPN_UnfoldedTransitions m_mmUnfoldedSchedTransitions;

  // Statistics.
  long m_nPlaceCount = 0;
  long m_nTransitionCount = 0;
  long m_nStandardArcCount = 0;
  long m_nReadArcCount = 0;
  long m_nInhibitorArcCount = 0;
  long m_nResetArcCount = 0;
  long m_nEqualArcCount = 0;
  long m_nModifierArcCount = 0;

  // Places by position.
  std::vector<wxString> m_msPlaceNames;           // unfolded place name by position
  std::map<wxString, long> m_mnPlaceArrayPos;     // unfolded place name to position
  // Coloured place to colour to position, as the arcs name their instances.
  std::unordered_map<wxString, std::unordered_map<wxString, long, KR_CPN_TextHash>, KR_CPN_TextHash> m_mArcPlacePos;
  std::vector<wxString> m_msPlaceColors;          // the colour of each, as the set writes it
  std::vector<wxString> m_msColoredPlaceNames;    // coloured places that received positions
  // Coloured place name to the names of its instances (UnfoldPlacesForMarkingDependent).
  KR_CPN_PlaceNames m_mPlaceInstances;
  std::map<wxString, wxString> m_mColPlace2ColorSet;
  std::map<long, KR_CPN_ColCountInterval> m_mnColPlaceIntervals;  // by coloured place number
  std::vector<wxString> m_msPlaceNodeTypes;
  std::vector<std::vector<long>> m_vvnDiscMarkings;    // per discrete position, one per set
  std::vector<std::vector<double>> m_vvdContMarkings;  // per continuous position, one per set
  std::vector<double> m_adCPNMarking;
  std::vector<long> m_anColStMarking;
  std::vector<double> m_adHybPNMarking;
  long m_nUnfoldedPlaceCount = 0;

  // Transitions by position.
  std::map<wxString, long> m_mnTransArrayPos;
  std::vector<wxString> m_msTransitionNames;
  std::vector<wxString> m_msColoredTransNames;
  std::vector<wxString> m_msTransNodeTypes;
  std::vector<std::vector<wxString>> m_vvsRateFunctions;  // per position, one per function set
  std::vector<wxString> m_msCurRateFunctions;
  std::map<long, KR_CPN_ColCountInterval> m_mnColTransIntervals;
  std::vector<KR_CPN_ContinuousArc> m_vInputArcs;
  std::vector<KR_CPN_ContinuousArc> m_vOutputArcs;
};
