/*
 * Turns the rows of the auxiliary variable table into result columns computed from a simulation
 * trace. For a table row, ProcessSelPlaces resolves the selected places to a colour set and to
 * trace columns; then ComputeGeneral adds columns up, or ComputeNeighborNumber and SumNeighbors
 * count marked cells. The steps hand their data on through members, so their order matters: the
 * predicate type has to be set before the selection is processed. The finished series are held
 * variable by variable until ReverseMatrix turns them into one row per output point.
 */
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColTraceAnalyzer.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cstdlib>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"

namespace {

// A cell is marked when its value lies above this.
const double MARKED = 0.000001;

// Text without leading digits gives 0, which Match does not accept as a neighbour because grid
// coordinates start at 1.
long ToLong(const wxString& p_sText) { return std::strtol(p_sText.utf8_str(), nullptr, 10); }

}  // namespace

namespace {

// The pointers lead into the unfolding, which must therefore outlive the analyser. A null
// unfolding leaves them null, and Compute then returns false.
KR_DS_TraceColumns ColumnsOf(const KR_DS_UnfoldedNet* p_pcUnfolding) {
  KR_DS_TraceColumns l_cColumns;
  if (!p_pcUnfolding) return l_cColumns;
  l_cColumns.m_pcGraph = p_pcUnfolding->GetGraph();
  const KR_DS_UnfoldedNet& l_rcNet = *p_pcUnfolding;
  l_cColumns.m_pvsColPlaceNames = &l_rcNet.m_msColoredPlaceNames;
  l_cColumns.m_pmColPlace2ColorSet = &l_rcNet.m_mColPlace2ColorSet;
  l_cColumns.m_pmColPlace2Interval = &l_rcNet.m_mnColPlaceIntervals;
  l_cColumns.m_pvsInstanceColors = &l_rcNet.m_msPlaceColors;
  return l_cColumns;
}

}  // namespace

KR_DS_ColTraceAnalyzer::KR_DS_ColTraceAnalyzer(const KR_DS_UnfoldedNet* p_pcUnfolding,
                                               const std::vector<std::vector<double>>* p_pvvTrace,
                                               std::vector<std::vector<double>>* p_pvvResult,
                                               std::vector<wxString>* p_pvsResultNames)
    : KR_DS_ColTraceAnalyzer(ColumnsOf(p_pcUnfolding), p_pvvTrace, p_pvvResult, p_pvsResultNames) {}

KR_DS_ColTraceAnalyzer::KR_DS_ColTraceAnalyzer(const KR_DS_TraceColumns& p_cColumns,
                                               const std::vector<std::vector<double>>* p_pvvTrace,
                                               std::vector<std::vector<double>>* p_pvvResult,
                                               std::vector<wxString>* p_pvsResultNames)
    : m_pcTrace(p_pvvTrace), m_pvvdResult(p_pvvResult), m_pvsResultNames(p_pvsResultNames) {
  SetColumns(p_cColumns);
}

// Columns and name lookup are replaced together, so a position found by name fits the current
// columns. If a name occurs twice, the later position wins.
void KR_DS_ColTraceAnalyzer::SetColumns(const KR_DS_TraceColumns& p_cColumns) {
  m_cColumns = p_cColumns;
  m_mColPlaceName2Pos.clear();
  if (!m_cColumns.m_pvsColPlaceNames) return;
  for (size_t l_n = 0; l_n < m_cColumns.m_pvsColPlaceNames->size(); ++l_n)
    m_mColPlaceName2Pos[(*m_cColumns.m_pvsColPlaceNames)[l_n]] = long(l_n);
}

KR_DS_ColTraceAnalyzer::~KR_DS_ColTraceAnalyzer() = default;

// This is a plain substring search, so the name may stand anywhere in the predicate. A predicate
// that names both functions counts as 1-D, because that test comes first.
int KR_DS_ColTraceAnalyzer::GetPredicateType(const wxString& p_sPredicate) {
  if (p_sPredicate.Contains(wxT("Neighbor1D"))) return 0;
  if (p_sPredicate.Contains(wxT("Neighbor2D"))) return 1;
  return 2;
}

