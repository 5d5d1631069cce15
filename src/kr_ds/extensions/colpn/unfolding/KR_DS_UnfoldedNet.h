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
#include <utility>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

// A hash of a text by its characters, without a copy.
struct KR_CPN_TextHash {
  // The characters of a text, read in place.
  static std::wstring_view View(const wxString& p_sText) { return std::wstring_view(p_sText.wc_str(), p_sText.length()); }
  size_t operator()(std::wstring_view p_sText) const { return std::hash<std::wstring_view>()(p_sText); }
  size_t operator()(const wxString& p_sText) const { return (*this)(View(p_sText)); }
};

// A hash of a pair of texts by their characters: a coloured place and a colour.
struct KR_CPN_TextPairHash {
  size_t operator()(const std::pair<std::wstring_view, std::wstring_view>& p_rTexts) const {
    const size_t l_nPlace = std::hash<std::wstring_view>()(p_rTexts.first);
    return l_nPlace ^ (std::hash<std::wstring_view>()(p_rTexts.second) + 0x9E3779B97F4A7C15ull + (l_nPlace << 6) +
                       (l_nPlace >> 2));
  }
};

// First and last position (both included) of a coloured node's unfolded instances.
struct KR_CPN_ColCountInterval {
  int32_t m_nLow = 0;
  int32_t m_nHigh = 0;
};

class KR_DS_Graph;

// What an engine that numbers its result straight keeps besides the tables (its own header: the
// readers never see it).
struct KR_CPN_StraightRecords;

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
  // Whether an unfolded place name keeps the colour's character as it is.
  static bool KeepsNameChar(wchar_t p_ch) {
    return (p_ch >= L'a' && p_ch <= L'z') || (p_ch >= L'A' && p_ch <= L'Z') || (p_ch >= L'0' && p_ch <= L'9') ||
           p_ch == L'_' || p_ch == L':' || p_ch == L'.';
  }
  // Of the names of coloured nodes, those whose instances could be named as another's: a name
  // given twice, or a name that followed by "_" begins another.
  static std::vector<bool> NamesThatMayMeet(const std::vector<const wxString*>& p_vpsNames);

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
  // Visits each isolated place instance with its coloured place, its colour and its record,
  // without making the records of a straight numbering.
  void ForEachIsolated(
      const std::function<void(const wxString&, const wxString&, const KR_CPN_UnfoldedPlaceInfo&)>& p_fVisit) const;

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
  // Empties the tables by position of the places or of the transitions (with the arc counts),
  // as a numbering starts.
  void ClearPlacePositions();
  void ClearTransitionPositions();
  // The arc count an input arc of the edge class adds to; null for another class.
  long* InputArcCount(const wxString& p_sArcType);
  // Enters one coloured node's range when it has instances with positions.
  static void AddInterval(const wxString& p_sName, size_t p_nFirst, size_t p_nEnd, std::vector<wxString>& p_rvNames,
                          std::map<long, KR_CPN_ColCountInterval>& p_rmIntervals);

  KR_DS_Graph* m_pcGraph = nullptr;

  // Coloured place name to its colour set, from the place unfolding.
  std::map<wxString, wxString> m_mPlaceName2ColorSet;

  // The instances of every coloured place and transition, as their readers take them: made
  // once, on any thread, from the tables by position when the run numbered its result straight
  // (NumberedStraight), else the maps the engine filled.
  const KR_CPN_UnfoldedPlaces& UnfoldedDiscPlaces() const { return MadeRecords(m_mmUnfoldedDiscPlaces); }
  const KR_CPN_UnfoldedPlaces& UnfoldedContPlaces() const { return MadeRecords(m_mmUnfoldedContPlaces); }
  const KR_CPN_UnfoldedTransitions& UnfoldedStochTransitions() const { return MadeRecords(m_mmUnfoldedStochTransitions); }
  const KR_CPN_UnfoldedTransitions& UnfoldedContTransitions() const { return MadeRecords(m_mmUnfoldedContTransitions); }
  const KR_CPN_UnfoldedTransitions& UnfoldedImmTransitions() const { return MadeRecords(m_mmUnfoldedImmTransitions); }
  const KR_CPN_UnfoldedTransitions& UnfoldedDetTransitions() const { return MadeRecords(m_mmUnfoldedDetTransitions); }
  const KR_CPN_UnfoldedTransitions& UnfoldedSchedTransitions() const {
    return MadeRecords(m_mmUnfoldedSchedTransitions);
  }
  // Makes the records from the tables by position if they are not made yet; the tables stay.
  void MakeRecords() const;
  // An engine that numbers its result straight: empties the maps, and what it keeps besides
  // the tables by position goes here. The next numbering or MakeRecords drops it.
  KR_CPN_StraightRecords& StartStraight();
  // True after a run whose engine numbered its result straight, until its records are edited.
  bool NumberedStraight() const { return m_bNumberedStraight; }
  void SetNumberedStraight(bool p_bStraight) { m_bNumberedStraight = p_bStraight; }
  // Drops what a straight numbering kept, without making the records.
  void DropStraight();

  // The maps an engine fills (the file reader, the built-in engine, a caller building a net by
  // hand); readers take them through the accessors above.
  mutable KR_CPN_UnfoldedPlaces m_mmUnfoldedDiscPlaces;
  mutable KR_CPN_UnfoldedPlaces m_mmUnfoldedContPlaces;
  mutable KR_CPN_UnfoldedTransitions m_mmUnfoldedStochTransitions;
  mutable KR_CPN_UnfoldedTransitions m_mmUnfoldedContTransitions;
  mutable KR_CPN_UnfoldedTransitions m_mmUnfoldedImmTransitions;
  mutable KR_CPN_UnfoldedTransitions m_mmUnfoldedDetTransitions;
  mutable KR_CPN_UnfoldedTransitions m_mmUnfoldedSchedTransitions;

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
  template <class Map>
  const Map& MadeRecords(const Map& p_rmMap) const {
    MakeRecords();
    return p_rmMap;
  }
  // The records from the tables by position and m_pcStraight; under the records' lock.
  void FillRecords() const;
  mutable std::unique_ptr<KR_CPN_StraightRecords> m_pcStraight;
  bool m_bNumberedStraight = false;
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
