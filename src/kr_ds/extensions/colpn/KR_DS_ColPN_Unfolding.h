// The unfolding of a coloured net, as far as the formulas and the coloured syntax check read it:
// the positions and names of the unfolded places, the position range of each coloured place,
// the instance names of every coloured place, and the expansion of the place sums of rate
// functions. The unfolding engines fill the position tables.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

#include "kr_core/KR_Error.h"
#include "kr_ds/extensions/colpn/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/KR_CPN_ParseNode.h"
#include "kr_ds/extensions/colpn/KR_CPN_ValueAssign.h"

class KR_DS_Graph;

// First and last position (both included) of a coloured node's unfolded instances.
struct KR_CPN_ColCountInterval {
  int32_t m_nLow = 0;
  int32_t m_nHigh = 0;
};

class KR_DS_ColPN_Unfolding : public KR_Error {
 public:
  KR_DS_ColPN_Unfolding() = default;
  virtual ~KR_DS_ColPN_Unfolding() = default;
  KR_DS_ColPN_Unfolding(const KR_DS_ColPN_Unfolding&) = delete;
  KR_DS_ColPN_Unfolding& operator=(const KR_DS_ColPN_Unfolding&) = delete;

  // The net the single operations read; the current document's while none is set.
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }

  // Loads the declarations and fills m_mPlaceInstances: for every place of "Place", then of
  // "Place, Continuous", its name to the names of its instances (name, "_", each colour of its
  // set cleaned by ModifyName), in the colour set's order. False when the declarations do not
  // load, or a place lacks "Colorset" or names an unknown set (the error text says which).
  bool UnfoldPlacesForMarkingDependent();
  // Replaces every character other than an ASCII letter, digit, "_", ":" or "." by "_".
  static void ModifyName(wxString& p_sName);
  // Expands every "#(P)" of a rate function: with p_bKeepColoredName to the bare P (the check's
  // form), otherwise to "(P_c1+P_c2+...)" over the colours of P's set, each cleaned by
  // ModifyName as the unfolded place names are. P must be a key of the map (pre-place name to
  // colour-set name). True and unchanged without "#". False (logged) for a "#" with exactly one
  // character after it, a missing or unknown parameter or an unknown colour set; the text is
  // then left as it was.
  bool SumPlaceInstances(const std::map<wxString, wxString>* p_pmPlaceColorSets, wxString& p_sText,
                         KR_CPN_ColorSetClass* p_pcDeclarations, bool p_bKeepColoredName);

  std::vector<wxString> m_msPlaceNames;           // unfolded place name by position
  std::map<wxString, long> m_mnPlaceArrayPos;     // unfolded place name to position
  std::vector<wxString> m_msColoredPlaceNames;    // coloured places that received positions
  std::map<long, KR_CPN_ColCountInterval> m_mnColPlaceIntervals;  // by coloured place number
  long m_nUnfoldedPlaceCount = 0;
  // Coloured place name to the names of its instances (UnfoldPlacesForMarkingDependent).
  KR_CPN_PlaceNames m_mPlaceInstances;

 private:
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_CPN_ColorSetClass m_cColorSetClass;
  KR_CPN_ValueAssign m_cValueAssign;
};
