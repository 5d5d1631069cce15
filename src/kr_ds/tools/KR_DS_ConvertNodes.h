// Turns nodes of one class into nodes of another node class of the same net, keeping names,
// attribute values, positions and arcs: the model side of the conversion tool. Only the
// source class changes; coarse nodes are never converted nor offered. Each old graphic leaves
// its own canvas and each new one is put on the canvas of its own net.
#pragma once
#include <wx/string.h>

#include <vector>

#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_Nodeclass;

class KR_DS_ConvertNodes : public KR_Error {
 public:
  explicit KR_DS_ConvertNodes(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

  // "Place", "Transition" or "Edge" when the class name contains it (tested in that order),
  // else "None".
  static wxString GetSelectedType(const wxString& p_sClass);
  // Display names of the non-coarse node classes whose display name holds the type word and
  // whose name is not the source's, in the graph's order.
  std::vector<wxString> GetPossibleConversionType(const wxString& p_sSourceClass,
                                                  const wxString& p_sType) const;
  // Converts the nodes of the source class among the elements into the class with the target
  // display name; others (edges, other classes, coarse nodes) are passed over. A node whose
  // arcs the target class may not have stays as it is, with an "Error" box naming it. The
  // names converted go to p_pvConverted. False without graph or target class.
  bool ConvertNodes(const std::vector<KR_Data*>& p_vElements, const wxString& p_sSourceClass,
                    const wxString& p_sTargetDisplay, bool p_bCopyGraphics,
                    std::vector<wxString>* p_pvConverted);
  // Whether every arc of the node may join a node of the target class instead.
  bool CheckEdgeRequirementofNode(KR_DS_Node* p_pcNode, KR_DS_Nodeclass* p_pcTarget);
  // The replacement of one node, listed in the target class and joined to the node's arcs;
  // the old node is then unlisted and destroyed by the caller. Null when the net class
  // refuses the new node.
  KR_DS_Node* ConvertNode(KR_DS_Node* p_pcOld, KR_DS_Nodeclass* p_pcTarget, bool p_bCopyGraphics);
  // "The following elements have been converted from <from> to <to>" and a line per name;
  // logged and shown in a "Notice" box. Nothing for no names.
  static void ShowConversionMessage(const std::vector<wxString>& p_vNames, const wxString& p_sFrom,
                                    const wxString& p_sTo);

 private:
  KR_DS_Graph* m_pcGraph;
};
