// The records of an unfolded coloured net: one per place instance, transition instance and
// arc, the arcs as the continuous simulator takes them, and the natural order of the instance
// keys that orders every inner map of the unfolding holder.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "kr_ds/KR_CountedText.h"

// The natural order of instance keys (colours and binding texts): runs of digits compare by
// value, other bytes as signed bytes, case-sensitive, so that p2 sorts before p10 and B before
// a. Keys that differ only in leading zeros of a digit run ("a01", "a1") are still two keys:
// among those the shorter sorts first, then the bytes decide.
struct alphanum_comparer {
  bool operator()(const wxString& p_sLeft, const wxString& p_sRight) const;
  // Negative, zero or positive; zero only for equal texts. The walk starts behind the common
  // beginning of the two texts.
  static int Compare(const wxString& p_sLeft, const wxString& p_sRight);
  // The same order, walked from the first character.
  static int CompareWhole(const wxString& p_sLeft, const wxString& p_sRight);
  // The order of the toolkit's forms of two UTF-8 texts, read in place where they are ASCII.
  static int CompareUtf8(std::string_view p_sLeft, std::string_view p_sRight);
};
typedef alphanum_comparer alphanum_comparerNc;

// One arc of a transition instance. The texts that many arcs repeat are shared by the records
// that hold them: a copied record takes references, not characters.
struct KR_CPN_UnfoldedArcInfo {
  KR_CountedText m_sColPlaceName;  // the coloured place
  KR_CountedText m_sColor;         // the place instance's colour, as the colour set writes it
  int64_t m_nMultiplicity = 0;
  double m_dMultiplicity = 0.0;
  KR_CountedText m_sMultiplicity;  // the number, or the marking-dependent expression
  KR_CountedText m_sArcType;       // the edge class of the coloured arc
  KR_CountedText m_sDiscContType;  // the node class of the place
};

// One place instance. The node class and colour set are shared by the instances of a place.
struct KR_CPN_UnfoldedPlaceInfo {
  bool m_bIsolated = false;  // no arc reaches it
  bool m_bFixed = false;
  std::vector<int64_t> m_anNetMarkings;  // discrete places: one per marking set
  std::vector<double> m_adNetMarkings;   // continuous places: one per marking set
  KR_CountedText m_sNodeType;
  KR_CountedText m_sColorSet;
};

// One transition instance (one legal binding). The node class is shared by the instances of a
// transition; a copied record takes references to its texts and its rate functions.
struct KR_CPN_UnfoldedTransInfo {
  bool m_bReversible = false;
  KR_CountedText m_sAnimationName;
  KR_CountedTexts m_vsRateFunctions;  // one per function set, shared by copies
  KR_CountedText m_sNodeType;
  std::vector<KR_CPN_UnfoldedArcInfo> m_vInputArcs;
  std::vector<KR_CPN_UnfoldedArcInfo> m_vOutputArcs;
};

// One arc of the unfolded net by positions. Its texts are shared with the arc records it is
// made from.
struct KR_CPN_ContinuousArc {
  KR_CPN_ContinuousArc() = default;
  KR_CPN_ContinuousArc(long p_nTransPos, const wxString& p_sArcType, const wxString& p_sMultiplicity,
                       long p_nPlacePos)
      : m_nTransPos(p_nTransPos), m_sArcType(p_sArcType), m_sMultiplicity(p_sMultiplicity), m_nPlacePos(p_nPlacePos) {}
  KR_CPN_ContinuousArc(long p_nTransPos, const KR_CountedText& p_sArcType, const KR_CountedText& p_sMultiplicity,
                       long p_nPlacePos)
      : m_nTransPos(p_nTransPos), m_sArcType(p_sArcType), m_sMultiplicity(p_sMultiplicity), m_nPlacePos(p_nPlacePos) {}
  long m_nTransPos = 0;
  KR_CountedText m_sArcType;
  KR_CountedText m_sMultiplicity;
  long m_nPlacePos = 0;
  // The weight a reader hands on: a reset arc empties its place whatever its inscription says,
  // and the engines record its weight apart, so every reset arc reads "1".
  const wxString& Weight() const;
};

// The coloured places of a net by name, each with the names of its unfolded instances.
typedef std::map<wxString, std::vector<wxString>> KR_CPN_PlaceNames;

// Colour to place instance, binding key to transition instance.
typedef std::map<wxString, KR_CPN_UnfoldedPlaceInfo, alphanum_comparer> KR_CPN_PlaceInstanceMap;
typedef std::map<wxString, KR_CPN_UnfoldedTransInfo, alphanum_comparer> KR_CPN_TransInstanceMap;
// Coloured node name to its instances.
typedef std::map<wxString, KR_CPN_PlaceInstanceMap> KR_CPN_UnfoldedPlaces;
typedef std::map<wxString, KR_CPN_TransInstanceMap> KR_CPN_UnfoldedTransitions;
