// Finds the bracketed colour references of a coloured rate function (P[x], Q[all()], [val(..)]),
// puts numbered placeholders ?0?, ?1?, ... in their place and, for one binding, writes the
// names of the unfolded places (or the values) back. Holds nothing between calls, so each
// unfolding worker may use its own.
#pragma once
#include <wx/string.h>

#include <map>

class KR_CPN_ColorSetClass;
class KR_DS_Node;

// One bracketed part of a rate function.
struct KR_ColPN_RateFunction {
  wxString m_sColorExpression;  // the text between the brackets, as written
  wxString m_sColorValue;       // its value under the current binding (set by the caller)
  wxString m_sPlaceName;        // the place written right before the brackets
  wxString m_sColorSetName;     // that place's colour set, from the place map
};

// Placeholder ("?n?") to its bracketed part, in plain text order of the placeholders.
typedef std::map<wxString, KR_ColPN_RateFunction> KR_ColPN_RateFunctionMap;

class KR_ColPN_ProcessRateFunction {
 public:
  virtual ~KR_ColPN_ProcessRateFunction() = default;

  // Cuts out every bracketed part (TransformRateFunction) and attaches each to the place named
  // before it (GetColoredPlaces). False when a part has no place and holds no "val(".
  bool ProceedRateFunction(wxString& p_sText, KR_DS_Node* p_pcTransition,
                           KR_ColPN_RateFunctionMap& p_rmParts,
                           std::map<wxString, wxString>& p_rmPlaceColorSets);
  // Replaces each "[...]" by its placeholder; an unclosed "[" takes the rest of the text. True.
  bool TransformRateFunction(wxString& p_sText, KR_ColPN_RateFunctionMap& p_rmParts);
  // Sets the place name (the word right before the placeholder) and its colour set of every
  // part; a place the map lacks is entered with an empty set. False at the first part
  // without a place that holds no "val(".
  bool GetColoredPlaces(const wxString& p_sText, KR_DS_Node* p_pcTransition,
                        KR_ColPN_RateFunctionMap& p_rmParts,
                        std::map<wxString, wxString>& p_rmPlaceColorSets);
  // True when the text holds both "[" and "]", or neither; otherwise logs the mismatch.
  bool CheckColoredRateFunction(const wxString& p_sText, KR_DS_Node* p_pcTransition);
  // Writes the values of one binding in: P?0? with a becomes P_a, with (a,b) P__a_b_; a
  // "val(" part becomes its value; P?1? over all() becomes (P_c1+P_c2+...). False when the
  // colour set of an all() part is unknown (parts before it are already replaced).
  bool ReplaceRateFunction(wxString& p_sText, const KR_ColPN_RateFunctionMap& p_rmParts,
                           KR_CPN_ColorSetClass* p_pcRegistry, bool p_bUnused);
};
