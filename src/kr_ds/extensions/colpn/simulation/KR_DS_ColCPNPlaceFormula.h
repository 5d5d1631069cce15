// The rate function of one unfolded continuous transition, parsed over the names of the
// unfolded net (and the coloured places' own names) and printed back with its mass-action and
// Michaelis-Menten patterns written out over the transition's unfolded pre-places, each raised
// to the multiplicity of its arc.
#pragma once
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"

struct KR_DS_UnfoldedNet;

class KR_DS_ColCPNPlaceFormula : public KR_DS_ContinuousPlaceFormula {
 public:
  // The graph is the coloured net's and borrowed; with p_bColored a formula may name the
  // coloured places as well as the unfolded ones.
  KR_DS_ColCPNPlaceFormula(KR_DS_Graph* p_pcGraph, bool p_bColored, const wxString& p_sFormula,
                           const wxString& p_sPlaceClass);

  using KR_DS_ContinuousPlaceFormula::Initialise;
  using KR_DS_ContinuousPlaceFormula::ReplacePatternInTransitionFormula;

  // Binds the finished unfolding (borrowed; it must outlive the formula), reloads the net's
  // constants and the place names. Always true.
  bool Initialise(const KR_DS_UnfoldedNet* p_pcUnfolding);
  // The coloured places' names, then the unfolded ones, each under its index in that list.
  void LoadColoredPlace();
  // The unfolded places' names under their positions.
  void LoadUnfoldedPlace();

  // The rewritten formula of the unfolded transition at that position; "0" (logged) when the
  // text does not parse.
  wxString ReplacePatternInTransitionFormula(long p_nTransition) override;

 private:
  void AddPlaceName(const wxString& p_sName);

  const KR_DS_UnfoldedNet* m_pcUnfolding = nullptr;
  bool m_bColored;
};