void KR_DS_ColTraceAnalyzer::Message(const wxString& p_sText) const {
  if (m_bLogOnly)
    KR_CPN_LOGERROR(wxT("Trace analyzer: ") + p_sText);
  else
    KR_CPN_ERROR(p_sText, wxT("Trace analyzer"));
}

bool KR_DS_ColTraceAnalyzer::Compute() {
  // The net of the simulation, not whichever document is current.
  m_pcGraph = m_cColumns.m_pcGraph;
  if (!m_pcGraph || !m_cColumns.m_pmColPlace2ColorSet || !m_cColumns.m_pmColPlace2Interval ||
      !m_cColumns.m_pvsInstanceColors || !m_pcTrace || !m_pvvdResult || !m_pvsResultNames) return false;
  KR_DS_ColListAttribute* l_pcTable = m_pcGraph->GetFirstTable(KR_DS_CPN_AUXILIARVARIABLESCLASS, wxT("AuxiliaryVariableList"));
  if (!l_pcTable || l_pcTable->GetRowCount() == 0) return true;
  m_cValueAssign.SetGraph(m_pcGraph);
  // The returns with true up to this point leave the caller's matrix and names untouched.
  if (!m_cValueAssign.InitializeColorset(m_cColorSetClass, true)) return true;
  m_vvdSeries.clear();
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
    m_sVarName = l_pcTable->GetCell(l_nRow, 0);
    if (m_sVarName.IsEmpty()) {
      Message(wxT("The variable name should not be empty."));
      continue;
    }
    m_sPredicate = l_pcTable->GetCell(l_nRow, 3);
    m_nPredicateType = GetPredicateType(m_sPredicate);
    const wxString l_sSelection = l_pcTable->GetCell(l_nRow, 1);
    if (!ProcessSelPlaces(l_sSelection)) continue;
    m_sFunction = l_pcTable->GetCell(l_nRow, 2);
    bool l_bDone = false;
    if (m_nPredicateType == 2) {
      l_bDone = ComputeGeneral();
    } else {
      // Counting neighbours does not depend on the condition the predicate puts on them. Two
      // variables over the same places, one asking for more than one neighbour and one for exactly
      // two, therefore share one set of counts.
      const wxString l_sKey = wxString::Format(wxT("%s,%d,%lld,%lld"), l_sSelection, m_nPredicateType,
                                               static_cast<long long>(m_nGridSize1), static_cast<long long>(m_nGridSize2));
      const auto l_it = m_mNeighborCache.find(l_sKey);
      if (l_it != m_mNeighborCache.end()) {
        m_vmNeighborCounts = l_it->second;
        l_bDone = true;
      } else if (ComputeNeighborNumber()) {
        m_mNeighborCache[l_sKey] = m_vmNeighborCounts;
        l_bDone = true;
      }
      // The counts may come from the cache, but the predicate is evaluated anew for each variable.
      l_bDone = l_bDone && SumNeighbors();
    }
    if (!l_bDone) continue;
    // Series and name are added together and only after success, so a skipped table row leaves no
    // gap. With an empty vector from the caller, name n belongs to column n.
    m_vvdSeries.push_back(m_vdValues);
    m_pvsResultNames->push_back(m_sVarName);
  }
  ReverseMatrix();
  return true;
}

