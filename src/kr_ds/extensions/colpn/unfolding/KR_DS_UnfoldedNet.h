// The unfolded net a run of the unfolding holder leaves behind: the instances of every
// coloured place and transition with their records, their numbering into positions, the
// markings and rate functions by position and the arcs by position. The engines fill it; the
// simulators, animations, exports and formulas read it, with the values of the value sets the
// user has made active in the net it unfolds and the tables derived from the numbering.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

// A hash of a text by its characters, without a copy.
struct KR_CPN_TextHash {
  // The characters of a text, read in place.
  static std::wstring_view View(const wxString& p_sText) { return std::wstring_view(p_sText.wc_str(), p_sText.length()); }
  size_t operator()(std::wstring_view p_sText) const { return std::hash<std::wstring_view>()(p_sText); }
  size_t operator()(const wxString& p_sText) const { return (*this)(View(p_sText)); }
};

// First and last position (both included) of a coloured node's unfolded instances.
struct KR_CPN_ColCountInterval {
  int32_t m_nLow = 0;
  int32_t m_nHigh = 0;
};

class KR_DS_Graph;

struct KR_DS_UnfoldedNet {
  KR_DS_UnfoldedNet();
  ~KR_DS_UnfoldedNet();
  KR_DS_UnfoldedNet(const KR_DS_UnfoldedNet&) = delete;
  KR_DS_UnfoldedNet& operator=(const KR_DS_UnfoldedNet&) = delete;

  // The coloured net unfolded; its active value sets choose the current values below. Null
  // until the holder binds a net.
  KR_DS_Graph* GetGraph() const { return m_pcGraph; }

  // Replaces every character other than an ASCII letter, digit, "_", ":" or "." by "_".
  static void ModifyName(wxString& p_sName);
  // Coloured place name, "_", the colour cleaned by ModifyName.
  static wxString UnfoldedPlaceName(const wxString& p_sPlace, const wxString& p_sColor);

  // The values of the value sets active now in the net, by position, read at each call. Null
  // where the net class has no such values. A record holding a single value gives it whatever
  // set is active. A returned vector keeps its content until the next call of the same member.
  const std::vector<double>* GetCurCPNMarking() const;
  const std::vector<double>* GetCurHybPNMarking() const;
  const std::vector<long>* GetCurColStMarking() const;
  const std::vector<wxString>* GetCurRateFunction() const;
  // The tokens the isolated instances (no arc reaches them, so they have no position) of each
  // of the coloured places hold in the marking set active now: what a coloured place's sum
  // over its positions leaves out. 0 for a name that is not a coloured place.
  std::vector<double> IsolatedSums(const std::vector<wxString>& p_vsColPlaces) const;

  // Tables made from the numbering when first read (and again after the next numbering), on
  // any thread: the unfolded place or transition name to its position (from the names by
  // position); the position as "%ld" to the unfolded place or transition name; the coloured
  // transition's name, "_" and an instance's animation name to its position as "%ld"; for
  // every transition position, its standard and read pre-places by unfolded name to their
  // positions.
  const std::map<wxString, long>& PlacePositions() const;
  const std::map<wxString, long>& TransitionPositions() const;
  const std::map<wxString, wxString>& PlacePositionNames() const;
  const std::map<wxString, wxString>& TransitionPositionNames() const;
  const std::map<wxString, wxString>& AnimationPositions() const;
  const std::map<long, std::map<wxString, long>>& InputPlacePositions() const;
  // Drops the derived tables; a numbering calls it before it changes the positions.
  void ForgetDerivedTables();

  KR_DS_Graph* m_pcGraph = nullptr;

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
  // Coloured place to colour to position, as the arcs name their instances.
  std::unordered_map<wxString, std::unordered_map<wxString, long, KR_CPN_TextHash>, KR_CPN_TextHash> m_mArcPlacePos;
  std::vector<wxString> m_msPlaceColors;          // the colour of each, as the set writes it
  std::vector<wxString> m_msColoredPlaceNames;    // coloured places that received positions
  // Coloured place name to the names of its instances (UnfoldPlacesForMarkingDependent).
  KR_CPN_PlaceNames m_mPlaceInstances;
  std::map<wxString, wxString> m_mColPlace2ColorSet;
  std::map<long, KR_CPN_ColCountInterval> m_mnColPlaceIntervals;  // by coloured place number
  std::vector<KR_CountedText> m_msPlaceNodeTypes;  // node class by position, shared with the records
  std::vector<std::vector<long>> m_vvnDiscMarkings;    // per discrete position, one per set
  std::vector<std::vector<double>> m_vvdContMarkings;  // per continuous position, one per set
  mutable std::vector<double> m_adCPNMarking;
  mutable std::vector<long> m_anColStMarking;
  mutable std::vector<double> m_adHybPNMarking;
  long m_nUnfoldedPlaceCount = 0;

  // Transitions by position.
  std::vector<wxString> m_msTransitionNames;
  std::vector<wxString> m_msColoredTransNames;
  std::vector<KR_CountedText> m_msTransNodeTypes;  // node class by position, shared with the records
  std::vector<KR_CountedTexts> m_vvsRateFunctions;  // per position, one per function set, shared with the records
  mutable std::vector<wxString> m_msCurRateFunctions;
  std::map<long, KR_CPN_ColCountInterval> m_mnColTransIntervals;
  std::vector<KR_CPN_ContinuousArc> m_vInputArcs;
  std::vector<KR_CPN_ContinuousArc> m_vOutputArcs;

 private:
  // The active column of a table of the first node of the class; 0 without one.
  unsigned ActiveColumn(const wxString& p_sNodeClass, const wxString& p_sTable) const;
  // The tables derived from the numbering, made on first use.
  struct DerivedTables {
    std::map<wxString, long> m_mPlacePositions;
    std::map<wxString, long> m_mTransitionPositions;
    std::map<wxString, wxString> m_mPlacePositionNames;
    std::map<wxString, wxString> m_mTransitionPositionNames;
    std::map<wxString, wxString> m_mAnimationPositions;
    std::map<long, std::map<wxString, long>> m_mInputPlacePositions;
    bool m_bPlacePositions = false, m_bTransitionPositions = false;
    bool m_bPlaces = false, m_bTransitions = false, m_bAnimations = false, m_bInputs = false;
  };
  // The tables under the mutex that guards their making.
  struct Derivation;
  DerivedTables& Derived() const;
  // One of the derived tables, made by p_fMake on its first read.
  template <class Table, class Make>
  const Table& MadeOnce(bool DerivedTables::*p_pbMade, Table DerivedTables::*p_pmTable, Make p_fMake) const;
  std::unique_ptr<Derivation> m_pcDerivation;
};
