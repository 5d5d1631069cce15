/*
 * Collects the arcs a net would not take and reports them together. AddRefused words an entry and
 * puts it in the inherited list; Tell writes the kept entries to the log and into one box, then
 * empties the list, so the same object can go on to another net.
 */
#include "leftout/KR_ImportLeftOut.h"

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"

bool KR_ImportLeftOut::ClassHolds(const wxString& p_sNetclass, const wxString& p_sEdgeclass) {
  KR_DS_Netclass* l_pcNetclass = KR_Core::Instance() ? KR_Core::Instance()->GetNetclass(p_sNetclass) : nullptr;
  if (!l_pcNetclass) return false;
  // The edge class is looked up through a temporary graph of the net class, destroyed on return.
  KR_DS_Graph l_cGraph(l_pcNetclass);
  return l_cGraph.GetEdgeclass(p_sEdgeclass) != nullptr;
}

void KR_ImportLeftOut::AddRefused(const wxString& p_sEdgeclass, KR_Data* p_pcFrom, KR_Data* p_pcTo) {
  Add(Arc(p_sEdgeclass, EndName(p_pcFrom), EndName(p_pcTo)) +
      wxT(" is left out: the class does not join these two nodes by it"));
}

void KR_ImportLeftOut::Tell(const wxString& p_sNetclass) {
  if (IsEmpty()) return;
  const size_t l_nShown = SHOWN;
  wxString l_sText = wxT("The net of the class \"") + p_sNetclass +
                     wxT("\" cannot hold everything the file holds; these parts are left out:");
  const std::vector<wxString>& l_vEntries = Entries();
  // The log, too, names the first ones and counts the rest: a file of a million such arcs
  // gives it one line more, not a million.
  for (size_t l_n = 0; l_n < l_vEntries.size() && l_n < l_nShown; ++l_n) {
    KR_LOGWARNING_(l_vEntries[l_n]);
    l_sText << wxT("\n") << l_vEntries[l_n];
  }
  // Count also covers entries whose texts were not kept: 25 noted with 20 kept gives "... and 5
  // more."
  if (Count() > l_nShown) {
    const wxString l_sMore = wxString::Format(wxT("... and %llu more."), (unsigned long long)(Count() - l_nShown));
    KR_LOGWARNING_(wxT("Parts left out: ") + l_sMore);
    l_sText << wxT("\n") << l_sMore;
  }
  // l_vEntries refers to the list emptied here, so the text must be complete before this.
  Clear();
  KR_MESSAGEBOX(l_sText, wxT("Arcs left out"), wxOK | wxICON_WARNING);
}
