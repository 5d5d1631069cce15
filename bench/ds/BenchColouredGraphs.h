// What the unfolding benchmarks share: coloured graphs built element by element, the contest
// models as graphs, the graphs kept until the toolkit ends, wall-clock timing and the load.
#pragma once
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContestNets.h"

class KR_Data;
class KR_DS_Graph;
class KR_DS_Node;

namespace bench_nets {

// A node of the class with its name.
KR_DS_Node* Node(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName);
// Replaces the rows of a table of the element.
void Rows(KR_Data* p_pcData, const wxString& p_sTable, const std::vector<std::vector<wxString>>& p_vRows);
// An arc of class "Edge" with its first inscription.
void Arc(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sInscription);
// A net of the set N = 1..n with the variable x of it: the place "from" marked with the rows,
// a place "to" and the transition "move" taking x from one and putting it on the other, which
// it returns. The graph holds the declarations.
KR_DS_Node* MoveNet(KR_DS_Graph* p_pcGraph, long p_nColours, const std::vector<std::vector<wxString>>& p_vMarking);
// The contest model of the file as a graph; a refusal when the reader or the converter refuses it.
korvel_test::ContestGraph Contest(const std::string& p_sFile);
// The graphs the benchmarks made, kept while the toolkit runs; cleared at its end.
std::vector<std::unique_ptr<korvel_test::ContestGraph>>& Graphs();
double Seconds(const std::function<void()>& p_fRun);
double LoadAverage();

}  // namespace bench_nets
