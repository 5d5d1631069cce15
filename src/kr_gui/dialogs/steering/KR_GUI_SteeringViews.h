// What the steering windows read from a steering view record: its curves, in order, and the
// names its node type and row types stand for in the model.
#pragma once
#include <wx/string.h>

#include <utility>
#include <vector>

namespace krsa {
class Model;
class ModelView;
class ResultMatrixInfo;
}  // namespace krsa

// One curve record of a view's "CURVE_INFO".
struct KR_SteeringCurve {
  unsigned long long m_nIndex = 0;
  wxString m_sName;
  bool m_bShow = false;
  unsigned m_nType = 0;
};

// The view's curves in order. A field that a record lacks keeps the previous record's value (for
// the first record: position 0, no name, hidden, row type 0). False when the view has no curve
// list or a record cannot be read; the curves read before it are kept.
bool KR_ReadSteeringCurves(krsa::ModelView* p_pcView, std::vector<KR_SteeringCurve>& p_aCurves);

// The number of nodes the model has of a row type (unfolded places, coloured places, unfolded
// transitions, coloured transitions); 0 for another type or without a model.
unsigned long long KR_SteeringNodeCount(krsa::Model* p_pcModel, unsigned p_nRowType);

// The names of a row type's nodes; empty for another type or without a model.
std::vector<wxString> KR_SteeringNodeNames(krsa::Model* p_pcModel, unsigned p_nRowType);

// The rows of a row table: (position, row type) each.
std::vector<std::pair<unsigned, int>> KR_SteeringRows(krsa::ResultMatrixInfo& p_rcInfo);

// The viewer type name of a "VIEWER_TYPE" code: 0 "Tabular", 2 "Histogram", any other "xyPlot".
wxString KR_SteeringViewerType(unsigned p_nCode);

// A bare file name made of a view name: characters other than letters, digits, "-", "_" and
// "." become "_", leading dots are dropped, and an empty result becomes "view".
wxString KR_SteeringSafeFileName(const wxString& p_sName);
