// The auxiliary variables of a coloured net evaluated over the results of one simulation of its
// unfolding: per output point, the sum of selected place instances ("SUM" over the colours a
// predicate selects), or the number of marked cells of a 1-D or 2-D grid of colours whose
// number of marked neighbours (Neighbor1D(), Neighbor2D()) satisfies the predicate. The
// variables are the rows of the net's "AuxiliaryVariableList"; a row that cannot be evaluated
// is skipped with a message captioned "Trace analyzer".
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"


class KR_DS_Graph;
class KR_CPN_Parse_Context;
namespace KR_CPN {
class KR_CPN_Driver;
}

// Where an analyser finds the columns of a run: the net, the coloured places with their colour
// sets, the columns of each coloured place and the colour of each column. All borrowed.
struct KR_DS_TraceColumns {
  KR_DS_Graph* m_pcGraph = nullptr;
  const std::vector<wxString>* m_pvsColPlaceNames = nullptr;
  const std::map<wxString, wxString>* m_pmColPlace2ColorSet = nullptr;
  const std::map<long, KR_CPN_ColCountInterval>* m_pmColPlace2Interval = nullptr;
  const std::vector<wxString>* m_pvsInstanceColors = nullptr;
};

class KR_DS_ColTraceAnalyzer {
 public:
  // The unfolded net whose coloured net and tables describe the run's columns; the run's place
  // results (one row per output point, one column per unfolded place); the caller's matrix and
  // names, filled by Compute. All borrowed.
  KR_DS_ColTraceAnalyzer(const KR_DS_UnfoldedNet* p_pcUnfolding, const std::vector<std::vector<double>>* p_pvvTrace,
                         std::vector<std::vector<double>>* p_pvvResult, std::vector<wxString>* p_pvsResultNames);
  virtual ~KR_DS_ColTraceAnalyzer();

  // Evaluates every variable of the table of the coloured net into one column each, in table
  // order. False only without a net; a net without the table evaluates nothing.
  bool Compute();
  // Whether a row that cannot be evaluated is only logged instead of shown: for the evaluation
  // after every run, once the same table was evaluated with its messages at the start.
  void SetLogOnly(bool p_bLogOnly) { m_bLogOnly = p_bLogOnly; }
  // 0 for a predicate naming Neighbor1D, 1 for Neighbor2D, else 2.
  static int GetPredicateType(const wxString& p_sPredicate);

 protected:
  // The columns as the source describes them; the trace has one column per instance.
  KR_DS_ColTraceAnalyzer(const KR_DS_TraceColumns& p_cColumns, const std::vector<std::vector<double>>* p_pvvTrace,
                         std::vector<std::vector<double>>* p_pvvResult, std::vector<wxString>* p_pvsResultNames);
  void SetColumns(const KR_DS_TraceColumns& p_cColumns);

 private:
  bool ProcessSelPlaces(const wxString& p_sSelection);
  bool ComputeGeneral();
  bool ComputeNeighborNumber();
  bool SumNeighbors();
  void GetCellNeighbors(const std::vector<wxString>& p_vCells);
  bool Match(const wxString& p_sCell, const wxString& p_sOther) const;
  bool ProcessPredicate();
  void ReverseMatrix();
  void Message(const wxString& p_sText) const;

  KR_DS_Graph* m_pcGraph = nullptr;
  bool m_bLogOnly = false;
  KR_DS_TraceColumns m_cColumns;
  const std::vector<std::vector<double>>* m_pcTrace;
  std::vector<std::vector<double>>* m_pvvdResult;
  std::vector<wxString>* m_pvsResultNames;
  // The analyser's own declarations, so that setting the neighbour value touches no one else's.
  KR_CPN_ValueAssign m_cValueAssign;
  KR_CPN_ColorSetClass m_cColorSetClass;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  std::map<wxString, long> m_mColPlaceName2Pos;

  wxString m_sVarName, m_sFunction, m_sPredicate;
  int m_nPredicateType = 2;
  wxString m_sColorSetName;
  std::map<long, wxString> m_mPos2Color;
  std::vector<std::map<wxString, long>> m_vmNeighborCounts;
  // Counts by what they depend on: the selection, the kind and the grid sizes.
  std::map<wxString, std::vector<std::map<wxString, long>>> m_mNeighborCache;
  int64_t m_nGridSize1 = 0, m_nGridSize2 = 0;
  std::vector<double> m_vdValues;
  std::vector<std::vector<double>> m_vvdSeries;
};