bool KR_DS_ColTraceAnalyzer::ProcessSelPlaces(const wxString& p_sSelection) {
  if (p_sSelection.IsEmpty()) {
    Message(wxT("The selected colored places should not be empty."));
    return false;
  }
  // The names between the commas as they stand: blanks belong to the names.
  const wxArrayString l_asPlaces = wxStringTokenize(p_sSelection, wxT(","), wxTOKEN_RET_EMPTY_ALL);
  auto l_fColorSet = [this](const wxString& p_sPlace) {
    const auto l_it = m_cColumns.m_pmColPlace2ColorSet->find(p_sPlace);
    return l_it == m_cColumns.m_pmColPlace2ColorSet->end() ? wxString() : l_it->second;
  };
  // An unknown place yields an empty set name. If none of the places is known, the names still
  // agree, and the lookup of the colour set below has to reject the selection.
  m_sColorSetName = l_fColorSet(l_asPlaces[0]);
  for (const wxString& l_sPlace : l_asPlaces)
    if (l_fColorSet(l_sPlace) != m_sColorSetName) {
      Message(wxT("The selected colored places should have an identical color set."));
      return false;
    }
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(m_sColorSetName);
  if (!l_pcSet) {
    KR_CPN_LOGERROR(wxT("The color set '") + m_sColorSetName + wxT("' is not found."));
    return false;
  }
  // The last colour, read as a number, is taken as the grid size: the colours 1 to 10 give 10.
  // This relies on the colours being listed in ascending order. An empty set gives 0, and no cell
  // then has a neighbour.
  auto l_fLast = [](const KR_CPN_ColorSet* p_pcSet) { return p_pcSet->m_vColors.empty() ? 0 : ToLong(p_pcSet->m_vColors.back()); };
  if (m_nPredicateType == 0) {
    if (l_pcSet->m_DataType != CPN_INTEGER) {
      Message(wxT("The color set of selected places mismatches the function Neighbor(x)"));
      return false;
    }
    m_nGridSize1 = l_fLast(l_pcSet);
  } else if (m_nPredicateType == 1) {
    if (l_pcSet->m_DataType != CPN_PRODUCT) {
      Message(wxT("The color set of selected places mismatches the function Neighbor(x,y)"));
      return false;
    }
    // A 2-D grid needs exactly two components; the first gives the x size and the second the y
    // size.
    if (l_pcSet->m_vComponentNames.size() != 2) return false;
    KR_CPN_ColorSet* l_pcX = m_cColorSetClass.LookupColorSet(l_pcSet->m_vComponentNames[0]);
    KR_CPN_ColorSet* l_pcY = m_cColorSetClass.LookupColorSet(l_pcSet->m_vComponentNames[1]);
    if (!l_pcX || !l_pcY || l_pcX->m_vColors.empty() || l_pcY->m_vColors.empty()) return false;
    m_nGridSize1 = l_fLast(l_pcX);
    m_nGridSize2 = l_fLast(l_pcY);
  }
  // Maps a trace column to its colour for the selected places only. The key is the column, so a
  // place listed twice does not add its columns twice.
  m_mPos2Color.clear();
  const std::vector<wxString>& l_rvColors = *m_cColumns.m_pvsInstanceColors;
  for (const wxString& l_sPlace : l_asPlaces) {
    const auto l_itPos = m_mColPlaceName2Pos.find(l_sPlace);
    if (l_itPos == m_mColPlaceName2Pos.end()) continue;
    const auto l_itInterval = m_cColumns.m_pmColPlace2Interval->find(l_itPos->second);
    if (l_itInterval == m_cColumns.m_pmColPlace2Interval->end()) continue;
    // Both ends of the interval belong to it: 4 to 6 adds the columns 4, 5 and 6. The range is cut
    // to the known instance colours, so the stored keys are never negative and can be cast to
    // size_t later.
    for (long l_n = std::max<long>(0, l_itInterval->second.m_nLow);
         l_n <= l_itInterval->second.m_nHigh && l_n < long(l_rvColors.size()); ++l_n)
      m_mPos2Color[l_n] = l_rvColors[size_t(l_n)];
  }
  return true;
}

