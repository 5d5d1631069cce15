// What the DNF import needs to build a fault tree: a new fault-tree document's graph, new nodes
// of a class in it, edges drawn between two of them through the net class's rules, a redraw and
// the layout dialog at the end. The import manager's glue makes the builder over the windows'
// fault-tree creator and hands it to the import, which sees no window.
#pragma once
#include <wx/string.h>

class KR_DS_Graph;
class KR_DS_Node;

class KR_ImportFTreeBuilder {
 public:
  virtual ~KR_ImportFTreeBuilder() = default;

  // The graph of a new, shown document of plain fault trees; null (logged) when none can be
  // made, and nothing is left open then.
  virtual KR_DS_Graph* NewDocument() = 0;
  // A new node of the class in the new graph, shown; null when the class is missing or refuses
  // it.
  virtual KR_DS_Node* NewNode(const wxString& p_sClass) = 0;
  // An edge from the lower node (an input) to the upper one, as a user's drag would draw it,
  // then a redraw; whether it was made.
  virtual bool DrawEdge(KR_DS_Node* p_pcUpper, KR_DS_Node* p_pcLower) = 0;
  // Redraws the new document.
  virtual void Refresh() = 0;
  // The modal layout dialog on the new document, then a redraw.
  virtual void OfferLayout() = 0;
};
