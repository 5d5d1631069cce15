// The net class "Music Petri Net": place/transition nets whose transitions carry a sound per
// sound set, to be played when they fire in the music token game.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

class KR_DS_MusicPed : public KR_DS_SimplePed {
 public:
  KR_DS_MusicPed();
  explicit KR_DS_MusicPed(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
};