// Resolves the predicate to colours once, then adds the matching trace columns for each output
// point.
bool KR_DS_ColTraceAnalyzer::ComputeGeneral() {
  if (m_sFunction != wxT("SUM")) {
    Message(wxT("The function '") + m_sFunction + wxT("' of the variable '") + m_sVarName + wxT("' is not known."));
    return false;
  }
  std::vector<wxString> l_vColors;
  if (!KR_CPN_GenerateSubSetColorSet(m_sVarName, m_sPredicate, m_sColorSetName, m_cColorSetClass, l_vColors))
    return false;
  std::vector<long> l_vIndices;
  // Colours are compared across the selected places, so one colour can bring in several columns.
  // If A and B both have the colours 1 to 3 and the predicate selects 2, the sum takes A's column
  // for 2 and B's column for 2.
  for (const wxString& l_sColor : l_vColors)
    for (const auto& l_rEntry : m_mPos2Color)
      if (l_rEntry.second == l_sColor) l_vIndices.push_back(l_rEntry.first);
  m_vdValues.clear();
  for (const std::vector<double>& l_rvRow : *m_pcTrace) {
    double l_dSum = 0.0;
    // A column missing from a short row adds nothing, but the row still yields a value, which
    // keeps the series as long as the trace.
    for (long l_n : l_vIndices)
      if (size_t(l_n) < l_rvRow.size()) l_dSum += l_rvRow[size_t(l_n)];
    m_vdValues.push_back(l_dSum);
  }
  return true;
}

// Builds one map of counts per output point, in trace order. Only marked cells enter it, so an
// unmarked cell is not counted later even if the predicate accepts zero neighbours.
bool KR_DS_ColTraceAnalyzer::ComputeNeighborNumber() {
  m_vmNeighborCounts.clear();
  for (const std::vector<double>& l_rvRow : *m_pcTrace) {
    std::vector<wxString> l_vCells;
    for (const auto& l_rEntry : m_mPos2Color)
      if (size_t(l_rEntry.first) < l_rvRow.size() && l_rvRow[size_t(l_rEntry.first)] > MARKED)
        l_vCells.push_back(l_rEntry.second);
    GetCellNeighbors(l_vCells);
  }
  return true;
}

// Compares the marked cells pairwise. With cells 1, 2 and 4 marked on a 1-D grid of size 5, the
// counts are 1, 1 and 0. The map is added even when no cell is marked, so that the position in the
// list remains the output point.
void KR_DS_ColTraceAnalyzer::GetCellNeighbors(const std::vector<wxString>& p_vCells) {
  std::map<wxString, long> l_mCounts;
  for (const wxString& l_sCell : p_vCells) {
    long l_nCount = 0;
    for (const wxString& l_sOther : p_vCells)
      if (l_sOther != l_sCell && Match(l_sCell, l_sOther)) ++l_nCount;
    l_mCounts[l_sCell] = l_nCount;
  }
  m_vmNeighborCounts.push_back(std::move(l_mCounts));
}

// In 1-D a neighbour differs by exactly one; in 2-D the eight surrounding cells count, diagonals
// included. The grid does not wrap: on a 3 by 3 grid (2,2) and (3,3) are neighbours, (1,1) and
// (1,3) are not. Only the other cell is tested against the bounds.
bool KR_DS_ColTraceAnalyzer::Match(const wxString& p_sCell, const wxString& p_sOther) const {
  if (m_nPredicateType == 0) {
    const long l_nX = ToLong(p_sCell), l_nY = ToLong(p_sOther);
    return (l_nY == l_nX + 1 || l_nY == l_nX - 1) && l_nY >= 1 && l_nY <= m_nGridSize1;
  }
  if (m_nPredicateType != 1) return false;
  // Reads a product colour such as "(3,4)" as x 3 and y 4. The order of the brackets and the comma
  // is checked first, because the lengths passed to substr are unsigned differences that would
  // otherwise wrap around.
  auto l_fCell = [](const wxString& p_sText, long& p_rnX, long& p_rnY) {
    const size_t l_nOpen = p_sText.find('('), l_nComma = p_sText.find(','), l_nClose = p_sText.rfind(')');
    if (l_nOpen == wxString::npos || l_nComma == wxString::npos || l_nClose == wxString::npos || l_nComma < l_nOpen ||
        l_nClose < l_nComma)
      return false;
    p_rnX = ToLong(p_sText.substr(l_nOpen + 1, l_nComma - l_nOpen - 1));
    p_rnY = ToLong(p_sText.substr(l_nComma + 1, l_nClose - l_nComma - 1));
    return true;
  };
  long l_nX1 = 0, l_nY1 = 0, l_nX2 = 0, l_nY2 = 0;
  if (!l_fCell(p_sCell, l_nX1, l_nY1) || !l_fCell(p_sOther, l_nX2, l_nY2)) return false;
  if (l_nX1 == l_nX2 && l_nY1 == l_nY2) return false;
  return std::labs(l_nX2 - l_nX1) <= 1 && std::labs(l_nY2 - l_nY1) <= 1 && l_nX2 >= 1 && l_nX2 <= m_nGridSize1 &&
         l_nY2 >= 1 && l_nY2 <= m_nGridSize2;
}

