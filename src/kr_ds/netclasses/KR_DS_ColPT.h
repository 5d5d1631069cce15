// The net class "Colored Petri Net": place/transition nets whose tokens carry colours of
// declared colour sets. Places get a colour set and markings per colour, transitions guards,
// arcs inscriptions in place of their weights; the coloured declarations; the coloured token
// game in single steps.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

struct KR_DS_ClassTable;

class KR_DS_ColPT : public KR_DS_SimplePed {
 public:
  KR_DS_ColPT();
  explicit KR_DS_ColPT(const wxString& p_sName);

  // The base's graph made coloured; null, with the graph's error text, when the base fails or
  // lacks a class or attribute the coloured one changes.
  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // The base's "General" object and one element of each declaration class; true.
  bool CreateInitialElements(KR_DS_Graph* p_pcGraph) override;
  // The base's rule, then one element at most of each declaration class.
  bool MetadataRequirement(KR_DS_Metadata* p_pcMetadata) override;
};

// What the coloured place/transition and extended classes make of their base's places,
// transitions, coarse transitions and arcs (and, when extended, of the read, reset, equal and
// inhibitor arcs), with the declarations and the coloured token game.
const KR_DS_ClassTable& KR_DS_ColTokenGameClasses(bool p_bExtended);
