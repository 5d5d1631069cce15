// The scan of the search dialog: nodes of one class by "Name" (exact text or a POSIX extended
// regular expression, optionally inverted) or by "ID", or every node and then every edge whose
// marking, multiplicity or value-set cells contain a text (the constants search). Each step
// finds the next element and hands out all its graphics. Opens no window.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <list>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Edge;
class KR_DS_Edgeclass;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_Nodeclass;
class KR_Graphic;
class wxRegEx;

class KR_DS_NodeSearch : public KR_Error {
 public:
  enum Kind { KIND_NAME = 0, KIND_ID = 1, KIND_CONSTANTS = 2 };
  // What one search looks for; fixed from Start to the next Start.
  struct Criteria {
    Kind m_eKind = KIND_NAME;
    int64_t m_nId = 0;
    wxString m_sText;
    wxString m_sClass;  // display name; not used by the constants search
  };

  explicit KR_DS_NodeSearch(KR_DS_Graph* p_pcGraph);
  ~KR_DS_NodeSearch();

  // The display names of the node classes shown in the graph tree that have an ID attribute
  // and a prototype attribute "Name".
  std::vector<wxString> GetClasses() const;
  // Whether the net declares constants (the constants search is offered then).
  bool HasConstants() const;

  // The flags are read at every comparison, so changing them affects what is still to scan.
  void SetExact(bool p_bExact) { m_bExact = p_bExact; }
  void SetInvert(bool p_bInvert) { m_bInvert = p_bInvert; }

  // Starts a search from the first element. A text that is not a valid expression (when not
  // exact) is reported: false with the error text, and the search finds nothing.
  bool Start(const Criteria& p_cCriteria);
  // The next element found after the last one: its graphics appended to p_plHits (in the
  // element's order); false when the scan is over (no wrap-around) or nothing was started.
  bool FindNext(std::vector<KR_Graphic*>* p_pvHits);
  // Every further element in one pass; false when none was found.
  bool FindAll(std::vector<KR_Graphic*>* p_pvHits);
  // Whether the value matches the text, after exact, expression and invert.
  bool Matches(const wxString& p_sValue) const;
  // Whether one of the element's value attributes makes it a hit.
  bool SearchAttributes(KR_Data* p_pcElement) const;

 private:
  bool FindNextNode(std::vector<KR_Graphic*>* p_pvHits, bool p_bAll);
  bool FindNextConstant(std::vector<KR_Graphic*>* p_pvHits, bool p_bAll);
  static void AppendGraphics(KR_Data* p_pcElement, std::vector<KR_Graphic*>* p_pvHits);

  KR_DS_Graph* m_pcGraph;
  Criteria m_cCriteria;
  bool m_bStarted = false;
  bool m_bExact = false;
  bool m_bInvert = false;
  bool m_bValidText = true;
  wxRegEx* m_pcRegex = nullptr;
  // Cursors as positions, not iterators: the net may be edited between two steps of a search
  // (the dialog stays open), and a position past the end just ends the scan. The node classes,
  // then the edge classes (constants); inside one class its elements.
  size_t m_nNodeclass = 0;
  size_t m_nEdgeclass = 0;
  KR_DS_Nodeclass* m_pcNodeclass = nullptr;  // the class scanned by name or ID
  bool m_bInNodeclass = false;
  size_t m_nNode = 0;
  bool m_bInEdgeclass = false;
  size_t m_nEdge = 0;
};