// Parses the predicate once per variable; SumNeighbors then evaluates the stored context cell by
// cell. The driver is bound to its context, so both are made anew together.
bool KR_DS_ColTraceAnalyzer::ProcessPredicate() {
  m_pcParseContext = make_CPN_Parse_Context();
  m_pcDriver = make_CPN_Driver(*m_pcParseContext);
  m_pcParseContext->SetErrorPosition(m_sPredicate);
  m_pcParseContext->SetColorSetClass(&m_cColorSetClass);
  m_pcParseContext->SetFunctionFlag(false);
  m_pcParseContext->SetColorSetName(wxString());
  m_pcParseContext->SetPlaceType(wxT("Place"));
  if (!m_pcDriver->parse_string(m_sPredicate, "input")) {
    KR_CPN_LOGERROR(m_pcDriver->m_sErrorMessage + wxT(" | ") + m_sPredicate);
    return false;
  }
  if (!m_pcParseContext->CheckExpression()) return false;
  // SumNeighbors compares the value with the text "true", so only a boolean expression makes sense
  // here.
  if (m_pcParseContext->GetHighLevelNodeDataType() != CPN_BOOLEAN) {
    KR_CPN_LOGERROR(wxT("predicate should be a boolean expression. "));
    return false;
  }
  return true;
}

// Counts, per output point, the marked cells whose neighbour count satisfies the predicate. For
// the counts 1, 1 and 0 and a predicate asking for at least one neighbour the value is 2. An
// output point with an empty map gives 0.
bool KR_DS_ColTraceAnalyzer::SumNeighbors() {
  if (!ProcessPredicate()) return false;
  m_vdValues.clear();
  for (const std::map<wxString, long>& l_rmCounts : m_vmNeighborCounts) {
    long l_nCells = 0;
    for (const auto& l_rCell : l_rmCounts) {
      // The count reaches the predicate through the colour set class that the parse context points
      // to, so it has to be set before each evaluation. A failure for one cell gives up the whole
      // variable.
      if (!m_cColorSetClass.SetNeighbor12DFuncValue(int32_t(l_rCell.second))) return false;
      std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
      if (!m_pcParseContext->EvaluateExpression(l_vValues) || l_vValues.empty()) return false;
      if (l_vValues.front().m_ColorValue == wxT("true")) ++l_nCells;
    }
    m_vdValues.push_back(double(l_nCells));
  }
  return true;
}

// Transposes the series: two variables over three output points become three rows of two columns.
// The first series sets the number of rows, and a shorter one is filled up with 0. Without a
// series the caller's matrix keeps its content.
void KR_DS_ColTraceAnalyzer::ReverseMatrix() {
  if (m_vvdSeries.empty() || m_vvdSeries.front().empty()) return;
  const size_t l_nRows = m_vvdSeries.front().size();
  m_pvvdResult->assign(l_nRows, std::vector<double>(m_vvdSeries.size(), 0.0));
  for (size_t l_nVar = 0; l_nVar < m_vvdSeries.size(); ++l_nVar)
    for (size_t l_nRow = 0; l_nRow < l_nRows && l_nRow < m_vvdSeries[l_nVar].size(); ++l_nRow)
      (*m_pvvdResult)[l_nRow][l_nVar] = m_vvdSeries[l_nVar][l_nRow];
}
