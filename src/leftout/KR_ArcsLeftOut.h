// What an export leaves out because its target has no form for it, named for the user in one
// warning: each arc by its kind and the two nodes it joins, each node by its kind and name,
// each other part by a text of its own, after a sentence that says what the target lacks. The
// writers of every format and the conversions gather their entries here, so that an arc or a
// node is named alike whichever export left it out or changed it.
#pragma once
#include <wx/string.h>

#include <vector>

class KR_Data;
class KR_DS_Graph;

class KR_ArcsLeftOut {
 public:
  // How many entries of each list a warning or a box names: the others are counted, so that a
  // net of a million such parts gives a line one can read.
  static constexpr size_t SHOWN = 20;
  // The kind of an arc of that edge class as the help book names it: "arc", "read arc",
  // "inhibitor arc", "equal arc", "reset arc", "modifier arc"; another class by its own name.
  static wxString KindOf(const wxString& p_sEdgeClass);
  // Whether edges of the class are arcs of one of those kinds.
  static bool IsArcKind(const wxString& p_sEdgeClass);
  // "the <kind> from <from> to <to>".
  static wxString Arc(const wxString& p_sEdgeClass, const wxString& p_sFrom, const wxString& p_sTo);
  // The name of a node or of an arc's end: its "Name", else its "ID" after its class's name,
  // else its class's name; "nothing" for none.
  static wxString EndName(KR_Data* p_pcEnd);
  // The kind of a node as the warnings name it, from its class: "place", "continuous place",
  // "transition" (one with a rate: "stochastic transition"), "continuous transition",
  // "immediate transition", "deterministic transition", "scheduled transition", "coarse
  // place", "parameter", "coarse parameter", "look-up table"; a class that holds neither places
  // nor transitions: "<class> node".
  static wxString NodeKindOf(KR_Data* p_pcNode);
  // "the <kind> <name>" of a node ("the <kind> with <first attribute> <value>" for one with
  // neither name nor number); an arc as Arc names it.
  static wxString Element(KR_Data* p_pcElement);
  // The texts one after another (the first p_nFirst of them), each separator between two.
  static wxString Joined(const std::vector<wxString>& p_vTexts, const wxString& p_sSeparator,
                         size_t p_nFirst = static_cast<size_t>(-1));
  // ", though the rate of <the node> (<rate>) calls it" for the nodes of the graph whose rates
  // call the look-up table (its name followed by a bracket), which a file that leaves the table
  // out cannot compute; empty when none does.
  static wxString CallersOf(KR_DS_Graph* p_pcGraph, KR_Data* p_pcTable);
  // "; and <n> more" after a list that names all but n of its entries; empty for none.
  static wxString More(size_t p_nPassed);
  // The first SHOWN texts joined by the separator, then More of the others.
  static wxString FirstShown(const std::vector<wxString>& p_vTexts, const wxString& p_sSeparator);

  // Notes "the <kind> from <from> to <to> is left out".
  void AddArc(const wxString& p_sEdgeClass, const wxString& p_sFrom, const wxString& p_sTo);
  // Notes "<the element> is left out" (an arc by its kind and ends), and p_sWhy after it.
  void AddElement(KR_Data* p_pcElement, const wxString& p_sWhy = wxString());
  // Notes each look-up table of the graph as left out, with the rates that call it (CallersOf):
  // for a file that has no form for the tables.
  void AddLookupTables(KR_DS_Graph* p_pcGraph);
  // Notes a text as it is given (beyond the entries kept, only counted).
  void Add(const wxString& p_sEntry) {
    if (m_vEntries.size() < m_nKept)
      m_vEntries.push_back(p_sEntry);
    else
      ++m_nPassed;
  }
  // Keeps only the first entries' texts and counts the others: for a list no one reads whole.
  void KeepFirst(size_t p_nKept) { m_nKept = p_nKept; }
  bool IsEmpty() const { return m_vEntries.empty() && m_nPassed == 0; }
  // The entries kept, and how many were noted in all.
  const std::vector<wxString>& Entries() const { return m_vEntries; }
  size_t Count() const { return m_vEntries.size() + m_nPassed; }
  // "<intro>: <entry>; <entry>." for the entries noted, the count of those only counted before
  // the stop ("; and 12 more."); empty when none is.
  wxString Text(const wxString& p_sIntro) const;
  void Clear() {
    m_vEntries.clear();
    m_nPassed = 0;
  }

 private:
  std::vector<wxString> m_vEntries;
  size_t m_nKept = static_cast<size_t>(-1);
  size_t m_nPassed = 0;
};
