// Small coloured nets for the tests of the coloured syntax check and the markings: places,
// transitions and arcs of any node or edge class of a coloured net class, with colour sets,
// marking rows, guards, value-table rows and inscriptions set as a user writes them.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

class KR_DS_ColListAttribute;
class KR_DS_Edge;
class KR_DS_Node;

namespace ds_test {

typedef std::vector<std::vector<wxString>> Rows;

class ColNet {
 public:
  // Takes the net class; the declarations in the form of korvel_test::FillAllDeclarations.
  ColNet(KR_DS_Netclass* p_pcNetclass, const wxString& p_sDeclarations);
  ~ColNet();

  // A place of the class with its colour set and the rows of its "MarkingList" (the table
  // gets as many columns as the widest row).
  KR_DS_Node* Place(const wxString& p_sName, const wxString& p_sColorSet, const Rows& p_vRows,
                    const wxString& p_sClass = wxT("Place"));
  // A transition of the class with its guard and the rows of its value table ("FunctionList",
  // "DelayList" or "PeriodicList" by class); rows are left as the class made them when none
  // are given.
  KR_DS_Node* Transition(const wxString& p_sName, const wxString& p_sGuard, const Rows& p_vRows = {},
                         const wxString& p_sClass = wxT("Transition"));
  // An arc with its first inscription.
  KR_DS_Edge* Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sInscription,
                  const wxString& p_sClass = wxT("Edge"));
  // Replaces the rows of a table of the element.
  static void SetRows(KR_DS_ColListAttribute* p_pcTable, const Rows& p_vRows);
  static KR_DS_ColListAttribute* Table(KR_DS_Node* p_pcNode, const wxString& p_sName);

  KR_DS_Graph* Graph() { return m_pcGraph.get(); }

 private:
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

// An unfolded arc of a transition instance, as the engines record it.
KR_CPN_UnfoldedArcInfo UnfoldedArc(const wxString& p_sPlace, const wxString& p_sColor, const wxString& p_sWeight,
                                   const wxString& p_sClass = wxT("Edge"));

}  // namespace ds_test
