// What an import could not put into the net it made: each arc (and node) of the file that the
// net's class cannot hold, or refused between its two nodes, named in one box and in the log,
// as the box of the values not allowed names each value.
#pragma once
#include <wx/string.h>

#include "export/KR_ArcsLeftOut.h"

class KR_ImportLeftOut : public KR_ArcsLeftOut {
 public:
  // Whether the net class of that name has the edge class; false for a class not registered.
  static bool ClassHolds(const wxString& p_sNetclass, const wxString& p_sEdgeclass);
  // Logs every entry and shows them in one box "Arcs left out" (a long list is cut in the box,
  // the log keeps every line), then forgets them; nothing when there are none.
  void Tell(const wxString& p_sNetclass);
};
