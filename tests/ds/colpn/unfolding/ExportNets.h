// Small coloured nets for the tests of the unfolding export: nodes placed where the test
// says, arcs drawn between their graphics, a dump of every element that tells two states of a
// graph apart, and the cells of a value table with its labels.
#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

#include "../../ColCheckNets.h"

class KR_DS_ColListAttribute;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Node;

namespace ds_test {

// A colour set A of the ints 1 and 2 with a variable x.
extern const char* const EXPORT_DECLARATIONS;

// The node with its first graphic moved to the position.
KR_DS_Node* Placed(KR_DS_Node* p_pcNode, double p_dX, double p_dY);
// An arc drawn between the nodes' graphics, with its inscription.
KR_DS_Edge* DrawnArc(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sText,
                     const wxString& p_sClass = wxT("Edge"));
// Every element with its class, name, attribute texts and graphic positions, one per line.
std::string GraphDump(KR_DS_Graph* p_pcGraph);
wxString NameOf(KR_DS_Node* p_pcNode);
// The column labels, then the cells row by row; nothing without a table.
std::vector<std::vector<std::string>> Cells(KR_DS_ColListAttribute* p_pcTable);

// A coloured hybrid net: P (both colours, one token each) at (100, 50), t at (200, 120) and
// Q (four tokens of colour 2) at (300, 50); P --x--> t --2`x--> Q.
struct ExportNet {
  ExportNet();
  KR_DS_Graph* Graph() { return m_cNet.Graph(); }
  ColNet m_cNet;
  KR_DS_Node* m_pcP;
  KR_DS_Node* m_pcQ;
  KR_DS_Node* m_pcT;
};

}  // namespace ds_test
