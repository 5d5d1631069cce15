// Reads atomic-proposition formulas of a net into formula trees: loads the net's place and
// constant names into the grammar's process-wide name tables, parses, and names the leaves.
// Initialise must run, for this net, right before Parse (the tables are shared).
#pragma once
#include <wx/string.h>

#include <map>
#include <vector>

#include "kr_ds/formulas/RFDAG.h"

class KR_DS_Graph;
struct KR_DS_UnfoldedNet;

class KR_DS_ApParser {
 public:
  // The graph is borrowed.
  explicit KR_DS_ApParser(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}
  virtual ~KR_DS_ApParser() = default;

  // Loads the places (the unfolded and coloured ones on a coloured stochastic net) and the
  // constants; always true.
  virtual bool Initialise();
  // True when the whole text was read as formulas separated by ";" (one may end the last);
  // the trees are then in GetExpressions. A failure is logged as "Parsing formula: " and the
  // text, and GetError says where reading stopped and what was expected there.
  virtual bool Parse(const wxString& p_sFormula);
  // Why the last Parse failed, for the user; empty after a success.
  const wxString& GetError() const { return m_sError; }
  virtual std::vector<rfdag::RFDAG> GetExpressions() { return m_aExpressions; }
  virtual wxString GetFormulaString() { return m_sFormula; }

  void LoadPlaces();
  void LoadUnfoldedPlaces();
  void LoadParameters();
  // Fills the empty names of place and constant leaves; a position beyond the tables throws
  // std::out_of_range.
  void SetNames(rfdag::RFDAG& p_rTree);

  // The unfolded net, set by the caller before Initialise on a coloured stochastic net; borrowed.
  const KR_DS_UnfoldedNet* m_pcUnfolded = nullptr;

 protected:
  std::vector<rfdag::RFDAG> m_aExpressions;
  wxString m_sFormula;
  wxString m_sError;
  KR_DS_Graph* m_pcGraph;
  std::map<wxString, unsigned> m_mPlace2Pos;
  std::vector<wxString> m_asPlaceNames;
  std::map<wxString, unsigned> m_mParameter2Pos;
  std::vector<wxString> m_asParameterNames;
};
