// What an import could not put into the net it made: each arc (and node) of the file that the
// net's class cannot hold, or refused between its two nodes, named in one box and in the log,
// as the box of the values not allowed names each value.
#pragma once
#include <wx/string.h>

#include "leftout/KR_ArcsLeftOut.h"

class KR_ImportLeftOut : public KR_ArcsLeftOut {
 public:
  // The box and the log name the first SHOWN entries: only those are kept, the others counted.
  KR_ImportLeftOut() { KeepFirst(SHOWN); }
  // Notes that the class refused to join the two nodes by an arc of that edge class.
  void AddRefused(const wxString& p_sEdgeclass, KR_Data* p_pcFrom, KR_Data* p_pcTo);
  // Whether the net class of that name has the edge class; false for a class not registered.
  static bool ClassHolds(const wxString& p_sNetclass, const wxString& p_sEdgeclass);
  // Shows the entries in one box "Arcs left out" and logs them, a long list cut after its first
  // 20 with the count of the rest, then forgets them; nothing when there are none.
  void Tell(const wxString& p_sNetclass);
};
